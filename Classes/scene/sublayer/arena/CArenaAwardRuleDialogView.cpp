/*
 * A modal dialog that reads its UI file, centres it and fills numbered labels with the
 * descriptions from the rule table. The close button reaches onBtnClose through the selector name
 * the UI file gives.
 */
#include "Classes/scene/sublayer/arena/CArenaAwardRuleDialogView.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ladderdesc.h"

#include <cstdio>
#include <cstring>

bool CArenaAwardRuleDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/ArenaRuleDialogView.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

void CArenaAwardRuleDialogView::InitUI()
{
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btnDialogClose")));
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Ladderdesc>* rules = tables ? tables->GetTable<Struct_Ladderdesc>() : nullptr;
    const int count = rules ? rules->GetNumRows() : 0;
    // Row ids are taken to run from 1 to the row count, and the id also names the label: row 3
    // fills "label_award_3". An id without an entry leaves its label as the UI file has it.
    for (int id = 1; id <= count; ++id) {
        Struct_Ladderdesc rule;
        if (!rules->GetEntry(id, &rule))
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "label_award_%d", id);
        SetLabelText(GetNode(name), rule.m_desc.c_str());
    }
}

void CArenaAwardRuleDialogView::onBtnClose(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    // Without a parent there is nothing to remove. The removal may drop the last reference, so
    // nothing may use the dialog after it.
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CArenaAwardRuleDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                             const char* name)
{
    if (name && std::strcmp(name, "clickDialogClose") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CArenaAwardRuleDialogView::onBtnClose);
    return nullptr;
}

