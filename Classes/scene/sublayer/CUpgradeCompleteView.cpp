/*
 * Shows the result of an upgrade: the card, its new level, and its values before and after. The
 * target and both levels must be set before init, which loads the layout, fills it and plays the
 * result sound. Filling branches on the card's kind, and most kinds feed base and growth numbers
 * through one row helper that works out both columns. Named nodes are collected while the layout
 * loads and looked up by name afterwards. A click refreshes the screen underneath and then closes
 * the sheet, which also owns the eaten cards and deletes them at its end.
 */
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"

#include "Classes/equipment/CEquipmentCard.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/scene/sublayer/CardNodes.h"
#include "Classes/sound/CSoundMgr.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kResultSound = 10;
constexpr float kIconScale = 0.6f;
constexpr int kRows = 6;

// Bar names carry two digits, so row 3 is sprite_statebar03, unlike the value labels, which use
// the plain number.
std::string BarName(int row)
{
    char name[24];
    std::snprintf(name, sizeof name, "sprite_statebar%02d", row);
    return name;
}

}  // namespace

CUpgradeCompleteView::~CUpgradeCompleteView()
{
    // The eaten cards belong to this sheet and die with it, so no other code may delete them or
    // keep using them. The upgraded card is only borrowed and is left alone.
    for (IGameCardBase* card : m_eaten)
        delete card;
}

// The levels are passed in because the card itself can report only its present one. Nothing is
// redrawn here, so a call after init does not change the rows.
void CUpgradeCompleteView::SetTarget(IUpgradeable* card, int oldLevel, int newLevel)
{
    m_card = card;
    m_oldLevel = oldLevel;
    m_newLevel = newLevel;
}

int64_t CUpgradeCompleteView::ValueAt(int64_t base, int64_t growth, int level)
{
    // Level 1 has the bare base and each further level adds one growth: base 100 and growth 12
    // give 148 at level 5. The 64-bit sum keeps large table values from wrapping before they are
    // clamped for display.
    return base + growth * (static_cast<int64_t>(level) - 1);
}

bool CUpgradeCompleteView::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, "upgrade/UpgradeCompleteView.ccbi");
    InitUI();
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        // The background music stops first, so the result sound plays without it.
        sound->StopBackgroundSound();
        sound->PlayEffect(kResultSound);
    }
    return true;
}

void CUpgradeCompleteView::InitUI()
{
    if (!m_card)
        return;
    SetLabelText(GetNode("label_ninjaname"), m_card->GetName().c_str());
    SetLabelText(GetNode("label_level"), m_card->GetLevel());
    cardnodes::ShowStars(m_nodes, "sprite_star0%d", m_card->GetQuality());
    cardnodes::PutCentred(GetNode("node_ninjaicon"), m_card->GetCardIcon(2), kIconScale);
    switch (m_card->GetObjType()) {
    case e_obj_ninja:
        ShowNinja();
        break;
    case e_obj_weapon:
    case e_obj_armors:
    case e_obj_accessori:
        ShowEquipment(m_card->GetObjType());
        break;
    case e_obj_ninjutsu:
        ShowNinjutsu();
        break;
    case e_obj_marks:
        ShowMark();
        break;
    default:
        // An unknown kind has no rows to fill and also leaves the level bar as the layout has it.
        return;
    }
    if (gx::GXNode* bar = GetNode("sprite_levelbar")) {
        // Anchored at its left edge, the bar grows to the right when scaled; a middle anchor would
        // shrink it from both ends.
        bar->setAnchorPoint(gx::GXPoint(0, 0.5f));
        bar->setScaleX(m_card->GetNextLevelRatio());
    }
}

// Fills both columns of a row from the same base and growth, so they differ only by the two
// levels.
void CUpgradeCompleteView::ShowRow(int row, uint32_t base, uint32_t growth)
{
    char name[24];
    std::snprintf(name, sizeof name, "label_fromval%d", row);
    SetLabelText(GetNode(name), cardnodes::ClampToInt(ValueAt(base, growth, m_oldLevel)));
    std::snprintf(name, sizeof name, "label_toval%d", row);
    SetLabelText(GetNode(name), cardnodes::ClampToInt(ValueAt(base, growth, m_newLevel)));
}

void CUpgradeCompleteView::ShowBars(int first, int last, bool shown)
{
    for (int row = first; row <= last; ++row)
        fightview::SetShown(GetNode(BarName(row).c_str()), shown);
}

void CUpgradeCompleteView::ShowNinja()
{
    // The cast guards against a card whose reported kind does not match its class; the rows are
    // then left untouched.
    auto* ninja = dynamic_cast<CPlayerNinja*>(m_card);
    if (!ninja)
        return;
    const Struct_Ninjainfo& data = ninja->GetData();
    ShowRow(1, data.m_attackmin, data.m_attackmingrow);
    ShowRow(2, data.m_attackmax, data.m_attackmaxgrow);
    ShowRow(3, data.m_defencemin, data.m_defencemingrow);
    ShowRow(4, data.m_defencemax, data.m_defencemaxgrow);
    ShowRow(5, data.m_chakramin, data.m_chakramingrow);
    ShowRow(6, data.m_chakramax, data.m_chakramaxgrow);
}

