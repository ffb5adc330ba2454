/*
 * Saves and loads the player model through three encrypted files: cards in mydata.dat, the profile
 * in mydata1.dat and the team in mydata2.dat, with mydata.set tying them together. Tests copy
 * prepared files into the writable folder or let the model write its own, then compare a text
 * snapshot of the model or the raw bytes on disk. The thread through them is all or nothing: a
 * load that is refused changes no part of the model, and a save that fails leaves the old files.
 * The encryption key comes from environment variables, which the fixture clears around each test.
 */
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/utils/SaveFileEncrypt.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>  // Required for: getrlimit(), setrlimit()
#include <unistd.h>        // Required for: dup(), close()

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using modeltest::ModelTest;

// Opened in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, so a missing file fails a comparison with a filled one instead of stopping the test.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fixture(const std::string& name)
{
    // Joined without a separator, so the macro's folder has to end in one.
    return std::string(VELMORA_MODEL_SAVES) + name;
}

// Every slot's nine ids, as the team writes them.
std::vector<int> teamIds(CActiveTeamMgr* team)
{
    ByteBuffer record;
    team->OutPutBuffer(record);
    std::vector<int> ids;
    // The record starts with the slot count, which is skipped: the ids run to the end of the
    // buffer, and their number already tells the slots.
    record.read<int32_t>();
    while (record.rpos() < record.size()) {
        ids.push_back(record.read<int32_t>());
    }
    return ids;
}

// The reverse of teamIds(), through the same record: the slot count, then nine ids per slot. The
// number of ids must be a multiple of 9, because the count is a whole division: 18 ids make two
// slots.
void setTeamIds(CActiveTeamMgr* team, const std::vector<int>& ids)
{
    team->InitSize(static_cast<int>(ids.size() / 9));
    ByteBuffer record;
    record.write<int32_t>(static_cast<int32_t>(ids.size() / 9));
    for (int id : ids) {
        record.write<int32_t>(id);
    }
    team->InitFromBuffer(record);
}

class SaveFilesTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // A key set in the shell that runs the tests would make the prepared files unreadable, so
        // both variables go before any file is touched.
        unsetenv(SaveFileEncrypt::kKeyVariable);
        unsetenv(SaveFileEncrypt::kCheckSuffixVariable);
    }
    void TearDown() override
    {
        // A test may leave a key set, even when it stops at a failed assertion. Clearing here
        // keeps it from the tests that follow.
        unsetenv(SaveFileEncrypt::kKeyVariable);
        unsetenv(SaveFileEncrypt::kCheckSuffixVariable);
        ModelTest::TearDown();
    }

    // Copies a savegen file to a save file's name.
    void install(const std::string& name, const std::string& saveName)
    {
        // Tests often install over a file already in place; without overwrite_existing copy_file
        // would throw then.
        std::filesystem::copy_file(fixture(name), writableFile(saveName),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Puts the three matching files in place but no mydata.set, so in an empty folder they load as
    // files from before sets existed.
    void installAll()
    {
        install("cards.dat", "mydata.dat");
        install("info.dat", "mydata1.dat");
        install("team.dat", "mydata2.dat");
    }

    // A fresh model over the same writable folder.
    void replacePlayer()
    {
        // Whatever the new model holds after a load must have come from disk. Pointers taken from
        // the old one, such as a kept profile(), are invalid from here on and have to be fetched
        // again.
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    }

    // Everything the save files touch, as one comparable text.
    std::string snapshot()
    {
        std::ostringstream text;
        for (int type = 0; type < e_obj_count; ++type) {
            text << "list " << type << ":";
            for (IGameCardBase* card : *player()->GetObjectList(type)) {
                // Each card reads as unique id, data id, level and experience, with a "u" when it
                // is in use: 101/1/3/5u. Cards stand in list order, so a changed order shows as
                // well.
                text << " " << card->GetGUID() << "/" << card->GetDataID() << "/" << card->GetLevel() << "/"
                     << card->GetCurrExp() << (card->IsInUse() ? "u" : "");
            }
            text << "\n";
        }
        const CProfileData* p = profile();
        text << p->m_name << " " << p->m_avatar << " " << p->m_countrytype << " " << p->m_level << " " << p->m_exp
             << " " << p->m_bodyvalue << " " << p->m_fightcount << " " << p->m_gold << " " << p->m_silver << " "
             << p->m_meritlevel << "\n";
        for (int type = 0; type < e_con_typecount; ++type) {
            text << player()->GetConsumableCount(static_cast<ECONSUMABLETYPE>(type)) << " ";
        }
        text << "\nteam:";
        for (int id : teamIds(player()->GetActiveTeam())) {
            text << " " << id;
        }
        return text.str();
    }
};

TEST_F(SaveFilesTest, LoadedCardsAreFoundByTheirUniqueIdsAlsoWhenLoadedTwice)
{
    installAll();
    // Two slots, the size of the team in the prepared file.
    player()->GetActiveTeam()->InitSize(2);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(player()->LoadPlayerData());
        int found = 0;
        for (int type = 0; type < e_obj_count; ++type) {
            const CPlayerDataMgr::CardList& list = *player()->GetObjectList(type);
            for (IGameCardBase* card : list) {
                // After the second load each unique id stands in the list twice. Lookup must then
                // give the first of them, so the expected card is searched from the front and not
                // taken from the loop.
                const auto first = std::find_if(list.begin(), list.end(), [card](IGameCardBase* other) {
                    return other->GetGUID() == card->GetGUID();
                });
                EXPECT_EQ(player()->GetObjectByID(card->GetGUID(), type), *first) << card->GetGUID();
                ++found;
            }
        }
        // Guards against a load that brings no cards, in which case the loops above would check
        // nothing.
        EXPECT_GT(found, 0);
    }
}

