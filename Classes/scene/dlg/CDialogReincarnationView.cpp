/*
 * Shows a ninja before and after a reincarnation on one sheet and refreshes the opening screen
 * when the sheet closes. init reads the layout and calls InitUI, which finds the named nodes and
 * fills both halves from the one card the dialog was given. The ninja and the owner therefore have
 * to be set before init. Since the card describes one level at a time, InitUI moves it through
 * both levels to read the value ranges and then restores it from a copy. The close handler works
 * on the screen held through SetOwner.
 */
#include "Classes/scene/dlg/CDialogReincarnationView.h"

#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "Classes/scene/sublayer/ReincarnationTableRows.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/rules/ReincarnationRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The skill-trigger percent every ninja starts from.
constexpr int kBaseSkillTrigger = 15;

// A value of 15 gives "15%"; the doubled sign in the format prints a single one.
std::string Percent(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", value);
    return text;
}

std::string Range(int minimum, int maximum)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", minimum, maximum);
    return text;
}

// A null node is skipped and a null frame hides the node. With a frame, a node that is no sprite
// is still made visible, but its picture stays as it was.
void ShowFrameOrHide(gx::GXNode* node, gx::GXSpriteFrame* frame)
{
    if (!node)
        return;
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(node); sprite && frame)
        sprite->setDisplayFrame(frame);
    node->setVisible(frame != nullptr);
}

}  // namespace

// The release pairs with the retain in SetOwner, so the screen stays alive at least as long as the
// dialog.
CDialogReincarnationView::~CDialogReincarnationView()
{
    m_nodes.clear();
    if (m_owner)
        m_owner->release();
}

void CDialogReincarnationView::SetOwner(CReincarnationView* owner)
{
    // The new owner is retained before the old one is released. If both are the same object, the
    // other order could drop its last reference before it is taken again.
    if (owner)
        owner->retain();
    if (m_owner)
        m_owner->release();
    m_owner = owner;
}

bool CDialogReincarnationView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("dlg_ui/ReincarnationSucceedDialog.ccbi", this, this, this, uifile::ScreenSize());
    // The layout's sheets are recorded here so that the base class can pass them to the frame
    // clean-up when the dialog is destroyed.
    AddPlist(read.sheets);
    // From here on the root is placed by its anchor point instead of its lower-left corner, so
    // this has to come before the root is positioned.
    if (read.root)
        read.root->ignoreAnchorPointForPosition(false);
    uifile::AddCentred(read, this);
    InitUI();
    return true;
}

// The two halves use the same node names with different endings: "sprite_star01" with "_before"
// looks up "sprite_star01_before".
gx::GXNode* CDialogReincarnationView::Face(const char* name, const char* suffix) const
{
    return GetNode((std::string(name) + suffix).c_str());
}

// Stars, pictures and shadows come from the card as it stands, so they match on both faces; the
// inlay corners and the dragon follow the `reincarnation` argument. InitUI fills both faces before
// it changes the card's level.
void CDialogReincarnationView::FillFace(const char* suffix, int reincarnation)
{
    CPlayerNinja* ninja = m_ninja;
    const int quality = ninja->GetQuality();
    char name[32];
    // Quality 3 shows stars 1 to 3 and hides 4 and 5. A star the layout does not have is skipped.
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof name, "sprite_star0%d", i);
        if (gx::GXNode* star = Face(name, suffix))
            star->setVisible(i <= quality);
    }
    // Without a card frame the sprite keeps the picture it already has.
    if (gx::GXSpriteFrame* frame = ninja->GetCardFrame(1)) {
        if (auto* sprite = dynamic_cast<gx::GXSprite*>(Face("sprite_ninjaicon", suffix)))
            sprite->setDisplayFrame(frame);
    }
    if (gx::GXNode* holder = Face("layer_icon", suffix)) {
        // The holder is emptied first, so filling the face again replaces the icon instead of
        // stacking a second one on it.
        holder->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* frame = ninja->GetCardIcon(2)) {
            gx::GXSprite* icon = gx::GXSprite::createWithSpriteFrame(frame);
            icon->setPosition(gx::GXPoint(0, 0));
            // With the anchor in the lower-left corner, the half-size icon stays in the holder's
            // corner instead of shrinking towards its own middle.
            icon->setAnchorPoint(gx::GXPoint(0, 0));
            icon->setScale(0.5f);
            holder->addChild(icon);
        }
    }
    if (gx::GXNode* back = Face("node_shadow_back", suffix)) {
        // The shadow layers are rebuilt from nothing for the same reason as the icon.
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, ninja->GetStrengthLevel(),
                                            ninja->GetLevel());
    }
    if (gx::GXNode* front = Face("node_shadow_front", suffix)) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, ninja->GetStrengthLevel(),
                                             ninja->GetLevel());
    }
    // The corner sprites are updated only if their container exists; the dragon below does not
    // depend on it.
    if (gx::GXNode* inlay = Face("node_inlay_frame", suffix)) {
        inlay->setVisible(true);
        ShowFrameOrHide(Face("sprite_frame_corner1", suffix), CGameObjElement::GetTopInlayFrame(1, reincarnation));
        ShowFrameOrHide(Face("sprite_frame_corner2", suffix), CGameObjElement::GetDownInlayFrame(1, reincarnation));
    }
    ShowFrameOrHide(Face("sprite_dragon_icon", suffix), CGameObjElement::GetFrameDragon(1, reincarnation));
}

