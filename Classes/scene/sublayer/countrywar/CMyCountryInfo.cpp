/*
 * Runs a tab where the player contests offices, collects packs, picks a target country and
 * declares war on it. init loads the layout, draws an empty state and then asks for the office
 * list. Requests leave through Send under a command number, and AddOfficalDataFromXML and
 * CheckHasDeclare turn reply lists into the fields that the Update methods draw. The two dialogs
 * call back later, so the tapped office is parked in m_competedIndex or m_packIndex until then.
 * Offices count from 0 in the arrays but from 1 in node names and requests.
 */
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"

#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/UserGuideManager/GuideStep.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "Classes/scene/sublayer/countrywar/CVieCostDlg.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/utils/ReplyValues.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The position of the tapped button in a row of them; -1 for none.
template <size_t N>
int tappedIndex(const gx::GXObject* sender, gx::extension::GXControlButton* const (&buttons)[N])
{
    // The sender is tested because a null one would equal an empty slot, and slots are empty for
    // buttons the layout lacks and after onExit.
    for (size_t i = 0; sender && i < N; ++i) {
        if (sender == buttons[i])
            return static_cast<int>(i);
    }
    return -1;
}

// Countries are numbered 0 to 4.
constexpr int kCountries = 5;
constexpr int kTrack = 0;
constexpr int kPackDialogZ = 3;
// Settings: the war clock, and the prices of office 1, offices 2 and 3, the rest.
constexpr int kWarClockSetting = 7;
constexpr int kFirstPrice = 11;
constexpr int kSecondPrice = 12;
constexpr int kLaterPrice = 13;
// Menu strings.
constexpr int kCostText = 39;
constexpr int kVacantText = 82;
constexpr int kNoWarText = 83;
constexpr int kWarCountdownText = 84;
constexpr int kWarOverText = 85;
constexpr int kStartsText = 86;
constexpr int kOpensText = 87;
constexpr int kOwnOfficeTip = 88;
constexpr int kWarOpenTip = 89;
constexpr int kDeclaredTip = 90;
constexpr int kNoOfficeTip = 91;
constexpr int kNoWarTip = 98;
constexpr int kNoTargetTip = 99;
constexpr int kSecondTitle = 162;
constexpr int kLaterTitle = 163;
constexpr size_t kTextSize = 256;
constexpr size_t kTipSize = 256;
constexpr size_t kNameSize = 32;
constexpr const char* kVideo = "TOKARA7";
// Level and step of the one guide step of action type 0 that onStepNext answers with a mask.
constexpr int kMaskLevel = 1;
constexpr int kMaskStep = 31;

void ShowMenuTip(int id)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(uifile::MenuString(id, kTipSize).c_str(), -1);
}

std::string Named(const char* format, int n)
{
    // Holds 31 characters and the terminator. A longer name would be cut and then match no node,
    // so new node names have to stay within that; "label_pack_resttime7" takes 20.
    char name[kNameSize];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string CountryFrame(const char* format, int country)
{
    char name[kNameSize];
    std::snprintf(name, sizeof name, format, CProfileData::GetCountryLayoutName(country).c_str());
    return name;
}

template <typename T>
void ReadRow(int id, T& row)
{
    // Without the tables the row keeps the values it was constructed with, so callers go on with
    // an empty record instead of failing.
    if (DatabaseMgr* tables = DatabaseMgr::s_instance)
        tables->GetTable<T>()->GetEntry(id, &row);
}

}  // namespace

CMyCountryInfo::CMyCountryInfo()
{
    SetRunDoor(false);
}

CMyCountryInfo::~CMyCountryInfo()
{
    // The countdown may still be scheduled, and no tick may reach a destroyed tab.
    unscheduleAllSelectors();
}

bool CMyCountryInfo::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("countrywar/MyCountryInfoView.ccbi", GetParentSize(), false);
    m_fightResult = CFightResultData::s_instance;
    // Needs the nodes that the layout has just created. This first draw works on empty offices, as
    // the list is only asked for afterwards.
    InitUI();
    LoadOfficalData();
    return true;
}

void CMyCountryInfo::onExit()
{
    ISubMenu::onExit();
    for (int i = 0; i < kOffices; ++i)
        m_compButtons[i] = m_rewardButtons[i] = nullptr;  // gone with the base's exit
    for (auto*& button : m_selectButtons)
        button = nullptr;
}

