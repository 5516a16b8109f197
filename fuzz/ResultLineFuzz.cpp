// A line of the result list as the user may have typed it: either a ticket, printed as its six balls
// and the blue ball, or refused with a message that names it; the prize check reads the same balls.
#include "app/Results.h"
#include "fuzz/FuzzSupport.h"

#include <string>

using namespace zorvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    fuzz::Try([&] {
        if (!IsTicketLine(line)) {
            fuzz::Require(!NotATicketText(0, line).empty(), "a refused line is not named");
            return;
        }
        const std::string printed = TicketLine(line, "08");
        fuzz::Require(printed.size() == 21 && printed.substr(0, 17) == line.substr(0, 17), "a ticket prints other balls");
        fuzz::Require(!ParseCheckedDraw(line.substr(0, 17)).empty(), "a ticket is no draw for the prize check");
    });
    return 0;
}