// Reads the ranges of whatever level the card is loaded at, so the caller has to reload the card
// first. `side` only picks the labels: "before" leads to "label_before_attack" and its two
// neighbours.
void CDialogReincarnationView::FillRanges(const char* side)
{
    const std::string prefix = std::string("label_") + side + "_";
    SetLabelText(GetNode((prefix + "attack").c_str()),
                 Range(m_ninja->GetAttackMin(), m_ninja->GetAttackMax()).c_str());
    SetLabelText(GetNode((prefix + "defense").c_str()),
                 Range(m_ninja->GetDefenseMin(), m_ninja->GetDefenseMax()).c_str());
    SetLabelText(GetNode((prefix + "charkra").c_str()),
                 Range(m_ninja->GetChakraMin(), m_ninja->GetChakraMax()).c_str());
}

// Works from table rows and not from the card's level, so it can run after the card is restored.
// At level 1 the previous level is 0, and the "before" labels show the plain base values without
// looking up a row.
void CDialogReincarnationView::FillPercentages(int reincarnation)
{
    const int quality = m_ninja->GetQuality();
    const int previous = std::max(reincarnation - 1, 0);
    const int base = reincarnationrows::BaseRestrainPercent();
    const Struct_Newlifeprop current = reincarnationrows::Prop(quality, reincarnation);
    if (previous < 1) {
        SetLabelText(GetNode("label_before_restrain"), Percent(base).c_str());
        SetLabelText(GetNode("label_before_skill_trigger"), Percent(kBaseSkillTrigger).c_str());
    } else {
        const Struct_Newlifeprop before = reincarnationrows::Prop(quality, previous);
        SetLabelText(GetNode("label_before_restrain"),
                     Percent(RestrainPercent(previous, before.m_restrainadd, base)).c_str());
        // The added trigger chance is a fraction, so it is scaled to percent before the base is
        // added: 0.25 gives 15 + 25 = 40, shown as "40%".
        SetLabelText(GetNode("label_before_skill_trigger"),
                     Percent(TruncateToInt(kBaseSkillTrigger + before.m_skilltriggeradd * 100.0f)).c_str());
    }
    SetLabelText(GetNode("label_after_restrain"),
                 Percent(RestrainPercent(reincarnation, current.m_restrainadd, base)).c_str());
    SetLabelText(GetNode("label_after_skill_trigger"),
                 Percent(TruncateToInt(kBaseSkillTrigger + current.m_skilltriggeradd * 100.0f)).c_str());
}

void CDialogReincarnationView::InitUI()
{
    // The close buttons are registered before the early returns below, so they receive touches
    // even when there is no ninja to show.
    for (const char* name : {"btnDialogClose", "btnClose"})
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(name)));
    if (!m_ninja)
        return;
    const int reincarnation = m_ninja->GetReincarnationLevel();
    // Level 0 has no level before it to compare with, and levels above the maximum are not shown
    // either; the labels then keep the layout's content.
    if (reincarnation < 1 || reincarnation > kMaxReincarnationLevel)
        return;
    FillFace("_before", reincarnation - 1);
    SetLabelText(GetNode("label_name_before"), m_ninja->GetName().c_str());
    FillFace("_after", reincarnation);

    // The ranges at the other level come from a reload at that level; the
    // card then gets back exactly what it had, also where a factor row is
    // missing and the reload would keep the other level's factors.
    const CPlayerNinja kept = *m_ninja;
    // Setting the level is not enough for the ranges: InitFromID has to run after it, and
    // FillRanges after that.
    m_ninja->SetReincarnationLevel(reincarnation - 1);
    m_ninja->InitFromID(m_ninja->GetDataID());
    FillRanges("before");
    // The step up starts from the level the card holds now: a card at level 3 went down to 2 for
    // the first ranges and returns to 3 here.
    m_ninja->SetReincarnationLevel(m_ninja->GetReincarnationLevel() + 1);
    m_ninja->InitFromID(m_ninja->GetDataID());
    FillRanges("after");
    *m_ninja = kept;

    SetLabelText(GetNode("label_name_after"), m_ninja->GetName().c_str());
    FillPercentages(reincarnation);
}

void CDialogReincarnationView::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Leaving the parent can drop the last outside reference. This one keeps the dialog, and
    // through it the retained owner, alive until the owner has been refreshed.
    retain();
    CReincarnationView* owner = m_owner;
    removeFromParentAndCleanup(true);
    // The owner may be alive merely because the dialog holds it; a screen that is no longer on
    // stage is not rebuilt.
    if (owner && owner->isRunning())
        owner->InitUI();
    // This may destroy the dialog, so no member may be used after it.
    release();
}

gx::extension::SEL_GXControlHandler CDialogReincarnationView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                            const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Only selectors aimed at the dialog itself are answered. Both close buttons lead to the same
    // handler, and other names get null.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickDialogClose") == 0 || std::strcmp(name, "clickClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogReincarnationView::onBtnClose);
    return nullptr;
}

