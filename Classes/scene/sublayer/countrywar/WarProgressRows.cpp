/*
 * Carries a ranking from request to screen for the war progress dialogs. SendRankRequest starts
 * the query with the caller's delegate, ReadRoot and Accepted then screen the reply body, and
 * FillSide writes the resulting players into nodes found by name. The functions keep no state
 * between calls; the dialog, node map and XML document all belong to the caller.
 */
#include "Classes/scene/sublayer/countrywar/WarProgressRows.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/MenuFormat.h"

#include <cstdio>
#include <cstring>

namespace warprogress {

namespace {

// The format must match the arguments: "%s" then "%d" with a side, "%d" alone when side is null.
// For example, "icon_%s_country_player%d" with "my" and 2 looks up "icon_my_country_player2".
gx::GXNode* RowNode(const NodeMap& nodes, const char* format, const char* side, int row)
{
    char name[64];
    if (side)
        std::snprintf(name, sizeof name, format, side, row);
    else
        std::snprintf(name, sizeof name, format, row);
    return uifile::Find(nodes, name);
}

}  // namespace

void SendRankRequest(int cmd, int country, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    request->AddData("Page", 1);
    request->AddData("Country", country);
    request->FillNormalData();
    request->SetDelegate(delegate, owner);
    request->SetURL(GetAeraURL() + "/qx_r_countryrank");
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

// The returned node points into `document`, so the caller must keep that document alive while
// reading from it.
pugi::xml_node ReadRoot(pugi::xml_document& document, const std::string& body, const char* name)
{
    pugi::xml_node first = QXReply::ParseRoot(document, body);
    if (!first) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return pugi::xml_node();
    }
    return name ? document.child(name) : first;
}

bool Accepted(pugi::xml_node root)
{
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (code && std::strcmp(code, "0") == 0)
        return true;
    // A missing code is refused as well, and its tip number comes from an empty text.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(QXReply::NumberOf(code ? code : ""), -1);
    return false;
}

void FillSide(CModalLayer& dialog, const NodeMap& nodes, const char* side, const std::vector<UserRankData>& list,
              int country)
{
    const std::string icon = CProfileData::GetCountryIcon(country);
    for (int row = 1; row <= kRows; ++row) {
        // The container is shown even for an empty row because both sides share it; hiding it here
        // could hide the other side's player.
        fightview::SetShown(RowNode(nodes, "node_container%d", nullptr, row), true);
        gx::GXNode* picture = RowNode(nodes, "icon_%s_country_player%d", side, row);
        gx::GXNode* name = RowNode(nodes, "label_%s_country_player%d", side, row);
        gx::GXNode* kills = RowNode(nodes, "label_killed_%s_country_player%d", side, row);
        // Rows count from 1 as in the node names, while the list counts from 0. With four players,
        // row 4 reads list[3] and rows 5 and 6 hide their nodes.
        const bool filled = list.size() > static_cast<size_t>(row - 1);
        for (gx::GXNode* node : {picture, name, kills})
            fightview::SetShown(node, filled);
        if (!filled)
            continue;
        const UserRankData& player = list[row - 1];
        fightview::ShowFrame(picture, icon.c_str());
        dialog.SetLabelText(name, MenuFormat::CutUTF8(player.nick, kNameBuffer - 1).c_str());
        dialog.SetLabelText(kills, player.value);
    }
}

}  // namespace warprogress
