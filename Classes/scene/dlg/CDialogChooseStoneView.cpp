/*
 * Lets the player choose between two stones and hands the choice to the owning view on confirm.
 * Mark is the one place that changes the choice and the frames showing it; tapping a stone goes no
 * further than that. Closing without confirming leaves the owner untouched. The owner is retained
 * from SetCellOwner until it is replaced or the dialog is destroyed.
 */
#include "Classes/scene/dlg/CDialogChooseStoneView.h"

#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <cstring>

CDialogChooseStoneView::~CDialogChooseStoneView()
{
    if (m_owner)
        m_owner->release();
}

void CDialogChooseStoneView::SetCellOwner(CStrengthView* owner)
{
    // Retaining before releasing keeps the owner alive when the same one is set twice. A null
    // owner just drops the old one.
    if (owner)
        owner->retain();
    if (m_owner)
        m_owner->release();
    m_owner = owner;
}

bool CDialogChooseStoneView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/ChooseStoneDialog.ccbi", this, this, this, uifile::ScreenSize());
    AddPlist(read.sheets);
    // A layer ignores its anchor point when positioned unless told otherwise, so this comes before
    // the root is placed.
    if (read.root)
        read.root->ignoreAnchorPointForPosition(false);
    uifile::AddCentred(read, this);
    InitUI();
    return true;
}

void CDialogChooseStoneView::InitUI()
{
    for (const char* name : {"btnSmallStone", "btnBigStone", "btnClose", "btnConfirm"})
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(name)));
    // The small stone is the starting choice, so confirming without a tap sends kSmallStone.
    Mark(CStrengthView::kSmallStone);
}

void CDialogChooseStoneView::Mark(int stone)
{
    m_stone = stone;
    // Both frames are set on every call, so marking one stone also unmarks the other.
    if (gx::GXNode* small = GetNode("sprite_small_stone_frame"))
        small->setVisible(stone == CStrengthView::kSmallStone);
    if (gx::GXNode* big = GetNode("sprite_big_stone_frame"))
        big->setVisible(stone == CStrengthView::kBigStone);
}

void CDialogChooseStoneView::onSmallStoneClick(gx::GXObject*, unsigned int)
{
    Mark(CStrengthView::kSmallStone);
}

void CDialogChooseStoneView::onBigStoneClick(gx::GXObject*, unsigned int)
{
    Mark(CStrengthView::kBigStone);
}

void CDialogChooseStoneView::onConfirmBtnClick(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Close may drop the last reference to the dialog; this one keeps it alive until the handler
    // is done.
    retain();
    if (m_owner) {
        // The stone is stored first so that InitContent runs with the new choice in place.
        m_owner->SetSelectedStone(m_stone);
        m_owner->InitContent();
    }
    Close();
    release();
}

void CDialogChooseStoneView::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    retain();
    Close();
    release();
}

void CDialogChooseStoneView::Close()
{
    removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CDialogChooseStoneView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                          const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // The handlers are members of this class, so a name meant for another target is not bound.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickSmallStone") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogChooseStoneView::onSmallStoneClick);
    if (std::strcmp(name, "clickBigStone") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogChooseStoneView::onBigStoneClick);
    if (std::strcmp(name, "clickConfirm") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogChooseStoneView::onConfirmBtnClick);
    if (std::strcmp(name, "clickClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogChooseStoneView::onBtnClose);
    return nullptr;
}

