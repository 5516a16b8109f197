#pragma once
// The data-maintenance window over a small draw table of the test's own, on the embedded SQLite database
// and on PostgreSQL, with the stored rows read back anew.
#include "app/DataMaintenance.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Strings.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/db/Engines.h"
#include "tests/support/Draws.h"
#include "tests/support/PostgresServer.h"

#include <string>
#include <utility>
#include <vector>

namespace zorvy::test {

class DataMaintenanceFixture : public AppTest, public ::testing::WithParamInterface<Engine> {
  protected:
    explicit DataMaintenanceFixture(std::vector<DrawRow> rows) : AppTest(DrawDatabase::Empty), rows_(std::move(rows)) {}

    void SetUp() override {
        if (GetParam() == Engine::Postgres) {
            SharedPostgres().Reset();
            source_ = PostgresServer::ConnectionString();
        }
        database_.SetConnectionString(source_);
        database_.SetLoginPrompt(false);
        ImportDraws(database_, rows_);
    }

    // The program, and the window over the test's database (or the sources given), not shown yet.
    void StartWithWindow(const std::string& blueSource = "", const std::string& drawSource = "") {
        Start();
        window = Frdatamodify;
        ASSERT_NE(window, nullptr);
        window->Connet->SetConnectionString(drawSource.empty() ? source_ : drawSource);
        window->LQconnet->SetConnectionString(blueSource.empty() ? source_ : blueSource);
    }

    void ShowWindow() {
        window->Show();
        Application->ProcessMessages();
    }

    // A column of the stored rows of a lottery, in issue order, read anew from the database.
    std::vector<std::string> Stored(int lottery, const std::string& column) {
        TADOQuery query(nullptr);
        query.SetConnection(&database_);
        query.SetSQLText("select * from LotteryIssue where LotteryID=" + std::to_string(lottery) + " order by Issue");
        query.Open();
        std::vector<std::string> values;
        for (; !query.GetEof(); query.Next()) {
            TField* field = query.FieldByName(column);
            values.push_back(field->IsNull() ? "<null>" : Trim(field->GetAsString()));
        }
        return values;
    }

    TFrdatamodify* window = nullptr;
    TADOConnection database_{nullptr};
    std::string source_ = DrawDatabase::ConnectionString();

  private:
    std::vector<DrawRow> rows_;
};

} // namespace zorvy::test
