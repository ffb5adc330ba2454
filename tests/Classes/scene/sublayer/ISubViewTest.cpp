// Views built from UI files: their named nodes, their label setters and
// the sheets they give back when they die.
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <string>

namespace {

using gx::GXSpriteFrameCache;

// Builds small views from UI files and checks which sprite sheets go when a view is released, how
// its nodes are looked up by name, and what its label setters do with good, null and unsuitable
// targets. A test gets its view from makeView, holds the one reference that new gave it and ends
// by releasing it, because no parent ever owns the view. Sheets are watched from outside, by
// asking the shared frame cache for a frame of each.
class TestView : public ISubView {
public:
    explicit TestView(const char* file) : m_file(file) {}
    bool init() override
    {
        if (!GXLayer::init())
            return false;
        // The outcome of the read is not looked at, so init also succeeds for a missing file and
        // leaves a view with no children.
        ReadUIFile(m_file, uifile::ScreenSize(), true);
        return true;
    }

private:
    const char* m_file;
};

class SubViewTest : public screentest::ScreenTest {
protected:
    // The caller owns the returned reference and must release it; the release is also what the
    // sheet test measures.
    TestView* makeView(const char* file)
    {
        TestView* view = new TestView(file);
        view->init();
        return view;
    }
    static bool has(const char* frame)
    {
        return GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame) != nullptr;
    }
};

TEST_F(SubViewTest, AViewGivesBackOnlyTheSheetsThatAreNotResident)
{
    const struct { const char* file; bool otherLoaded; } cases[] = {
        {"views/two_sheets.ccbi", true},
        {"views/resident_only.ccbi", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestView* view = makeView(c.file);
        EXPECT_TRUE(has("resident_box"));
        EXPECT_EQ(has("other_box"), c.otherLoaded);
        // The view lists the resident sheet too, so being listed does not decide what is given
        // back: resident_box must outlive the release.
        EXPECT_EQ(view->GetPlists().count("com_res/Resident.plist"), 1u);
        // An icon sheet the view's cells loaded goes with the view.
        GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("views/header.plist");
        UserPlistCache::s_instance->AddPlist("views/header.plist");
        view->release();
        EXPECT_TRUE(has("resident_box"));
        EXPECT_FALSE(has("other_box"));
        EXPECT_FALSE(has("bar_fill"));
    }
}

TEST_F(SubViewTest, NamedNodesFirstOfANameWinsAndUnknownNamesStayNull)
{
    TestView* view = makeView("views/two_sheets.ccbi");
    auto* first = dynamic_cast<gx::GXSprite*>(view->getNode("sprite_first"));
    ASSERT_NE(first, nullptr);
    // The displayed frame tells which node the shared name led to.
    EXPECT_TRUE(first->isFrameDisplayed(GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("resident_box")));
    EXPECT_EQ(view->getNode("sprite_missing"), nullptr);
    // The first miss stores a null entry under the name, so this second lookup finds an entry and
    // must still answer null.
    EXPECT_EQ(view->getNode("sprite_missing"), nullptr);
    EXPECT_EQ(view->GetSubMenuNodes().count("sprite_missing"), 1u) << "the lookup keeps an empty entry";
    view->release();
}

TEST_F(SubViewTest, BothSettersOnEachLabelKindAndNothingElse)
{
    TestView* view = makeView("views/two_sheets.ccbi");
    auto* ttf = dynamic_cast<gx::GXLabelTTF*>(view->getNode("label_ttf"));
    auto* bmf = dynamic_cast<gx::GXLabelBMFont*>(view->getNode("label_bmf"));
    ASSERT_NE(ttf, nullptr);
    ASSERT_NE(bmf, nullptr);
    view->setLabelText(ttf, "abc");
    view->setLabelText(bmf, "def");
    EXPECT_STREQ(ttf->getString(), "abc");
    EXPECT_STREQ(bmf->getString(), "def");
    view->setLabelText(ttf, -12);
    view->setLabelText(bmf, 2147483647);
    EXPECT_STREQ(ttf->getString(), "-12");
    EXPECT_STREQ(bmf->getString(), "2147483647");
    // Null text empties the label; the earlier "-12" must not remain.
    view->setLabelText(ttf, static_cast<const char*>(nullptr));
    EXPECT_STREQ(ttf->getString(), "");
    view->setLabelText(view->getNode("sprite_first"), "x");  // a sprite: left alone
    view->setLabelText(nullptr, "x");
    view->setLabelText(nullptr, 3);
    view->release();
}

TEST_F(SubViewTest, AFileThatDoesNotReadLeavesTheViewEmpty)
{
    TestView* view = makeView("views/missing.ccbi");
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_TRUE(view->GetPlists().empty());
    EXPECT_EQ(view->getNode("sprite_first"), nullptr);
    view->release();
}

}  // namespace
