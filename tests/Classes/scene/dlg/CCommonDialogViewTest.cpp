// The confirm dialog: which button calls back and closes, the wrapped
// description and the remaining-count panel.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <string>

namespace {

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
    CCommonDialogView* open(Opener* opener, const std::string& description = "Sure?")
    {
        CCommonDialogView* d = new CCommonDialogView();
        d->SetCellOwner(scene);
        d->SetDescription(description);
        if (opener) {
            opener->dialog = d;
            d->SetCallbackFunc(opener, static_cast<CCommonDialogView::Callback>(&Opener::onConfirm));
        }
        d->init();
        hub->AddDialog(d, 3);
        d->release();
        return d;
    }
    void tapNode(gx::GXNode* node)
    {
        ASSERT_NE(node, nullptr);
        const gx::GXSize size = node->getContentSize();
        const gx::GXPoint p = node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
        tap(p.x, p.y);
    }
};

TEST_F(ConfirmTest, WhichButtonCallsBackAndWhichCloses)
{
    makeHub();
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
        d->retain();
        tapNode(d->GetNode(c.button));
        EXPECT_EQ(opener.calls, c.calls);
        if (c.calls) {
            EXPECT_TRUE(opener.onStageDuringCall) << "the callback runs before the close";
        }
        EXPECT_EQ(d->getParent() == nullptr, c.closes);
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
    d->SetRecruitProtectLastCount(0);
    d->init();
    hub->AddDialog(d, 3);
    d->release();
    EXPECT_TRUE(d->GetNode("layer_protect")->isVisible());
    EXPECT_STREQ(dynamic_cast<gx::GXLabelTTF*>(d->GetNode("label_lastcount"))->getString(), "0");
}

}  // namespace
