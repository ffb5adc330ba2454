/*
 * Shows the map of towers, lets the player pick an open one and leads on to its floors. Building
 * is split in two: init reads the layout and asks the server for the progress, and the reply then
 * stores that progress, builds the map and opens the screen. The markers come from the tile map's
 * object group and become children of the map, so they scroll with it. A tap is turned into map
 * coordinates to find its marker, and the selection it leaves is what the fight button uses.
 * Leaving the screen drops these node pointers.
 */
#include "Classes/scene/sublayer/CTowerView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CTowerFloorView.h"
#include "Classes/scene/sublayer/MySprite.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"
#include "gx/tilemap_parallax_nodes/GXTMXTiledMap.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"

#include <cstring>

namespace {

constexpr int kProgressCmd = 7000;
constexpr int kMarkerZ = 1;
constexpr float kNameRaise = 20;
constexpr const char* kSheet = "ccbResources/tower_ui.plist";
constexpr const char* kMapFile = "ccbResources/map.tmx";
constexpr const char* kMarkerGroup = "o_layer_1";
constexpr const char* kNameFont = "characters/text_24_03.fnt";

// Reads a number from a map object, giving 0 when the object or the key is missing, so the marker
// code needs no checks of its own.
int ObjectInt(gx::GXDictionary* object, const char* key)
{
    gx::GXString* value = object ? object->valueForKey(key) : nullptr;
    return value ? value->intValue() : 0;
}

}  // namespace

CTowerView::CTowerView()
{
    // The screen shows itself once the progress has come.
    m_openAtEnter = false;
}

bool CTowerView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("sub_ui/TowerView.ccbi", GetParentSize(), false);
    // Only the request goes out here. InitUI waits for the reply because open and locked markers
    // depend on the progress in it.
    if (CNetUser* session = CNetUser::s_instance)
        session->LoadChapterList(this, this);
    return true;
}

void CTowerView::InitUI()
{
    auto* scroll = dynamic_cast<gx::extension::GXScrollView*>(getNode("scroll_tower"));
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    std::set<std::string> sheets{kSheet};
    AddPlist(sheets);
    // Without the scroll view the map has nowhere to show.
    gx::GXTMXTiledMap* map = scroll ? gx::GXTMXTiledMap::create(kMapFile) : nullptr;
    if (map) {
        gx::GXTMXObjectGroup* group = map->objectGroupNamed(kMarkerGroup);
        gx::GXArray* objects = group ? group->getObjects() : nullptr;
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        const int reached = player ? player->GetMaxChapter() : 0;
        for (unsigned int i = 0; objects && i < objects->count(); ++i) {
            // The order of objects in the group numbers the towers: index 0 is tower 1. Reordering
            // the group in the map file would move towers to other places.
            const int tower = static_cast<int>(i) + 1;
            Struct_Rushtower row;
            fightview::TableRow(tower, row);
            auto* object = dynamic_cast<gx::GXDictionary*>(objects->objectAtIndex(i));
            const int x = ObjectInt(object, "x");
            const int y = ObjectInt(object, "y");
            const int width = ObjectInt(object, "width");
            const int height = ObjectInt(object, "height");
            // With a highest reached tower of 3, towers 1 to 3 are open and the rest are locked;
            // without a player all are locked.
            const bool open = tower <= reached;
            MySprite* marker = MySprite::create(open ? "level_tower" : "lock_tower", tower, open);
            if (!marker)
                continue;
            marker->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            // The object gives a corner and a size, while the marker is anchored at its middle. An
            // object at x 100 with width 41 puts it at 120, as the integer division drops the
            // half.
            marker->setPosition(gx::GXPoint(static_cast<float>(x + width / 2), static_cast<float>(y + height / 2)));
            map->addChild(marker, kMarkerZ);
            if (gx::GXLabelBMFont* name = gx::GXLabelBMFont::create(row.m_name.c_str(), kNameFont)) {
                const gx::GXSize size = marker->getContentSize();
                name->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
                name->setPosition(gx::GXPoint(size.width / 2, size.height + kNameRaise));
                marker->addChild(name);
            }
            m_markers.push_back(marker);
        }
        scroll->setContainer(map);
        // Starts the view at the top of the map. A view 800 high over a map 2000 high gives an
        // offset of -1200, which lines up the two top edges.
        scroll->setContentOffset(
            gx::GXPoint(0, scroll->getViewSize().height - map->getContentSize().height), false);
        m_map = map;
    }
    InitNormalHeader();
    m_flag = getNode("sprite_flag");
    if (!m_flag)
        return;
    m_flag->setVisible(false);
    if (!m_map)
        return;
    // Removing the flag drops its old parent's reference, which could free it before the map takes
    // it. The extra retain bridges the move and is released once the map holds its own.
    m_flag->retain();
    m_flag->removeFromParentAndCleanup(false);
    m_map->addChild(m_flag, kMarkerZ);
    m_flag->release();
}