TEST_F(SaveFilesTest, TheWrittenFilesLoadAndSaveBackByteForByte)
{
    installAll();
    player()->GetActiveTeam()->InitSize(2);
    ASSERT_TRUE(player()->LoadPlayerData());
    // The profile line reads name, avatar, country, level, experience, energy, PK points, gold,
    // silver and merit rank. PK points 3 and merit rank 1 are a new model's values, as the files
    // do not set them. The eighteen team ids are two slots of nine, with 101 and 102 in the last
    // place of each.
    EXPECT_EQ(snapshot(),
              "list 0: 101/1/3/5u 102/2/1/0\n"
              "list 1: 201/1/2/0\n"
              "list 2: 301/32/1/9\n"
              "list 3:\n"
              "list 4: 401/52/1/0\n"
              "list 5: 501/3/4/7\n"
              "Sefa 2 3 4 33 21 3 777 8888 1\n"
              "1 2 3 4 5 6 \n"
              "team: 201 301 0 0 0 0 0 0 101 0 0 0 0 0 0 0 0 102");
    // Equal bytes after encryption mean that nothing in the writing varies between runs, such as a
    // time or a random start value, and that no field is lost on the way.
    ASSERT_TRUE(player()->SavePlayerData());
    EXPECT_EQ(contents(writableFile("mydata.dat")), contents(fixture("cards.dat")));
    EXPECT_EQ(contents(writableFile("mydata1.dat")), contents(fixture("info.dat")));
    EXPECT_EQ(contents(writableFile("mydata2.dat")), contents(fixture("team.dat")));
}

