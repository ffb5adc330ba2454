/*
 * Shows one ninja record from the game tables in a dialog read from a layout file. init reads the
 * file and keeps its animation manager; SetNinja then copies the record and InitUI writes it into
 * the named nodes, with the combinations gathered from their own table. Entering and leaving the
 * stage attach and detach the dialog as the manager's delegate.
 */
#include "Classes/scene/sublayer/CNinjasuDetailView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/rules/BookRows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kBigSize = 2;
constexpr int kCombinations = 5;

// The record's values are unsigned but %d takes an int, so both are clamped first; 3000000000
// passed on as an int would typically print as -1294967296.
std::string Range(uint32_t low, uint32_t high)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", cardnodes::ClampToInt(low), cardnodes::ClampToInt(high));
    return text;
}

}  // namespace

bool CNinjasuDetailView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("dlg_ui/NinjasuDetailView.ccbi", this, this, this, uifile::ScreenSize());
    AddPlist(read.sheets);
    if (read.root) {
        // Makes the root's anchor point count when it is placed; while it is ignored, a position
        // means the lower left corner and centring would be off.
        read.root->ignoreAnchorPointForPosition(false);
        uifile::AddCentred(read, this, 1);
    }
    // May be null, which is why onEnter and onExit test it.
    m_animationManager = read.animationManager;
    return true;
}

void CNinjasuDetailView::SetNinja(const Struct_Ninjainfo& row)
{
    m_ninja = row;
    InitUI();
}

// Without the table nothing is appended, and InitUI then blanks all five label pairs.
void CNinjasuDetailView::GetAllCombination(std::vector<Struct_Ninjamatch>& out)
{
    if (const CTableCache<Struct_Ninjamatch>* table = cardtables::Table<Struct_Ninjamatch>())
        CollectNinjaCombinations(*table, m_ninja.m_id, out);
}

void CNinjasuDetailView::InitUI()
{
    SetLabelText(GetNode("label_name"), m_ninja.m_name.c_str());
    SetLabelText(GetNode("label_attack"), Range(m_ninja.m_attackmin, m_ninja.m_attackmax).c_str());
    SetLabelText(GetNode("label_defense"), Range(m_ninja.m_defencemin, m_ninja.m_defencemax).c_str());
    SetLabelText(GetNode("label_charkra"), Range(m_ninja.m_chakramin, m_ninja.m_chakramax).c_str());
    const int quality = cardnodes::ClampToInt(m_ninja.m_quality);
    cardnodes::ShowStars(m_nodes, "sprite_star%d", quality);
    gx::GXNode* label = GetNode("label_desc");
    // The wrapping is set up before the text goes in, so the description is laid out within
    // layer_textdesc.
    fightview::WrapAt(label, GetNode("layer_textdesc"));
    SetLabelText(label, m_ninja.m_desc.c_str());
    if (gx::GXNode* holder = GetNode("layer_icon")) {
        // Emptied first, so that a second SetNinja does not leave the old picture under the new
        // one. If no icon is found the holder stays empty.
        holder->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* icon = CGameObjElement::GetNinjaIcon(kBigSize, m_ninja.m_icon)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            // Puts the sprite's lower left corner on the holder's origin; with a centred anchor,
            // only a quarter of the picture would lie inside.
            sprite->setAnchorPoint(gx::GXPoint(0, 0));
            sprite->setPosition(gx::GXPoint(0, 0));
            holder->addChild(sprite);
        }
    }
    fightview::ShowFrame(GetNode("sprite_iconframe"), CGameObjElement::GetNinjaFrame(kBigSize, quality));
    std::vector<Struct_Ninjamatch> combinations;
    GetAllCombination(combinations);
    char name[32];
    for (int i = 1; i <= kCombinations; ++i) {
        // Labels count from 1 and the vector from 0. With 3 combinations, i = 3 reads element 2
        // and i = 4 gives null, which blanks the pair.
        const Struct_Ninjamatch* row =
            static_cast<size_t>(i) <= combinations.size() ? &combinations[static_cast<size_t>(i - 1)] : nullptr;
        std::snprintf(name, sizeof name, "label_combatname%d", i);
        SetLabelText(GetNode(name), row ? row->m_name.c_str() : "");
        std::snprintf(name, sizeof name, "label_combat%d", i);
        SetLabelText(GetNode(name), row ? row->m_desc.c_str() : "");
    }
    addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode("ctrl_close")));
    addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode("ctrl_down_close")));
}

void CNinjasuDetailView::onEnter()
{
    CModalLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CNinjasuDetailView::onExit()
{
    // Detached before the base class exits, so the manager no longer points at a dialog that may
    // be about to go.
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalLayer::onExit();
}

void CNinjasuDetailView::completedAnimationSequenceNamed(const char*) {}

void CNinjasuDetailView::onBtnClose(gx::GXObject*, unsigned int)
{
    // The parent may hold the last reference, so no member may be used after this call.
    removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CNinjasuDetailView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                      const char* name)
{
    if (target != this || !name)
        return nullptr;
    // Both names share one handler. The null test above has to come first, because strcmp must not
    // be given a null name.
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnDownClose") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CNinjasuDetailView::onBtnClose);
    return nullptr;
}

