/*
 * Handles the replies of the month card payment and has the user's activity info loaded again once
 * a check confirms it. Order replies go to OnOrderReply; a check answered with kCodeNotPaid
 * schedules another check, and other failures show a tip.
 */
#include "Classes/purchase/MonthCardSVPay.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

namespace {

constexpr int kNotOfferedTip = 180;
constexpr int kPaidTip = 181;

}  // namespace

MonthCardSVPay* MonthCardSVPay::shareMonthCardSVPay()
{
    static MonthCardSVPay* pay = new MonthCardSVPay();
    return pay;
}

void MonthCardSVPay::onHttpRequestCompleted(CQXRequest* request)
{
    if (request == nullptr || request->GetState() != CQXRequest::kStateReceived)
        return;
    const std::string body = request->GetResponseData();
    if (request->GetCMD() == kCmdOrder) {
        OnOrderReply(body, [](int code) {
            // This one refusal has a tip of its own; other codes take the general one.
            if (code == kCodeNotOffered)
                ShowStringTip(kNotOfferedTip);
            else
                ShowErrorTip(code);
        });
        return;
    }
    if (request->GetCMD() != kCmdCheck)
        return;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return;
    const char* codeText = gx::GXXmlReader::Attribute(root, "code");
    const int code = ParseDecimal(codeText);
    // Compares the text, since an empty code would also parse to 0.
    if (codeText != nullptr && std::string(codeText) == "0") {
        if (CNetUser* user = CNetUser::s_instance)
            user->LoadActivityInfo();
        ShowStringTip(kPaidTip);
    } else if (code == kCodeNotPaid) {
        ScheduleRecheck();
    } else {
        ShowErrorTip(code);
    }
}
