/*
 * Puts a player with the sample cards into a hub and gives the picker tests the means to drive it.
 * SetUp builds the hub first and then feeds the card file through addCards, which needs the player
 * manager to exist. openPicker hands a picker its bag and has the hub install it; card, shows and
 * dialogs read back what came of it. guideStep writes a one-step guide file and loads it into the
 * guide manager.
 */
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/support/Singletons.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cardpickertest {

void CardPickerTest::SetUp()
{
    hubtest::HubTest::SetUp();
    effects = std::make_unique<gxtest::EffectRecorder>();
    std::ifstream in(std::string(VELMORA_CARD_FIXTURES) + "cards.xml");
    std::stringstream text;
    text << in.rdbuf();
    addCards(text.str());
}

// The hub goes while the effect recorder still exists. Dropping the guide manager keeps one test's
// guide step from reaching the next.
void CardPickerTest::TearDown()
{
    hubtest::HubTest::TearDown();
    effects.reset();
    gxtest::dropInstance(CUserGuideManager::s_instance);
}

void CardPickerTest::guideStep(int stepNo, int menu, int action, const char* border, const char* button)
{
    std::filesystem::create_directories(m_guideFolder.file("home"));
    std::ofstream out(m_guideFolder.file("home/userguideConfig.xml"));
    out << "<Config><Steps><step><condition><level>1</level><stepNo>" << stepNo
        << "</stepNo><type>1</type><menu>" << menu << "</menu></condition><action><actionType>" << action
        << "</actionType><text>Choose a ninja</text><borderName>" << border << "</borderName><maskButton>"
        << button << "</maskButton></action></step></Steps></Config>";
    // Closed before InitConfig, so that the whole text is on disk when it is read.
    out.close();
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // In front, the temporary folder wins over another folder with the same file name. The test of
    // the first entry keeps a repeated guideStep from adding it twice.
    if (paths.empty() || paths.front() != m_guideFolder.path())
        paths.insert(paths.begin(), m_guideFolder.path());
    files->setSearchPaths(paths);
    // Paths looked up earlier may be cached and would hide the new file.
    files->purgeCachedEntries();
    if (!CUserGuideManager::s_instance)
        CUserGuideManager::s_instance = new CUserGuideManager();
    CUserGuideManager::s_instance->InitConfig();
}

void CardPickerTest::addCards(const std::string& xml)
{
    pugi::xml_document document;
    // On malformed XML this marks the test as failed and leaves addCards only; the caller goes on
    // without the cards.
    ASSERT_TRUE(document.load_string(xml.c_str()));
    for (pugi::xml_node node : document.document_element().children("card"))
        CPlayerDataMgr::s_instance->AddObjFromXML(node);
}

IGameCardBase* CardPickerTest::card(int seq)
{
    return CPlayerDataMgr::s_instance->GetObjectByID(seq);
}

CGameObjListView* CardPickerTest::openPicker(CGameObjListView* picker,
                                             std::initializer_list<std::pair<const char*, int>> bag, bool withBag)
{
    if (withBag) {
        auto* messager = new CUIMessger();
        for (const auto& entry : bag)
            messager->AddData(entry.first, entry.second);
        picker->SetInitMessager(messager);
        // The picker keeps its own reference, so the one from new is given back.
        messager->release();
    }
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
    frame(2);
    return picker;
}

bool CardPickerTest::shows(gx::GXNode* sprite, const char* frame)
{
    auto* shown = dynamic_cast<gx::GXSprite*>(sprite);
    gx::GXSpriteFrame* cached = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    // False for a null node, a node that is no sprite and a frame name missing from the cache.
    return shown && cached && shown->isFrameDisplayed(cached);
}

std::vector<gx::GXNode*> CardPickerTest::dialogs() const
{
    std::vector<gx::GXNode*> found;
    // A missing layer or a layer without a child array gives an empty result.
    gx::GXArray* children = hub->GetDialogLayer() ? hub->GetDialogLayer()->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        found.push_back(static_cast<gx::GXNode*>(children->objectAtIndex(i)));
    return found;
}

}  // namespace cardpickertest
