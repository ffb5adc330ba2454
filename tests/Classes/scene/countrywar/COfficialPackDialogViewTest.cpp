/*
 * Opens the pack dialog on its own, without the country tab, and checks its texts, its countdown
 * and its Get button. The helper configures a dialog, initialises it and hands it to the hub, and
 * the tests then let time pass or call the button handlers directly. A small target object counts
 * the callbacks, which tells a pack that was taken from a dialog that was merely closed.
 */
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

// Counts the Get callbacks.
class Opener : public gx::GXObject {
public:
    void onGet() { ++gets; }
    int gets = 0;
};

class COfficialPackDialogViewTest : public ArenaTest {
protected:
    COfficialPackDialogView* open(int restTime, bool canGet, bool withCallback, bool hideDesc = false)
    {
        auto* pack = new COfficialPackDialogView();
        pack->SetTitle("Minister's package");
        pack->SetContent("500 silver and a scroll.");
        pack->SetRestTime(restTime);
        pack->SetCanGet(canGet);
        // The callback is a member pointer of the base type, so the cast is needed, and the target
        // passed beside it must really be an Opener.
        if (withCallback)
            pack->SetConfirmCallbackFunc(&opener, static_cast<COfficialPackDialogView::Callback>(&Opener::onGet));
        if (hideDesc)
            pack->HideDescContent();
        pack->init();
        hub->AddDialog(pack, 3);
        // Gives up the reference from new. The hub's own reference keeps the returned dialog alive
        // while it is open.
        pack->release();
        return pack;
    }
    static std::string timer(COfficialPackDialogView* pack) { return textOf(pack->GetNode("label_timer")); }

    Opener opener;
};

TEST_F(COfficialPackDialogViewTest, ItShowsItsTexts)
{
    COfficialPackDialogView* pack = open(5, true, true);
    EXPECT_EQ(textOf(pack->GetNode("label_title")), "Minister's package");
    EXPECT_EQ(textOf(pack->GetNode("label_content")), "500 silver and a scroll.");
    EXPECT_TRUE(pack->GetNode("label_desc_container")->isVisible());
    COfficialPackDialogView* hidden = open(5, true, true, true);
    EXPECT_FALSE(hidden->GetNode("label_desc_container")->isVisible());
}

// The first tick takes the rest time from 0 to -1 without redrawing the label. The further two
// seconds would lower it again if the timer were still running.
TEST_F(COfficialPackDialogViewTest, NoTimeLeftStopsAtTheFirstTickWithTheLabelUnchanged)
{
    COfficialPackDialogView* pack = open(0, false, false);
    EXPECT_EQ(timer(pack), "00:00:00");
    seconds(1.1f);
    EXPECT_EQ(timer(pack), "00:00:00");
    EXPECT_EQ(pack->GetRestTime(), -1);
    seconds(2);
    EXPECT_EQ(pack->GetRestTime(), -1) << "stopped";
}

TEST_F(COfficialPackDialogViewTest, TheCountdownRunsOnceASecond)
{
    // 3661 seconds are 3600 + 60 + 1, so each part of the label starts at one and the first tick
    // changes the seconds alone.
    COfficialPackDialogView* pack = open(3661, false, false);
    EXPECT_EQ(timer(pack), "01:01:01");
    seconds(1.1f);
    EXPECT_EQ(timer(pack), "01:01:00");
}

TEST_F(COfficialPackDialogViewTest, GetTakesThePackOnlyWhenItMay)
{
    COfficialPackDialogView* shut = open(60, false, true);
    sound->take();
    shut->onGet(nullptr, 0);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(tips().back(), uifile::MenuString(COfficialPackDialogView::kNotYetText, 256));
    EXPECT_EQ(opener.gets, 0);
    EXPECT_NE(shut->getParent(), nullptr) << "stays open";
    // Closing removes the dialog from its parent, so a reference is held until getParent() has
    // been read.
    shut->retain();
    shut->onClose(nullptr, 0);
    EXPECT_EQ(shut->getParent(), nullptr);
    shut->release();

    COfficialPackDialogView* ready = open(0, true, true);
    ready->retain();
    ready->onGet(nullptr, 0);
    EXPECT_EQ(opener.gets, 1);
    EXPECT_EQ(ready->getParent(), nullptr);
    ready->release();

    COfficialPackDialogView* bare = open(0, true, false);
    bare->retain();
    bare->onGet(nullptr, 0);
    EXPECT_EQ(bare->getParent(), nullptr) << "closed without a callback";
    bare->release();
}

}  // namespace
}  // namespace arenatest
