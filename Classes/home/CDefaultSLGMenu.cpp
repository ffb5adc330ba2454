/*
 * Turns a sideways drag into the rotation of layered scenery, and a tap on a ring of buildings
 * into a screen switch. The layout file's nodes are read first, then the ring's centre, and only
 * then the building list, whose angles are measured from that centre. Touches reach the scene
 * itself, which hands them on to a scroll view; the view's offset changes come back through
 * scrollViewDidScroll and become degrees. The building layer's rotation is the shared state: it is
 * tested against the bounds before each turn, and the hit test uses it to work out where each
 * building now stands.
 */
#include "Classes/home/CDefaultSLGMenu.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/HomeFeatureGate.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/BundleFile.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXRotateTo.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kClosedString = 166;
constexpr float kRadiusScale = 1.2f;
constexpr float kDegrees = 57.29578f;  // 180 / pi
constexpr float kPressedScale = 1.1f;
constexpr float kScaleDuration = 0.05f;
// Sideways travel, in points, beyond which a press no longer counts as a tap.
constexpr float kReleaseDistance = 30.0f;
constexpr float kCloudSwing = 80.0f;
constexpr float kCloudDuration = 60.0f;
// Points of scrolling for one degree of turn. A drag of 40 points turns the building and near
// layers 4 degrees, the middle layer 1.6 and the background 0.2.
constexpr float kStepDivisor = 10.0f;
constexpr float kMidRate = 0.4f;
constexpr float kBgRate = 0.05f;

// Joined to the layout by name: a key must equal a building's "name" text there. An open building
// with no entry here still grows when pressed, but its tap does nothing.
const struct {
    const char* name;
    CMenuBuilding::Action action;
} kActions[] = {
    {"btn_treasure", &CDefaultSLGMenu::ClickTreasure},
    {"btn_ninja", &CDefaultSLGMenu::ClickNinja},
    {"btn_energy", &CDefaultSLGMenu::ClickRamen},
    {"btn_tree", &CDefaultSLGMenu::ClickTree},
};

void Click()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
}

// A missing element gives an empty string, because building a std::string from a null pointer is
// undefined.
std::string TextOf(pugi::xml_node parent, const char* name)
{
    const char* text = gx::GXXmlReader::Text(parent.child(name));
    return text ? text : "";
}

void Switch(SUBMENUTYPE type)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(type);
}

}  // namespace

CDefaultSLGMenu::CDefaultSLGMenu() = default;

CDefaultSLGMenu::~CDefaultSLGMenu() = default;

void CDefaultSLGMenu::SetParentSize(const gx::GXSize& size)
{
    ISubView::SetParentSize(size);
}

bool CDefaultSLGMenu::init()
{
    if (!GXLayer::init())
        return false;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without player data the scene falls back to the layout of country 0.
    const int country = player ? player->GetPlayerInfoData()->m_countrytype : 0;
    char file[64] = {};
    std::snprintf(file, sizeof file, "sub_ui/%sCountryDefaultMenu.ccbi",
                  CProfileData::GetCountryLayoutName(country).c_str());
    // The read calls back into onAssignGXBMemberVariable, so the named nodes must be collected
    // here before InitUI asks for them.
    uifile::Read read = uifile::ReadFile(file, this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root);
    InitUI();
    return true;
}

void CDefaultSLGMenu::InitUI()
{
    m_layerBg = getNode("layer_bg");
    m_layerMid = getNode("layer_mid");
    m_layerNear = getNode("layer_near");
    m_layerBuilding = getNode("layer_building");
    m_layerCloud = getNode("layer_cloud");
    if (!m_layerBuilding)
        gx::GXLog("the country scene has no layer_building: it does not turn");
    if (!m_layerCloud)
        gx::GXLog("the country scene has no layer_cloud: no clouds swing");
    m_ringNode = getNode("node_radius");
    // The centre is in the coordinates of the ring node's parent, which is why RingLocation
    // converts touches to that space. Both values must be set before InitBtnFromXml, which
    // measures the building angles from the centre.
    if (m_ringNode) {
        m_radius = kRadiusScale * m_ringNode->getContentSize().height;
        m_centre = m_ringNode->getPosition();
    }
    InitBtnFromXml();
    CloudRun();
}

