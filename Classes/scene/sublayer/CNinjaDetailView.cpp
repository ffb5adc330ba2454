/*
 * Fills a dialog from one ninja's data and reports its button presses to a delegate. SetNinja
 * drives the work: it stores the ninja, InitUI runs the fill methods, and the due tutorial step
 * comes last. The fill methods share m_ninja and find their targets by node name, so init must
 * have loaded the layout first. Presses end in tell, which picks the delegate's method.
 */
#include "Classes/scene/sublayer/CNinjaDetailView.h"

#include "Classes/gameobj/AttributeIcons.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/NinjaDetailDelegate.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"
#include "libs/gamedata/src/records/Struct_Ninjastrengthconfig.h"
#include "libs/gamedata/src/rules/StrengthRows.h"

#include <algorithm>
#include <cstdio>

namespace {

// The layout numbers its combination labels from 1 to this value, a name and a description for
// each number.
constexpr int kCombinationRows = 5;
constexpr int kBigSize = 2;
const gx::gxColor3B kActiveCombination = {255, 0, 0};

// Writes a range such as "120-150". Two ints of at most 11 characters each, the dash and the
// terminator need 24 bytes, so the text is not cut.
void SetRange(CModalLayer& dialog, gx::GXNode* label, int minimum, int maximum)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", minimum, maximum);
    dialog.SetLabelText(label, text);
}

// The plus sign is part of the format, so a bonus of 0 reads "+0" and the label is not left blank.
void SetBonus(CModalLayer& dialog, gx::GXNode* label, int bonus)
{
    char text[16];
    std::snprintf(text, sizeof text, "+%d", bonus);
    dialog.SetLabelText(label, text);
}

// GetNode returns a plain node, so the cast finds out whether it can be coloured; a missing node
// or one without colour support is passed over.
void SetColour(gx::GXNode* label, const gx::gxColor3B& colour)
{
    if (auto* coloured = dynamic_cast<gx::GXRGBAProtocol*>(label))
        coloured->setColor(colour);
}

}  // namespace

bool CNinjaDetailView::init()
{
    return loadLayout(kFile);
}

void CNinjaDetailView::SetNinja(CPlayerNinja* ninja)
{
    // Only the pointer is stored, so the ninja has to stay alive for as long as the dialog may
    // read it.
    m_ninja = ninja;
    InitUI();
    runGuideStep();
}

void CNinjaDetailView::SetDelegate(NinjaDetailDelegate* delegate, gx::GXNode* owner)
{
    // The delegate is a bare pointer that holds no reference; the owner passed along with it is
    // what gets kept.
    m_delegate = delegate;
    keepOwner(owner);
}

// The factor starts at 0 and changes only when the level's row is found, so level 0, an absent
// table and an absent row all take the same path into StrengthGain.
int CNinjaDetailView::StrengthBonus(int strengthLevel, int minimum, int maximum)
{
    float factor = 0.0f;
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    Struct_Ninjastrengthconfig row;
    // The order matters: the database is tested before its table is asked for, and the table
    // before GetEntry is called on it.
    if (strengthLevel != 0 && tables && tables->GetTable<Struct_Ninjastrengthconfig>() &&
        tables->GetTable<Struct_Ninjastrengthconfig>()->GetEntry(strengthLevel, &row))
        factor = row.m_addrate;
    return StrengthGain(factor, minimum, maximum);
}

// The fill methods use m_ninja without testing it, so this check protects them all. Without a
// ninja the texts stay as the layout has them, yet the buttons are still registered.
void CNinjaDetailView::InitUI()
{
    if (m_ninja) {
        fillStats();
        fillPictures();
        fillCombinations();
        carddetail::ShowExpBar(GetNode("sprite_expval"), *m_ninja);
        fillOrnaments();
    }
    registerButtons({"ctrl_upgrade", "ctrl_upgrade1", "ctrl_close", "ctrl_change"});
}

