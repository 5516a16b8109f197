/*
 * Builds the runtime's error messages and throws them: Assert appends the caller's file and line,
 * and ListIndexError appends the index.
 */
#include "platform/rtl/Exceptions.h"

namespace zorvy {

const TFileFault* FileFaultOf(const std::exception& error) {
    const auto* carrier = dynamic_cast<const TFileFaultCarrier*>(&error);
    // A carrier whose fault has an empty Path knows no file and counts as carrying none.
    return carrier && !carrier->FileFault().Path.empty() ? &carrier->FileFault() : nullptr;
}

void Assert(bool condition, const std::string& message, const char* file, int line) {
    if (condition) return;
    throw EAssertionFailed(message + " (" + file + ", line " + std::to_string(line) + ")");
}

void Abort() {
    throw EAbort();
}

void ListIndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace zorvy
