// Its own header, but a literal of a namespace only Opens.cpp opens.
#include <chrono>

std::chrono::milliseconds Pause() {
    return 100ms;
}
