#pragma once
// A write to a display server that went away, or to any socket or pipe whose reader is gone, comes back
// as an error (EPIPE), which the display's loss handler meets and says, instead of SIGPIPE ending the
// process unsaid and leaving its temporary files behind. A handler that does nothing is set, not the
// signal ignored: the programs the process starts (the print tools) get the default again.
#include <csignal>

namespace zorvy {

class TQuietPipeSignal {
  public:
    TQuietPipeSignal();  // leaves a disposition someone else chose as it is
    ~TQuietPipeSignal(); // puts back the one it found
    TQuietPipeSignal(const TQuietPipeSignal&) = delete;
    TQuietPipeSignal& operator=(const TQuietPipeSignal&) = delete;

  private:
    struct sigaction before_ {};
    bool taken_ = false;
};

} // namespace zorvy