void CMyCountryInfo::InitUI()
{
    using gx::extension::GXControlButton;
    for (int i = 0; i < kOffices; ++i) {
        // A node that is missing or is no button leaves a null slot, which the users of these
        // arrays have to allow for.
        m_compButtons[i] = dynamic_cast<GXControlButton*>(getNode(Named("ctrl_comp%d", i + 1).c_str()));
        m_rewardButtons[i] = dynamic_cast<GXControlButton*>(getNode(Named("button_reward%d", i + 1).c_str()));
    }
    for (int i = 0; i < kTargets; ++i)
        m_selectButtons[i] = dynamic_cast<GXControlButton*>(getNode(Named("ctrl_select%d", i + 1).c_str()));
    // Emptied first so that a second InitUI does not list the countries twice.
    m_otherCountries.clear();
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int own = player ? player->GetCountryType() : 0;
    // For a player of country 2 the list becomes 0, 1, 3, 4, and a select button's position is its
    // index in that list. An own country outside 0 to 4 would leave all five in.
    for (int country = 0; country < kCountries; ++country) {
        if (country != own)
            m_otherCountries.push_back(country);
    }
    UpdateUI();
    UpdateCountrySelection();
    if (gx::GXNode* tip = getNode("label_warinfotip"))
        tip->setVisible(false);
    // No war is assumed until the state is known, which blocks entering but lets a target be
    // picked.
    m_warState = E_NO_WAR;
    // In seconds: ReadDeclareTip divides it by 3600 to get the hours.
    m_warClock = CConfigMgr::GetValue(kWarClockSetting);
}

void CMyCountryInfo::UpdateUI()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int own = player ? player->GetCountryType() : 0;
    const std::string boss = CountryFrame("cw_boss_%s", own);
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(boss.c_str());
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(getNode("sprite_country_boss"))) {
        // A frame that is not cached leaves the layout's picture in place.
        if (frame)
            sprite->setDisplayFrame(frame);
    }
    // n counts like the node names, from 1, so "label_officailname3" shows m_offices[2].
    for (int n = 1; n <= kOffices; ++n) {
        setLabelText(getNode(Named("label_officailname%d", n).c_str()), m_offices[n - 1].nick.c_str());
        gx::GXNode* clock = getNode(Named("label_pack_resttime%d", n).c_str());
        // Only the player's own office shows a pack countdown; the other clocks are hidden again
        // on each call, in case the office has changed.
        if (n - 1 != m_myOfficeIndex) {
            if (clock)
                clock->setVisible(false);
            continue;
        }
        if (clock) {
            clock->setVisible(true);
            setLabelText(clock, CPlayerDataMgr::GetTimeText(m_packRestTime).c_str());
        }
    }
    const auto tick = static_cast<gx::ScheduleSelector>(&CMyCountryInfo::UpdateTimeText);
    // This method can run repeatedly, so the old countdown is dropped first. That also stops it
    // when the player no longer has an office index to count for.
    unschedule(tick);
    // An office index past the seven names no label and starts no countdown.
    if (HasOwnOffice())
        schedule(tick, 1.0f);
}

gx::GXNode* CMyCountryInfo::OwnPackLabel()
{
    return HasOwnOffice() ? getNode(Named("label_pack_resttime%d", m_myOfficeIndex + 1).c_str()) : nullptr;
}

void CMyCountryInfo::UpdateTimeText(float)
{
    const auto tick = static_cast<gx::ScheduleSelector>(&CMyCountryInfo::UpdateTimeText);
    // The index is checked on each tick because it is used below to reach into m_rewardButtons.
    if (!HasOwnOffice()) {
        unschedule(tick);
        return;
    }
    // A negative time from the server counts as none left.
    if (m_packRestTime > 0) {
        // Runs once a second. From 3, the first three ticks show 2, 1 and 0, and the fourth finds
        // nothing left, so it enables the reward button, hides the clock and ends the countdown.
        --m_packRestTime;
        setLabelText(OwnPackLabel(), CPlayerDataMgr::GetTimeText(m_packRestTime).c_str());
        return;
    }
    if (gx::extension::GXControlButton* button = m_rewardButtons[m_myOfficeIndex])
        button->setEnabled(true);
    if (gx::GXNode* clock = OwnPackLabel())
        clock->setVisible(false);
    // Without this the finished branch would run again every second.
    unschedule(tick);
}

