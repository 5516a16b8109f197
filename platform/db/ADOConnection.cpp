/*
 * Keeps one ODBC connection for a component, together with the datasets registered on it. The
 * connection opens on first use and connects again when the server is found gone. Connect turns
 * the connection string into a target and opens either the embedded SQLite database or a server.
 * Only after that succeeds does it replace the held connection and the embedded and read-only
 * state. Reads and writes go through Perform, which opens the connection through OdbcConnection,
 * runs the action and, when the connection is lost outside a transaction, runs it once more on a
 * new connection. Commits and rollbacks pass through FinishTransaction, whose guard always calls
 * EndTransaction, so every registered dataset then forgets or undoes its transaction changes.
 */
#include "platform/db/ADOConnection.h"

#include "platform/db/ADODataSet.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Odbc.h"
#include "platform/db/ProgramDatabase.h"
#include "platform/db/SqliteFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {}

TADOConnection::~TADOConnection() {
    // The loop walks a copy because SetConnection(nullptr) calls RemoveDataSet, which erases from
    // dataSets_ while the loop runs.
    for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(dataSets_))
        dataSet->SetConnection(nullptr);
    try {
        if (connection_) connection_->Close();
    } catch (...) { // a destructor must not throw: the connection is gone either way
    }
}

void TADOConnection::SetConnectionString(const std::string& text) {
    // Assigning the unchanged text returns here, before the connected check, so it never throws
    // even while open.
    if (text == connectionString_) return;
    if (GetConnected())
        throw EDatabaseError(GetName() + ": Cannot change the connection string of an open connection");
    connectionString_ = text;
}

bool TADOConnection::GetConnected() const {
    // A lost connection counts as not connected, so Open and OdbcConnection go on to Connect
    // instead of returning early.
    return connection_ && connection_->IsOpen() && !connection_->IsLost();
}

void TADOConnection::SetConnected(bool connected) {
    if (connected)
        Open();
    else
        Close();
}

void TADOConnection::Open() {
    if (GetConnected()) return;
    if (connection_ && connection_->InTransaction()) {
        // The transaction went with the connection: it must be ended (and its loss reported) first.
        connection_->CheckUsable();
    }
    Connect();
}

void TADOConnection::Connect() {
    // The target's own timeouts take precedence over the component's connectionTimeout_ and
    // commandTimeout_.
    OdbcTarget target = MapConnectionString(connectionString_);
    auto connection = std::make_unique<odbc::Connection>();
    connection->SetDatabaseFile(target.databaseFile);
    connection->SetQueryTimeout(target.commandTimeout.value_or(commandTimeout_));
    const int loginTimeout = target.connectTimeout.value_or(connectionTimeout_);
    TSqliteOpening opening;
    if (target.embedded) {
        // The embedded database's lock wait is part of a statement's time, and never longer than it.
        const int commandTimeout = target.commandTimeout.value_or(0);
        // Only the connection string's command timeout counts here, not commandTimeout_. With 5
        // seconds the wait is min(EmbeddedLockTimeout, 5000); with none or 0 it is
        // EmbeddedLockTimeout.
        connection->SetLockTimeout(commandTimeout > 0 ? std::min(EmbeddedLockTimeout, 1000 * commandTimeout)
                                                      : EmbeddedLockTimeout);
        opening = ProgramDatabase()->OpenEmbedded(*connection, target.databaseFile, loginTimeout);
    } else {
        connection->Open(target.connectionString, loginTimeout);
        if (const TProgramDatabase* program = ProgramDatabase(); program && !target.dataSource.empty())
            program->PrepareServerDatabase(*connection, target.dataSource);
    }
    // The new connection is stored only after opening succeeds. A throw above leaves connection_
    // and the embedded and read-only fields as they were.
    connection_ = std::move(connection);
    embedded_ = target.embedded;
    readOnlyReason_ = opening.readOnlyReason;
    unreadChanges_ = opening.unreadChanges;
}

void TADOConnection::Close() {
    if (!connection_) return;
    // Each registered dataset is closed before the ODBC connection is closed and released.
    for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(dataSets_))
        dataSet->Close();
    connection_->Close();
    connection_.reset();
    // The state is cleared so that a closed connection reports neither embedded nor read-only
    // reasons.
    embedded_ = false;
    readOnlyReason_.clear();
    unreadChanges_.clear();
}

odbc::Connection& TADOConnection::OdbcConnection() {
    Open();
    return *connection_;
}

void TADOConnection::Perform(
    const std::function<void(odbc::Connection& connection, bool& mayRetry)>& action) {
    odbc::Connection& connection = OdbcConnection();
    // This is captured before the action runs. A transaction that was open at the start died with
    // the server, so its work cannot be replayed.
    const bool inTransaction = connection.InTransaction();
    bool mayRetry = true;
    try {
        action(connection, mayRetry);
    } catch (const odbc::Error& error) {
        // A retry happens only when all three hold: the connection was lost, no transaction was
        // open, and the action left mayRetry set.
        if (error.GetFault() != odbc::Fault::ConnectionLost || inTransaction || !mayRetry) throw;
        // Connect swaps in a fresh connection; the second run is not guarded, so its failure
        // propagates.
        Connect();
        action(*connection_, mayRetry);
    }
}

int TADOConnection::BeginTrans() {
    OdbcConnection().BeginTransaction();
    // Nesting is not counted: the result is always 1.
    return 1;
}

void TADOConnection::CommitTrans() {
    FinishTransaction(true);
}

void TADOConnection::RollbackTrans() {
    FinishTransaction(false);
}

void TADOConnection::FinishTransaction(bool commit) {
    if (!connection_ || !connection_->IsOpen()) throw EDatabaseError(GetName() + ": Connection is not open");
    bool committed = false; // a commit that fails keeps nothing
    // The guard runs even when BeforeCommit, Commit or Rollback throws. committed is then still
    // false, so the datasets undo their changes.
    TScopeGuard endTransaction{[&] { EndTransaction(committed); }};
    if (commit) {
        if (BeforeCommit) BeforeCommit();
        connection_->Commit();
        committed = true;
    } else {
        connection_->Rollback();
    }
}

void TADOConnection::EndTransaction(bool committed) {
    for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(dataSets_)) {
        if (committed) {
            dataSet->ForgetTransaction();
            continue;
        }
        // A failed undo must not hide the commit or rollback outcome, so every error here is
        // absorbed.
        try {
            dataSet->UndoTransaction();
        } catch (const Exception&) {
            // It had to read its records again and could not: rather than show changes the database
            // no longer holds, it closes; the failure of the transaction is what gets reported.
            try {
                dataSet->Close();
            } catch (const Exception&) {
            }
        }
    }
}

bool TADOConnection::GetInTransaction() const {
    return connection_ && connection_->IsOpen() && connection_->InTransaction();
}

int64_t TADOConnection::Execute(const std::string& commandText) {
    return ExecuteStatement(*this, commandText, nullptr);
}

void TADOConnection::AddDataSet(TCustomADODataSet* dataSet) {
    // A dataset registered twice is kept once, so each end of a transaction reaches it once.
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void TADOConnection::RemoveDataSet(TCustomADODataSet* dataSet) {
    // Erase-remove drops every copy of the pointer; an unknown pointer leaves the list unchanged.
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

} // namespace zorvy