// Each bonus is worked out from the same minimum and maximum that its range label shows, with one
// strength level for all three stats.
void CNinjaDetailView::fillStats()
{
    CPlayerNinja& ninja = *m_ninja;
    SetLabelText(GetNode("label_name"), ninja.GetName().c_str());
    SetLabelText(GetNode("label_barlevel"), ninja.GetLevel());
    SetRange(*this, GetNode("label_attack"), ninja.GetAttackMin(), ninja.GetAttackMax());
    SetRange(*this, GetNode("label_defense"), ninja.GetDefenseMin(), ninja.GetDefenseMax());
    SetRange(*this, GetNode("label_charkra"), ninja.GetChakraMin(), ninja.GetChakraMax());
    const int strength = ninja.GetStrengthLevel();
    SetBonus(*this, GetNode("label_current_attack_plus"),
             StrengthBonus(strength, ninja.GetAttackMin(), ninja.GetAttackMax()));
    SetBonus(*this, GetNode("label_current_defense_plus"),
             StrengthBonus(strength, ninja.GetDefenseMin(), ninja.GetDefenseMax()));
    SetBonus(*this, GetNode("label_current_chakra_plus"),
             StrengthBonus(strength, ninja.GetChakraMin(), ninja.GetChakraMax()));
    carddetail::ShowStars(m_nodes, ninja.GetQuality());

    gx::GXNode* badgeFrame = GetNode("sprite_strength_level_frame");
    gx::GXNode* badge = GetNode("sprite_strength_level_icon");
    // Below level 1 there is no badge: frame and icon are hidden and the sheet is not loaded.
    if (strength < 1) {
        carddetail::SetVisible(badgeFrame, false);
        carddetail::SetVisible(badge, false);
    } else {
        carddetail::SetVisible(badgeFrame, true);
        // The sheet has to be loaded before CachedFrame looks the name up. Level 3, for example,
        // asks for "cards_level_big_3".
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kStrengthSheet);
        char frame[32];
        std::snprintf(frame, sizeof frame, "cards_level_big_%d", strength);
        carddetail::ShowFrame(badge, carddetail::CachedFrame(frame));
    }
    carddetail::SetWrappedText(GetNode("label_desc"), GetNode("layer_textdesc"), ninja.GetDesc().c_str());
}

// Sets the attribute icon, the big picture, the glow behind and in front of it, and the card
// frame. The two glow nodes are emptied before they are filled, because a second InitUI would
// otherwise stack another glow on the first.
void CNinjaDetailView::fillPictures()
{
    CPlayerNinja& ninja = *m_ninja;
    carddetail::ShowFrame(GetNode("sprite_ninjacamp"),
                          carddetail::CachedFrame(AttributeIcon(attri_big_icon, ninja.GetCamp())));
    carddetail::ShowPicture(GetNode("layer_icon"), ninja.GetCardIcon(kBigSize), false);
    const int strength = ninja.GetStrengthLevel();
    if (gx::GXNode* back = GetNode("node_shadow_back")) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, strength, ninja.GetLevel());
    }
    if (gx::GXNode* front = GetNode("node_shadow_front")) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, strength, ninja.GetLevel());
    }
    carddetail::ShowFrame(GetNode("sprite_iconframe"), ninja.GetCardFrame(kBigSize));
}

