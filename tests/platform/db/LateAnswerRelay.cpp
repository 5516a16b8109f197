#include "tests/platform/db/LateAnswerRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zorvy::test {
namespace {

// The relay process makes no allocation: it is forked from a process whose other threads may hold the
// allocator's locks.
constexpr int MaxLinks = 8;

// One relayed connection, and where the server's side of it stands: the message read now (a report of
// a failure is kept whole until it is known whether it tells of a cancel).
struct Link {
    int client = -1;
    int server = -1;
    unsigned char header[5] = {};
    int headerLength = 0;
    long remaining = 0; // of the current message's body
    bool report = false;
    unsigned char kept[8192] = {};
    long keptLength = 0;
    bool holding = false; // a cancel was passed on: nothing more of the server is
};

bool SendAll(int fd, const unsigned char* data, long length) {
    while (length > 0) {
        const ssize_t sent = send(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        length -= sent;
    }
    return true;
}

// An error report's fields are a type byte and a text ending in NUL each; 'C' holds the SQLSTATE.
bool TellsOfACancel(const unsigned char* body, long length) {
    long at = 0;
    while (at < length && body[at] != 0) {
        const unsigned char type = body[at++];
        const long start = at;
        while (at < length && body[at] != 0)
            ++at;
        if (type == 'C' && at - start == 5 && std::memcmp(body + start, "57014", 5) == 0) return true;
        ++at;
    }
    return false;
}

// Passes on what the server sent, message by message (a type byte, a 4-byte length, the body), up to
// the point where the relay falls silent.
bool PassOn(Link& link, LateAnswerRelay::Silence silence, const unsigned char* data, long length) {
    for (long i = 0; i < length && !link.holding;) {
        if (link.headerLength < 5) {
            link.header[link.headerLength++] = data[i++];
            if (link.headerLength < 5) continue;
            const long size = (static_cast<long>(link.header[1]) << 24) | (link.header[2] << 16) |
                              (link.header[3] << 8) | link.header[4];
            link.remaining = size - 4;
            link.report = link.header[0] == 'E' && link.remaining <= static_cast<long>(sizeof(link.kept));
            link.keptLength = 0;
            if (!link.report && !SendAll(link.client, link.header, 5)) return false;
        } else {
            const long take = std::min(link.remaining, length - i);
            if (link.report) {
                std::memcpy(link.kept + link.keptLength, data + i, static_cast<size_t>(take));
                link.keptLength += take;
            } else if (!SendAll(link.client, data + i, take)) {
                return false;
            }
            link.remaining -= take;
            i += take;
        }
        if (link.remaining > 0) continue;
        if (link.report) {
            if (!SendAll(link.client, link.header, 5) || !SendAll(link.client, link.kept, link.keptLength))
                return false;
            link.holding = silence == LateAnswerRelay::Silence::AfterCancel &&
                           TellsOfACancel(link.kept, link.keptLength);
        }
        // The first "ready for query" ends the login.
        if (link.header[0] == 'Z' && silence == LateAnswerRelay::Silence::AfterLogin) link.holding = true;
        link.headerLength = 0;
    }
    return true;
}

int ConnectToServer(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

void Drop(Link& link) {
    close(link.client);
    close(link.server);
    link.client = link.server = -1;
    link.holding = false;
    link.headerLength = 0;
}

[[noreturn]] void Relay(int listener, int stop, int serverPort, LateAnswerRelay::Silence silence) {
    static Link links[MaxLinks];
    for (;;) {
        pollfd watched[2 + 2 * MaxLinks];
        int count = 0;
        watched[count++] = {stop, POLLIN, 0};
        watched[count++] = {listener, POLLIN, 0};
        for (const Link& link : links)
            if (link.client >= 0) {
                watched[count++] = {link.client, POLLIN, 0};
                watched[count++] = {link.server, POLLIN, 0};
            }
        if (poll(watched, static_cast<nfds_t>(count), -1) < 0) continue;
        if (watched[0].revents) _exit(0);
        int at = 2;
        for (Link& link : links) {
            if (link.client < 0) continue;
            const short fromClient = watched[at++].revents;
            const short fromServer = watched[at++].revents;
            unsigned char buffer[16384];
            bool open = true;
            if (fromClient) {
                const ssize_t got = read(link.client, buffer, sizeof(buffer));
                open = got > 0 && SendAll(link.server, buffer, got);
            }
            if (open && fromServer) {
                const ssize_t got = read(link.server, buffer, sizeof(buffer));
                open = got > 0 && PassOn(link, silence, buffer, got);
            }
            if (!open) Drop(link);
        }
        if (watched[1].revents & POLLIN) {
            const int client = accept(listener, nullptr, nullptr);
            Link* free = std::find_if(std::begin(links), std::end(links), [](const Link& l) { return l.client < 0; });
            const int server = client >= 0 && free != std::end(links) ? ConnectToServer(serverPort) : -1;
            if (server < 0) {
                if (client >= 0) close(client);
                continue;
            }
            free->client = client;
            free->server = server;
        }
    }
}

} // namespace

LateAnswerRelay::LateAnswerRelay(int serverPort, Silence silence) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int stop[2] = {-1, -1};
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(stop) != 0) {
        if (listener >= 0) close(listener);
        throw std::runtime_error("Cannot open the relay's port");
    }
    port_ = ntohs(address.sin_port);
    const pid_t child = fork();
    if (child == 0) {
        // Only its own descriptors: a connection of the test's process stays the test's alone.
        for (int fd = 3; fd < 4096; ++fd)
            if (fd != listener && fd != stop[0]) close(fd);
        Relay(listener, stop[0], serverPort, silence);
    }
    close(listener);
    close(stop[0]);
    stopPipe_ = stop[1];
    process_ = child;
    if (child < 0) {
        close(stopPipe_);
        throw std::runtime_error("Cannot start the relay");
    }
}

LateAnswerRelay::~LateAnswerRelay() {
    close(stopPipe_);
    waitpid(process_, nullptr, 0);
}

} // namespace zorvy::test
