/*
 * Tests how DatabaseMgr finds its table pack, loads tables and the texts of one language from it,
 * and replaces one pack by another. Constructing a manager opens the "tables.bin" that the search
 * paths lead to at that moment, so a test places the pack and sets the paths first. The load calls
 * then fill the tables from that manager's pack, and the helpers read single records back.
 * GetTableZipArchieve exposes the shared reader, which is checked as managers come and go.
 */
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/libs/gamedata/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tabletest::ManagerTest;
using Soul = Struct_Ninjiasoulconfig;

std::string icon(const DatabaseMgr& manager, int id)
{
    Soul record;
    return manager.GetTable<Soul>()->GetEntry(id, &record) ? record.m_icon : "<none>";
}

std::string text(const DatabaseMgr& manager, int id)
{
    Struct_String_Menu record;
    return manager.GetTable<Struct_String_Menu>()->GetEntry(id, &record) ? record.m_text : "<none>";
}

TEST_F(ManagerTest, LoadsEveryTableAndTheTextsOfOneLanguage)
{
    gxtest::TempDir dir;
    place(dir, "packA");
    use(dir);
    DatabaseMgr manager;
    // The pack is already open here, before any load call.
    EXPECT_NE(GetTableZipArchieve(), nullptr);
    EXPECT_EQ(manager.LoadClientTables(0), 1);
    EXPECT_EQ(manager.LoadClientStringTables(MULTILANG_ZH, 0), 1);
    EXPECT_EQ(icon(manager, 1), "pack A");
    EXPECT_EQ(text(manager, 1), "\xE4\xBD\xA0\xE5\xA5\xBD A");
    // Loaded tables are not read again.
    EXPECT_EQ(manager.LoadClientTables(0), 1);
    EXPECT_EQ(icon(manager, 1), "pack A");
}

TEST_F(ManagerTest, AMissingTableOrLanguageFileFailsItsLoadOnly)
{
    gxtest::TempDir dir;
    place(dir, "empty");
    use(dir);
    DatabaseMgr manager;
    EXPECT_EQ(manager.LoadClientTables(0), 0);
    // The table object exists even when its file was not found; it simply has no rows.
    EXPECT_EQ(manager.GetTable<Soul>()->GetNumRows(), 0);
    EXPECT_EQ(manager.LoadClientStringTables(MULTILANG_ZH, 0), 0);
    EXPECT_EQ(text(manager, 1), "<none>");
}

TEST_F(ManagerTest, MissingEarlyTablesDoNotStopTheLaterOnes)
{
    gxtest::TempDir dir;
    place(dir, "soulOnly");
    use(dir);
    DatabaseMgr manager;
    // The result covers the whole set: one absent table makes it 0, although the tables that were
    // found are loaded and usable.
    EXPECT_EQ(manager.LoadClientTables(0), 0) << "some tables are missing";
    EXPECT_EQ(manager.GetTable<Struct_Chestbox>()->GetNumRows(), 0);
    EXPECT_EQ(manager.GetTable<Soul>()->GetNumRows(), 1);
    EXPECT_EQ(icon(manager, 1), "pack A");
}

TEST_F(ManagerTest, ASecondLanguageNeedsTheReloadFlags)
{
    gxtest::TempDir dir;
    place(dir, "packA");
    use(dir);
    DatabaseMgr manager;
    ASSERT_EQ(manager.LoadClientStringTables(MULTILANG_ZH, 0), 1);
    // Without flags a loaded text table is left alone, and the call still returns 1. Success
    // therefore does not prove that the requested language is the one in memory.
    EXPECT_EQ(manager.LoadClientStringTables(MULTILANG_EN, 0), 1);
    EXPECT_EQ(text(manager, 1), "\xE4\xBD\xA0\xE5\xA5\xBD A");
    EXPECT_EQ(manager.LoadClientStringTables(MULTILANG_EN, LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR), 1);
    EXPECT_EQ(text(manager, 1), "Hello A");
    // A value without a matching language is refused even with the reload flag, and the English
    // texts already loaded survive.
    EXPECT_EQ(manager.LoadClientStringTables(static_cast<MULTILANG>(10), LOAD_FLAG_RELOAD), 0);
    EXPECT_EQ(text(manager, 1), "Hello A");
}

TEST_F(ManagerTest, ReplacingTheManagerReadsThePackFoundThen)
{
    gxtest::TempDir first;
    gxtest::TempDir second;
    place(first, "packA");
    // The still empty folder comes first, so the lookup falls through to pack A now and will
    // prefer pack B once it is placed there.
    search({second.path(), first.path()});
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
    DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
    EXPECT_EQ(icon(*DatabaseMgr::s_instance, 1), "pack A");

    // A pack turns up earlier on the search path; then the post-login
    // loader deletes the manager and creates and loads a new one.
    place(second, "packB");
    // The earlier lookup of "tables.bin" may be remembered, so the cache is purged to let the next
    // manager find the new file.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    delete DatabaseMgr::s_instance;
    // The test clears the pointer itself after the delete; the destructor's part is to take down
    // the shared reader, as the next check shows.
    DatabaseMgr::s_instance = nullptr;
    EXPECT_EQ(GetTableZipArchieve(), nullptr);
    DatabaseMgr::s_instance = new DatabaseMgr();
    EXPECT_EQ(DatabaseMgr::s_instance->LoadClientTables(0), 1);
    EXPECT_EQ(DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_ZH, 0), 1);
    EXPECT_EQ(icon(*DatabaseMgr::s_instance, 2), "pack B two");
    EXPECT_EQ(text(*DatabaseMgr::s_instance, 1), "\xE4\xBD\xA0\xE5\xA5\xBD B");
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    EXPECT_EQ(GetTableZipArchieve(), nullptr);
}

TEST_F(ManagerTest, ANewManagerKeepsItsPackWhenTheOldOneGoesAfterIt)
{
    gxtest::TempDir first;
    gxtest::TempDir second;
    place(first, "packA");
    place(second, "packB");
    use(first);
    auto* old = new DatabaseMgr();
    use(second);
    DatabaseMgr replacement;
    // Taken after both managers exist, so this is the reader of the newer one. Neither loading
    // through the old manager nor deleting it may change this pointer, so a destructor must not
    // clear the shared reader when it belongs to another manager.
    CPackPatchReader* const pack = GetTableZipArchieve();
    ASSERT_NE(pack, nullptr);

    // Each manager reads its own pack, whichever opened last.
    EXPECT_EQ(old->LoadClientTables(0), 1);
    EXPECT_EQ(icon(*old, 1), "pack A");
    EXPECT_EQ(GetTableZipArchieve(), pack);

    delete old;
    EXPECT_EQ(GetTableZipArchieve(), pack);
    // Loading after the delete proves that the replacement's pack is still open, not merely that
    // the pointer kept its value.
    EXPECT_EQ(replacement.LoadClientTables(0), 1);
    EXPECT_EQ(icon(replacement, 1), "pack B");
}

}  // namespace
