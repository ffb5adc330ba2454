/*
 * Switches between three tab screens inside one content node and keeps the buttons, sprites, hub
 * state and music in step with the choice. InitUI collects the buttons, titles the first tab after
 * the player's country and opens it through ChangeTo, which button clicks use as well. Each switch
 * builds a new screen and drops the old one. The current tab starts at -1, which lets the first
 * switch through and marks it as the one that leaves the music alone.
 */
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"

#include <cstring>

namespace {

// Menu strings of the country names, by country id.
constexpr int kCountryTitles[] = {10, 11, 12, 13, 14};
// Counted from the array, so a title added there widens the range that CountryTitle accepts
// without another change.
constexpr int kCountryCount = sizeof kCountryTitles / sizeof kCountryTitles[0];
// The title is read into a buffer of this size.
constexpr size_t kTitleBuffer = 16;

// This array and the two sprite arrays are indexed by WARINFOTAB, so their order must follow the
// enum.
const char* const kButtons[CWarDefaultView::kTabs] = {"ctrl_tab_mycountry", "ctrl_tab_countrywar",
                                                      "ctrl_tab_warrank"};
// The sprite shown while the tab is shown, and the one shown otherwise.
const char* const kShownSprites[CWarDefaultView::kTabs] = {"sprite_country_disable", "sprite_countrywar_disable",
                                                           "sprite_rank_disable"};
const char* const kOtherSprites[CWarDefaultView::kTabs] = {"sprite_country_enable", "sprite_countrywar_enable",
                                                           "sprite_rank_enable"};

void Show(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void PlayMusic(int track)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(track, true);
    }
}

}  // namespace

CWarDefaultView::~CWarDefaultView()
{
    if (m_tabScreen)
        m_tabScreen->release();
}

std::string CWarDefaultView::CountryTitle(int country)
{
    if (country < 0 || country >= kCountryCount)
        return std::string();
    // One byte of the buffer size is left out as for a terminator, so the title is cut with a
    // limit of 15. Country 2, for example, reads menu string 12.
    return MenuFormat::CutUTF8(uifile::MenuString(kCountryTitles[country], 512), kTitleBuffer - 1);
}

bool CWarDefaultView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("countrywar/MyCountryView.ccbi", GetParentSize(), false);
    InitUI();
    return true;
}

void CWarDefaultView::InitUI()
{
    InitNormalHeader();
    for (int tab = 0; tab < kTabs; ++tab)
        m_tabButtons[tab] = dynamic_cast<gx::extension::GXControlButton*>(getNode(kButtons[tab]));
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int country = player ? player->GetPlayerInfoData()->m_countrytype : 0;
    const std::string title = CountryTitle(country);
    // An empty title, as for a country id outside the table, keeps the text the layout gave the
    // button. Otherwise all four control states get the title, so it stays the same when ChangeTo
    // disables the button.
    if (m_tabButtons[E_MYCOUNTRY] && !title.empty()) {
        for (auto state : {gx::extension::GXControlStateNormal, gx::extension::GXControlStateHighlighted,
                           gx::extension::GXControlStateDisabled, gx::extension::GXControlStateSelected})
            m_tabButtons[E_MYCOUNTRY]->setTitleForState(gx::GXString::create(title), state);
    }
    ChangeTo(E_MYCOUNTRY);
}

void CWarDefaultView::ChangeTo(int tab)
{
    if (tab < 0 || tab >= kTabs) {
        gx::GXLog("the country war has no tab %d", tab);
        return;
    }
    // Choosing the shown tab again does nothing, so its screen is not rebuilt and keeps its state.
    if (tab == m_curTab)
        return;
    for (int i = 0; i < kTabs; ++i) {
        // The button of the shown tab is disabled and the others enabled; the two sprites of each
        // tab swap in the same way.
        if (m_tabButtons[i])
            m_tabButtons[i]->setEnabled(i != tab);
        Show(getNode(kShownSprites[i]), i == tab);
        Show(getNode(kOtherSprites[i]), i != tab);
    }
    ISubMenu* screen = nullptr;
    switch (tab) {
    case E_MYCOUNTRY:
        screen = new CMyCountryInfo();
        break;
    case E_COUNTRYWAR:
        screen = new CWarInfoView();
        break;
    default:
        screen = new CWarRankInfoView();
        break;
    }
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->SetPreSubMenuType(tab == E_COUNTRYWAR ? E_COUNTRYINFO : E_COUNTRYWARDEFAULT);
    // The war tab has music of its own; the first switch keeps the hub's.
    if (m_curTab != -1 && (tab == E_COUNTRYWAR) != (m_curTab == E_COUNTRYWAR))
        PlayMusic(tab == E_COUNTRYWAR ? kWarTrack : kOtherTrack);
    m_curTab = tab;
    gx::GXNode* content = getNode("node_content");
    // The size is handed over before init, because a screen may lay itself out by it there, as the
    // war tab does when it reads its file.
    if (content)
        screen->SetParentSize(content->getContentSize());
    screen->init();
    if (content) {
        content->removeAllChildrenWithCleanup(true);
        content->addChild(screen);
    }
    // The old screen has already left the content node, so this gives up the last reference held
    // here. The new screen's reference from new passes to m_tabScreen and is released at the next
    // switch or in the destructor.
    if (m_tabScreen)
        m_tabScreen->release();
    m_tabScreen = screen;
}

void CWarDefaultView::onBtnTabs(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    for (int tab = 0; tab < kTabs; ++tab) {
        // The null check keeps a missing button from matching a null sender.
        if (m_tabButtons[tab] && sender == m_tabButtons[tab]) {
            ChangeTo(tab);
            return;
        }
    }
}

void CWarDefaultView::onMenuCallBack(CUIMessger*)
{
    PlayMusic(kWarTrack);
}

void CWarDefaultView::onExit()
{
    ISubMenu::onExit();
    for (auto*& button : m_tabButtons)
        button = nullptr;  // gone with the base's exit
}

gx::extension::GXControlButton* CWarDefaultView::GetTabButton(int tab) const
{
    return tab >= 0 && tab < kTabs ? m_tabButtons[tab] : nullptr;
}

gx::extension::SEL_GXControlHandler CWarDefaultView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                   const char* name)
{
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnMyCountryInfo") == 0 || std::strcmp(name, "BtnCountryWar") == 0 ||
        std::strcmp(name, "BtnWarRank") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CWarDefaultView::onBtnTabs);
    return nullptr;
}
