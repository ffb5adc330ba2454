/*
 * Handles the replies of the gold payment. An order reply goes to OnOrderReply with ShowErrorTip
 * for its failures. A check reply ends in one of three ways: paid, which updates the gold and the
 * header; not paid yet, which schedules another check; or an error tip.
 */
#include "Classes/purchase/GoldSVPay.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

namespace {

constexpr int kPaidTip = 182;

}  // namespace

GoldSVPay* GoldSVPay::shareGoldSVPay()
{
    // Created on first use and never deleted, so a late reply still finds its delegate.
    static GoldSVPay* pay = new GoldSVPay();
    return pay;
}

void GoldSVPay::onHttpRequestCompleted(CQXRequest* request)
{
    if (request == nullptr || request->GetState() != CQXRequest::kStateReceived)
        return;
    const std::string body = request->GetResponseData();
    if (request->GetCMD() == kCmdOrder) {
        OnOrderReply(body, ShowErrorTip);
        return;
    }
    if (request->GetCMD() != kCmdCheck)
        return;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    // The body carries the player's cash: only the code is logged.
    const char* codeText = gx::GXXmlReader::Attribute(root, "code");
    gx::GXLog("checkOrder ret: %s", codeText != nullptr ? codeText : "");
    if (!root)
        return;
    const int code = ParseDecimal(codeText);
    // The text itself is compared, because an empty code would also parse to 0 and must not count
    // as paid.
    if (codeText != nullptr && std::string(codeText) == "0") {
        const char* cash = gx::GXXmlReader::Attribute(root, "cash");
        if (cash != nullptr) {
            if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
                player->SetGold(ParseDecimal(cash));
            // Comes after SetGold so that the header is set up with the new amount in place.
            if (CMainMenu* hub = GetMainMenu()) {
                if (ISubMenu* screen = hub->GetCurrentSubMenu())
                    screen->InitNormalHeader();
            }
        }
        ShowStringTip(kPaidTip);
    } else if (code == kCodeNotPaid) {
        ScheduleRecheck();
    } else {
        ShowErrorTip(code);
    }
}