void CMyCountryInfo::UpdateCountrySelection()
{
    // Bounded by both the list and the containers: the list can hold five countries when the own
    // one is unknown, but there are only four places.
    for (size_t i = 0; i < m_otherCountries.size() && i < static_cast<size_t>(kTargets); ++i) {
        gx::GXNode* container = getNode(Named("node_ctr%d_container", static_cast<int>(i) + 1).c_str());
        if (!container)
            continue;
        // The old sprite has to go before the new one is added, or each change of target would
        // stack another on top. It goes even if no frame is found below, which leaves the place
        // empty.
        container->removeAllChildrenWithCleanup(true);
        const int country = m_otherCountries[i];
        // Suffix 1 is the chosen look and 2 the plain one. With m_target at -1 no country matches,
        // so all get the plain one.
        const std::string name = CountryFrame(country == m_target ? "cw_button_%s1" : "cw_button_%s2", country);
        gx::GXSpriteFrame* frame =
            gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
        if (!frame)
            continue;
        gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        const gx::GXSize size = container->getContentSize();
        // With the anchor in the middle, half the container's size centres the sprite: a container
        // of 80 by 40 puts it at (40, 20).
        sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
        container->addChild(sprite);
    }
}

void CMyCountryInfo::UpdateDeclareState()
{
    char tip[kTipSize];
    ReadDeclareTip(tip, static_cast<int>(sizeof tip));
    // Entry is open in both the declared and the running state, the same test that onEnterWar
    // makes.
    if (auto* enter = dynamic_cast<gx::extension::GXControlButton*>(getNode("button_enter_war")))
        enter->setEnabled(m_warState != E_NO_WAR);
    if (gx::GXNode* label = getNode("label_warinfotip")) {
        setLabelText(label, tip);
        // InitUI hides this label, and it stays hidden until the first call here.
        label->setVisible(true);
    }
}

void CMyCountryInfo::ReadDeclareTip(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the terminator, so a 256 byte buffer takes 255 bytes of text.
    const size_t limit = static_cast<size_t>(size) - 1;
    std::string text;
    if (m_warState == E_NO_WAR) {
        text = MenuFormat::WithText("%s", uifile::MenuString(kNoWarText, kTextSize), limit);
    } else if (m_warState == E_WAR_DECLARED && m_warRestTime >= 1) {
        const int when = m_warRestTime > m_warClock ? kOpensText : kStartsText;
        char clock[kNameSize];
        std::snprintf(clock, sizeof clock, "%d:%d", m_warClock / 3600, (m_warClock % 3600) / 60);
        text = MenuFormat::WithList(uifile::MenuString(kWarCountdownText, kTextSize),
                                    {MenuFormat::Text(uifile::MenuString(when, kTextSize)), MenuFormat::Text(clock),
                                     MenuFormat::Text(CProfileData::GetRealCountryName(m_enemyCountry))},
                                    limit);
    } else {
        // Reached by a running war and also by a declared one whose rest time is below 1.
        text = MenuFormat::CutUTF8(uifile::MenuString(kWarOverText, kTextSize), limit);
    }
    // Copies the terminator too and checks no size itself. It relies on each branch above having
    // been given the limit, so a new branch has to cut its text as well.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void CMyCountryInfo::Send(int cmd, const char* path, const char* key, int value)
{
    // Without a session the server could only refuse, and the request would wait for ever.
    CNetUser* user = CNetUser::s_instance;
    if (!user || user->GetSessionID().empty()) {
        gx::GXLog("no session to ask for the country's offices with");
        return;
    }
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    // LoadWarInfo passes a null key, since its request has no field of its own; the value is then
    // ignored.
    if (key)
        request->AddData(key, value);
    request->FillNormalData();
    // The same number serves as command and request type, the two values ReadReply is given to
    // recognise a reply.
    request->SetRequestType(cmd);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + path);
    request->Start();
    // Comes after the session check, so a request that was never sent does not leave a loading
    // dialog open.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CMyCountryInfo::LoadOfficalData()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without player data this asks for country 0, the same fallback the drawing code uses.
    Send(E_OFFICE_LIST, "/qx_r_country", "Country", player ? player->GetCountryType() : 0);
}

