/*
 * Draws one card of a fight strip and keeps its look in step with the ninja, round and side it was
 * given. init reads the card's layout and must come first, since the other methods look up their
 * nodes by name in it. The setters only store data; InitUI then draws it and picks one of three
 * looks: empty, fallen or standing. The effect value that InitUI takes from the round is the base
 * for later changes through SetReConver. The highlight leaves a flag that decides whether a
 * rebuilt standing card shows its value plate.
 */
#include "Classes/fight/CNewFightCardView.h"

#include "Classes/fight/FightFrames.h"
#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Indexed by quality. Entry 0 repeats entry 1, so a quality of 0 looks like 1, here and in the bar
// frames below.
const char* const fightcardFrames[] = {"core_combat_06", "core_combat_06", "core_combat_07",
                                       "core_combat_08", "core_combat_09", "core_combat_10"};
const char* const fightcardbounderFrames[] = {"core_combat_24", "core_combat_24", "core_combat_26",
                                              "core_combat_27", "core_combat_28", "core_combat_25"};
// Indexed by side, 0 or 1.
const char* const emptycardFrames[] = {"core_combat_05", "core_combat_04"};
// Both icon pairs are indexed by side, and m_myFightType picks the pair. Side 1 shows the attack
// icon for type 0 and the defense icon for any other type; side 0 shows the opposite.
const char* const attackIcon[] = {"com_small_defense_icon", "com_small_attack_icon"};
const char* const attacktype1Icon[] = {"com_small_attack_icon", "com_small_defense_icon"};

const Struct_Ninjainfo* NinjaRow(int id)
{
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    return tables ? tables->GetTable<Struct_Ninjainfo>()->GetEntry(id) : nullptr;
}

}  // namespace

void CNewFightCardView::SetParentSize(const gx::GXSize& size)
{
    ISubView::SetParentSize(size);
}

bool CNewFightCardView::init()
{
    // Names from an earlier init would point into the old layout, so they go before the file is
    // read again.
    m_nodes.clear();
    if (!GXLayer::init())
        return false;
    uifile::Read read = ReadUIFile("core_combat/CoreFightCardView.ccbi", m_parentSize, false);
    m_animManager = read.animationManager;
    fightframes::SetVisible(GetNode("sprite_valbk"), false);
    return true;
}

void CNewFightCardView::onExit()
{
    GXLayer::onExit();
}

void CNewFightCardView::cleanup()
{
    ISubView::cleanup();
    // The timeline player holds its delegate (the replay).
    if (m_animManager)
        m_animManager->setDelegate(nullptr);
}

gx::GXNode* CNewFightCardView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

bool CNewFightCardView::HasAnim(const char* timeline) const
{
    // A negative id means that the file lacks the timeline. HighLight and RunAnim ask here first
    // and skip a missing one.
    return m_animManager && m_animManager->getSequenceId(timeline) >= 0;
}

void CNewFightCardView::SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate)
{
    if (m_animManager)
        m_animManager->setDelegate(delegate);
}

void CNewFightCardView::setPrograms(const char* programKey)
{
    // The picture is made by InitUI, not by the layout file, so it has no name in m_nodes and is
    // found by its tag.
    if (gx::GXNode* holder = GetNode("node_fightcardicon"))
        fightframes::SetProgram(holder->getChildByTag(kPictureTag), programKey);
    for (const char* name : {"sprite_framebar", "sprite_cardframe", "sprite_ninjacamp"})
        fightframes::SetProgram(GetNode(name), programKey);
}

