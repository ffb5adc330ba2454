#ifndef TESTS_SUPPORT_LOOPBACK_H
#define TESTS_SUPPORT_LOOPBACK_H

#include <vector>

namespace gxtest {

// A port on 127.0.0.1 where nothing listens, so connecting is refused; 0
// when none could be found.
int closedLoopbackPort();

// A listener on 127.0.0.1 that accepts nothing and whose backlog is full:
// a new connection is never answered and times out.
class FullBacklogListener {
public:
    FullBacklogListener();
    ~FullBacklogListener();
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_waiting;
};

}  // namespace gxtest

#endif
