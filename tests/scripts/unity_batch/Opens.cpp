// Includes and opens what the files after it take without saying so.
#include "Borrowed.h"
#include "Shapes.h"

#include <chrono>

using namespace shapes;
using namespace std::chrono_literals;

int Distance(int from, int to) {
    return to - from;
}
