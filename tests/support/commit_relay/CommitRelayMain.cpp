// A TCP relay between PostgreSQL clients and a server on this machine that holds back, once asked, the
// server's answer to the next COMMIT: the server carries the commit out, the client hears nothing more on
// that connection, or, asked so, the connection ends once the answer came, both its sides closed, as a
// server's crash or a reset by the network would end it. A process of its own, so that the program under
// test sees only its own socket.
//   commit_relay <server port>
// It writes its own port on a line to standard output, then reads standard input: each "h" arms it to
// hold one commit's answer, each "c" to hold it and then end its connection (an "A" on standard output
// says either is armed); an "H" on standard output tells each answer held back, a "C" each connection
// ended after its answer. It ends when its input closes.
// A commit is seen in the client's stream as a simple query ('Q') or a statement to prepare ('P') whose
// text holds COMMIT.
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The client's side of the wire protocol, read as it passes: the untyped packets of the start (an SSL or
// GSS request, then the startup message or a cancel request), then typed messages.
class ClientStream {
  public:
    // Takes bytes the client sent; true when they complete a message that commits.
    bool Commits(const char* data, size_t size) {
        pending_.append(data, size);
        bool commits = false;
        for (;;) {
            const size_t header = started_ ? 5 : 4;
            if (pending_.size() < header) break;
            const size_t whole = (started_ ? 1 : 0) + BigEndian32(pending_, started_ ? 1 : 0);
            if (pending_.size() < whole) break;
            if (!started_) {
                // 80877103: an SSL request, 80877104: a GSS encryption request; anything else starts.
                const uint32_t code = whole >= 8 ? BigEndian32(pending_, 4) : 0;
                started_ = code != 80877103 && code != 80877104;
            } else if (pending_[0] == 'Q' || pending_[0] == 'P') {
                std::string text = pending_.substr(5, whole - 5);
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                commits = commits || text.find("COMMIT") != std::string::npos;
            }
            pending_.erase(0, whole);
        }
        return commits;
    }

  private:
    std::string pending_;
    bool started_ = false;
};

struct Link {
    int client = -1, server = -1;
    ClientStream stream;
    bool holding = false; // the server's answers go no further
    bool cutting = false; // and the connection ends at the first of them
};

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int serverPort = std::atoi(argv[1]);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 1;
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    std::vector<Link> links;
    std::deque<char> armed; // what each commit to come is armed for, "h" or "c", in order
    char buffer[16384];
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const Link& link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) {
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) return 0;
            for (ssize_t i = 0; i < got; ++i)
                if (buffer[i] == 'h' || buffer[i] == 'c') {
                    armed.push_back(buffer[i]);
                    std::printf("A");
                }
            std::fflush(stdout);
        }
        if (fds[1].revents) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? ConnectTo(serverPort) : -1;
            if (server >= 0)
                links.push_back({client, server, {}, false, false});
            else if (client >= 0)
                close(client);
        }
        std::vector<bool> ended(links.size(), false);
        for (size_t i = 0; i + 2 < fds.size() && i / 2 < ended.size(); i += 2) {
            Link& link = links[i / 2];
            if (fds[i + 2].revents) {
                const ssize_t got = read(link.client, buffer, sizeof buffer);
                const bool commits = got > 0 && link.stream.Commits(buffer, static_cast<size_t>(got));
                if (got <= 0 || !SendAll(link.server, buffer, static_cast<size_t>(got))) {
                    ended[i / 2] = true;
                    continue;
                }
                if (commits && !armed.empty()) {
                    link.cutting = armed.front() == 'c';
                    armed.pop_front();
                    link.holding = true;
                    if (!link.cutting) std::printf("H");
                    std::fflush(stdout);
                }
            }
            if (fds[i + 3].revents) {
                const ssize_t got = read(link.server, buffer, sizeof buffer);
                if (got > 0 && link.cutting) {
                    // Said before the client can see its connection end.
                    std::printf("C");
                    std::fflush(stdout);
                }
                if (got <= 0 || link.cutting ||
                    (!link.holding && !SendAll(link.client, buffer, static_cast<size_t>(got))))
                    ended[i / 2] = true;
            }
        }
        for (size_t i = links.size(); i-- > 0;)
            if (ended[i]) {
                close(links[i].client);
                close(links[i].server);
                links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
}