void CMyCountryInfo::LoadWarInfo()
{
    Send(E_WAR_STATE, "/qx_r_war", nullptr, 0);
}

void CMyCountryInfo::DoGetReward()
{
    // The pack dialog's callback carries no argument, so the office comes from m_packIndex, set by
    // GetReward when the dialog was opened. Index 4 is sent as office 5.
    Send(E_TAKE_PACK, "/qx_w_country", "Offical", m_packIndex + 1);
}

void CMyCountryInfo::onClick(int button)
{
    // Any other button of the cost dialog sends nothing. The office is the one Competition stored
    // before opening the dialog.
    if (button == 0)
        Send(E_COMPETE, "/qx_w_country", "Offical", m_competedIndex + 1);
}

void CMyCountryInfo::AddOfficalDataFromXML(pugi::xml_node list)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Empty without player data, and an empty id is barred from matching below, even against an
    // entry whose uid is empty too.
    const std::string mine = player ? player->GetPlayerInfoData()->m_uid : std::string();
    int position = 0;
    for (pugi::xml_node entry = list.child("offical"); entry; entry = entry.next_sibling("offical"), ++position) {
        const int id = ChildInt(entry, "id");
        // The id selects the slot, id 3 filling m_offices[2], so a value outside 1 to 7 would
        // write past the array.
        if (id < 1 || id > kOffices)
            continue;
        OfficeData& office = m_offices[id - 1];
        const char* nick = ChildText(entry, "nick");
        const char* uid = ChildText(entry, "uid");
        // An entry without a nick is a vacant office and shows the menu's word for that; a missing
        // uid is stored as "0".
        office.nick = nick ? nick : uifile::MenuString(kVacantText, kTextSize);
        office.uid = uid ? uid : "0";
        office.id = id;
        if (!mine.empty() && office.uid == mine)
            m_myOfficeIndex = position;
    }
}

void CMyCountryInfo::CheckHasDeclare(pugi::xml_node list)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int own = player ? player->GetCountryType() : 0;
    for (pugi::xml_node decl = list.child("decl"); decl; decl = decl.next_sibling("decl")) {
        CountryFightPair pair;
        pair.from = ChildInt(decl, "from");
        pair.to = ChildInt(decl, "to");
        // Kept for every pair, not just the player's, because onBtnSelectForWar refuses any
        // country that is already in a war.
        m_declarations.push_back(pair);
        // The enemy is the other side, whoever declared: for country 2, both 2 to 4 and 4 to 2
        // give 4. If several pairs name the own country, the last one counts.
        if (pair.from == own)
            m_enemyCountry = pair.to;
        else if (pair.to == own)
            m_enemyCountry = pair.from;
    }
}

bool CMyCountryInfo::IsMyOffice(int index) const
{
    // The index is not checked here. Competition and GetReward reject bad ones before they call,
    // and HoldsOffice stays within the array.
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (!player)
        return false;
    // An office not loaded yet has no holder, whatever the player's id.
    const std::string& mine = player->GetPlayerInfoData()->m_uid;
    return !mine.empty() && m_offices[index].uid == mine;
}

bool CMyCountryInfo::HoldsOffice() const
{
    for (int i = 0; i < kOffices; ++i) {
        if (IsMyOffice(i))
            return true;
    }
    return false;
}

void CMyCountryInfo::onBtnCompetition(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    const int office = tappedIndex(sender, m_compButtons);
    if (office >= 0)
        Competition(office);
}

void CMyCountryInfo::Competition(int index)
{
    if (index < 0 || index >= kOffices)
        return;
    // The holder is turned away before a price is read or a dialog opened, so m_cost and
    // m_competedIndex keep their old values.
    if (IsMyOffice(index)) {
        ShowMenuTip(kOwnOfficeTip);
        return;
    }
    // Index 0 reads setting 11, indexes 1 and 2 read 12, and 3 to 6 read 13.
    const int setting = index == 0 ? kFirstPrice : (index <= 2 ? kSecondPrice : kLaterPrice);
    m_cost = CConfigMgr::GetValue(setting);
    // Has to be stored before the dialog opens, as onClick only learns which button was pressed.
    m_competedIndex = index;
    const std::string text = MenuFormat::WithInt(uifile::MenuString(kCostText, kTextSize), m_cost, kTextSize - 1);
    auto* dialog = new CVieCostDlg();
    dialog->SetText(text.c_str());
    dialog->SetDelegate(this);
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Balances the new above, so that the tab holds no claim on the dialog once the hub has it.
    dialog->release();
}