// Redraws the card from the stored ninja, round, side and fight type, so call it after their
// setters. It can run again on the same card: the old picture is removed first and each look sets
// back what another one changed.
void CNewFightCardView::InitUI()
{
    fightframes::SetVisible(GetNode("sprite_redbounder"), false);
    if (gx::GXNode* holder = GetNode("node_fightcardicon"))
        holder->removeAllChildrenWithCleanup(true);
    // Id 0 stands for a slot without a ninja; neither the value nor the standing parts are touched
    // for it.
    if (m_ninja.m_id == 0) {
        showEmpty();
        return;
    }
    // Without a table row the frame, icons and value stay as they were, but the fallen or standing
    // look is still applied.
    if (const Struct_Ninjainfo* row = NinjaRow(m_ninja.m_id)) {
        const std::string key = row->m_icon;
        const int quality = static_cast<int>(row->m_quality);
        // A key too long for the sheet's name, or one that leaves the folder, loads nothing.
        if (!key.empty() && key.size() <= 46 && key.find('/') == std::string::npos &&
            key.find("..") == std::string::npos) {
            gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
            // The sheet must be loaded before its frame can be found by name. Key "abc" loads
            // "npc/abc_combat.plist" and then asks for the frame "abc_combat".
            frames->addSpriteFramesWithFile(("npc/" + key + "_combat.plist").c_str());
            gx::GXNode* holder = GetNode("node_fightcardicon");
            if (gx::GXSpriteFrame* frame = frames->spriteFrameByName((key + "_combat").c_str())) {
                if (holder) {
                    gx::GXSprite* picture = gx::GXSprite::createWithSpriteFrame(frame);
                    picture->setAnchorPoint(gx::GXPoint(0, 0));
                    picture->setPosition(gx::GXPoint(0, 0));
                    holder->addChild(picture, 0, kPictureTag);
                }
            }
        }
        fightframes::Show(GetNode("sprite_cardframe"), fightframes::Entry(fightcardFrames, quality));
        if (auto* bar = dynamic_cast<gx::extension::GXScale9Sprite*>(GetNode("sprite_framebar"))) {
            // The bar is a stretched sprite; its size is put back after the frame is swapped so
            // that it keeps its length.
            const gx::GXSize size = bar->getContentSize();
            if (fightframes::Show(bar, fightframes::Entry(fightcardbounderFrames, quality)))
                bar->setContentSize(size);
        }
        fightframes::Show(GetNode("sprite_attacktype"), m_myFightType != 0
                                                            ? fightframes::Entry(attacktype1Icon, m_side)
                                                            : fightframes::Entry(attackIcon, m_side));
        // An earlier empty look may have hidden this icon, so it is shown again before the
        // attribute decides whether it stays.
        fightframes::SetVisible(GetNode("sprite_ninjacamp"), true);
        // Side 1 takes the round's own value, any other side the enemy's.
        m_effectValue = m_side == 1 ? m_round.m_myValue : m_round.m_enemyValue;
        setLabelText(GetNode("label_effectval"), m_effectValue);
        const char* attribute = AttributeIcon(attri_icon, m_ninja.m_attri);
        if (!attribute)
            fightframes::SetVisible(GetNode("sprite_ninjacamp"), false);
        else
            fightframes::Show(GetNode("sprite_ninjacamp"), attribute);
    }
    if (m_ninja.m_dead)
        showFallen();
    else
        showStanding();
}

void CNewFightCardView::showEmpty()
{
    // The card may have been grey from a fallen ninja, and setPrograms is not run for an empty
    // slot, so the normal shader is restored here.
    for (const char* name : {"sprite_framebar", "sprite_cardframe", "sprite_ninjacamp"})
        fightframes::SetProgram(GetNode(name), kGXShader_PositionTextureColor);
    fightframes::Show(GetNode("sprite_cardframe"), fightframes::Entry(emptycardFrames, m_side));
    fightframes::SetVisible(GetNode("sprite_fightfail"), false);
    if (auto* bar = dynamic_cast<gx::extension::GXScale9Sprite*>(GetNode("sprite_framebar"))) {
        if (gx::GXSpriteFrame* frame =
                gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("core_combat_24")) {
            bar->setSpriteFrame(frame);
            // Unlike in InitUI, the bar takes the size of the new frame itself.
            bar->setContentSize(bar->getOriginalSize());
        }
    }
    for (const char* name :
         {"sprite_valbk", "sprite_ninjacamp", "node_shadow_back", "node_shadow_front", "node_inlay_frame"})
        fightframes::SetVisible(GetNode(name), false);
}

// Runs after InitUI has written the value, so the "0" below replaces it on the label.
// m_effectValue keeps the round's number. The value plate is shown here whatever the highlight
// flag says.
void CNewFightCardView::showFallen()
{
    setPrograms("greysprite");
    fightframes::SetVisible(GetNode("node_shadow_back"), false);
    fightframes::SetVisible(GetNode("node_shadow_front"), false);
    fightframes::SetVisible(GetNode("sprite_fightfail"), true);
    setLabelText(GetNode("label_effectval"), "0");
    fightframes::SetVisible(GetNode("sprite_valbk"), true);
    fightframes::SetVisible(GetNode("node_inlay_frame"), false);
}

