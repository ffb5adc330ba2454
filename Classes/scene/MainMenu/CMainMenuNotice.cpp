// The hub's top bar, announcement ticker and server bulletins.
#include "Classes/scene/dlg/CWarNotice.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/notice/CSystemADMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "gx/label_nodes/GXLabelTTF.h"

#include <cstring>

namespace {

constexpr float kTickerInterval = 0.01f;
// The one-shot delay below is shorter than this interval, so a show set up by one reload falls due
// before the next: a reload at 120 shows at 220, and the next reload is at 240.
constexpr float kReloadInterval = 120.0f;
constexpr float kFirstNoticeDelay = 100.0f;
// Level 4 is refused and level 5 passes.
constexpr int kNoticeLevel = 5;
// The same number as E_COUNTRYWARDEFAULT in SubMenuType.h; the two must change together.
constexpr int kCountryWarScreen = 24;
constexpr int kNoticeBoxZ = 0;
constexpr const char* kNoticeBoxFile = "dlg_ui/NormalNotice.ccbi";
constexpr const char* kNoticeTimeline = "showspeaker";

// The next bulletin to consider, across hubs.
int s_noticeCursor = 0;

}  // namespace

int CMainMenu::GetNoticeCursor()
{
    return s_noticeCursor;
}

// A negative position becomes 0. There is no upper limit here, because ShowSystemNotice sends a
// cursor at or past the count back to 0.
void CMainMenu::SetNoticeCursor(int position)
{
    s_noticeCursor = position < 0 ? 0 : position;
}

// Sets up only the first show. Later ones are scheduled by UpdataLoadAdData, and ShowSystemNotice
// looks the managers up again when it runs.
void CMainMenu::StartNotices()
{
    if (CSystemADMgr* bulletins = Singleton<CSystemADMgr>::s_instance) {
        bulletins->LoadLocalCache();
        bulletins->LoadNotice();
    }
    scheduleOnce(static_cast<gx::ScheduleSelector>(&CMainMenu::ShowSystemNotice), kFirstNoticeDelay);
}

void CMainMenu::InitTopBarAndTicker()
{
    schedule(static_cast<gx::ScheduleSelector>(&CMainMenu::UpdataLoadAdData), kReloadInterval);
    InitAnnounceMsg();
    InitTopInfo();
}

// Fills the five labels and keeps the same five values as a snapshot for RefreshTopInfo. Without a
// player m_topInfoFilled is not set here, so refreshes do nothing until a first fill succeeds.
void CMainMenu::InitTopInfo()
{
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (!player)
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    setLabelText(getNode("label_level"), profile->m_level);
    setLabelText(getNode("label_bodyval"), profile->m_bodyvalue);
    setLabelText(getNode("label_attackval"), profile->m_fightcount);
    setLabelText(getNode("label_goldval"), profile->m_gold);
    setLabelText(getNode("label_silverval"), profile->m_silver);
    // The order must match the array built in RefreshTopInfo, or the comparison there would set
    // unlike values against each other.
    m_topInfoShown = {profile->m_level, profile->m_bodyvalue, profile->m_fightcount, profile->m_gold,
                      profile->m_silver};
    m_topInfoFilled = true;
}

// Compares the current values with the snapshot, so unchanged data costs no label work. If gold
// goes from 100 to 90, the arrays differ, all five labels are rewritten and the open screen redoes
// its header.
void CMainMenu::RefreshTopInfo()
{
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (!player || !m_topInfoFilled)
        return;
    const CProfileData* profile = player->GetPlayerInfoData();
    const std::array<int, 5> now = {profile->m_level, profile->m_bodyvalue, profile->m_fightcount, profile->m_gold,
                                    profile->m_silver};
    if (now == m_topInfoShown)
        return;
    InitTopInfo();
    if (m_curMenu)
        m_curMenu->InitNormalHeader();
}

void CMainMenu::InitAnnounceMsg()
{
    gx::GXNode* box = getNode("node_inform");
    // An existing label marks a ticker already built; a second call neither builds nor schedules
    // it again.
    if (!box || m_ticker.GetLabel())
        return;
    m_ticker.Build(box);
    schedule(static_cast<gx::ScheduleSelector>(&CMainMenu::UpdateTopAnnounce), kTickerInterval);
}

