/*
 * Fetches an arena reply from a fake game server over local HTTP, then runs it through the hub's
 * presentation to the result sheet.
 */
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/fight/ReplayFixture.h"
#include "tests/support/FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace replaytest {
namespace {

class FightServedReplyTest : public ReplayTest {};

TEST_F(FightServedReplyTest, AnArenaReplyFromTheServerIsPresentedToTheSheet)
{
    gxtest::FakeGameServer server(VELMORA_FIGHT_REPLIES "../");
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Result result =
        client.Post("/qx_w_sport", "Cmd=8200&ToRank=3", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    // The reply body is already held in the result, so the presentation needs no server.
    server.stop();
    const FightTrace trace = present(result->body);
    EXPECT_TRUE(trace.Frames().back().sheet);
    EXPECT_FALSE(unreadableTipShown());
    // The restraint overlay shows for part of the run, so one frame with it is enough.
    bool restraint = false;
    for (const FightFrame& f : trace.Frames())
        restraint = restraint || f.overlays.find("limit:showprops") != std::string::npos;
    EXPECT_TRUE(restraint);
}

}  // namespace
}  // namespace replaytest
