// The confirm dialog: which button calls back and closes, the click each
// button sounds, the wrapped description and the remaining-count panel.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/support/Singletons.h"

#include <string>
#include <vector>

namespace {

// The tests put confirm dialogs on a hub, tap their named nodes at real touch points, and read the
// outcome from the Opener's counters, the sound engine and the dialog's parent. open() sets a
// dialog up, runs init() and gives it to the hub; an Opener plays the screen that asked and notes,
// from inside the callback, whether the dialog was still on stage. When told to, it also opens a
// second dialog from there. The fixture makes a sound manager for each test and ends the audio
// engine after it.
class Opener : public gx::GXObject {
public:
    void onConfirm()
    {
        ++calls;
        onStageDuringCall = dialog && dialog->getParent() != nullptr;
        if (opensAnother && hub) {
            another = new CCommonDialogView();
            another->init();
            hub->AddDialog(another, 3);
            another->release();
        }
    }
    CCommonDialogView* dialog = nullptr;
    CMainMenu* hub = nullptr;
    CCommonDialogView* another = nullptr;
    bool opensAnother = false;
    bool onStageDuringCall = false;
    int calls = 0;
};

class ConfirmTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CSoundMgr::s_instance = new CSoundMgr();
    }
    void TearDown() override
    {
        // Teardown undoes SetUp backwards: the audio engine, then the sound manager, then the
        // base's stage.
        gxaudio::SimpleAudioEngine::end();
        gxtest::dropInstance(CSoundMgr::s_instance);
        ScreenTest::TearDown();
    }
    static gx::GASoundEngine* engine() { return gx::GAAudioManager::sharedManager()->soundEngine(); }
    static int playingSources()
    {
        // Every source is counted, so a tap that sounded two effects at once would give 2.
        int playing = 0;
        for (int i = 0; i < engine()->sourceTotal(); ++i)
            playing += engine()->isSourcePlaying(engine()->sourceIdAtIndex(i)) ? 1 : 0;
        return playing;
    }
    // The lengths of the sounds loaded so far, in seconds.
    static std::vector<float> loadedLengths()
    {
        std::vector<float> lengths;
        // Buffer ids run from 0 to bufferTotal() - 1; those without a positive length are left out
        // of the result.
        for (int id = 0; id < engine()->bufferTotal(); ++id) {
            const float length = engine()->bufferDurationInSeconds(id);
            if (length > 0)
                lengths.push_back(length);
        }
        return lengths;
    }
    CCommonDialogView* open(Opener* opener, const std::string& description = "Sure?")
    {
        CCommonDialogView* d = new CCommonDialogView();
        d->SetCellOwner(scene);
        d->SetDescription(description);
        // A null opener sets no callback at all, which is the "without" half of the button table.
        if (opener) {
            opener->dialog = d;
            d->SetCallbackFunc(opener, static_cast<CCommonDialogView::Callback>(&Opener::onConfirm));
        }
        d->init();
        hub->AddDialog(d, 3);
        // From here the hub's reference keeps the dialog alive. The returned pointer is borrowed,
        // so a test that reads the dialog after it closes has to retain it first.
        d->release();
        return d;
    }
    void tapNode(gx::GXNode* node)
    {
        ASSERT_NE(node, nullptr);
        const gx::GXSize size = node->getContentSize();
        // The middle is taken in the node's own space and then converted, so the anchor and the
        // parents' positions don't matter: a 40 x 20 node is tapped at its local (10 + 10, 10).
        const gx::GXPoint p = node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
        tap(p.x, p.y);
    }
};

TEST_F(ConfirmTest, WhichButtonCallsBackAndWhichCloses)
{
    makeHub();
    // The left button is the odd one: without a callback it does nothing and the dialog stays,
    // while the other two close either way and never call back.
    const struct { bool callback; const char* button; int calls; bool closes; } cases[] = {
        {true, "leftButton", 1, true},   {false, "leftButton", 0, false},
        {true, "rightButton", 0, true},  {false, "rightButton", 0, true},
        {true, "closeButton", 0, true},  {false, "closeButton", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.callback ? " with callback" : " without"));
        Opener opener;
        CCommonDialogView* d = open(c.callback ? &opener : nullptr);
        EXPECT_EQ(d->GetCellOwner(), scene);
        // Keeps the dialog readable after a button has closed it; the release at the end of the
        // pass balances this.
        d->retain();
        // Silences the click of the previous pass, so that a count of 1 belongs to this tap.
        gxaudio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
        tapNode(d->GetNode(c.button));
        EXPECT_EQ(playingSources(), 1) << "each button clicks";
        const std::vector<float> lengths = loadedLengths();
        ASSERT_EQ(lengths.size(), 1u) << "one sound only";
        EXPECT_NEAR(lengths[0], 0.12f, 0.01f) << "the button click, effect 1";
        EXPECT_EQ(opener.calls, c.calls);
        if (c.calls) {
            EXPECT_TRUE(opener.onStageDuringCall) << "the callback runs before the close";
        }
        EXPECT_EQ(d->getParent() == nullptr, c.closes);
        // Only the left button without a callback gets here; its dialog must go before the next
        // pass opens another.
        if (d->getParent())
            d->removeFromParentAndCleanup(true);
        d->release();
    }
}

TEST_F(ConfirmTest, ADialogTheCallbackOpensStaysOpen)
{
    makeHub();
    Opener opener;
    opener.hub = hub;
    opener.opensAnother = true;
    CCommonDialogView* d = open(&opener);
    tapNode(d->GetNode("leftButton"));
    ASSERT_NE(opener.another, nullptr);
    EXPECT_EQ(opener.another->getParent(), hub->GetDialogLayer());
    // One child means that the first dialog has closed and that its closing did not take the new
    // one along.
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 1u);
}

TEST_F(ConfirmTest, ALongDescriptionWrapsAtTheContentWidth)
{
    makeHub();
    CCommonDialogView* d = open(nullptr, "A long description that cannot fit on one line of forty points");
    auto* label = dynamic_cast<gx::GXLabelTTF*>(d->GetNode("labelDescription"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getDimensions().width, d->GetNode("node_content")->getContentSize().width);
    EXPECT_LE(label->getContentSize().width, 40.0f);
    EXPECT_GT(label->getContentSize().height, 16.0f) << "more than one line";
    EXPECT_STREQ(dynamic_cast<gx::GXLabelTTF*>(d->GetNode("labelTitle"))->getString(), "Confirm")
        << "the file's title stays";
    EXPECT_FALSE(d->GetNode("layer_protect")->isVisible());
}

TEST_F(ConfirmTest, TheRemainingCountPanelShowsZero)
{
    makeHub();
    CCommonDialogView* d = new CCommonDialogView();
    d->ShowRecruitProtectLayer(true);
    // Zero is a real count and has to appear as "0", not as an empty label.
    d->SetRecruitProtectLastCount(0);
    d->init();
    hub->AddDialog(d, 3);
    d->release();
    EXPECT_TRUE(d->GetNode("layer_protect")->isVisible());
    EXPECT_STREQ(dynamic_cast<gx::GXLabelTTF*>(d->GetNode("label_lastcount"))->getString(), "0");
}

}  // namespace