void CMyCountryInfo::onBtnReward(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    const int office = tappedIndex(sender, m_rewardButtons);
    if (office >= 0)
        GetReward(office);
}

void CMyCountryInfo::GetReward(int index)
{
    if (index < 0 || index >= kOffices)
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int own = player ? player->GetCountryType() : 0;
    auto* dialog = new COfficialPackDialogView();
    // Decided by comparing user ids, so the pack of another holder can be looked at but not taken.
    dialog->SetCanGet(IsMyOffice(index));
    // The first office is titled with the country's own boss name, indexes 1 and 2 with menu
    // string 162, and the rest with 163.
    if (index == 0)
        dialog->SetTitle(CProfileData::GetBossName(own));
    else
        dialog->SetTitle(uifile::MenuString(index <= 2 ? kSecondTitle : kLaterTitle, kTextSize));
    if (index != m_myOfficeIndex)
        dialog->HideDescContent();
    Struct_Warconfig package;
    // Two lookups in a row: the office's package row names a drop, and the drop's row holds the
    // text to show. If the tables are absent, both rows keep their defaults.
    ReadRow(OfficePackageId(index), package);
    Struct_Dropinfo drop;
    ReadRow(static_cast<int>(package.m_dropid), drop);
    dialog->SetContent(drop.m_desc);
    dialog->SetRestTime(m_packRestTime);
    dialog->SetConfirmCallbackFunc(this, static_cast<COfficialPackDialogView::Callback>(&CMyCountryInfo::DoGetReward));
    // DoGetReward reads this when the dialog confirms.
    m_packIndex = index;
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, kPackDialogZ);
    dialog->release();
}

void CMyCountryInfo::onBtnSelectForWar(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // The target is fixed once a war is declared, so the tap changes nothing.
    if (m_warState != E_NO_WAR) {
        ShowMenuTip(kWarOpenTip);
        return;
    }
    const int button = tappedIndex(sender, m_selectButtons);
    // A button without a country in the list chooses nothing.
    const int chosen =
        button >= 0 && static_cast<size_t>(button) < m_otherCountries.size() ? m_otherCountries[button] : -1;
    if (chosen < 0) {
        m_target = -1;
        ShowMenuTip(kNoTargetTip);
        return;
    }
    for (const CountryFightPair& pair : m_declarations) {
        // Either side counts: a war of 1 against 3 rules out both. The target chosen earlier, if
        // any, is kept.
        if (pair.from == chosen || pair.to == chosen) {
            // A country at war already does not become the target.
            ShowMenuTip(kDeclaredTip);
            return;
        }
    }
    m_target = chosen;
    // Redraws all the places, since the former target has to lose its chosen look as the new one
    // gains it.
    UpdateCountrySelection();
}

void CMyCountryInfo::onBtnDeclarationOfWar(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_warState != E_NO_WAR) {
        ShowMenuTip(kWarOpenTip);
        return;
    }
    // The checks run from war state to office to target, and only the first that fails shows its
    // tip. This one accepts the holder of any of the seven offices.
    if (!HoldsOffice()) {
        ShowMenuTip(kNoOfficeTip);
        return;
    }
    // -1 is the value before any choice.
    if (m_target < 0) {
        ShowMenuTip(kNoTargetTip);
        return;
    }
    m_enemyCountry = m_target;
    Send(E_DECLARE, "/qx_w_country", "To", m_target);
}