TEST_F(SaveFilesTest, ARoundTripGivesBackCardsProfileConsumablesAndTeamButNotPkPoints)
{
    for (int type = 0; type < e_obj_count; ++type) {
        addCard(type, 1000 + type);
    }
    // A second card of one type, so the order within a list is tested too, and the second team
    // slot has a card of its own.
    addCard(e_obj_ninja, 999);
    CProfileData* p = profile();
    p->m_name = "Fusake";
    p->m_avatar = 100;
    p->m_countrytype = 4;
    p->m_level = 5;
    p->m_exp = 12;
    p->m_bodyvalue = 44;
    p->m_gold = 5;
    // Negative, to show that the sign survives the file.
    p->m_silver = -7;
    p->m_fightcount = 9;
    p->m_meritlevel = 3;
    for (int type = 0; type < e_con_typecount; ++type) {
        // Each type gets a different count, 10, 20, 30 and so on, so two swapped fields would not
        // go unnoticed.
        player()->AddConsumableCount(static_cast<ECONSUMABLETYPE>(type), 10 * (type + 1));
    }
    // Two slots of nine. The first mixes the order of the cards' types, so ids must come back by
    // place and not sorted.
    const std::vector<int> ids = {1001, 1002, 1003, 1005, 1004, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 999};
    setTeamIds(player()->GetActiveTeam(), ids);
    ASSERT_TRUE(player()->SavePlayerData());
    const std::string saved = snapshot();

    replacePlayer();
    player()->GetActiveTeam()->InitSize(2);
    ASSERT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(profile()->m_fightcount, 3) << "PK points keep their value";
    EXPECT_EQ(profile()->m_meritlevel, 1) << "merit is not saved";
    // The saved snapshot holds 9 and 3 for the two values that are not restored. Setting them by
    // hand lets the rest be compared as one text.
    profile()->m_fightcount = 9;
    profile()->m_meritlevel = 3;
    EXPECT_EQ(snapshot(), saved);
    EXPECT_EQ(teamIds(player()->GetActiveTeam()), ids);
}

TEST_F(SaveFilesTest, LoadingTwiceDoublesTheLists)
{
    installAll();
    ASSERT_TRUE(player()->LoadPlayerData());
    ASSERT_TRUE(player()->LoadPlayerData());
    // Twice the prepared file's 2, 1, 1, 0, 1 and 1 cards: loading appends to the lists and does
    // not clear them first.
    const std::vector<int> counts = {4, 2, 2, 0, 2, 2};
    for (int type = 0; type < e_obj_count; ++type) {
        EXPECT_EQ(player()->GetObjCount(type), counts[static_cast<size_t>(type)]) << type;
    }
}

TEST_F(SaveFilesTest, WithoutTheCardsFileNothingLoadsEvenWithTheProfileFile)
{
    install("info.dat", "mydata1.dat");
    install("team.dat", "mydata2.dat");
    player()->GetActiveTeam()->InitSize(2);
    const std::string before = snapshot();
    // The two files present are whole, yet the missing cards file stops the load before either
    // reaches the model.
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_EQ(snapshot(), before);
    // The single loaders do not look for the cards file, so each can read its own part.
    EXPECT_TRUE(player()->loadInfoData()) << "alone it still reads";
    EXPECT_EQ(profile()->m_name, "Sefa");
    EXPECT_TRUE(player()->loadTeamInfo());
    EXPECT_EQ(teamIds(player()->GetActiveTeam())[0], 201);
}

TEST_F(SaveFilesTest, TheFirstLoadIsTheOneBeforeTheFirstSave)
{
    EXPECT_TRUE(player()->IsFirstTimeGameLoad());
    ASSERT_TRUE(player()->saveInfoData());
    ASSERT_TRUE(player()->saveTeamInfo());
    EXPECT_TRUE(player()->IsFirstTimeGameLoad()) << "only the cards file counts";
    ASSERT_TRUE(player()->SavePlayerData());
    EXPECT_FALSE(player()->IsFirstTimeGameLoad());
    // A new model gives the same answer, so it rests on the file on disk and not on a flag kept in
    // memory.
    replacePlayer();
    EXPECT_FALSE(player()->IsFirstTimeGameLoad());
}

