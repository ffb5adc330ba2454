/*
 * Fills the upgrade panel with one card's name, stars, level, exp bar and picture, then redraws
 * part of it as a preview while materials are chosen. The card has to be set before init, because
 * init fills the panel straight after reading the layout. SetUpgradeInfo can then be called
 * repeatedly; it asks the card what a given amount of exp would do and changes only the labels and
 * the bar, leaving the card itself to its owner. The change button leaves for the backpack, opened
 * on the stored kind.
 */
#include "Classes/scene/sublayer/CUpgradeCardInfoView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/IUpgradeable.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float kMarkIconScale = 0.9f;
constexpr float kMaxFontSize = 30;

}  // namespace

bool CUpgradeCardInfoView::init()
{
    if (!ISubView::init())
        return false;
    ReadUIFile("upgrade/UpgradeNinja.ccbi", GetParentSize(), false);
    InitUI();
    return true;
}

void CUpgradeCardInfoView::InitUI()
{
    gx::GXNode* inlay = getNode("node_inlay_frame");
    if (!m_card) {
        // With no card the inlay is hidden and the other nodes stay as the layout file left them.
        fightview::SetShown(inlay, false);
        return;
    }
    setLabelText(getNode("label_name"), m_card->GetName().c_str());
    gx::GXSpriteFrame* star = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("com_normal_star");
    char name[32];
    // Stops at the card's quality or at 5, whichever is lower, since star holders are looked up as
    // sprite_star1 to sprite_star5. Quality 3 fills the first three; a missing star frame fills
    // none.
    for (int n = 1; star && n <= m_card->GetQuality() && n <= 5; ++n) {
        std::snprintf(name, sizeof name, "sprite_star%d", n);
        if (gx::GXNode* holder = getNode(name)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(star);
            sprite->setAnchorPoint(gx::GXPoint(0, 0));
            holder->addChild(sprite);
        }
    }
    setLabelText(getNode("label_level"), m_card->GetLevel());
    if (gx::GXNode* bar = getNode("sprite_expbar"))
        bar->setScaleX(m_card->GetNextLevelRatio());
    gx::GXNode* picture = getNode("sprite_ninjaicon");
    fightview::ShowFrame(picture, m_card->GetCardFrame(0));
    // The icon becomes a child of the picture node, so it is centred by that node's own size and
    // is skipped when the node is missing.
    if (gx::GXSpriteFrame* icon = m_card->GetCardIcon(0); icon && picture) {
        gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
        sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        const gx::GXSize size = picture->getContentSize();
        sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
        if (m_card->GetObjType() == e_obj_marks)
            sprite->setScale(kMarkIconScale);
        picture->addChild(sprite);
    }
    if (inlay) {
        inlay->setVisible(true);
        const int reincarnation = m_card->GetReincarnationLevel();
        gx::GXNode* top = getNode("sprite_frame_corner1");
        gx::GXNode* down = getNode("sprite_frame_corner2");
        gx::GXSpriteFrame* topFrame = CGameObjElement::GetTopInlayFrame(0, reincarnation);
        gx::GXSpriteFrame* downFrame = CGameObjElement::GetDownInlayFrame(0, reincarnation);
        fightview::ShowFrame(top, topFrame);
        fightview::ShowFrame(down, downFrame);
        // Either corner may have no frame for this reincarnation level; hiding it keeps the
        // layout's own picture from showing instead.
        fightview::SetShown(top, topFrame != nullptr);
        fightview::SetShown(down, downFrame != nullptr);
    }
}

void CUpgradeCardInfoView::SetUpgradeInfo(int exp, int silver)
{
    gx::GXNode* bar = getNode("sprite_expbar");
    // The exp and silver labels are written before the card check, so they follow the call even on
    // a panel without a card.
    setLabelText(getNode("label_expval"), exp);
    setLabelText(getNode("label_needsilver"), silver);
    if (!m_card)
        return;
    const int maxLevel = m_card->GetMaxLevel();
    // The level the card would have with this exp added, compared with its maximum to choose
    // between a full bar and a partial one.
    const int level = m_card->GetLevel(exp);
    if (bar && level == maxLevel) {
        bar->setScaleX(1.0f);
        // The tag tells whether the label is already there, so repeated previews at the top level
        // do not stack labels on the bar.
        if (!bar->getChildByTag(kMaxLabelTag)) {
            gx::GXLabelTTF* label = gx::GXLabelTTF::create("Max", "Arial-BoldMT", kMaxFontSize);
            label->setColor(gx::gxc3(255, 255, 255));
            label->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            const gx::GXSize size = bar->getContentSize();
            label->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            bar->addChild(label, 0, kMaxLabelTag);
        }
    } else if (bar) {
        // Taking materials away can bring the preview back below the maximum. The label must go
        // then, as it is a child of the bar and would be squeezed by the bar's scale.
        bar->removeChildByTag(kMaxLabelTag, true);
    }
    setLabelText(getNode("label_level"), level);
    // Skipped at the maximum level, where the full scale set above has to stand.
    if (bar && level != maxLevel)
        bar->setScaleX(m_card->GetNextLevelRatio(exp));
}

void CUpgradeCardInfoView::onChange(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* backpack = new CMyBackpackView();
    // The kind is set before the hub receives the backpack, so the screen is handed over already
    // knowing what to list.
    backpack->SetViewType(m_kind);
    hub->ChangeToSub(backpack, E_BACKPACKVIEW);
}

gx::extension::SEL_GXControlHandler CUpgradeCardInfoView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                        const char* name)
{
    if (name && std::strcmp(name, "BtnChange") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CUpgradeCardInfoView::onChange);
    return nullptr;
}
