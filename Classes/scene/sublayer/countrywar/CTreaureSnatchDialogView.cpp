/*
 * Lets the player pick one of several countries and starts a fight against it through the owner.
 * Button n, entry n of the list and the numbered nodes of the layout belong together, with n
 * counting from 1. A press on a country stores the entry's id in m_chosen and redraws the marks;
 * the fight button hands that id to the owner and closes the dialog. The list and the owner come
 * from outside and either may be null, in which case the dialog still opens but shows no entries
 * or starts no fight.
 */
#include "Classes/scene/sublayer/countrywar/CTreaureSnatchDialogView.h"

#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstring>

namespace {

constexpr int kNoChoiceTip = 112;

std::string Numbered(const char* name, int n)
{
    // Builds the names of the layout's numbered nodes: sprite_bg and 2 give sprite_bg2.
    return name + std::to_string(n);
}

}  // namespace

bool CTreaureSnatchDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("countrywar/SnatchDialogView.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

gx::GXNode* CTreaureSnatchDialogView::GetCountryButton(int n) const
{
    // Counts from 1 like the node names; 0 or a number above kCountries gives null.
    return n >= 1 && n <= kCountries ? m_buttons[n - 1] : nullptr;
}

const CCountrySnatchInfo* CTreaureSnatchDialogView::EntryAt(int n) const
{
    // The lower bound is tested before the cast to size_t, so zero and negative numbers never
    // reach the index.
    if (!m_list || n < 1 || static_cast<size_t>(n) > m_list->size())
        return nullptr;
    // The pointer leads into the list itself, so it is good only until the list changes.
    return &(*m_list)[static_cast<size_t>(n - 1)];
}

void CTreaureSnatchDialogView::InitUI()
{
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_close")));
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_fight")));
    // All buttons are wired and remembered, even those without an entry, because onSelectCountry
    // recognises the sender by these pointers.
    for (int n = 1; n <= kCountries; ++n) {
        gx::GXNode* button = GetNode(Numbered("btn_country", n).c_str());
        addDelegate(dynamic_cast<gx::extension::GXControl*>(button));
        m_buttons[n - 1] = button;
    }
    for (int n = 1; n <= kCountries; ++n) {
        const CCountrySnatchInfo* entry = EntryAt(n);
        // Entries have no gaps, so the first missing one ends the loop. A list of two fills the
        // nodes numbered 1 and 2 and leaves the others as the layout has them.
        if (!entry)
            break;
        auto* icon = dynamic_cast<gx::GXSprite*>(GetNode(Numbered("sprite_icon", n).c_str()));
        gx::GXSpriteFrame* frame = icon ? gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                                              CProfileData::GetCountryIcon(entry->id).c_str())
                                        : nullptr;
        // Without a loaded frame the icon from the layout stays.
        if (frame)
            icon->setDisplayFrame(frame);
        SetLabelText(GetNode(Numbered("label_treasure", n).c_str()), entry->treasure);
        SetLabelText(GetNode(Numbered("label_count", n).c_str()), entry->snatched);
    }
    for (int n = 1; n <= kCountries; ++n) {
        // No country is marked at the start, so the player has to choose before fighting.
        if (gx::GXNode* mark = GetNode(Numbered("sprite_bg", n).c_str()))
            mark->setVisible(false);
    }
}

void CTreaureSnatchDialogView::onSelectCountry(gx::GXObject* sender, unsigned int)
{
    arenareply::PlayClick();
    for (int n = 1; n <= kCountries; ++n) {
        // The test for a null sender matters because a button missing from the layout is stored as
        // null and would otherwise match it.
        if (!sender || sender != m_buttons[n - 1])
            continue;
        // A button without an entry chooses nothing.
        if (const CCountrySnatchInfo* entry = EntryAt(n))
            m_chosen = entry->id;
        break;
    }
    // Marks are redrawn from m_chosen and not from the pressed button. With ids 2 and 3 in the
    // list, pressing button 2 stores 3 and marks only sprite_bg2; pressing a button without an
    // entry keeps the earlier choice and its mark.
    for (int n = 1; n <= kCountries; ++n) {
        const CCountrySnatchInfo* entry = EntryAt(n);
        if (gx::GXNode* mark = GetNode(Numbered("sprite_bg", n).c_str()))
            mark->setVisible(entry && entry->id == m_chosen);
    }
}

void CTreaureSnatchDialogView::onConfirmBtnClick(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    // The value -1 stands for no choice yet; the dialog then stays open after the tip.
    if (m_chosen == -1) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(kNoChoiceTip, -1);
        return;
    }
    // The fight's request may outlast the dialog; the dialog must live until it is closed.
    retain();
    if (m_owner) {
        // The target goes first, since FightCountry takes no argument and gets no country from
        // here.
        m_owner->SetTargetCountry(m_chosen);
        m_owner->FightCountry();
    }
    close();
    release();
}

void CTreaureSnatchDialogView::onBtnClose(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    close();
}

void CTreaureSnatchDialogView::close()
{
    // The check makes a second close do nothing, for instance when the owner has already removed
    // the dialog.
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CTreaureSnatchDialogView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                            const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Only controls whose target is this dialog are resolved here.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CTreaureSnatchDialogView::onBtnClose);
    if (std::strcmp(name, "clickFight") == 0)
        return static_cast<SEL_GXControlHandler>(&CTreaureSnatchDialogView::onConfirmBtnClick);
    // All country buttons share one handler, which tells them apart by their sender, so the number
    // in the name is used only for this match.
    for (int n = 1; n <= kCountries; ++n) {
        if (Numbered("clickCountry", n) == name)
            return static_cast<SEL_GXControlHandler>(&CTreaureSnatchDialogView::onSelectCountry);
    }
    return nullptr;
}

