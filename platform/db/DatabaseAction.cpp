#include "platform/db/DatabaseAction.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/EventDispatch.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <deque>
#include <initializer_list>
#include <map>

namespace zorvy {
namespace {

// What the actions of one level of event dispatch know. The frame of a level ends empty with its
// outermost action, so an event dispatched later at that level starts afresh.
struct Frame {
    int depth = 0;
    std::map<std::string, odbc::Error> silentServers;
};

// The program's windows and their database calls run on one thread; a thread of its own (a test's)
// has actions of its own.
thread_local std::deque<Frame> frames; // a deque: a frame stays where it is as deeper ones are added

Frame& FrameAt(int level) {
    const auto at = static_cast<size_t>(level);
    if (frames.size() <= at) frames.resize(at + 1);
    return frames[at];
}

} // namespace

TDatabaseAction::TDatabaseAction() : level_(EventDispatchLevel()), outermost_(FrameAt(level_).depth == 0) {
    ++FrameAt(level_).depth;
}

TDatabaseAction::~TDatabaseAction() {
    Frame& frame = FrameAt(level_);
    --frame.depth;
    if (outermost_) frame.silentServers.clear();
}

namespace odbc {

void NoteSilentServer(const std::string& target, const Error& cause) {
    Frame& frame = FrameAt(EventDispatchLevel());
    // The first cause stands: what followed from it says nothing new.
    if (frame.depth > 0) frame.silentServers.emplace(ServerOf(target), cause);
}

const Error* SilentServer(const std::string& target) {
    const Frame& frame = FrameAt(EventDispatchLevel());
    if (frame.silentServers.empty()) return nullptr; // spares reading the configuration for every call
    const auto found = frame.silentServers.find(ServerOf(target));
    return found == frame.silentServers.end() ? nullptr : &found->second;
}

std::string ServerOf(const std::string& target) {
    ConnectionStringPairs pairs;
    try {
        pairs = ParseOdbcConnectionString(target);
    } catch (const EDatabaseError&) {
        return target;
    }
    const std::string dataSource = ConnectionStringValue(pairs, "DSN");
    // The string's own keys win over its data source's section, as the driver takes them.
    const auto setting = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (std::string value = Trim(ConnectionStringValue(pairs, key)); !value.empty()) return value;
        if (!dataSource.empty())
            for (const char* key : keys)
                if (std::string value = Trim(DataSourceSetting(dataSource, key)); !value.empty()) return value;
        return std::string();
    };
    const std::string host = setting({"Servername", "Server", "Host", "Hostname"});
    if (host.empty()) return target;
    return LowerCase(host) + ":" + setting({"Port"});
}

} // namespace odbc
} // namespace zorvy