void CDefaultSLGMenu::InitBtnFromXml()
{
    // Clearing the map destroys the buildings, so the pressed pointer is dropped with them rather
    // than left dangling.
    m_buildings.clear();
    m_pressed = nullptr;
    pugi::xml_document document;
    const std::string text = ReadBundleFile(kLayoutFile);
    const bool parsed = !text.empty() && gx::GXXmlReader::Parse(document, text.data(), text.size(),
                                                                gx::GXXmlReader::Mode::kDocument, kLayoutFile);
    // An unreadable or unparsable file leaves a null node. Its children are null too, so the
    // bounds keep their defaults, the loop adds no building, and the scroll view is still made.
    const pugi::xml_node layers = parsed ? document.child("SceneLayers") : pugi::xml_node();
    if (pugi::xml_node border = layers.child("Border")) {
        if (const char* left = gx::GXXmlReader::Text(border.child("left")))
            m_left = static_cast<float>(ParseDecimal(left));
        if (const char* right = gx::GXXmlReader::Text(border.child("right")))
            m_right = static_cast<float>(ParseDecimal(right));
    }
    int count = 0;
    for (pugi::xml_node element = layers.child("Btn_Building").child("btn"); element;
         element = gx::GXXmlReader::NextElement(element)) {
        // Counted before the node check below, so an element without its nodes still widens the
        // scroll content.
        ++count;
        const std::string name = TextOf(element, "name");
        // Two nodes for a building: the icon is what grows under the finger, while the place gives
        // the position and the size of the touch circle.
        gx::GXNode* icon = getNode(TextOf(element, "iconname").c_str());
        gx::GXNode* place = getNode(TextOf(element, "borderame").c_str());
        if (!icon || !place)
            continue;
        auto building = std::make_unique<CMenuBuilding>();
        building->name = name;
        building->icon = icon;
        building->position = place->getPosition();
        building->radius = place->getContentSize().height / 2;
        building->open = ParseDecimal(gx::GXXmlReader::Text(element.child("open"))) != 0;
        // Only the direction from the centre is kept, in degrees counter-clockwise from the right.
        // With the centre at (300, 100) and a place at (300, 400), dx is 0 and dy is 300, so the
        // angle is 90. The distance comes from m_radius instead.
        const float dx = building->position.x - m_centre.x;
        const float dy = building->position.y - m_centre.y;
        building->angle = std::atan2(dy, dx) * kDegrees;
        // The map owns the building. A later element with the same name replaces the earlier one.
        m_buildings[name] = std::move(building);
    }

    gx::GXPoint origin;
    gx::GXSize area;
    // The container only marks out the drag rectangle. Its entry leaves m_nodes before the node is
    // removed, so no later lookup can return a destroyed node.
    if (gx::GXNode* container = getNode("node_container")) {
        origin = container->getPosition();
        area = container->getContentSize();
        m_nodes.erase("node_container");
        container->removeFromParentAndCleanup(true);
    }
    if (m_scrollView) {
        m_scrollView->removeFromParentAndCleanup(true);
        m_scrollView = nullptr;
    }
    gx::GXNode* content = gx::GXNode::create();
    // Half the area's width for each element: 8 elements over an area 640 wide give content 2560
    // wide.
    content->setContentSize(gx::GXSize(static_cast<float>(count) * area.width * 0.5f, area.height));
    m_scrollView = gx::extension::GXScrollView::create(area, content);
    if (m_scrollView) {
        m_scrollView->setDirection(gx::extension::kGXScrollViewDirectionHorizontal);
        m_scrollView->setPosition(origin);
        addChild(m_scrollView);
        m_scrollView->setDelegate(this);
        m_scrollView->setContentOffset(gx::GXPoint(0, 0), false);
        // The scene's own touch methods pass the touches on by hand, so the view must not take
        // them from the dispatcher as well.
        m_scrollView->setTouchEnabled(false);
    }
    m_lastOffset = gx::GXPoint(0, 0);
    // Has to follow the loop, as it looks the handlers' buildings up in the filled map.
    RegisterBuildingClickFunc();
}

