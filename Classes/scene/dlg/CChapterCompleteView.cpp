/*
 * Builds the award sheet of a finished chapter and passes the claim to the opener. SetRoundInfo
 * must come before init, since InitUI reads the chapter and type once, finds the story row and
 * works out experience, silver and the card drop from it. The callback is looked at only when the
 * button is tapped, after which the sheet closes itself.
 */
#include "Classes/scene/dlg/CChapterCompleteView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <cstring>

namespace {

// Types below this setting's value get the hard-level text; that value and above get the top-level
// one.
constexpr int kNormalRangeSetting = 59;
constexpr int kChapterTextBase = 194;  // chapters 1 to 18: strings 195 to 212
constexpr int kChapterTexts = 18;
constexpr int kCompleteString = 213;
constexpr int kHardTextBase = 213;  // hard levels 1 to 14: strings 214 to 227
constexpr int kHardTexts = 14;
constexpr int kHardLevelString = 228;
constexpr int kTopLevelString = 229;
// The buffers the texts were read into, less their terminator.
constexpr size_t kNameLimit = 15;
constexpr size_t kTextLimit = 127;

std::string Menu(int id, size_t limit)
{
    // Asks for one more than the limit, to leave room for the terminator: 16 for a name, 128 for a
    // text. The result is then cut back to the limit.
    return MenuFormat::CutUTF8(uifile::MenuString(id, limit + 1), limit);
}

}  // namespace

void CChapterCompleteView::SetRoundInfo(int chapter, int round, int subRound, int type)
{
    m_chapter = chapter;
    m_round = round;
    m_subRound = subRound;
    m_type = type;
}

void CChapterCompleteView::SetCallBackFunc(gx::GXObject* target, Callback callback)
{
    m_target = target;
    m_callback = callback;
}

bool CChapterCompleteView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("sub_ui/ChapterCompleteView.ccbi", this, this, this, uifile::WindowSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    InitUI();
    return true;
}

void CChapterCompleteView::InitUI()
{
    addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode("ctrl_getaward")));
    Struct_Storyinfo story;
    // The button was registered above, so a chapter without a story row can still be claimed and
    // closed; its labels keep what the file gave them.
    if (!fightview::TableRow(m_chapter, story))
        return;
    SetLabelText(GetNode("label_exp"), static_cast<int>(ChapterExp(story, m_type)));
    SetLabelText(GetNode("label_silver"), static_cast<int>(ChapterSilver(story, m_type)));
    Struct_Dropinfo drop;
    if (fightview::TableRow(static_cast<int>(ChapterDrop(story, m_type)), drop))
        SetLabelText(GetNode("label_card"), drop.m_desc.c_str());

    // Chapter 18 gives 194 + 18 = 212, the last chapter text. Without the range check chapter 19
    // would pick 213, which is the completion sentence itself.
    const bool named = m_chapter >= 1 && m_chapter <= kChapterTexts;
    const std::string chapterText = Menu(named ? kChapterTextBase + m_chapter : m_chapter, kNameLimit);
    const std::string name = MenuFormat::CutUTF8(story.m_name, kTextLimit);
    SetLabelText(GetNode("label_complete"),
                 MenuFormat::WithTexts(Menu(kCompleteString, kTextLimit), chapterText, name, kTextLimit).c_str());
    if (m_type < CConfigMgr::GetValue(kNormalRangeSetting)) {
        // Type 14 gives 213 + 14 = 227, the last level text; 15 would land on 228, the sentence
        // the level text is put into.
        const bool hardNamed = m_type >= 1 && m_type <= kHardTexts;
        const std::string hardText = Menu(hardNamed ? kHardTextBase + m_type : m_type, kNameLimit);
        SetLabelText(GetNode("label_hardlevel"),
                     MenuFormat::WithTexts(Menu(kHardLevelString, kTextLimit), name, hardText, kTextLimit).c_str());
    } else {
        SetLabelText(GetNode("label_hardlevel"),
                     MenuFormat::WithText(Menu(kTopLevelString, kTextLimit), name, kTextLimit).c_str());
    }
}

void CChapterCompleteView::onBtnGetAward(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // The sheet and its button live to the end of the frame.
    retain();
    // The autorelease pays back the retain when the pool drains. Without the pair, the callback or
    // the removal below could free the sheet while this handler still runs.
    autorelease();
    if (m_target && m_callback)
        (m_target->*m_callback)();
    unregister();
    removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CChapterCompleteView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                          const char* name)
{
    if (name && std::strcmp(name, "BtnGetAward") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CChapterCompleteView::onBtnGetAward);
    return nullptr;
}

