/*
 * Checks how a sprite menu item chooses and holds its normal, selected and disabled images, and
 * how image items build them from files or frames. Most checks hand plain nodes to
 * GXMenuItemSprite, since only visibility, size, anchor and parent matter there, and the table of
 * states reads the result as a three-letter string. The last test goes through GXMenuItemImage
 * with a real picture, a missing one and a sprite frame. The normal image sets the item's size and
 * stands in when the image for a state is absent.
 */
#include "gx/menu_nodes/GXMenuItemSprite.h"

#include "gx/menu_nodes/GXMenuItemImage.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/menu_nodes/MenuTest.h"

#include <string>

namespace {

using namespace gx;

class MenuItemSpriteTest : public menutest::MenuTest {
protected:
    // The anchor starts in the middle, so finding it at GXPointZero later proves that the item
    // moved it.
    static GXNode* image(float width, float height)
    {
        GXNode* node = GXNode::create();
        node->setContentSize(GXSize(width, height));
        node->setAnchorPoint(GXPoint(0.5f, 0.5f));
        return node;
    }
    // "N", "S" and "D" for the shown images, "-" for a hidden or missing one.
    static std::string shown(GXMenuItemSprite* item)
    {
        // The null test comes first because a slot may be empty. An item at rest with all three
        // images reads "N--".
        auto mark = [](GXNode* node, char name) { return node && node->isVisible() ? name : '-'; };
        return {mark(item->getNormalImage(), 'N'), mark(item->getSelectedImage(), 'S'),
                mark(item->getDisabledImage(), 'D')};
    }
};

TEST_F(MenuItemSpriteTest, TheShownImageFollowsTheState)
{
    // The two rows that lack an image for their state expect the normal one to stay visible, so an
    // item never goes blank for want of a picture.
    struct Case {
        const char* name;
        bool withSelected, withDisabled;
        bool selected, disabled;
        const char* shown;
    } const cases[] = {
        {"resting", true, true, false, false, "N--"},
        {"pressed", true, true, true, false, "-S-"},
        {"disabled", true, true, false, true, "--D"},
        {"disabled without a disabled image", true, false, false, true, "N--"},
        {"pressed without a selected image", false, true, true, false, "N--"},
        {"released again", true, true, false, false, "N--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXMenuItemSprite* item = GXMenuItemSprite::create(image(20, 10), c.withSelected ? image(30, 30) : nullptr,
                                                          c.withDisabled ? image(40, 40) : nullptr);
        if (c.selected)
            item->selected();
        if (c.disabled)
            item->setEnabled(false);
        // This row is picked out by its name. Its flags leave the item at rest, and it is then
        // pressed and released, so "N--" here means the selected image was hidden again.
        if (std::string(c.name) == "released again") {
            item->selected();
            item->unselected();
        }
        EXPECT_EQ(shown(item), c.shown);
    }
}

TEST_F(MenuItemSpriteTest, ImagesAreChildrenAnchoredAtTheirCornerAndTheNormalOneSizesTheItem)
{
    GXNode* normal = image(20, 10);
    GXNode* selected = image(30, 30);
    GXMenuItemSprite* item = GXMenuItemSprite::create(normal, selected, nullptr);
    // The selected image is larger at 30 × 30, yet only the normal one counts towards the size.
    EXPECT_TRUE(item->getContentSize().equals(GXSize(20, 10)));
    EXPECT_EQ(item->getChildByTag(1), normal);
    EXPECT_EQ(item->getChildByTag(2), selected);
    EXPECT_TRUE(normal->getAnchorPoint().equals(GXPointZero));
    EXPECT_EQ(normal->getZOrder(), 0);
    EXPECT_TRUE(item->isCascadeOpacityEnabled());

    // A node can have one parent and one place, and this one is already the normal image. Both
    // setters leave their slot as it was: the old selected image stays and the disabled slot
    // remains empty.
    item->setSelectedImage(normal);
    item->setDisabledImage(normal);
    EXPECT_EQ(item->getSelectedImage(), selected) << "the normal image is no selected image";
    EXPECT_EQ(item->getDisabledImage(), nullptr);

    GXNode* bigger = image(50, 60);
    item->setNormalImage(bigger);
    EXPECT_EQ(normal->getParent(), nullptr) << "the old image is removed";
    EXPECT_TRUE(item->getContentSize().equals(GXSize(50, 60)));
    // Passing null takes the image out of the item but leaves the content size alone.
    item->setNormalImage(nullptr);
    EXPECT_TRUE(item->getContentSize().equals(GXSize(50, 60))) << "kept without a normal image";
    EXPECT_EQ(bigger->getParent(), nullptr);
}

TEST_F(MenuItemSpriteTest, ImageItemsMakeSpritesFromFilesAndFrames)
{
    const std::string digits = fixture("digits.png");
    GXMenuItemImage* item = GXMenuItemImage::create(digits.c_str(), nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_TRUE(item->getContentSize().equals(GXSize(80, 8)));

    // Each path is loaded on its own: a file that is not there leaves its slot empty without
    // failing the item or the other images.
    GXMenuItemImage* missing = GXMenuItemImage::create("absent.png", digits.c_str(), digits.c_str());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getNormalImage(), nullptr) << "an image that cannot be loaded gives none";
    ASSERT_NE(missing->getSelectedImage(), nullptr);

    GXMenuItemImage* later = GXMenuItemImage::create();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getNormalImage(), nullptr);
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(digits.c_str());
    // The frame cuts one 8 × 8 cell out of the 80 × 8 picture, so the item's size must come from
    // the frame and not from the texture.
    GXSpriteFrame* frame = GXSpriteFrame::createWithTexture(texture, GXRect(8, 0, 8, 8));
    // One frame can serve all three states because each setter makes a sprite of its own from it;
    // the comparison below checks that two slots do not share a node.
    later->setNormalSpriteFrame(frame);
    later->setSelectedSpriteFrame(frame);
    later->setDisabledSpriteFrame(frame);
    EXPECT_TRUE(later->getContentSize().equals(GXSize(8, 8)));
    ASSERT_NE(later->getSelectedImage(), nullptr);
    EXPECT_NE(later->getSelectedImage(), later->getNormalImage());
    ASSERT_NE(later->getDisabledImage(), nullptr);
}

}  // namespace
