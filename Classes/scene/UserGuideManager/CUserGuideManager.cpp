/*
 * Leads a new player through a list of steps read from a bundled XML file. InitConfig builds the
 * list, and a screen then asks through CheckUserGuide, DueMaskStep or ShowDueStep whether the
 * current step belongs to it. A due step is shown on the hub as a mask around one node or as a
 * text tip. NextStep, or MoveCurrentStep followed by ExecNextStep, moves on and tells the delegate
 * or drops it. The step number, the list in use, the last checked screen and the delegate are
 * shared by all these calls, so InitConfig has to come first.
 */
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/utils/BundleFile.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXXmlReader.h"

#include <string>

namespace {

constexpr const char* kConfigFile = "home/userguideConfig.xml";
// The level whose players the tutorial leads.
constexpr int kTutorialLevel = 1;

// The text of the first child of that name; "" when it is missing or empty.
std::string childText(pugi::xml_node parent, const char* name)
{
    // The fallback matters because a std::string must not be built from a null pointer.
    const char* text = gx::GXXmlReader::Text(parent.child(name));
    return text ? text : "";
}

// Decimal, clamped to the int range; 0 when missing.
int childInt(pugi::xml_node parent, const char* name)
{
    return ParseDecimal(childText(parent, name).c_str());
}

// Each step's two lines are for whoever follows the tutorial: a player past
// its level sees none, and they are debug lines then.
GuideStep* readStep(pugi::xml_node element, bool quiet)
{
    void (*log)(const char*, ...) = quiet ? &gx::GXLogDebug : &gx::GXLog;
    GuideStep* step = new GuideStep();
    // Both parts are optional; a step without one keeps the values its constructor gave those
    // fields.
    if (pugi::xml_node condition = element.child("condition")) {
        step->m_level = childInt(condition, "level");
        step->m_stepNo = childInt(condition, "stepNo");
        step->m_type = childInt(condition, "type");
        step->m_menu = childInt(condition, "menu");
        log("guide step %d: type %d, menu %d", step->m_stepNo, step->m_type, step->m_menu);
    }
    if (pugi::xml_node action = element.child("action")) {
        step->m_actionType = childInt(action, "actionType");
        step->m_borderName = childText(action, "borderName");
        step->m_maskButton = childText(action, "maskButton");
        step->m_modalType = childInt(action, "modalType");
        step->m_text = childText(action, "text");
        log("guide action %d: border \"%s\", button \"%s\"", step->m_actionType, step->m_borderName.c_str(),
                  step->m_maskButton.c_str());
    }
    return step;
}

// Without a player this gives 0, which matches no step list and loads no tutorial sheet.
int playerLevel()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? player->GetPlayerInfoData()->m_level : 0;
}

}  // namespace

CUserGuideManager::~CUserGuideManager()
{
    clearLists();
}

// m_curLevelSteps points at one of these lists, so a caller that goes on using the object must
// null it as well.
void CUserGuideManager::clearLists()
{
    for (auto& entry : m_levelSteps)
        delete entry.second;
    m_levelSteps.clear();
}

void CUserGuideManager::InitConfig()
{
    GuideLevelStep* list = new GuideLevelStep();
    pugi::xml_document document;
    const std::string text = ReadBundleFile(kConfigFile);
    const bool parsed = gx::GXXmlReader::Parse(document, text.data(), text.size(), gx::GXXmlReader::Mode::kDocument,
                                               kConfigFile);

    // Starts the tutorial afresh. The pointer to the current list is dropped before clearLists
    // frees what it points to.
    m_enabled = true;
    m_curStep = 1;
    m_curLevelSteps = nullptr;
    m_delegate = nullptr;
    clearLists();

    // A document that does not parse, or lacks "Config" or "Steps", has no step.
    const pugi::xml_node config = parsed ? document.child("Config") : pugi::xml_node();
    const pugi::xml_node first = config.child("Steps").child("step");
    const bool quiet = playerLevel() > kTutorialLevel;
    // A file without steps still yields a list, only an empty one, so the lookup by level succeeds
    // and finds nothing to show.
    for (pugi::xml_node element = first; element; element = gx::GXXmlReader::NextElement(element))
        list->m_steps.push_back(readStep(element, quiet));
    list->m_done = false;
    // Every step belongs to level 1, whatever its "level" says.
    m_levelSteps[1] = list;
}

// Loads the sheet only for players at the tutorial level; endGuide removes it again.
void CUserGuideManager::LoadNeededResource()
{
    if (m_enabled && playerLevel() == kTutorialLevel)
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
}

// Step numbers start at 1 and the vector at 0: with 8 steps, step 1 is index 0, step 8 is index 7,
// and step 9 gives null, which NextStep takes as the end.
const GuideStep* CUserGuideManager::currentStep() const
{
    if (!m_curLevelSteps || m_curStep < 1 || m_curStep > static_cast<int>(m_curLevelSteps->m_steps.size()))
        return nullptr;
    return m_curLevelSteps->m_steps[static_cast<size_t>(m_curStep - 1)];
}

// Goes through s_instance and gives null when there is no guide. A text tip (action 1) is shown
// right here and also gives null, so a caller that gets a step has only a mask (action 0) left to
// place. Other actions are ignored.
const GuideStep* CUserGuideManager::DueMaskStep()
{
    CUserGuideManager* guide = s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    if (!step)
        return nullptr;
    if (step->m_actionType == 1) {
        guide->ShowTips(step);
        return nullptr;
    }
    return step->m_actionType == 0 ? step : nullptr;
}

