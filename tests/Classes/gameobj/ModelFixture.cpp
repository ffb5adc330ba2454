/*
 * Builds and removes the global state that the player model tests run on, and gives them short
 * ways to feed it. SetUp redirects the file lookups and the writable root to temporary folders,
 * loads a table pack and then creates the event queue, the mark fragments and the player model as
 * singletons. A test passes in XML through reply or parse, whose documents the fixture keeps, and
 * reads level-ups back from the event queue. TearDown drops the singletons and restores the search
 * paths, so the next test starts from the same state.
 */
#include "tests/Classes/gameobj/ModelFixture.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/network/QXReply.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/Singletons.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace modeltest {

void ModelTest::SetUp()
{
    // Saved before usePack replaces the search paths, because TearDown puts this list back.
    m_searchPaths = gx::GXFileUtils::sharedFileUtils()->getSearchPaths();
    // The model fixes its save files' paths when it is made.
    gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    usePack("model");
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
}

void ModelTest::TearDown()
{
    // The singletons go in the reverse order of their creation, so the player model is dropped
    // while the fragments, the events and the tables still exist.
    gxtest::dropInstance(Singleton<CPlayerDataMgr>::s_instance);
    gxtest::dropInstance(Singleton<CPlayerMarkFragmentsMgr>::s_instance);
    gxtest::dropInstance(Singleton<CRoundEventMgr>::s_instance);
    gxtest::dropInstance(Singleton<DatabaseMgr>::s_instance);
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    // Purged after the paths are restored, so that no cached lookup still leads into this test's
    // temporary folder.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXFileUtilsIOS::setWritableRoot("");
}

// May be called again in the middle of a test; the player model and the other singletons then
// stay, and only the table manager is replaced.
void ModelTest::usePack(const std::string& name)
{
    gxtest::dropInstance(Singleton<DatabaseMgr>::s_instance);
    // Each pack is copied to the same name, tables.bin, so a second one has to overwrite the
    // first. The purge below is needed for the same reason: the name stays while the content
    // changes.
    std::filesystem::copy_file(std::string(VELMORA_MODEL_TABLES) + "/" + name + ".bin", m_dir.file("tables.bin"),
                               std::filesystem::copy_options::overwrite_existing);
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    files->setSearchPaths({m_dir.path()});
    files->purgeCachedEntries();
    DatabaseMgr::s_instance = new DatabaseMgr();
    // Packs leave some of the game's tables out.
    DatabaseMgr::s_instance->LoadClientTables(0);
}

pugi::xml_node ModelTest::reply(const std::string& file)
{
    // A list never moves its elements as it grows, so the nodes returned by earlier calls stay
    // valid until the fixture is destroyed.
    m_documents.emplace_back();
    pugi::xml_document& document = m_documents.back();
    const std::string path = std::string(VELMORA_MODEL_REPLIES) + "/" + file;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const pugi::xml_node root = QXReply::ParseRoot(document, text.str());
    EXPECT_TRUE(root) << path;
    return root;
}

pugi::xml_node ModelTest::replyChild(const std::string& file, const char* name)
{
    pugi::xml_node root = reply(file);
    return root.child(name);
}

pugi::xml_node ModelTest::parse(const std::string& text)
{
    m_documents.emplace_back();
    pugi::xml_document& document = m_documents.back();
    const pugi::xml_node root = QXReply::ParseRoot(document, text);
    EXPECT_TRUE(root) << text;
    return root;
}

// Empties the whole event queue: messages of other kinds are dropped too, so a test that needs
// them has to read them first. The levels are copied out before Pop, after which the message is
// not touched.
std::vector<std::pair<int, int>> ModelTest::takeLevelUps()
{
    std::vector<std::pair<int, int>> levels;
    CRoundEventMgr* events = CRoundEventMgr::s_instance;
    while (CRoundMsg* message = events->TopMsg()) {
        if (auto* levelUp = dynamic_cast<CLevelUpMsg*>(message)) {
            int from = 0;
            int to = 0;
            levelUp->GetData(from, to);
            levels.emplace_back(from, to);
        }
        events->Pop();
    }
    return levels;
}

// Values not listed in the switch, not just the mark's own, give a mark card. The unique id is set
// before AddObj, so the card already carries it when it enters the player's lists. No row is
// loaded, so a test that needs one must do that itself.
IGameCardBase* ModelTest::addCard(int objType, int guid)
{
    IGameCardBase* card = nullptr;
    switch (objType) {
    case e_obj_ninja: card = new CPlayerNinja(); break;
    case e_obj_weapon: card = new CPlayerWeapon(); break;
    case e_obj_armors: card = new CPlayerArmor(); break;
    case e_obj_accessori: card = new CPlayerAccessories(); break;
    case e_obj_ninjutsu: card = new CPlayerNinjutsu(); break;
    default: card = new CPlayerMark(); break;
    }
    card->SetGUID(guid);
    player()->AddObj(card);
    return card;
}

}  // namespace modeltest
