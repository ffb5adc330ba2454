/*
 * Checks how menu strings are copied into a caller's buffer. The fixture sets up a table folder
 * and loads the Chinese client strings through the global DatabaseMgr, which the static lookups
 * then read. A lookup returns 1 or 0 and ends the text inside the given size.
 */
#include "libs/gamedata/src/CDbStringMgr.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/libs/gamedata/ManagerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Strings = CDbStringMgr<Struct_String_Menu>;

class UiStringTest : public tabletest::ManagerTest {
protected:
    // The folder has to be filled and selected before the manager loads, because loading reads the
    // tables from it.
    void SetUp() override
    {
        ManagerTest::SetUp();
        place(m_dir, "packA");
        use(m_dir);
        DatabaseMgr::s_instance = new DatabaseMgr();
        DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
    }
    void TearDown() override
    {
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
        ManagerTest::TearDown();
    }

    gxtest::TempDir m_dir;
};

TEST_F(UiStringTest, CopiesTheTextOfTheLoadedLanguage)
{
    char buffer[512];
    EXPECT_EQ(Strings::GetUtf8String(1, buffer, Strings::m_curLang), 1);
    EXPECT_STREQ(buffer, "\xE4\xBD\xA0\xE5\xA5\xBD A");
    // The language argument changes nothing.
    EXPECT_EQ(Strings::GetUtf8String(1, buffer, MULTILANG_EN), 1);
    EXPECT_STREQ(buffer, "\xE4\xBD\xA0\xE5\xA5\xBD A");
    EXPECT_EQ(Strings::m_curLang, MULTILANG_ZH);
}

TEST_F(UiStringTest, CutsOnACharacterBoundary)
{
    struct Case {
        int id;
        size_t size;
        const char* text;
    };
    // Sizes include the terminator. The text of id 3 is two letters and a three-byte character, 5
    // bytes in all, so it needs size 6. At size 5 only 4 bytes are left for text, and the whole
    // character is dropped rather than split.
    const Case cases[] = {
        {3, 6, "ab\xE4\xB8\xAD"}, {3, 5, "ab"}, {3, 3, "ab"}, {3, 2, "a"}, {3, 1, ""},
        {4, 9, "12345678"},       {4, 8, "1234567"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(Strings::GetUtf8String(c.id, buffer, c.size, MULTILANG_ZH), 1);
        EXPECT_STREQ(buffer, c.text) << "id " << c.id << " size " << c.size;
        // The first byte past the stated size must keep its filler.
        EXPECT_EQ(buffer[c.size], 'x') << "id " << c.id << " size " << c.size;
    }
}

TEST_F(UiStringTest, AnEmptyTextIsFoundAMissingIdIsNot)
{
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Strings::GetUtf8String(2, buffer, MULTILANG_ZH), 1);
    EXPECT_EQ(buffer[0], '\0');
    std::memset(buffer, 'x', sizeof buffer);
    // A missing id still leaves a terminated empty string, so only the return value tells it from
    // the empty text of id 2.
    EXPECT_EQ(Strings::GetUtf8String(99, buffer, MULTILANG_ZH), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(Strings::GetUtf8String(1, nullptr, 8, MULTILANG_ZH), 0);
    EXPECT_EQ(Strings::GetUtf8String(1, buffer, 0, MULTILANG_ZH), 0);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(UiStringTest, NothingIsFoundWithoutAManager)
{
    // The pointer is cleared as well as deleted, since both the lookup and TearDown use it again.
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(Strings::GetUtf8String(1, buffer, MULTILANG_ZH), 0);
    EXPECT_EQ(buffer[0], '\0');
}

}  // namespace
