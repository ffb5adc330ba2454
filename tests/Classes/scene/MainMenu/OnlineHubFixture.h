#ifndef TESTS_CLASSES_SCENE_MAINMENU_ONLINEHUBFIXTURE_H
#define TESTS_CLASSES_SCENE_MAINMENU_ONLINEHUBFIXTURE_H

#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace hubtest {

// A hub signed in to the fake game server on 127.0.0.1 (session "s-1",
// user 10042), which answers from the reply files of the folder the area
// names. Every transfer ends and is delivered before the screens go.
class OnlineHubTest : public HubTest {
protected:
    explicit OnlineHubTest(const std::string& replies) : server(replies), m_replies(replies) {}

    void SetUp() override;
    void TearDown() override;

    // The server's reply file for a path and Cmd from now on (failOn: that
    // request of the route, from 1, answers 500).
    void answer(const char* path, int cmd, const std::string& file, int delayMs = 0, int failOn = 0);
    struct Reply {
        const char* path;
        int cmd;
        const char* file;
    };
    // The server's reply files for those paths and Cmds from now on.
    void answer(std::initializer_list<Reply> replies);
    // Frames of `delta` seconds of game time (1 ms of wall time apart, at
    // most 10 s) until done().
    bool until(const std::function<bool()>& done, float delta = gxtest::MainThreadFrames::kDelta);
    // Until the HTTP client holds nothing.
    bool untilIdle();
    // Until the server has seen `count` requests and every reply was delivered.
    bool untilReplied(size_t count, float delta = gxtest::MainThreadFrames::kDelta);
    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const;
    // "Path Cmd" of every request the server saw, in order.
    std::vector<std::string> serverLog() const;
    // A reply file's text.
    std::string reply(const std::string& file) const;
    // The field names of a form body, in order.
    static std::vector<std::string> fieldNames(const gxtest::RecordedRequest& request);
    // Sets a general setting of the loaded pack.
    static void setSetting(int id, unsigned value);

    gxtest::FakeGameServer server;

private:
    std::string m_replies;
    gxtest::MainThreadFrames m_frames;
};

}  // namespace hubtest

#endif