// More than a query: it picks the step list on first use and records the open screen in m_curMenu,
// which NextStep and ExecNextStep compare with later. A step is returned only when its menu is the
// open screen and its type is below 2.
const GuideStep* CUserGuideManager::CheckUserGuide()
{
    if (!m_enabled)
        return nullptr;
    if (!m_curLevelSteps) {
        // Only the level at the first check counts: a list in use stays
        // in use until the tutorial ends.
        const auto found = m_levelSteps.find(playerLevel());
        if (found == m_levelSteps.end())
            return nullptr;
        m_curLevelSteps = found->second;
    }
    // endGuide drops the current list, so a later check finds the same one in the map again; this
    // flag keeps a finished tutorial from restarting.
    if (m_curLevelSteps->m_done)
        return nullptr;
    if (m_curStep > static_cast<int>(m_curLevelSteps->m_steps.size())) {
        m_curLevelSteps = nullptr;
        m_curStep = 1;
        return nullptr;
    }
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return nullptr;
    m_curMenu = hub->GetCurrentSubMenuType();
    const GuideStep* step = currentStep();
    if (step && step->m_menu == m_curMenu && step->m_type < 2)
        return step;
    return nullptr;
}

// The mask leaves target uncovered and gets control as its touch delegate. Both are set before
// InitMask, and the hub keeps the mask alive after the release.
void CUserGuideManager::ShowMask(const GuideStep* step, gx::GXNode* target, gx::GXTouchDelegate* control)
{
    CMainMenu* hub = GetMainMenu();
    if (!step || !hub)
        return;
    if (!target) {
        gx::GXLog("guide: no node to uncover for the mask");
        return;
    }
    CMaskModalLayer* mask = new CMaskModalLayer();
    mask->AddMaskTarget(target, static_cast<MASK_MODAL_TYPE>(step->m_modalType));
    mask->addDelegate(control);
    mask->InitMask();
    hub->addChild(mask, kHubZ);
    mask->release();
}

void CUserGuideManager::ShowTips(const GuideStep* step)
{
    CMainMenu* hub = GetMainMenu();
    if (!step || !hub)
        return;
    CDialogShowGuideTips* tips = new CDialogShowGuideTips();
    tips->SetDescription(step->m_text);
    tips->init();
    hub->addChild(tips, kHubZ);
    tips->release();
}

// The list is marked done before the pointer to it is cleared, since the mark is what
// CheckUserGuide relies on afterwards.
void CUserGuideManager::endGuide()
{
    if (m_curLevelSteps)
        m_curLevelSteps->m_done = true;
    m_curStep = 1;
    m_curLevelSteps = nullptr;
    m_delegate = nullptr;
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
}

// Advances and reacts at once. If the last checked screen is 0 and the new step has menu 3, the
// delegate is dropped; with menu 0 and type 0 it is told to go on. Running past the last step ends
// the tutorial.
void CUserGuideManager::NextStep()
{
    if (!m_curLevelSteps)
        return;
    ++m_curStep;
    const GuideStep* step = currentStep();
    if (!step) {
        endGuide();
        return;
    }
    if (step->m_menu != m_curMenu || step->m_type != 0)
        m_delegate = nullptr;  // the step's screen picks it up when it checks
    else if (m_delegate)
        m_delegate->onStepNext();
}

// Only counts up; the delegate hears nothing until ExecNextStep is called.
void CUserGuideManager::MoveCurrentStep()
{
    if (m_curLevelSteps)
        ++m_curStep;
}

// Reacts to the step already reached, without counting. Unlike NextStep, it keeps the delegate
// when the step is on the same screen but its type is not 0.
void CUserGuideManager::ExecNextStep()
{
    if (!m_curLevelSteps)
        return;
    const GuideStep* step = currentStep();
    if (!step) {
        endGuide();
        return;
    }
    if (step->m_menu != m_curMenu)
        m_delegate = nullptr;
    else if (step->m_type == 0 && m_delegate)
        m_delegate->onStepNext();
}

// Has to be called before a delegate is destroyed, or a later onStepNext would reach a dead
// object. The comparison protects a delegate that has since taken its place.
void CUserGuideManager::ForgetDelegate(GuideStepDelegate* delegate)
{
    if (m_delegate == delegate)
        m_delegate = nullptr;
}

// Shows the due step itself, tip or mask, and returns it; null means that nothing was shown. Here
// every action other than 1 is treated as a mask.
const GuideStep* CUserGuideManager::ShowDueStep(ISubView* screen)
{
    const GuideStep* step = CheckUserGuide();
    if (!step)
        return nullptr;
    if (step->m_actionType == 1) {
        ShowTips(step);
        return step;
    }
    CMainMenu* hub = GetMainMenu();
    // The screen's own nodes win over the hub's, so a name found in both means the one on the
    // screen.
    auto find = [&](const std::string& name) -> gx::GXNode* {
        gx::GXNode* node = screen ? screen->getNode(name.c_str()) : nullptr;
        if (!node && hub)
            node = hub->getNode(name.c_str());
        return node;
    };
    gx::GXNode* border = find(step->m_borderName);
    // The button must also be a touch delegate; a missing node and one of another kind both come
    // out as null.
    gx::GXTouchDelegate* control = dynamic_cast<gx::GXTouchDelegate*>(find(step->m_maskButton));
    if (!border || !control) {
        gx::GXLog("guide: the screen lacks a node of step %d; the tutorial stops", step->m_stepNo);
        // Without both nodes the mask cannot be built, so the tutorial is cancelled instead of
        // waiting on a step the player cannot see.
        CancelUserGuide();
        return nullptr;
    }
    ShowMask(step, border, control);
    return step;
}
