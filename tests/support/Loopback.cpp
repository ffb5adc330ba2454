#include "tests/support/Loopback.h"

#include <arpa/inet.h>   // Required for: htonl(), ntohs()
#include <netinet/in.h>  // Required for: sockaddr_in
#include <sys/socket.h>  // Required for: socket(), bind(), listen(), connect()
#include <unistd.h>      // Required for: close()

#include <chrono>
#include <thread>

namespace gxtest {

namespace {

// A socket bound to a free loopback port; -1 on failure.
int boundSocket(int* port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

int closedLoopbackPort()
{
    int port = 0;
    const int fd = boundSocket(&port);
    if (fd < 0)
        return 0;
    close(fd);  // bound, never listened on: the port is free again
    return port;
}

FullBacklogListener::FullBacklogListener()
{
    int port = 0;
    m_listener = boundSocket(&port);
    if (m_listener < 0 || listen(m_listener, 0) != 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // One finished handshake fills a backlog of 0; later SYNs are dropped.
    for (int i = 0; i < 3; ++i) {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (client < 0)
            return;
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        m_waiting.push_back(client);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_port = port;
}

FullBacklogListener::~FullBacklogListener()
{
    for (int client : m_waiting)
        close(client);
    if (m_listener >= 0)
        close(m_listener);
}

}  // namespace gxtest
