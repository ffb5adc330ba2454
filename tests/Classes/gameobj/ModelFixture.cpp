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
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <tinyxml.h>

#include <filesystem>

namespace modeltest {

namespace {

template <typename T>
void destroy()
{
    delete Singleton<T>::s_instance;
    Singleton<T>::s_instance = nullptr;
}

}  // namespace

void ModelTest::SetUp()
{
    m_searchPaths = gx::GXFileUtils::sharedFileUtils()->getSearchPaths();
    usePack("model");
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
}

void ModelTest::TearDown()
{
    destroy<CPlayerDataMgr>();
    destroy<CPlayerMarkFragmentsMgr>();
    destroy<CRoundEventMgr>();
    destroy<DatabaseMgr>();
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void ModelTest::usePack(const std::string& name)
{
    destroy<DatabaseMgr>();
    std::filesystem::copy_file(std::string(VELMORA_MODEL_TABLES) + "/" + name + ".bin", m_dir.file("tables.bin"),
                               std::filesystem::copy_options::overwrite_existing);
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    files->setSearchPaths({m_dir.path()});
    files->purgeCachedEntries();
    DatabaseMgr::s_instance = new DatabaseMgr();
    // Packs leave some of the game's tables out.
    DatabaseMgr::s_instance->LoadClientTables(0);
}

TiXmlElement* ModelTest::reply(const std::string& file)
{
    m_documents.emplace_back();
    TiXmlDocument& document = m_documents.back();
    const std::string path = std::string(VELMORA_MODEL_REPLIES) + "/" + file;
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path << ": " << document.ErrorDesc();
    return document.RootElement();
}

TiXmlElement* ModelTest::replyChild(const std::string& file, const char* name)
{
    TiXmlElement* root = reply(file);
    return root != nullptr ? root->FirstChildElement(name) : nullptr;
}

TiXmlElement* ModelTest::parse(const std::string& text)
{
    m_documents.emplace_back();
    TiXmlDocument& document = m_documents.back();
    document.Parse(text.c_str());
    EXPECT_FALSE(document.Error()) << text << ": " << document.ErrorDesc();
    return document.RootElement();
}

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