// Goes through all five label pairs whatever the number of rows. With 3 rows, pairs 1 to 3 are
// filled and 4 and 5 blanked; with 7 rows, the last two are not shown.
void CNinjaDetailView::fillCombinations()
{
    std::vector<Struct_Ninjamatch> rows;
    m_ninja->GetAllCombin(rows);
    const int shown = std::min(static_cast<int>(rows.size()), kCombinationRows);
    for (int i = 1; i <= kCombinationRows; ++i) {
        char nameLabel[32];
        char descLabel[32];
        std::snprintf(nameLabel, sizeof nameLabel, "label_combatname%d", i);
        std::snprintf(descLabel, sizeof descLabel, "label_combat%d", i);
        gx::GXNode* name = GetNode(nameLabel);
        gx::GXNode* desc = GetNode(descLabel);
        // Blanking clears whatever text the layout or an earlier fill left in the unused pair.
        if (i > shown) {
            SetLabelText(name, "");
            SetLabelText(desc, "");
            continue;
        }
        const Struct_Ninjamatch& row = rows[i - 1];
        SetLabelText(name, row.m_name.c_str());
        SetLabelText(desc, row.m_desc.c_str());
        // m_combin holds ints, hence the cast of the row's id. If SetCombin was not called the
        // list is empty and no row matches.
        if (std::find(m_combin.begin(), m_combin.end(), static_cast<int>(row.m_id)) != m_combin.end()) {
            SetColour(name, kActiveCombination);
            SetColour(desc, kActiveCombination);
        }
    }
}

// The reincarnation level selects the frames. A null frame means there is nothing to draw for that
// ornament, so its sprite is hidden. The dragon is handled apart from the inlay node and is
// updated even if the layout lacks that node.
void CNinjaDetailView::fillOrnaments()
{
    const int reincarnation = m_ninja->GetReincarnationLevel();
    if (gx::GXNode* inlay = GetNode("node_inlay_frame")) {
        inlay->setVisible(true);
        const struct {
            const char* name;
            gx::GXSpriteFrame* frame;
        } corners[] = {
            {"sprite_frame_corner1", CGameObjElement::GetTopInlayFrame(kBigSize, reincarnation)},
            {"sprite_frame_corner2", CGameObjElement::GetDownInlayFrame(kBigSize, reincarnation)},
        };
        for (const auto& corner : corners) {
            gx::GXNode* sprite = GetNode(corner.name);
            carddetail::ShowFrame(sprite, corner.frame);
            carddetail::SetVisible(sprite, corner.frame != nullptr);
        }
    }
    gx::GXSpriteFrame* dragonFrame = CGameObjElement::GetFrameDragon(kBigSize, reincarnation);
    if (gx::GXNode* dragon = GetNode("sprite_dragon_icon")) {
        carddetail::ShowFrame(dragon, dragonFrame);
        dragon->setVisible(dragonFrame != nullptr);
    }
}

// Looks up the step's border and button by the names the step carries, so those names must match
// nodes of this layout.
void CNinjaDetailView::runGuideStep()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    gx::GXNode* border = GetNode(step->m_borderName.c_str());
    // Without the border node the mask has nothing to frame, so the whole guide is cancelled and
    // no mask is shown.
    if (!border) {
        guide->CancelUserGuide();
        return;
    }
    // Only a control takes the mask's touches.
    auto* button = dynamic_cast<gx::extension::GXControl*>(GetNode(step->m_maskButton.c_str()));
    guide->ShowMask(step, border, button);
}

// Only reports the press; no case here removes the dialog. Nothing reads a member after the
// delegate's call, and that should stay so, since a handler could remove the dialog.
void CNinjaDetailView::tell(Button button)
{
    if (!m_delegate)
        return;
    switch (button) {
    case kClose:
        m_delegate->onClose(this);
        break;
    case kChange:
        m_delegate->onBtnChange(this);
        break;
    case kUpgrade:
        m_delegate->onBtnUpgrade(this);
        break;
    case kOther:
        m_delegate->onBtnStrength(this);
        break;
    }
}

void CNinjaDetailView::onBtnStrength(gx::GXObject*, unsigned int)
{
    press(kOther);
}

// Binds the one action name this class handles itself: "BtnUpgrade1" leads to onBtnStrength, which
// presses kOther, and tell answers kOther with the delegate's onBtnStrength.
gx::extension::SEL_GXControlHandler CNinjaDetailView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    return findHandler(target, name,
                      {
                       {"BtnUpgrade1", uifile::ControlHandler(&CNinjaDetailView::onBtnStrength)},
                      });
}
