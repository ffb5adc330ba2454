// The sample bundle's tables.bin, built from resources/tables, decodes to
// exactly the values of its readable sources.
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/CDbStringMgr.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/rules/AdventureRows.h"
#include "libs/gamedata/src/rules/AnnounceCycle.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"
#include "libs/gamedata/src/rules/FeatureGate.h"
#include "libs/gamedata/src/rules/RewardRows.h"
#include "libs/gamedata/src/rules/StrengthRows.h"
#include "libs/gamedata/src/rules/TowerRows.h"
#include "tools/tablegen/SourceReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string environment(const char* name)
{
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A manager on the bundle's pack, which it opens by its name in the
// current folder.
// The pack is found through the search paths, as the game finds it.
std::unique_ptr<DatabaseMgr> openBundle()
{
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    // The file utilities are one shared object, so the old search paths are kept and put back for
    // the other tests. They are restored right after the constructor returns, which means the
    // manager has to find the pack while it is being constructed; the later load calls no longer
    // see the bundle's folder.
    const std::vector<std::string> previous = files->getSearchPaths();
    files->setSearchPaths({environment("VELMORA_BUNDLE") + "/"});
    auto manager = std::make_unique<DatabaseMgr>();
    files->setSearchPaths(previous);
    return manager;
}

std::string sourcePath(const std::string& file)
{
    return std::string(VELMORA_TABLE_SOURCES) + "/" + file;
}

// Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
// aliasing rules.
uint32_t floatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Compares column N of a decoded record with its token in the source line. The column's letter is
// known at compile time, so only the branch for that letter is compiled and the comparison uses
// the member's own type.
template <typename T, unsigned N>
void expectColumn(const T& record, const tablegen::SourceReader& source, const tablegen::Line& line)
{
    constexpr char letter = T::kTypeString[N];
    const auto& value = record.*T::tableColumn(tablerecord::ColumnIndex<N>{});
    // Token 0 is the word that opens the line, so column 0 is token 1.
    const tablegen::Token& token = line.tokens.at(N + 1);
    const std::string where = std::string(T::kTableName) + " line " + std::to_string(line.number) + " column " +
                              std::to_string(N);
    if constexpr (letter == 'u') {
        EXPECT_EQ(value, static_cast<uint32_t>(source.unsignedInteger(line, token))) << where;
    } else if constexpr (letter == 'i') {
        EXPECT_EQ(value, static_cast<int32_t>(source.integer(line, token))) << where;
    } else if constexpr (letter == 'f') {
        // Bits, so that NaN, infinities and -0 count too.
        EXPECT_EQ(floatBits(value), floatBits(std::strtof(token.text.c_str(), nullptr))) << where << ": " << value;
    } else {
        // The condition depends on N, so it stops the build only when a table in the list has a
        // column with some other letter.
        static_assert(letter == 's', "the sample tables use u, i, f and s only");
        EXPECT_EQ(value, token.text) << where;
    }
}

template <typename T, unsigned... N>
void expectRecord(const T& record, const tablegen::SourceReader& source, const tablegen::Line& line,
                  std::integer_sequence<unsigned, N...>)
{
    // One token per column plus the opening word. A failed ASSERT leaves only this function, which
    // keeps a short line from reaching the token lookups, and the caller goes on with the next
    // line.
    ASSERT_EQ(line.tokens.size(), sizeof...(N) + 1) << T::kTableName << " line " << line.number;
    (expectColumn<T, N>(record, source, line), ...);
}

template <typename T>
void expectTableMatchesSource(const DatabaseMgr& manager, int& tablesChecked)
{
    // Per-language tables have no .table source of their own to compare with, so they are passed
    // over and not counted.
    if constexpr (!T::kPerLanguage) {
        // Counted before the first assertion that can return early, so the total tells how many
        // tables were tried, not how many matched.
        ++tablesChecked;
        const tablegen::SourceReader source(sourcePath(std::string(T::kTableName) + ".table"));
        const CTableCache<T>* table = manager.GetTable<T>();
        ASSERT_NE(table, nullptr);
        int rows = 0;
        for (const tablegen::Line& line : source.lines()) {
            // The "types" line describes the columns and is no row. Its string must equal the
            // record's, or the columns would be compared under the wrong letters.
            if (line.tokens[0].text == "types") {
                EXPECT_EQ(line.tokens.at(1).text, T::kTypeString) << T::kTableName;
                continue;
            }
            ++rows;
            // The id is the first column, and the record is fetched by it, so the order of rows in
            // the pack does not matter.
            const int id = static_cast<int>(source.unsignedInteger(line, line.tokens.at(1)));
            T record;
            ASSERT_EQ(table->GetEntry(id, &record), 1) << T::kTableName << " id " << id;
            expectRecord(record, source, line, std::make_integer_sequence<unsigned, T::kColumnCount>{});
        }
        // The loop only finds rows that the pack lacks; the count also catches rows that the pack
        // has beyond its source.
        EXPECT_EQ(table->GetNumRows(), rows) << T::kTableName;
    }
}

TEST(SamplePack, LoadsEveryTableAndTheChineseTexts)
{
    std::unique_ptr<DatabaseMgr> manager = openBundle();
    EXPECT_EQ(manager->LoadClientTables(0), 1);
    EXPECT_EQ(manager->LoadClientStringTables(MULTILANG_ZH, 0), 1);
}

TEST(SamplePack, EveryDecodedColumnEqualsItsSource)
{
    std::unique_ptr<DatabaseMgr> manager = openBundle();
    ASSERT_EQ(manager->LoadClientTables(0), 1);
    // The expected total guards against a table that drops out of the list or turns per-language,
    // which would otherwise end its checking without a failure.
    int tablesChecked = 0;
#define GX_CHECK_TABLE(T) expectTableMatchesSource<T>(*manager, tablesChecked);
    GX_TABLE_LIST(GX_CHECK_TABLE)
#undef GX_CHECK_TABLE
    EXPECT_EQ(tablesChecked, 46);
}

// The string source's row: an id, then texts in language order; a missing or
// empty text is the first one.
std::string expectedText(const tablegen::Line& line, MULTILANG lang)
{
    // Token 0 opens the line and token 1 is the id. For a language of value 1 the text is token 3;
    // in a line with only three tokens 3 < 3 fails, and token 2 is used.
    const size_t at = 2 + static_cast<size_t>(lang);
    return at < line.tokens.size() && !line.tokens[at].text.empty() ? line.tokens[at].text : line.tokens.at(2).text;
}

TEST(SamplePack, UiTextsOfChineseAndEnglish)
{
    const tablegen::SourceReader source(sourcePath("strings.strings"));
    for (MULTILANG lang : {MULTILANG_ZH, MULTILANG_EN}) {
        // Each language gets a fresh manager, so no text of the previous language can stand in for
        // one that failed to load.
        std::unique_ptr<DatabaseMgr> manager = openBundle();
        ASSERT_EQ(manager->LoadClientStringTables(lang, 0), 1);
        const CTableCache<Struct_String_Menu>* texts = manager->GetTable<Struct_String_Menu>();
        // Every line of this source is a text, with no "types" line to leave out of the count.
        EXPECT_EQ(texts->GetNumRows(), static_cast<int>(source.lines().size()));
        for (const tablegen::Line& line : source.lines()) {
            const int id = static_cast<int>(source.unsignedInteger(line, line.tokens.at(1)));
            Struct_String_Menu text;
            ASSERT_EQ(texts->GetEntry(id, &text), 1) << "text " << id;
            EXPECT_EQ(text.m_text, expectedText(line, lang)) << "text " << id << " language " << lang;
        }
    }
}

// The sample data carries the shapes the table rules are written for.
TEST(SamplePack, RulesOverTheSampleData)
{
    std::unique_ptr<DatabaseMgr> manager = openBundle();
    ASSERT_EQ(manager->LoadClientTables(0), 1);

    // Half of the row count, so the sample needs 20 or 21 strength rows.
    EXPECT_EQ(StrengthMaxLevel(manager->GetTable<Struct_Ninjastrength>()->GetNumRows()), 10);

    const CTableCache<Struct_Sysnotice>* notices = manager->GetTable<Struct_Sysnotice>();
    Struct_Sysnotice notice;
    std::string shown;
    std::vector<std::string> ticker;
    // Starts at 1, the first row's id. With three rows the passes visit positions 1, 2, 0, 1, 2,
    // 0.
    unsigned position = 1;
    for (int pass = 0; pass < 6; ++pass) {
        // shown is replaced only when the lookup succeeds, so a position without a row repeats the
        // previous text.
        if (notices->GetEntry(static_cast<int>(position), &notice)) {
            shown = notice.m_content;
        }
        ticker.push_back(shown);
        position = NextAnnouncePosition(position, static_cast<unsigned>(notices->GetNumRows()));
    }
    ASSERT_EQ(ticker.size(), 6u);
    EXPECT_EQ(ticker[2], ticker[1]);  // position 0 has no row: the text stays
    EXPECT_EQ(ticker[3], ticker[0]);
    EXPECT_NE(ticker[0], ticker[1]);

    CRoundRowIndex rounds;
    rounds.Build(*manager->GetTable<Struct_Roundinfo>(), manager->GetTable<Struct_Storyinfo>()->GetNumRows());
    // Chapter 1 takes rows 1 to 12. Round 2, step 4 of chapter 2 is then 12 + 6 + 4 = 22.
    EXPECT_EQ(rounds.Offset(2), 12);
    EXPECT_EQ(rounds.RoundCount(2), 3);
    EXPECT_EQ(rounds.RowId(2, 2, 4), 22);
    EXPECT_TRUE(RowEndsChapter(*manager->GetTable<Struct_Roundinfo>(), 30));
    EXPECT_FALSE(RowEndsChapter(*manager->GetTable<Struct_Roundinfo>(), 29));

    // Tower 3 starts at row 15, so this proves that the sample holds all floors of a third tower.
    Struct_Towerfloor floor;
    for (int f = 1; f <= kTowerFloors; ++f) {
        EXPECT_EQ(manager->GetTable<Struct_Towerfloor>()->GetEntry(TowerFloorRowId(3, f), &floor), 1) << f;
    }

    const CTableCache<Struct_Warconfig>& packages = *manager->GetTable<Struct_Warconfig>();
    const int cells[] = {2, 4, 5, 6, 7};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(MeritPackageRowId(packages, k), cells[k - 1]) << "cell " << k;
    }
    EXPECT_EQ(MeritPackageRowId(packages, 6), 0);  // row 9 lies beyond the gap at 8

    const std::vector<HonorData> titles = BuildHonorList(*manager->GetTable<Struct_Countrywarhonor>());
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0].value, 0);
    EXPECT_EQ(titles[3].value, 500);
    // The title is the highest one whose threshold is not above the power: 99 still falls to 50,
    // while 100 reaches its own title exactly.
    EXPECT_EQ(HonorTitleFor(titles, 99)->value, 50);
    EXPECT_EQ(HonorTitleFor(titles, 100)->title, "Captain");

    const CTableCache<Struct_Functionconfig>& features = *manager->GetTable<Struct_Functionconfig>();
    EXPECT_FALSE(IsFeatureLocked(features, kFeatureMarks, 15));
    EXPECT_TRUE(IsFeatureLocked(features, kFeatureMarks, 14));
    EXPECT_FALSE(IsFeatureLocked(features, 3, 1));

    // Prize 4 is passed over, and the list still fills up to eight ids.
    EXPECT_EQ(WheelPrizeIds(*manager->GetTable<Struct_Ninjiasoulconfig>()), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
    // Tries left are rows - step + 1, so 3 at step 3 means five activity rows.
    EXPECT_EQ(LotteryTriesLeft(3, manager->GetTable<Struct_Wealthactivity>()->GetNumRows()), 3);
}

}  // namespace
