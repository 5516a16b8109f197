#include "platform/db/DatabaseAction.h"

#include "platform/db/Odbc.h"
#include "platform/rtl/EventDispatch.h"

#include <deque>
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
    if (frame.depth > 0) frame.silentServers.insert_or_assign(target, cause);
}

const Error* SilentServer(const std::string& target) {
    const Frame& frame = FrameAt(EventDispatchLevel());
    const auto found = frame.silentServers.find(target);
    return found == frame.silentServers.end() ? nullptr : &found->second;
}

} // namespace odbc
} // namespace zorvy