void CMainMenu::UpdateTopAnnounce(float)
{
    m_ticker.Step();
}

void CMainMenu::NextAnnounceMsg()
{
    m_ticker.Next();
}

void CMainMenu::UpdataLoadAdData(float)
{
    if (CSystemADMgr* bulletins = Singleton<CSystemADMgr>::s_instance)
        bulletins->LoadNotice();
    scheduleOnce(static_cast<gx::ScheduleSelector>(&CMainMenu::ShowSystemNotice), kFirstNoticeDelay);
}

// Considers one bulletin per call, the one at the cursor. The cursor moves on even when that
// bulletin is not shown, so one that is not due cannot hold up those behind it.
void CMainMenu::ShowSystemNotice(float)
{
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    CSystemADMgr* bulletins = Singleton<CSystemADMgr>::s_instance;
    if (!player || !bulletins || player->GetPlayerInfoData()->m_level < kNoticeLevel)
        return;
    const int count = bulletins->GetNoticeCount();
    ADData notice;
    if (count > 0)
        bulletins->GetNotice(s_noticeCursor, notice);
    if (s_noticeCursor >= count)
        s_noticeCursor = 0;
    // An id of -1 stands for no bulletin; the cursor is not advanced then.
    if (notice.m_id == -1)
        return;
    const int now = bulletins->GetLastServerTime();
    // Both ends are exclusive: with begin 100 and end 200, times 101 to 199 count.
    const bool inTime = notice.m_beginTime < now && now < notice.m_endTime;
    if (notice.m_type == ADData::kCountryWar && !bulletins->IsHasShowed(notice.m_id)) {
        // The bulletin is marked as shown only once its dialog is up, so one passed over because
        // of the screen or the time can still appear on a later round.
        if (GetCurrentSubMenuType() != kCountryWarScreen && inTime) {
            auto* dialog = new CWarNotice();
            dialog->SetContent(notice.m_content);
            dialog->init();
            addChild(dialog, CMainMenu::kWarNoticeZ);
            // The hub holds its own reference after addChild; this drops the one from new.
            dialog->release();
            bulletins->SetHasShowed(notice.m_id);
        }
    } else if (notice.m_type == ADData::kNormal && !bulletins->HasSaved(notice.m_id) && inTime && !m_noticeLayer) {
        auto* box = new CAnimLayer();
        box->SetCCBIFile(kNoticeBoxFile);
        box->SetParentSize(uifile::ScreenSize());
        if (box->init(false)) {
            // The delegate is the separate listener and not the hub, so a box that lives longer
            // than the hub does not call into a destroyed object.
            box->SetAnimDelegate(m_noticeBoxListener.listener);
            setLabelText(box->GetNode("labelDescription"), notice.m_content.c_str());
            addChild(box, kNoticeBoxZ);
            // While this is set no second normal bulletin opens; completedAnimationSequenceNamed
            // clears it. The id is saved only on this path, so a box that fails to init leaves its
            // bulletin unsaved.
            m_noticeLayer = box;
            bulletins->SaveLocalNotice(notice.m_id);
        }
        box->release();
    }
    ++s_noticeCursor;
}

void CMainMenu::completedAnimationSequenceNamed(const char* name)
{
    // Other timelines of the box end here too and must not close it.
    if (!name || std::strcmp(name, kNoticeTimeline) != 0 || !m_noticeLayer)
        return;
    m_noticeLayer->removeFromParentAndCleanup(true);
    m_noticeLayer = nullptr;
}

CMainMenu::NoticeBoxListenerHolder::~NoticeBoxListenerHolder()
{
    // A box that outlives the hub's members by a moment keeps the listener,
    // which no longer calls the hub.
    listener->Forget();
    listener->release();
}

void CMainMenu::NoticeBoxListener::completedAnimationSequenceNamed(const char* name)
{
    if (m_hub)
        m_hub->completedAnimationSequenceNamed(name);
}
