/*
 * Shows one level of a list as a cell with its name, badge, stars, icon and progress. InitUI reads
 * the level's table row, the player's overall progress and the player's record for this level,
 * then decides whether the level is locked. A locked level gets a grey icon and no progress; an
 * unlocked one sets m_unlocked and shows rounds done out of a total. The whole display depends on
 * m_levelID, which must be set before init.
 */
#include "Classes/scene/sublayer/CLevelView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/utils/CConfigMgr.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kNormalRangeSetting = 59;
constexpr int kStars = 5;
constexpr int kIconTag = 111;
constexpr const char* kGreyProgram = "greysprite";

// Both limits are inclusive: 5 still gives the first badge, 6 to 10 the second, and 11 the third.
const char* BadgeFrame(int hardLevel)
{
    if (hardLevel <= 5)
        return "experience_23";
    if (hardLevel <= 10)
        return "experience_29";
    return "experience_30";
}

}  // namespace

bool CLevelView::init()
{
    m_unlocked = false;
    if (!ISubView::init())
        return false;
    ReadUIFile("sub_ui/LevelView.ccbi", GetParentSize(), false);
    // The cell keeps no sheets of its own: the list's sheets outlive it.
    m_plists.clear();
    InitUI();
    return true;
}

void CLevelView::onEnter()
{
    ISubView::onEnter();
}

void CLevelView::onExit()
{
    ISubView::onExit();
}

void CLevelView::onEnterTransitionDidFinish()
{
    ISubView::onEnterTransitionDidFinish();
}

void CLevelView::onMenuItem(gx::GXObject*) {}

gx::ObjectSelector CLevelView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CLevelView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CLevelView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

void CLevelView::InitUI()
{
    // Cleared first, so the early returns for a missing table row and for a locked level both
    // leave it false.
    m_unlocked = false;
    Struct_Storyinfo story;
    if (!fightview::TableRow(m_levelID, story))
        return;
    // These stay 0 without a player model, which locks every level with an id of 1 or more.
    int chapter = 0;
    int round = 0;
    int subRound = 0;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (player)
        player->GetNormalCompleteProcess(&chapter, &round, &subRound);
    setLabelText(getNode("label_text"), m_levelID);
    setLabelText(getNode("label_levelname"), story.m_name.c_str());

    const CChapterList record = player ? player->GetChapterInfo(m_levelID) : CChapterList();
    const int hardLevel = record.m_hardLevel;
    fightview::ShowFrame(getNode("sprite_hardlevel"), BadgeFrame(hardLevel));

    const int normalRange = CConfigMgr::GetValue(kNormalRangeSetting);
    // Stars count within a group of five: hard level 7 shows 2, and 10 shows 5 because a multiple
    // of five would otherwise show none. Above the configured normal range all five are shown.
    int stars = hardLevel % kStars == 0 ? kStars : hardLevel % kStars;
    if (hardLevel > normalRange)
        stars = kStars;
    char name[32];
    for (int star = 1; star <= kStars; ++star) {
        std::snprintf(name, sizeof name, "sprite_star%d", star);
        fightview::SetShown(getNode(name), star <= stars);
    }

    // With the player at chapter 3, levels 1 to 3 are open and level 4 is locked.
    const bool locked = chapter < m_levelID;
    ShowIcon(locked);
    if (locked) {
        fightview::SetShown(m_nodes, "label_completeratio", false);
        fightview::SetShown(m_nodes, "sprite_completeratio", false);
        return;
    }
    m_unlocked = true;
    // Undoes the hiding done for a locked level, in case the same nodes are filled again.
    fightview::SetShown(m_nodes, "label_completeratio", true);
    fightview::SetShown(m_nodes, "sprite_completeratio", true);
    CChapterMgr* chapters = CChapterMgr::s_instance;
    const int rounds = chapters ? chapters->GetChapterCount(m_levelID) : 0;
    // Starts as complete, for example "8/8". A record with no round yet shows the player's current
    // round out of the current chapter's count, such as "4/10". A record at round 3 within the
    // normal range and below kCompletedProgress shows "3/8".
    int done = rounds;
    int total = rounds;
    if (record.m_roundid < 1) {
        done = round;
        total = chapters ? chapters->GetChapterCount(chapter) : 0;
    } else if (hardLevel <= normalRange && record.m_roundid < kCompletedProgress) {
        done = record.m_roundid;
    }
    std::snprintf(name, sizeof name, "%d/%d", done, total);
    setLabelText(getNode("label_completeratio"), name);
}

void CLevelView::ShowIcon(bool locked)
{
    gx::GXNode* holder = getNode("sprite_levelicon");
    if (!holder)
        return;
    char frameName[16];
    // Level 7 gives the frame "round_07" from the sheet "round_icon/round_07.plist". The sheet
    // must be loaded before the frame is looked up by name.
    std::snprintf(frameName, sizeof frameName, "round_%02d", m_levelID);
    const std::string sheet = std::string("round_icon/") + frameName + ".plist";
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(sheet.c_str());
    if (UserPlistCache* cache = UserPlistCache::s_instance)
        cache->AddPlist(sheet);
    gx::GXSpriteFrame* frame = frames->spriteFrameByName(frameName);
    if (!frame)
        return;
    // The tag lets a refill replace the earlier icon without touching the holder's other children.
    // With no frame found the method has already returned and the earlier icon stays.
    holder->removeChildByTag(kIconTag, true);
    gx::GXSprite* icon = gx::GXSprite::createWithSpriteFrame(frame);
    icon->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    const gx::GXSize size = holder->getContentSize();
    icon->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    gx::GXShaderCache* shaders = gx::GXShaderCache::sharedShaderCache();
    gx::GXGLProgram* program = shaders->programForKey(locked ? kGreyProgram : kGXShader_PositionTextureColor);
    // If the cache has no program under the key, the sprite keeps the shader it was created with.
    if (program)
        icon->setShaderProgram(program);
    holder->addChild(icon, 0, kIconTag);
}
