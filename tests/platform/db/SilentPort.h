#pragma once
// A loopback port nobody serves. Open: the kernel accepts its connections (into the listen queue), and
// nothing is ever said on them. Full: its queue is full, so a connection to it is never even taken and
// waits as for a machine that is off.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zorvy::test {

class SilentPort {
  public:
    enum class Queue { Open, Full };

    explicit SilentPort(Queue queue = Queue::Open) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd_, queue == Queue::Full ? 0 : 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("Cannot open a loopback port");
        port_ = ntohs(address.sin_port);
        // A queue of no length holds one connection: this one.
        if (queue == Queue::Full &&
            ((filler_ = socket(AF_INET, SOCK_STREAM, 0)) < 0 ||
             connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0))
            throw std::runtime_error("Cannot fill a loopback port's queue");
    }
    ~SilentPort() {
        if (filler_ >= 0) close(filler_);
        close(fd_);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

} // namespace zorvy::test
