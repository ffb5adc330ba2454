// The label and string helpers on real labels, with the UI texts of the
// sample bundle's pack.
#include "Classes/utils/LabelHelper.h"

#include "Classes/preHeader.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/gx/director/DirectorFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gx;

// Puts the sample bundle's string table behind DatabaseMgr::s_instance, where setLabelByID finds
// its texts, on top of the director fixture that the nodes need.
class LabelHelperTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        GXFileUtils* files = GXFileUtils::sharedFileUtils();
        // GXFileUtils is shared by the whole process, so the old search paths are kept here and
        // put back in TearDown.
        m_searchPaths = files->getSearchPaths();
        files->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
        m_manager = std::make_unique<DatabaseMgr>();
        // A failed load ends SetUp here, before the instance is published, so no test runs on a
        // half-loaded table.
        ASSERT_EQ(m_manager->LoadClientStringTables(MULTILANG_ZH, 0), 1);
        DatabaseMgr::s_instance = m_manager.get();
    }
    void TearDown() override
    {
        // The shared pointer is cleared before its owner frees the manager, so it never dangles.
        DatabaseMgr::s_instance = nullptr;
        m_manager.reset();
        GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        // The pool is popped while the director fixture still stands, so what it holds is released
        // before the base class tears down.
        GXPoolManager::sharedPoolManager()->pop();
        gxtest::DirectorTest::TearDown();
    }

    // Both kinds of label start with a text that no test expects, so a helper that does nothing is
    // noticed.
    static GXLabelTTF* systemLabel() { return GXLabelTTF::create("old", "DejaVu Sans", 12); }
    static GXLabelBMFont* bitmapLabel() { return GXLabelBMFont::create("00", "fonts/velmora_28.fnt"); }

    std::unique_ptr<DatabaseMgr> m_manager;
    std::vector<std::string> m_searchPaths;
};

TEST_F(LabelHelperTest, SetLabelTextSetsEitherKindOfLabelAndLeavesOtherNodesAlone)
{
    GXLabelTTF* system = systemLabel();
    GXLabelBMFont* bitmap = bitmapLabel();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(bitmap, nullptr);
    LabelHelper::setLabelText(system, "12");
    LabelHelper::setLabelText(bitmap, "12");
    EXPECT_STREQ(system->getString(), "12");
    EXPECT_STREQ(bitmap->getString(), "12");

    // A sprite is a node but no label: an unchanged width and no children show that the text was
    // neither drawn on it nor added below it.
    GXSprite* sprite = GXSprite::create();
    const GXSize size = sprite->getContentSize();
    LabelHelper::setLabelText(sprite, "12");
    EXPECT_EQ(sprite->getContentSize().width, size.width);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    // There is nothing to compare for a null node; the call only has to return.
    LabelHelper::setLabelText(nullptr, "12");
}

TEST_F(LabelHelperTest, SetLabelByIdShowsTheTextOfTheIdOrNothing)
{
    GXLabelTTF* system = systemLabel();
    LabelHelper::setLabelByID(system, 66);
    EXPECT_STREQ(system->getString(), "Ninjas: ");
    LabelHelper::setLabelByID(system, 99999);
    EXPECT_STREQ(system->getString(), "") << "an id the table does not hold empties the label";

    GXLabelBMFont* bitmap = bitmapLabel();
    LabelHelper::setLabelByID(bitmap, -1);
    EXPECT_STREQ(bitmap->getString(), "");

    // Only the shared pointer is cleared. m_manager still owns the table, and TearDown may clear
    // the pointer a second time.
    DatabaseMgr::s_instance = nullptr;
    GXLabelTTF* noTable = systemLabel();
    LabelHelper::setLabelByID(noTable, 66);
    EXPECT_STREQ(noTable->getString(), "") << "without a string table every id is unknown";
    LabelHelper::setLabelByID(nullptr, 66);
}

TEST(StringHelperTest, UTF8LengCountsCharacters)
{
    // A byte counts unless it has the form 10xxxxxx: E4 B8 AD E6 96 87 counts E4 and E6, which
    // gives 2. Nothing is validated, so C0 and FF count one each although UTF-8 never uses them.
    // The literal before "b" is split because b is a hex digit and would extend the escape.
    const struct {
        const char* text;
        unsigned int length;
    } cases[] = {
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 2},
        {"", 0},
        {nullptr, 0},
        {"a\xE4\xB8\xAD" "b", 3},
        {"\xF0\x9F\x98\x80", 1},
        {"\x80\xBF", 0},  // continuation bytes alone
        {"\xC0\xFF", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHelper::UTF8Leng(c.text), c.length) << (c.text ? c.text : "(null)");
}

TEST(CardColoursTest, FiveQualityColoursWithTheSameOrangeTwice)
{
    const unsigned char expected[5][3] = {
        {153, 153, 153}, {255, 182, 39}, {26, 153, 59}, {255, 182, 39}, {172, 85, 187},
    };
    // An assertion rather than an expectation, since the loop would read past the end of a shorter
    // table.
    ASSERT_EQ(sizeof card_bk_colors / sizeof card_bk_colors[0], 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(card_bk_colors[i].r, expected[i][0]) << i;
        EXPECT_EQ(card_bk_colors[i].g, expected[i][1]) << i;
        EXPECT_EQ(card_bk_colors[i].b, expected[i][2]) << i;
    }
}

}  // namespace