void CMyCountryInfo::onEnterWar(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_warState == E_NO_WAR) {
        ShowMenuTip(kNoWarTip);
        return;
    }
    CMainMenu* hub = GetMainMenu();
    // The cast gives null when there is no hub or when another kind of submenu is current, and the
    // tap then does nothing.
    auto* frame = dynamic_cast<CWarDefaultView*>(hub ? hub->GetCurrentSubMenu() : nullptr);
    if (!frame)
        return;
    // The switch drops this tab, whose button is still handling the tap.
    retain();
    frame->ChangeTo(CWarDefaultView::E_COUNTRYWAR);
    // Pairs with the retain, but gives the reference up only when the pool is next emptied, so the
    // object outlives this handler.
    autorelease();
}

void CMyCountryInfo::onStepNext()
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    // A null step means the guide has nothing to show here.
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    if (!step)
        return;
    CMainMenu* hub = GetMainMenu();
    // Type 1 shows the step's tips and plays the video. Type 0 masks a button, but only for the
    // one level and step named above; everything else is ignored.
    if (step->m_actionType == 1) {
        guide->ShowTips(step);
        QXPlatForm::PlayeVideo(kVideo, "mp4", true);
        auto* video = new CVideoPlayingScene();
        video->init();
        video->setNeedReplace(false);
        if (hub)
            hub->addChild(video);
        // Hands the reference from new to the pool; as a child, the video is kept by the hub.
        video->autorelease();
        return;
    }
    if (step->m_actionType != 0 || step->m_level != kMaskLevel || step->m_stepNo != kMaskStep)
        return;
    // The step points at the frame's nodes, not the tab's.
    ISubMenu* frame = hub ? hub->GetCurrentSubMenu() : nullptr;
    gx::GXNode* border = frame ? frame->getNode(step->m_borderName.c_str()) : nullptr;
    gx::GXNode* button = frame ? frame->getNode(step->m_maskButton.c_str()) : nullptr;
    // The mask needs both nodes. If either is missing the guide is cancelled, so that it does not
    // wait on a button it cannot point at.
    if (border && button)
        guide->ShowMask(step, border, dynamic_cast<gx::GXTouchDelegate*>(button));
    else
        guide->CancelUserGuide();
}

void CMyCountryInfo::onMenuCallBack(CUIMessger*)
{
    // The message is not read: whatever it carries, effects and music stop and the tab's track
    // starts over.
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(kTrack, true);
    }
}

const CMyCountryInfo::OfficeData& CMyCountryInfo::GetOffice(int index) const
{
    // Static, because a reference is returned and has to stay valid after the call.
    static const OfficeData kNone;
    return index >= 0 && index < kOffices ? m_offices[index] : kNone;
}

gx::extension::GXControlButton* CMyCountryInfo::GetCompeteButton(int index) const
{
    // Also null for a valid index when the layout has no such button or the tab has exited.
    return index >= 0 && index < kOffices ? m_compButtons[index] : nullptr;
}

gx::extension::GXControlButton* CMyCountryInfo::GetRewardButton(int index) const
{
    return index >= 0 && index < kOffices ? m_rewardButtons[index] : nullptr;
}

gx::extension::GXControlButton* CMyCountryInfo::GetSelectButton(int index) const
{
    return index >= 0 && index < kTargets ? m_selectButtons[index] : nullptr;
}

gx::extension::SEL_GXControlHandler CMyCountryInfo::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                  const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Names meant for another target are left unresolved.
    if (target != this || !name)
        return nullptr;
    for (int n = 1; n <= kOffices; ++n) {
        // All seven names lead to one handler, which finds the office by comparing the sender with
        // the stored buttons. A button's name and its slot therefore have to carry the same
        // number.
        if (Named("clickComp%d", n) == name)
            return static_cast<SEL_GXControlHandler>(&CMyCountryInfo::onBtnCompetition);
        if (Named("clickReward%d", n) == name)
            return static_cast<SEL_GXControlHandler>(&CMyCountryInfo::onBtnReward);
    }
    for (int n = 1; n <= kTargets; ++n) {
        if (Named("clickSelected%d", n) == name)
            return static_cast<SEL_GXControlHandler>(&CMyCountryInfo::onBtnSelectForWar);
    }
    if (std::strcmp(name, "clickDecWar") == 0)
        return static_cast<SEL_GXControlHandler>(&CMyCountryInfo::onBtnDeclarationOfWar);
    if (std::strcmp(name, "clickEnterWar") == 0)
        return static_cast<SEL_GXControlHandler>(&CMyCountryInfo::onEnterWar);
    return nullptr;
}