void CTowerView::onEnterTransitionDidFinish()
{
    ISubMenu::onEnterTransitionDidFinish();
    setTouchMode(gx::kGXTouchesOneByOne);
    setTouchPriority(1);
    setTouchEnabled(true);
}

void CTowerView::onExit()
{
    ISubMenu::onExit();
    setTouchEnabled(false);
    // The base's exit has emptied the screen.
    m_markers.clear();
    m_selected = nullptr;
    m_map = nullptr;
    m_flag = nullptr;
}

bool CTowerView::gxTouchBegan(gx::GXTouch*, gx::GXEvent*)
{
    // Claims the touch; in one-by-one mode a layer that returns false here would get no
    // gxTouchEnded, where the selection is made.
    return true;
}

void CTowerView::gxTouchMoved(gx::GXTouch*, gx::GXEvent*) {}

void CTowerView::gxTouchCancelled(gx::GXTouch*, gx::GXEvent*) {}

MySprite* CTowerView::openMarkerAt(const gx::GXPoint& world) const
{
    if (m_markers.empty() || !m_map)
        return nullptr;
    // Marker boxes are in the map's space, so the point is converted once and the current scroll
    // offset is accounted for.
    const gx::GXPoint local = m_map->convertToNodeSpace(world);
    for (MySprite* marker : m_markers) {
        if (marker->IsOpen() && marker->boundingBox().containsPoint(local))
            return marker;
    }
    return nullptr;
}

void CTowerView::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent*)
{
    MySprite* marker = touch ? openMarkerAt(touch->getLocation()) : nullptr;
    if (!marker)
        return;
    // Set only when an open marker was hit, so a tap elsewhere keeps the earlier choice and its
    // flag.
    m_selected = marker;
    if (!m_flag)
        return;
    // Flag and marker are both children of the map, so the position can be copied without
    // conversion.
    m_flag->setPosition(marker->getPosition());
    m_flag->setAnchorPoint(marker->getAnchorPoint());
    m_flag->setVisible(true);
}

void CTowerView::onBtnBack(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_DEFAULTMENU);
}

void CTowerView::onBtnFight(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    if (!m_selected || !hub)
        return;
    auto* floor = new CTowerFloorView();
    // The floor screen's init reads this id, so it has to be in place before the hub takes the
    // screen.
    floor->SetTowerID(m_selected->GetTowerID());
    hub->ChangeToSub(floor, E_TOWERFLOORVIEW);
}

gx::extension::SEL_GXControlHandler CTowerView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CTowerView::onBtnBack);
    if (std::strcmp(name, "BtnFight") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CTowerView::onBtnFight);
    return nullptr;
}

void CTowerView::onHttpRequestCompleted(CQXRequest* request)
{
    if (!pvpview::ReceivedReply(request, kProgressCmd))
        return;
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, "VELMORA");
    // An existing map means an earlier reply has built the screen, and a second build would add
    // every marker again. The progress is stored first because InitUI asks the player for the
    // highest tower.
    if (pvpview::IsDone(root) && !m_map) {
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            player->ReadChapterProcessFromXML(root);
        InitUI();
    }
    // The door opens on any reply to this command, even one that reports failure, but only once.
    if (m_opened)
        return;
    RunOpenDoor();
    m_opened = true;
}
