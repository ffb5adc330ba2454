/*
 * Copies the player's current state into the named header nodes of a screen: labels, badge, bars,
 * medal and the player button. It can run again on the same screen to refresh it, since
 * SetProgress reuses existing bars and the button's handler is removed before it is added. Without
 * a player manager the header stays as it was.
 */
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/VipBadge.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>

namespace {

// A ratio of a current value to its maximum; none when there is no maximum.
float Ratio(int value, int maximum)
{
    // This avoids a division by zero and gives an empty bar. Otherwise 30 of 120 gives 0.25, and a
    // value above its maximum gives more than 1, as nothing is capped here.
    if (maximum <= 0)
        return 0;
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(maximum));
}

void ShowFrame(gx::GXNode* node, const char* frameName)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    if (!sprite)
        return;
    // An unknown frame name keeps the picture the sprite already has.
    if (gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
        sprite->setDisplayFrame(frame);
}

}  // namespace

void ISubMenu::InitNormalHeader()
{
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (!player)
        return;
    const CProfileData& profile = *player->GetPlayerInfoData();
    // Two ints of up to 11 characters, the slash and the end mark need 24 bytes, so the "%d/%d"
    // texts are never cut.
    char text[32];

    setLabelText(getNode("label_level"), profile.m_level);
    setLabelText(getNode("label_goldval"), profile.m_gold);
    setLabelText(getNode("label_silverval"), profile.m_silver);
    if (const char* badge = VipBadge::FrameName(player->GetVipLevel()))
        ShowFrame(getNode("sprite_vipinfo"), badge);
    std::snprintf(text, sizeof text, "%d/%d", profile.m_exp, player->GetNextLevelExp());
    setLabelText(getNode("label_curexp"), text);
    std::snprintf(text, sizeof text, "%d/%d", profile.m_bodyvalue, player->GetMaxBodyValue());
    setLabelText(getNode("label_bodyval"), text);
    std::snprintf(text, sizeof text, "%d/%d", profile.m_fightcount, player->GetMaxAttackCount());
    setLabelText(getNode("label_attackval"), text);

    // The level ratio comes ready from the player manager rather than from the two numbers in the
    // label; the other two bars divide the same values their labels show.
    SetProgress(m_levelProgress, player->GetLevelRatio(), getNode("sprite_levelstate"));
    SetProgress(m_bodyProgress, Ratio(profile.m_bodyvalue, player->GetMaxBodyValue()), getNode("sprite_bodyratio"));
    SetProgress(m_attackProgress, Ratio(profile.m_fightcount, player->GetMaxAttackCount()),
                getNode("sprite_attackratio"));
    setLabelText(getNode("label_name"), profile.m_name.c_str());

    if (auto* button = dynamic_cast<gx::extension::GXControlButton*>(getNode("ctrl_btnplayermsg"))) {
        const auto handler = static_cast<gx::extension::SEL_GXControlHandler>(&ISubMenu::OnShowUserInfo);
        // Removal must name the same target, handler and event as the addition. Without it each
        // refresh would register the handler once more, and one touch could open several dialogs.
        button->removeTargetWithActionForControlEvents(this, handler, gx::extension::GXControlEventTouchDown);
        button->addTargetWithActionForControlEvents(this, handler, gx::extension::GXControlEventTouchDown);
    }
    const std::string medal = player->GetMeritIcon();
    // With no medal name the sprite keeps what it showed before.
    if (!medal.empty())
        ShowFrame(getNode("sprite_playermedal"), medal.c_str());
}