void CDefaultSLGMenu::RegisterBuildingClickFunc()
{
    for (const auto& action : kActions) {
        auto found = m_buildings.find(action.name);
        if (found == m_buildings.end())
            continue;
        found->second->target = this;
        found->second->handler = action.action;
    }
}

void CDefaultSLGMenu::CloudRun()
{
    if (!m_layerCloud)
        return;
    // The flag flips on each call, and the sequence ends by calling this method again. The first
    // swing is +80 degrees over 60 seconds and the next is -80, so the layer is back where it
    // began after two swings.
    const float angle = m_cloudBack ? -kCloudSwing : kCloudSwing;
    m_cloudBack = !m_cloudBack;
    m_layerCloud->runAction(gx::GXSequence::createWithTwoActions(
        gx::GXRotateBy::create(kCloudDuration, angle),
        gx::GXCallFunc::create(this, static_cast<gx::CallFuncSelector>(&CDefaultSLGMenu::CloudRun))));
}

void CDefaultSLGMenu::onEnter()
{
    ISubView::onEnter();
}

void CDefaultSLGMenu::onEnterTransitionDidFinish()
{
    ISubView::onEnterTransitionDidFinish();
    setTouchMode(gx::kGXTouchesAllAtOnce);
    setTouchEnabled(true);
    // Entering again must not add the delegate twice. The false argument leaves touches
    // unswallowed, so other delegates can still receive them.
    if (!m_registered) {
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
        m_registered = true;
    }
}

void CDefaultSLGMenu::Unregister()
{
    // The dispatcher retains its delegates: the scene lets go of it, so it
    // never outlives its screen nor receives touches once off stage.
    if (m_registered) {
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        m_registered = false;
    }
}

void CDefaultSLGMenu::onExit()
{
    Unregister();
    setTouchEnabled(false);
    ISubView::onExit();
}

void CDefaultSLGMenu::cleanup()
{
    // Covers a cleanup that comes without an exit; after onExit the flag is already down and this
    // does nothing.
    Unregister();
    ISubView::cleanup();
}

gx::GXPoint CDefaultSLGMenu::RingLocation(gx::GXTouch* touch)
{
    const gx::GXPoint world = touch->getLocation();
    gx::GXNode* space = m_ringNode ? m_ringNode->getParent() : nullptr;
    return space ? space->convertToNodeSpace(world) : world;
}

// Recomputes each centre from the stored angle instead of asking the icons. Layer rotation runs
// clockwise and the stored angle counter-clockwise, hence the subtraction: a building at 90
// degrees on a layer turned by 30 is sought at 60, which for a radius of 100 is (50, 86.6) from
// the centre. The map is sorted, so where circles overlap the first name wins, and a touch exactly
// on the edge misses.
CMenuBuilding* CDefaultSLGMenu::HitTest(const gx::GXPoint& location)
{
    const float rotation = m_layerBuilding ? m_layerBuilding->getRotation() : 0;
    for (auto& entry : m_buildings) {
        CMenuBuilding* building = entry.second.get();
        const float a = (building->angle - rotation) / kDegrees;
        const float x = m_centre.x + m_radius * std::cos(a);
        const float y = m_centre.y + m_radius * std::sin(a);
        const float dx = location.x - x;
        const float dy = location.y - y;
        if (std::sqrt(dx * dx + dy * dy) < building->radius)
            return building;
    }
    return nullptr;
}

// Accepts null, so a touch that hit no building can be passed straight in.
void CDefaultSLGMenu::ScaleIcon(CMenuBuilding* building, float scale)
{
    if (building && building->icon)
        building->icon->runAction(gx::GXScaleTo::create(kScaleDuration, scale));
}

bool CDefaultSLGMenu::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (m_scrollView)
        m_scrollView->gxTouchBegan(touch, event);
    m_touchStart = touch->getLocation();
    m_touchLast = m_touchStart;
    // Turning is allowed only for a touch that starts inside the touch container; without that
    // node the scene does not turn at all.
    m_drag = false;
    if (gx::GXNode* area = getNode("node_touch_container")) {
        gx::GXRect box = area->boundingBox();
        // The bounding box is in the parent's coordinates and the touch in world ones, so the
        // origin is converted before they are compared.
        if (gx::GXNode* parent = area->getParent())
            box.origin = parent->convertToWorldSpace(box.origin);
        m_drag = box.containsPoint(m_touchStart);
    }
    m_pressed = HitTest(RingLocation(touch));
    ScaleIcon(m_pressed, kPressedScale);
    // Claims the touch even when no building was hit, since a refused touch would bring no moves
    // and the scene could not be dragged from empty ground.
    return true;
}