TEST_F(SaveFilesTest, EveryRefusedFileLeavesTheModelUnchanged)
{
    // The values index the names array below, so both must keep the order cards, profile, team.
    enum Loader { kCards, kInfo, kTeam };
    const struct {
        const char* fixture;
        Loader loader;
    } refused[] = {
        {"cards_wrong_check.dat", kCards},    {"cards_odd_length.dat", kCards},  {"cards_beyond.dat", kCards},
        {"cards_trailing.dat", kCards},       {"cards_cut.dat", kCards},         {"cards_count_beyond.dat", kCards},
        {"cards_record_length.dat", kCards},  {"cards_length_beyond.dat", kCards},
        {"cards_sections_short.dat", kCards}, {"cards_junk_after.dat", kCards},  {"cards_zeros_after.dat", kCards},
        {"cards_bad_second.dat", kCards},     {"info_wrong_check.dat", kInfo},   {"info_nick_beyond.dat", kInfo},
        {"info_short.dat", kInfo},            {"info_zeros_after.dat", kInfo},   {"team_trailing.dat", kTeam},
        {"team_record_length.dat", kTeam},    {"team_length_beyond.dat", kTeam}, {"team_negative.dat", kTeam},
        {"team_empty.dat", kTeam},
    };
    // The model is filled first: a refusal that cleared it would pass unseen on an empty one.
    addCard(e_obj_weapon, 77);
    profile()->m_name = "Before";
    setTeamIds(player()->GetActiveTeam(), std::vector<int>(18, 5));
    const std::string before = snapshot();
    for (const auto& c : refused) {
        // The other two files are whole: a refused cards file loads neither.
        installAll();
        const char* names[] = {"mydata.dat", "mydata1.dat", "mydata2.dat"};
        install(c.fixture, names[c.loader]);
        // Starts as true, so a loader without a case below fails the test.
        bool loaded = true;
        switch (c.loader) {
        // A refused cards file goes through the full load, to show that the whole files beside it
        // are not applied. The other two loaders run alone, so the refusal is their own.
        case kCards: loaded = player()->LoadPlayerData(); break;
        case kInfo: loaded = player()->loadInfoData(); break;
        case kTeam: loaded = player()->loadTeamInfo(); break;
        }
        EXPECT_FALSE(loaded) << c.fixture;
        // Compared with the one snapshot from before the loop, so even a small change in an early
        // pass would fail the later ones too.
        EXPECT_EQ(snapshot(), before) << c.fixture;
    }
}

TEST_F(SaveFilesTest, AnEmptyCardsFileIsAcceptedAndTheOthersLoad)
{
    std::ofstream(writableFile("plain.dat"), std::ios::binary) << std::string(24, '\0');
    // Encrypt works on the file in place, so it is prepared under another name and then moved to
    // the name the model reads.
    ASSERT_TRUE(SaveFileEncrypt::Encrypt(writableFile("plain.dat").c_str()));
    std::filesystem::rename(writableFile("plain.dat"), writableFile("mydata.dat"));
    install("info.dat", "mydata1.dat");
    EXPECT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(profile()->m_name, "Sefa");
    // No cards is a valid state and differs from a missing cards file: the load succeeds and the
    // profile is read.
    EXPECT_EQ(player()->GetObjCount(e_obj_ninja), 0);
}

TEST_F(SaveFilesTest, AWriteWithoutItsTemporaryFileLeavesTheOldFileByteIdentical)
{
    installAll();
    const std::string old = contents(writableFile("mydata1.dat"));
    profile()->m_name = "Changed";
    // No file can be opened: the temporary file cannot be made.
    testing::internal::CaptureStdout();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // dup() returns the lowest free descriptor number. Once closed, that number is the limit under
    // which every open descriptor below it keeps working and no new one can be had: if it is 5, a
    // limit of 5 allows only 0 to 4.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit none = limit;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    // The results are only stored here. Checks that read files have to wait until the limit is
    // back, and so does reading the captured output, which needs a descriptor of its own.
    const bool saved = player()->saveInfoData();
    const bool all = player()->SavePlayerData();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(saved);
    EXPECT_FALSE(all);
    EXPECT_EQ(contents(writableFile("mydata1.dat")), old);
    EXPECT_EQ(contents(writableFile("mydata.dat")), contents(fixture("cards.dat")));
    // Exactly the three installed files: this rules out a leftover temporary file and also a set
    // file written by a failed save.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writableFile(""))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u) << "no temporary file left";
}

