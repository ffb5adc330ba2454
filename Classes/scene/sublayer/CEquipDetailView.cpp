/*
 * Fills the card dialog's layout from one card and passes its button presses on to a delegate.
 * InitUI does the drawing and runs from both init and SetEquip; it writes the texts and pictures
 * and leaves the stat rows to fillStats, where the card's kind decides what is seen. IsGroupView
 * narrows the buttons to one of two sets. A press ends up in tell as a Button value, and tell
 * picks the delegate call for it. Card and delegate are held as plain pointers, so both must stay
 * alive while the dialog can use them.
 */
#include "Classes/scene/sublayer/CEquipDetailView.h"

#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/EquipDetailDelegate.h"

#include <cstdio>

namespace {

// Passed for both the picture and the frame, so that the two are asked for in the same size.
constexpr int kBigSize = 2;

// Writes for example "12--30" for 12 and 30. Two 32-bit numbers take at most 11 characters each,
// so with the dashes and the end mark 25 of the 32 bytes are used.
void SetRange(CModalLayer& dialog, gx::GXNode* label, int minimum, int maximum)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d--%d", minimum, maximum);
    dialog.SetLabelText(label, text);
}

}  // namespace

bool CEquipDetailView::init()
{
    if (!loadLayout(kFile))
        return false;
    InitUI();
    return true;
}

void CEquipDetailView::SetEquip(IGameCardBase* card)
{
    m_card = card;
    InitUI();
}

// The owner comes as a separate argument because the delegate is a plain interface pointer here;
// holding the owner node is what can keep the delegate alive.
void CEquipDetailView::SetDelegate(EquipDetailDelegate* delegate, gx::GXNode* owner)
{
    m_delegate = delegate;
    keepOwner(owner);
}

// This hides nodes and shows none again. A call with true followed by one with false would leave
// neither set of upgrade, change and remove buttons on screen, hence the single call.
void CEquipDetailView::IsGroupView(bool group)
{
    using carddetail::SetVisible;
    SetVisible(GetNode("label_close"), false);
    if (group) {
        SetVisible(GetNode("ctrl_upgrade1"), false);
        SetVisible(GetNode("label_upgrade1"), false);
        carddetail::Disable(GetNode("ctrl_upgrade1"));
        // Just the buttons that stay visible in this mode are registered; the hidden one is left
        // out.
        registerButtons({"ctrl_upgrade", "ctrl_close", "ctrl_change", "ctrl_remove"});
    } else {
        for (const char* hidden :
             {"ctrl_upgrade", "ctrl_change", "label_upgrade", "label_change", "ctrl_remove", "label_remove"})
            SetVisible(GetNode(hidden), false);
        registerButtons({"ctrl_close", "ctrl_upgrade1"});
    }
}

void CEquipDetailView::InitUI()
{
    // Lets init run before SetEquip: the layout is then loaded but not filled, and SetEquip fills
    // it later.
    if (!m_card)
        return;
    IGameCardBase& card = *m_card;
    SetLabelText(GetNode("label_name"), card.GetName().c_str());
    SetLabelText(GetNode("label_barlevel"), card.GetLevel());
    fillStats();
    carddetail::ShowStars(m_nodes, card.GetQuality());
    if (card.GetObjType() == e_obj_marks) {
        // The cast gives null for an object that reports the mark kind but is of another class,
        // and the effect text is then skipped.
        if (auto* mark = dynamic_cast<CPlayerMark*>(&card))
            SetLabelText(GetNode("label_markdesc"), mark->GetEffectDesc().c_str());
    }
    carddetail::SetWrappedText(GetNode("label_desc"), GetNode("layer_textdesc"), card.GetDesc().c_str());
    carddetail::ShowPicture(GetNode("layer_icon"), card.GetCardIcon(kBigSize), true);
    carddetail::ShowFrame(GetNode("sprite_frameicon"), card.GetCardFrame(kBigSize));
    carddetail::ShowExpBar(GetNode("sprite_expval"), card);
}

// Needs m_card to be set, which InitUI checks before the call. Weapon, armour and accessory share
// the first row for their one range, with the icon exchanged for armour and accessory; ninjutsu
// also uses the second row.
void CEquipDetailView::fillStats()
{
    using carddetail::SetVisible;
    IGameCardBase& card = *m_card;
    gx::GXNode* attackIcon = GetNode("sprite_attackicon");
    gx::GXNode* first = GetNode("label_attackval");
    gx::GXNode* second = GetNode("label_defenseval");
    gx::GXNode* third = GetNode("label_charkraval");
    gx::GXNode* secondIcon = GetNode("sprite_defenseicon");
    gx::GXNode* thirdIcon = GetNode("sprite_charklaicon");
    const int kind = card.GetObjType();
    switch (kind) {
    case e_obj_weapon:
        SetRange(*this, first, card.GetAttackMin(), card.GetAttackMax());
        break;
    case e_obj_armors:
        SetRange(*this, first, card.GetDefenseMin(), card.GetDefenseMax());
        carddetail::ShowFrame(attackIcon, carddetail::CachedFrame("com_defense_icon"));
        break;
    case e_obj_accessori:
        SetRange(*this, first, card.GetChakraMin(), card.GetChakraMax());
        carddetail::ShowFrame(attackIcon, carddetail::CachedFrame("com_text_chakra"));
        break;
    case e_obj_ninjutsu:
        SetRange(*this, first, card.GetAttackMin(), card.GetAttackMax());
        SetRange(*this, second, card.GetDefenseMin(), card.GetDefenseMax());
        break;
    // Nothing to write, but the case must leave by break and not by return, so that the code below
    // hides the rows.
    case e_obj_marks:
        break;
    // An unlisted kind returns before the visibility step, so its rows stay as they were.
    default:
        return;
    }
    // From here on a weapon shows row one, a ninjutsu rows one and two, and a mark none. The third
    // row is hidden for all the kinds that get this far.
    const bool ninjutsu = kind == e_obj_ninjutsu;
    SetVisible(secondIcon, ninjutsu);
    SetVisible(second, ninjutsu);
    SetVisible(thirdIcon, false);
    SetVisible(third, false);
    if (kind == e_obj_marks) {
        SetVisible(attackIcon, false);
        SetVisible(first, false);
    }
}

// Remove has no Button value of its own: it travels as kOther, which tell turns into
// onEquipBtnRemove.
void CEquipDetailView::onBtnRemove(gx::GXObject*, unsigned int)
{
    press(kOther);
}

// Without a delegate the press has no effect here. The dialog passes itself along, so the delegate
// can read the card with GetEquip.
void CEquipDetailView::tell(Button button)
{
    if (!m_delegate)
        return;
    switch (button) {
    case kClose:
        m_delegate->onEquipClose(this);
        break;
    case kChange:
        m_delegate->onEquipBtnChange(this);
        break;
    case kUpgrade:
        m_delegate->onEquipBtnUpgrade(this);
        break;
    case kOther:
        m_delegate->onEquipBtnRemove(this);
        break;
    }
}

gx::extension::SEL_GXControlHandler CEquipDetailView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    // The single upgrade button of the ungrouped view is bound to onBtnUpgrade, the general
    // upgrade handler, so it needs no Button value of its own.
    return findHandler(target, name,
                      {
                       {"BtnUpgrade1", uifile::ControlHandler(&CEquipDetailView::onBtnUpgrade)},
                       {"BtnRemove", uifile::ControlHandler(&CEquipDetailView::onBtnRemove)},
                      });
}
