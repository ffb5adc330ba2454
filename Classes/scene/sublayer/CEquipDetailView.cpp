#include "Classes/scene/sublayer/CEquipDetailView.h"

#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/EquipDetailDelegate.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kButtonSound = 1;
constexpr int kBigSize = 2;

void SetRange(CModalLayer& dialog, gx::GXNode* label, int minimum, int maximum)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d--%d", minimum, maximum);
    dialog.SetLabelText(label, text);
}

}  // namespace

CEquipDetailView::~CEquipDetailView()
{
    if (m_owner)
        m_owner->release();
}

bool CEquipDetailView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile(kFile, this, this, this, uifile::ScreenSize());
    AddPlist(read.sheets);
    uifile::AddCentred(read, this, 1);
    m_animationManager = read.animationManager;
    InitUI();
    return true;
}

// The timeline player retains its delegate and the root keeps the player:
// the dialog is its delegate only while on stage, or it would keep itself.
void CEquipDetailView::onEnter()
{
    CModalLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CEquipDetailView::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalLayer::onExit();
}

void CEquipDetailView::SetEquip(IGameCardBase* card)
{
    m_card = card;
    InitUI();
}

void CEquipDetailView::SetDelegate(EquipDetailDelegate* delegate, gx::GXNode* owner)
{
    m_delegate = delegate;
    if (owner)
        owner->retain();
    if (m_owner)
        m_owner->release();
    m_owner = owner;
}

gx::GXNode* CEquipDetailView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CEquipDetailView::IsGroupView(bool group)
{
    using carddetail::SetVisible;
    SetVisible(GetNode("label_close"), false);
    std::vector<const char*> registered;
    if (group) {
        SetVisible(GetNode("ctrl_upgrade1"), false);
        SetVisible(GetNode("label_upgrade1"), false);
        carddetail::Disable(GetNode("ctrl_upgrade1"));
        registered = {"ctrl_upgrade", "ctrl_close", "ctrl_change", "ctrl_remove"};
    } else {
        for (const char* hidden :
             {"ctrl_upgrade", "ctrl_change", "label_upgrade", "label_change", "ctrl_remove", "label_remove"})
            SetVisible(GetNode(hidden), false);
        registered = {"ctrl_close", "ctrl_upgrade1"};
    }
    for (const char* button : registered)
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(button)));
}

void CEquipDetailView::InitUI()
{
    if (!m_card)
        return;
    IGameCardBase& card = *m_card;
    SetLabelText(GetNode("label_name"), card.GetName().c_str());
    SetLabelText(GetNode("label_barlevel"), card.GetLevel());
    fillStats();
    carddetail::ShowStars(m_nodes, card.GetQuality());
    if (card.GetObjType() == e_obj_marks) {
        if (auto* mark = dynamic_cast<CPlayerMark*>(&card))
            SetLabelText(GetNode("label_markdesc"), mark->GetEffectDesc().c_str());
    }
    carddetail::SetWrappedText(GetNode("label_desc"), GetNode("layer_textdesc"), card.GetDesc().c_str());
    if (gx::GXNode* holder = GetNode("layer_icon")) {
        holder->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* picture = card.GetCardIcon(kBigSize)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(picture);
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            const gx::GXSize size = holder->getContentSize();
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            holder->addChild(sprite);
        }
    }
    carddetail::ShowFrame(GetNode("sprite_frameicon"), card.GetCardFrame(kBigSize));
    carddetail::ShowExpBar(GetNode("sprite_expval"), card);
}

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
    case e_obj_marks:
        break;
    default:
        return;
    }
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

template <typename Call>
void CEquipDetailView::handOver(Call call)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance)
        sound->PlayEffect(kButtonSound);
    if (!m_delegate)
        return;
    // The delegate usually removes the dialog in its call.
    retain();
    autorelease();
    call(m_delegate);
}

void CEquipDetailView::onBtnClose(gx::GXObject*, unsigned int)
{
    retain();
    autorelease();
    if (m_delegate)
        m_delegate->onEquipClose(this);
    removeFromParentAndCleanup(true);
}

void CEquipDetailView::onBtnChange(gx::GXObject*, unsigned int)
{
    handOver([this](EquipDetailDelegate* d) { d->onEquipBtnChange(this); });
}

void CEquipDetailView::onBtnUpgrade(gx::GXObject*, unsigned int)
{
    handOver([this](EquipDetailDelegate* d) { d->onEquipBtnUpgrade(this); });
}

void CEquipDetailView::onBtnRemove(gx::GXObject*, unsigned int)
{
    handOver([this](EquipDetailDelegate* d) { d->onEquipBtnRemove(this); });
}

gx::ObjectSelector CEquipDetailView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::extension::SEL_GXControlHandler CEquipDetailView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    const struct {
        const char* name;
        SEL_GXControlHandler handler;
    } handlers[] = {
        {"BtnClose", static_cast<SEL_GXControlHandler>(&CEquipDetailView::onBtnClose)},
        {"BtnChange", static_cast<SEL_GXControlHandler>(&CEquipDetailView::onBtnChange)},
        {"BtnUpgrade", static_cast<SEL_GXControlHandler>(&CEquipDetailView::onBtnUpgrade)},
        {"BtnUpgrade1", static_cast<SEL_GXControlHandler>(&CEquipDetailView::onBtnUpgrade)},
        {"BtnRemove", static_cast<SEL_GXControlHandler>(&CEquipDetailView::onBtnRemove)},
    };
    for (const auto& entry : handlers) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.handler;
    }
    return nullptr;
}

bool CEquipDetailView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

void CEquipDetailView::completedAnimationSequenceNamed(const char*) {}