TEST_F(SaveFilesTest, TheConfiguredKeyIsUsedAndNeverLogged)
{
    const std::string key = "feedfacecafebeefdeadbeef00c0ffee";
    setenv(SaveFileEncrypt::kKeyVariable, key.c_str(), 1);
    // Capturing starts before the first save and ends after the last load, so the log checks cover
    // the good key, the missing one and the malformed one.
    testing::internal::CaptureStdout();
    addCard(e_obj_marks, 5);
    ASSERT_TRUE(player()->SavePlayerData());
    replacePlayer();
    ASSERT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(player()->GetObjCount(e_obj_marks), 1);

    // Under the development key the same files decipher to noise and are refused.
    unsetenv(SaveFileEncrypt::kKeyVariable);
    replacePlayer();
    EXPECT_FALSE(player()->LoadPlayerData());

    // A malformed key refuses saving and loading and leaves the files.
    setenv(SaveFileEncrypt::kKeyVariable, "feedface", 1);
    const std::string old = contents(writableFile("mydata.dat"));
    EXPECT_FALSE(player()->SavePlayerData());
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_EQ(contents(writableFile("mydata.dat")), old);
    const std::string log = testing::internal::GetCapturedStdout();
    // The message has to name the variable, so the user knows what to correct, but not its value.
    // The short value is also the start of the full key, so one search covers both, and the second
    // search covers a message in capitals.
    EXPECT_NE(log.find(SaveFileEncrypt::kKeyVariable), std::string::npos) << log;
    EXPECT_EQ(log.find("feedface"), std::string::npos) << log;
    EXPECT_EQ(log.find("FEEDFACE"), std::string::npos) << log;
}

TEST_F(SaveFilesTest, WithoutAWritableFolderNothingIsWrittenAnywhere)
{
    const char* variables[] = {"HOME", "XDG_DATA_HOME"};
    std::vector<std::pair<std::string, bool>> kept;
    for (const char* variable : variables) {
        // The text is copied before unsetenv(), after which the pointer may no longer be valid.
        // The flag tells a variable that was empty from one that was not set, so the latter is not
        // brought back as empty.
        const char* value = std::getenv(variable);
        kept.emplace_back(value ? value : "", value != nullptr);
        unsetenv(variable);
    }
    gx::GXFileUtilsIOS::setWritableRoot("");
    // Built while no folder can be found. The variables and the root are restored right after, so
    // the failures below rest on what this model took in at its construction.
    replacePlayer();
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].second) {
            setenv(variables[i], kept[i].first.c_str(), 1);
        }
    }
    gx::GXFileUtilsIOS::setWritableRoot(writableFile(""));
    // A file name with no folder before it would land in the current directory, so that is where
    // stray files are looked for.
    const std::filesystem::path here = std::filesystem::current_path();
    // With no folder there is no cards file to find, which counts as a first start and not as an
    // error.
    EXPECT_TRUE(player()->IsFirstTimeGameLoad());
    EXPECT_FALSE(player()->SavePlayerData());
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_FALSE(std::filesystem::exists(here / "mydata.dat"));
    EXPECT_FALSE(std::filesystem::exists(here / "mydata1.dat"));
}

TEST_F(SaveFilesTest, EachRefusedFileSaysOnceWhichAndWhyButNothingOfItsContents)
{
    const struct {
        const char* fixture;
        const char* saveName;
        const char* reason;
    } refused[] = {
        {"cards_wrong_check.dat", "mydata.dat", "its check word does not match"},
        {"cards_odd_length.dat", "mydata.dat", "its length is not a whole number of blocks"},
        {"cards_record_length.dat", "mydata.dat", "its contents do not fit its layout"},
        {"info_short.dat", "mydata1.dat", "its contents do not fit its layout"},
        {"team_negative.dat", "mydata2.dat", "its contents do not fit its layout"},
    };
    for (const auto& c : refused) {
        // Makes the other two files whole again, so each pass has a single cause and the expected
        // text is exact.
        installAll();
        install(c.fixture, c.saveName);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(player()->LoadPlayerData()) << c.fixture;
        // The entire output is compared, so a second line, a different file name or any piece of
        // the contents would fail.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "GX: save file " + writableFile(c.saveName) + " refused: " + c.reason + "\n")
            << c.fixture;
    }
    std::filesystem::remove(writableFile("mydata.dat"));
    testing::internal::CaptureStdout();
    // A missing file is reported with a reason of its own, apart from those for damaged ones.
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: save file " + writableFile("mydata.dat") + " refused: it is missing or not a file\n");
}