void CUpgradeCompleteView::ShowEquipment(int kind)
{
    auto* equipment = dynamic_cast<CEquipmentCard*>(m_card);
    if (!equipment)
        return;
    const Struct_Equipmentinfo data = equipment->GetData();
    if (kind == e_obj_weapon) {
        ShowRow(1, data.m_attackmin, data.m_attackmingrow);
        ShowRow(2, data.m_attackmax, data.m_attackmaxgrow);
        fightview::ShowFrame(GetNode("sprite_icon01"), "com_fight_icon");
        fightview::ShowFrame(GetNode("sprite_icon02"), "com_fight_icon");
        // Weapons use only the minimum and maximum attack rows, so the remaining bars are hidden.
        ShowBars(3, kRows, false);
    } else if (kind == e_obj_armors) {
        ShowRow(1, data.m_defencemin, data.m_defencemingrow);
        ShowRow(2, data.m_defencemax, data.m_defencemaxgrow);
        fightview::ShowFrame(GetNode("sprite_icon01"), "com_defense_icon");
        fightview::ShowFrame(GetNode("sprite_icon02"), "com_defense_icon");
        // The layout's first two rows are shared with weapons, so armour swaps the captions as
        // well as the icons.
        fightview::ShowFrame(GetNode("sprite_tips1"), "ninja_upgrade_05");
        fightview::ShowFrame(GetNode("sprite_tips2"), "ninja_upgrade_06");
        ShowBars(3, kRows, false);
    } else {
        // Accessories have chakra values, which belong to rows 5 and 6 as they do for a ninja.
        // Those rows are filled and the first four hidden.
        ShowRow(5, data.m_chakramin, data.m_chakramingrow);
        ShowRow(6, data.m_chakramax, data.m_chakramaxgrow);
        ShowBars(1, 4, false);
        ShowBars(5, 6, true);
        gx::GXNode* first = GetNode("sprite_statebar01");
        gx::GXNode* second = GetNode("sprite_statebar02");
        gx::GXNode* fifth = GetNode("sprite_statebar05");
        gx::GXNode* sixth = GetNode("sprite_statebar06");
        // Moves the two chakra bars into the places of the hidden rows 1 and 2, so no gap is left
        // above them. Each move needs both of its nodes.
        if (first && fifth)
            fifth->setPosition(first->getPosition());
        if (second && sixth)
            sixth->setPosition(second->getPosition());
    }
}

void CUpgradeCompleteView::ShowNinjutsu()
{
    auto* ninjutsu = dynamic_cast<CPlayerNinjutsu*>(m_card);
    if (!ninjutsu)
        return;
    const Struct_Ninjutsuinfo data = ninjutsu->GetData();
    // A ninjutsu has a single attack value, so all four rows show the same pair of numbers.
    for (int row = 1; row <= 4; ++row)
        ShowRow(row, data.m_attack, data.m_attackgrow);
    ShowBars(5, kRows, false);
}

void CUpgradeCompleteView::ShowMark()
{
    auto* mark = dynamic_cast<CPlayerMark*>(m_card);
    if (!mark)
        return;
    const Struct_Markinfo data = mark->GetData();
    // Marks store a fraction that grows with the level. An effect of 0.25 with growth 0.125 is 0.5
    // at level 3 and shows as +50%.
    auto percent = [&](int level) {
        const double value =
            (static_cast<double>(data.m_effectvalue) + static_cast<double>(data.m_effectgrow) * (level - 1.0)) * 100.0;
        const double whole = std::trunc(value);
        // Casting a double that is out of range or not a number to an integer is undefined.
        // Non-finite values therefore show 0, and others are limited to 1e15 either way before the
        // cast and the final clamp.
        const int shown = std::isfinite(whole) ? cardnodes::ClampToInt(static_cast<int64_t>(
                                                     std::fmax(std::fmin(whole, 1e15), -1e15)))
                                               : 0;
        char text[24];
        std::snprintf(text, sizeof text, "+%d%%", shown);
        return std::string(text);
    };
    SetLabelText(GetNode("label_fromval1"), percent(m_oldLevel).c_str());
    SetLabelText(GetNode("label_toval1"), percent(m_newLevel).c_str());
    ShowBars(2, kRows, false);
}

void CUpgradeCompleteView::OnClicked()
{
    // A second click would refresh the screen and run the closing step again, so only the first
    // one counts.
    if (m_clicked)
        return;
    m_clicked = true;
    CMainMenu* hub = GetMainMenu();
    if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr) {
        // Only the upgrade screen has a table to rebuild; whichever screen is current still gets
        // its callback and a fresh header.
        if (auto* upgrade = dynamic_cast<CUpgradeView*>(screen))
            upgrade->RefreshTable();
        screen->onMenuCallBack(nullptr);
        screen->InitNormalHeader();
    }
    // Last: the sheet, and the eaten cards with it, may go here.
    CModalClickOnceLayer::OnClicked();
}

gx::GXNode* CUpgradeCompleteView::GetNode(const char* name) const
{
    // A null name is looked up as an empty one, so the search never receives a null pointer.
    return uifile::Find(m_nodes, name ? name : "");
}

gx::extension::SEL_GXControlHandler CUpgradeCompleteView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                        const char*)
{
    // The sheet has no buttons of its own to bind; it is closed through OnClicked.
    return nullptr;
}

bool CUpgradeCompleteView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    // Collects the nodes as the layout is read, which is why GetNode finds nothing before init has
    // loaded the file. Returning true reports every name as taken.
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