void CDefaultSLGMenu::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (m_scrollView)
        m_scrollView->gxTouchMoved(touch, event);
    m_touchLast = touch->getLocation();
    // A drag lets go of the building so that lifting the finger does not open it. Only sideways
    // travel counts, 30 points exactly still holds, and coming back does not press it again.
    if (m_pressed && std::fabs(m_touchLast.x - m_touchStart.x) > kReleaseDistance) {
        ScaleIcon(m_pressed, 1.0f);
        m_pressed = nullptr;
    }
}

void CDefaultSLGMenu::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (m_scrollView)
        m_scrollView->gxTouchEnded(touch, event);
    // State is reset before the handler runs, because the handler may switch to another screen.
    // With m_drag down, any scrolling that follows the release turns nothing.
    CMenuBuilding* pressed = m_pressed;
    m_pressed = nullptr;
    m_drag = false;
    if (!pressed)
        return;
    ScaleIcon(pressed, 1.0f);
    // A closed building answers with a text tip in place of its handler.
    if (pressed->open) {
        if (pressed->target && pressed->handler)
            (pressed->target->*pressed->handler)();
    } else if (CMainMenu* hub = GetMainMenu()) {
        hub->ShowTextTip(uifile::MenuString(kClosedString, 256).c_str(), -1);
    }
}

void CDefaultSLGMenu::gxTouchCancelled(gx::GXTouch*, gx::GXEvent*)
{
    m_drag = false;
}

void CDefaultSLGMenu::scrollViewDidScroll(gx::extension::GXScrollView* view)
{
    if (!view)
        return;
    const gx::GXPoint offset = view->getContentOffset();
    // Passes on the change since the last callback: an offset going from -40 to -10 gives 30
    // points, or 3 degrees. The offset is stored even when the turn is refused, so the next drag
    // does not start with a jump.
    UpdatePosition(offset.x - m_lastOffset.x);
    m_lastOffset = offset;
}

void CDefaultSLGMenu::Turn(gx::GXNode* layer, float step)
{
    if (layer)
        layer->setRotation(layer->getRotation() + step);
}

void CDefaultSLGMenu::UpdatePosition(float dx)
{
    if (!m_drag || !m_layerBuilding || dx == 0)
        return;
    const float rotation = m_layerBuilding->getRotation();
    // Each bound blocks only the direction that leads further out, so the scene can always be
    // dragged back. The test precedes the step: at 49 with a right bound of 50, a step of 3 still
    // lands on 52.
    if ((dx > 0 && rotation >= m_right) || (dx < 0 && rotation <= m_left))
        return;
    const float step = dx / kStepDivisor;
    Turn(m_layerBuilding, step);
    Turn(m_layerNear, step);
    Turn(m_layerMid, kMidRate * step);
    Turn(m_layerBg, kBgRate * step);
}

void CDefaultSLGMenu::ClickTreasure()
{
    Click();
    // The click sounds even when the gate then holds the switch back. The tree works the same way
    // with its own gate, while the ninja and ramen buildings switch without one.
    if (HomeFeatureGate::Pass(6))
        Switch(E_COUNTRYTREASURE);
}

void CDefaultSLGMenu::ClickNinja()
{
    Click();
    Switch(E_STOREITEMSVIEW);
}

void CDefaultSLGMenu::ClickRamen()
{
    Click();
    Switch(E_RAMENVIEW);
}

void CDefaultSLGMenu::ClickTree()
{
    Click();
    if (HomeFeatureGate::Pass(7))
        Switch(E_MONEYTREEVIEW);
}

gx::extension::SEL_GXControlHandler CDefaultSLGMenu::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // No control handlers are offered: the buildings are opened through HitTest and the touch
    // methods.
    return nullptr;
}

bool CDefaultSLGMenu::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
