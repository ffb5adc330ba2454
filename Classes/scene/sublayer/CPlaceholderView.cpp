/*
 * Builds a plain screen from one UI file, with a title and a notice taken from the menu strings.
 * When it enters the hub it makes itself the guide's delegate and asks at once for the due step.
 * Back reads "from" in the bag of start data, creates that screen again and gives it a copy of the
 * bag.
 */
#include "Classes/scene/sublayer/CPlaceholderView.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/sublayer/UIFileSupport.h"

#include <cstring>

bool CPlaceholderView::init()
{
    if (!GXLayer::init())
        return false;
    ReadUIFile("sub_ui/PlaceholderView.ccbi", GetParentSize(), false);
    InitNormalHeader();
    constexpr size_t kTextSize = 256;
    setLabelText(getNode("label_name"), uifile::MenuString(m_titleString, kTextSize).c_str());
    setLabelText(getNode("label_note"), uifile::MenuString(kNotInThisVersionString, kTextSize).c_str());
    return true;
}

void CPlaceholderView::onEnter()
{
    ISubMenu::onEnter();
    // On the hub now: the mask finds the screen's nodes where they show.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
}

void CPlaceholderView::onStepNext()
{
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->ShowDueStep(this);
}

void CPlaceholderView::onBtnBack(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // Without a bag there is no origin to read, so back goes home, as it also does when no screen
    // can be made for the stored type.
    if (!m_initMessager) {
        hub->ChangeToSub(E_DEFAULTMENU);
        return;
    }
    const auto from = static_cast<SUBMENUTYPE>(m_initMessager->GetData("from"));
    ISubMenu* screen = CMainMenu::CreateSubMenu(from);
    if (!screen) {
        hub->ChangeToSub(E_DEFAULTMENU);
        return;
    }
    // The new screen gets its own copy, so writing this screen's type under "from" leaves
    // m_initMessager as it was.
    auto* bag = new CUIMessger();
    m_initMessager->CopyTo(bag);
    bag->AddData("from", m_type);
    screen->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(screen, from);
}

gx::extension::SEL_GXControlHandler CPlaceholderView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                    const char* name)
{
    if (name && std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CPlaceholderView::onBtnBack);
    return nullptr;
}