// Undoes the grey shader, the fail mark and the hidden nodes of the other two looks, so a revived
// or refilled card is whole again.
void CNewFightCardView::showStanding()
{
    setPrograms(kGXShader_PositionTextureColor);
    fightframes::SetVisible(GetNode("sprite_fightfail"), false);
    // A card rebuilt while highlighted keeps its plate.
    fightframes::SetVisible(GetNode("sprite_valbk"), m_valuePlateShown);
    for (const char* name : {"node_shadow_back", "node_shadow_front"}) {
        gx::GXNode* node = GetNode(name);
        if (!node)
            continue;
        node->setVisible(true);
        // A rebuilt card gets one glow, not one more.
        node->removeAllChildrenWithCleanup(true);
        // The back and front glows both depend on star level and level, and each is sized to its
        // own holder node.
        if (std::strcmp(name, "node_shadow_back") == 0)
            CGameObjElement::SetCombatFrameShadowBack(node->getContentSize(), node, m_ninja.m_starlevel,
                                                      m_ninja.m_level);
        else
            CGameObjElement::SetCombatFrameShadowFront(node->getContentSize(), node, m_ninja.m_starlevel,
                                                       m_ninja.m_level);
    }
    if (gx::GXNode* inlay = GetNode("node_inlay_frame")) {
        inlay->setVisible(true);
        gx::GXSpriteFrame* top = CGameObjElement::GetTopInlayFrame(0, m_ninja.m_newlife);
        gx::GXSpriteFrame* down = CGameObjElement::GetDownInlayFrame(0, m_ninja.m_newlife);
        struct Corner {
            const char* name;
            gx::GXSpriteFrame* frame;
        };
        for (const Corner& corner : {Corner{"sprite_frame_corner1", top}, Corner{"sprite_frame_corner2", down}}) {
            auto* sprite = dynamic_cast<gx::GXSprite*>(GetNode(corner.name));
            if (!sprite)
                continue;
            // A corner without a frame is hidden, or it would go on showing the one of the ninja
            // before.
            if (corner.frame)
                sprite->setDisplayFrame(corner.frame);
            sprite->setVisible(corner.frame != nullptr);
        }
    }
}

void CNewFightCardView::HighLight()
{
    fightframes::SetVisible(GetNode("sprite_redbounder"), true);
    if (m_animManager && HasAnim("showlight"))
        m_animManager->runAnimationsForSequenceNamed("showlight");
    fightframes::SetVisible(GetNode("sprite_valbk"), true);
    m_valuePlateShown = true;
}

void CNewFightCardView::UnHighLight()
{
    if (m_animManager && m_animManager->getRootNode())
        m_animManager->getRootNode()->stopAllActions();
    fightframes::SetVisible(GetNode("sprite_redbounder"), false);
    // Only the flag is cleared. The plate node stays as it is until InitUI next draws a standing
    // card.
    m_valuePlateShown = false;
}

void CNewFightCardView::RunAnim(const char* timeline, const char* label, int value)
{
    // Zero leaves the label with its old text. 15 is written as "+15" and -7 as "-7", before the
    // timeline starts, so it plays with the new text.
    if (value != 0) {
        char text[16];
        std::snprintf(text, sizeof text, value > 0 ? "+%d" : "%d", value);
        setLabelText(GetNode(label), text);
    }
    if (m_animManager && timeline && HasAnim(timeline))
        m_animManager->runAnimationsForSequenceNamed(timeline);
}

void CNewFightCardView::SetReConver(int change)
{
    // Summed in 64 bits so that the limits can be tested without overflow: 30 with a change of -50
    // gives 0, and a sum above INT32_MAX stops there.
    const long long sum = static_cast<long long>(m_effectValue) + change;
    m_effectValue = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    setLabelText(GetNode("label_effectval"), m_effectValue);
}

void CNewFightCardView::SetFinalData()
{
    // With finals of 120 and 90, side 1 shows 30 and the other side 0; with 90 and 120 it is the
    // reverse. A tie shows 0 on both. m_effectValue is not changed.
    const int mine = m_round.m_myFinal;
    const int theirs = m_round.m_enemyFinal;
    long long margin = 0;
    if (m_side == 1)
        margin = mine > theirs ? static_cast<long long>(mine) - theirs : 0;
    else
        margin = mine > theirs ? 0 : static_cast<long long>(theirs) - mine;
    // The margin of two 32-bit values can pass the 32-bit range.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", margin);
    setLabelText(GetNode("label_effectval"), text);
}

gx::extension::SEL_GXControlHandler CNewFightCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // The card offers no handler to its layout file, whatever name is asked for.
    return nullptr;
}

bool CNewFightCardView::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubView::onAssignGXBMemberVariable(target, name, node);
}