TEST_F(SaveFilesTest, ARefusedProfileOrTeamFileLoadsNoneOfTheThree)
{
    addCard(e_obj_weapon, 77);
    profile()->m_name = "Before";
    setTeamIds(player()->GetActiveTeam(), std::vector<int>(18, 5));
    const std::string before = snapshot();
    // The cards and the profile are whole here and only the last file is refused. The unchanged
    // snapshot shows that all three are checked before the first is applied.
    for (const char* team : {"team_trailing.dat", "team_negative.dat"}) {
        installAll();
        install(team, "mydata2.dat");
        // Captured only to keep the expected refusal out of the test log.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(player()->LoadPlayerData()) << team;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(snapshot(), before) << team << ": no cards and no profile either";
    }
    // Restores the team file that the loop left refused, so the profile is the only cause now.
    installAll();
    install("info_wrong_check.dat", "mydata1.dat");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(player()->LoadPlayerData());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveFilesTest, TheThreeFilesAreWrittenAsOneSetAndAMixedSetIsRefusedWhole)
{
    addCard(e_obj_ninja, 4242);
    profile()->m_name = "Set";
    ASSERT_TRUE(player()->SavePlayerData());
    EXPECT_TRUE(std::filesystem::exists(writableFile("mydata.set")));
    const std::string saved = snapshot();
    replacePlayer();
    ASSERT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(profile()->m_name, "Set");

    // A kill after the first rename: a new cards file beside the old two.
    replacePlayer();
    const std::string before = snapshot();
    // Readable and well formed by itself. Only the comparison with the set file shows that it does
    // not belong with the other two.
    install("cards.dat", "mydata.dat");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: save file " + writableFile("mydata.dat") +
                                                          " refused: it does not match the set file " +
                                                          writableFile("mydata.set") + "\n");
    EXPECT_EQ(snapshot(), before);
    // Shows that the fresh model and the saved one differ at all; otherwise the check above could
    // not tell a refused load from a complete one.
    EXPECT_NE(snapshot(), saved);
}

TEST_F(SaveFilesTest, OneFileSavedAloneKeepsTheSetWhole)
{
    ASSERT_TRUE(player()->SavePlayerData());
    profile()->m_name = "Alone";
    // A single save must also bring the set file up to date. If it did not, the new profile would
    // no longer match and the load below would refuse all three.
    ASSERT_TRUE(player()->saveInfoData());
    setTeamIds(player()->GetActiveTeam(), std::vector<int>(18, 3));
    ASSERT_TRUE(player()->saveTeamInfo());
    replacePlayer();
    player()->GetActiveTeam()->InitSize(2);
    ASSERT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(profile()->m_name, "Alone");
    EXPECT_EQ(teamIds(player()->GetActiveTeam()), std::vector<int>(18, 3));
}

TEST_F(SaveFilesTest, FilesSavedBeforeSetsExistedLoadAndTheirFirstSaveStartsASet)
{
    installAll();
    ASSERT_FALSE(std::filesystem::exists(writableFile("mydata.set")));
    ASSERT_TRUE(player()->LoadPlayerData());
    EXPECT_EQ(profile()->m_name, "Sefa");
    // Saving only the profile starts the set, which then has to take in the cards and team files
    // already on disk, or the load below would fail.
    ASSERT_TRUE(player()->saveInfoData());
    EXPECT_TRUE(std::filesystem::exists(writableFile("mydata.set")));
    replacePlayer();
    EXPECT_TRUE(player()->LoadPlayerData());
    // This save name already held the same bytes, so the match depends on the contents and not on
    // when the file was written.
    install("team.dat", "mydata2.dat");
    EXPECT_TRUE(player()->LoadPlayerData()) << "the same bytes match";
    // A damaged set file is not treated like an absent one: the three files are unchanged, yet the
    // load is refused and the set file is named as the reason.
    std::ofstream(writableFile("mydata.set"), std::ios::binary) << "not a set file\n";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(player()->LoadPlayerData());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: save files refused: the set file " + writableFile("mydata.set") + " is damaged\n");
}

}  // namespace
