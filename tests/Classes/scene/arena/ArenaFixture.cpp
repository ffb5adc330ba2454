/*
 * Puts the arena in a hub against the fake server, with a recorder in place of the sound manager,
 * and reads back its cards, tips and label texts. Reply files named through answer() are looked up
 * under `folder`, while SetUp() goes to the base class with full names. openArena() has to come
 * before reloadList() and cardAt(), as both work on an arena that is already up.
 */
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/arena/COpponentCardView.h"

#include <gtest/gtest.h>

namespace arenatest {

void ArenaTest::SetUp()
{
    OnlineHubTest::SetUp();
    sound = new gxtest::SoundRecorder();
    CSoundMgr::s_instance = sound;
    // The country-war frame opens on the my-country tab (offices, then the
    // war state); its war tab polls the messages and asks the last result.
    OnlineHubTest::answer({{"/qx_r_mainpage", 1301, "arena/mainpage.xml"},
                           {"/qx_r_country", 7100, "countrywar/mycountry_list.xml"},
                           {"/qx_r_war", 7200, "countrywar/mycountry_war_none.xml"},
                           {"/qx_r_warmsg", 7700, "countrywar/tab_warmsg.xml"},
                           {"/qx_r_warresult", 8100, "countrywar/result_none.xml"}});
}

void ArenaTest::TearDown()
{
    // The base goes down first, so that screens closing with it still find a sound manager. The
    // global pointer is cleared before the recorder is deleted and so never dangles.
    OnlineHubTest::TearDown();
    CSoundMgr::s_instance = nullptr;
    delete sound;
}

void ArenaTest::answer(const char* path, int cmd, const std::string& file, int failOn)
{
    OnlineHubTest::answer(path, cmd, folder + file, 0, failOn);
}

CArenaListView* ArenaTest::openArena(const std::string& list)
{
    answer("/qx_r_sport", 8100, list);
    hub->ChangeToSub(E_ARENAVIEW);
    EXPECT_TRUE(until([&] {
        auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
        return arena && arena->IsOpened();
    }));
    EXPECT_TRUE(untilReplied(server.requestCount()));
    // The game clock moves on by a second here. A test that needs a countdown from its very start
    // asks for the list again afterwards.
    seconds(1);
    return dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
}

bool ArenaTest::reloadList(CArenaListView* arena, const std::string& list)
{
    answer("/qx_r_sport", 8100, list);
    arena->LoadList();
    return untilReplied(server.requestCount());
}

COpponentCardView* ArenaTest::cardAt(int row)
{
    auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
    if (!arena || !arena->GetTable())
        return nullptr;
    gx::extension::GXTableViewCell* cell = arena->GetTable()->cellAtIndex(static_cast<unsigned int>(row));
    // A row that has no cell at the moment gives null, as does a cell without a card under the
    // tag.
    return cell ? dynamic_cast<COpponentCardView*>(cell->getChildByTag(CArenaListView::kCardTag)) : nullptr;
}

std::vector<std::string> ArenaTest::tips() const
{
    std::vector<std::string> texts;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        texts.push_back(tip.code != 0 ? std::to_string(tip.code) : tip.text);
    return texts;
}

std::string ArenaTest::text(const std::map<std::string, gx::GXNode*>& nodes, const char* name)
{
    const auto found = nodes.find(name);
    return found == nodes.end() ? "(no node)" : textOf(found->second);
}

}  // namespace arenatest
