/*
 * Runs one payment at a time through m_order, which carries the order's details from leg to leg.
 * pay() fills it and GetOrder() asks the server for a number; OnOrderReply() adds that number as
 * "dealseq" and hands a copy to the platform. Each platform callback then starts a check series
 * through CheckOrder(), and ScheduleRecheck() arranges the next check through the scheduler. The
 * order matters: the checks read "dealseq", which is there only after a successful order reply.
 */
#include "Classes/purchase/SVPay.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/platform/SVMgrWarp.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/CDbStringMgr.h"

void SVPay::pay(const char* fee, const char* gamesvr, const char* subject, const char* itemId, const char* type)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    // The object is reused between payments, so this also drops the "dealseq" of the previous
    // order.
    m_order.clear();
    // Building a std::string from a null pointer is undefined, so a null argument is stored as
    // empty text.
    m_order["fee"] = fee ? fee : "";
    m_order["gamesvr"] = gamesvr ? gamesvr : "";
    m_order["subject"] = subject ? subject : "";
    m_order["itemId"] = itemId ? itemId : "";
    GetOrder(type, itemId, this);
}

void SVPay::GetOrder(const char* type, const char* itemId, CQXNetDelegate* delegate)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->SetDelegate(delegate, this);
    request->FillNormalData();
    request->SetURL(GetAeraURL() + "/qx_w_tn_payorder");
    request->AddCMD(kCmdOrder);
    request->AddData("Type", type ? type : "");
    request->AddData("ItemId", ParseDecimal(itemId));
    request->Start();
}

void SVPay::CheckOrder(const std::string& dealseq, CQXNetDelegate* delegate)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->SetDelegate(delegate, this);
    request->FillNormalData();
    request->SetURL(GetAeraURL() + "/qx_r_tn_checkorder");
    request->AddCMD(kCmdCheck);
    request->AddData("DealNo", dealseq);
    request->Start();
}

void SVPay::OnOrderReply(const std::string& body, void (*showCode)(int code))
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (!root)
        return;
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // A reply without a code counts as a failure, like a nonzero one.
    if (code == nullptr || std::string(code) != "0") {
        if (hub)
            showCode(ParseDecimal(code));
        return;
    }
    const char* dealNo = gx::GXXmlReader::Attribute(root, "dealno");
    if (dealNo == nullptr || *dealNo == '\0')
        return;
    m_order["dealseq"] = dealNo;
    std::map<std::string, std::string> payment;
    payment["dealseq"] = m_order["dealseq"];
    payment["fee"] = m_order["fee"];
    payment["gamesvr"] = m_order["gamesvr"];
    payment["subject"] = m_order["subject"];
    payment["itemId"] = m_order["itemId"];
    CNetUser* user = CNetUser::s_instance;
    payment["uid"] = user ? user->GetUserID() : "";
    SVMgrWarp::sharedSVMgrWarp()->buyAysn(payment, this);
}

void SVPay::StartCheckSeries()
{
    // Each platform outcome gets the full number of re-checks again.
    m_retryCount = 0;
    CheckOrder(m_order["dealseq"], this);
}

void SVPay::didLeavePlatform()
{
    StartCheckSeries();
}

void SVPay::didBuyFaile(int)
{
    StartCheckSeries();
}

void SVPay::didBuySuccess()
{
    StartCheckSeries();
}

void SVPay::ScheduleRecheck()
{
    // The count before the increment decides: 0 to 19 each schedule a check, which makes 20. The
    // next call finds 20, raises the count to 21 and stops; it stays at 21 until a new series.
    const unsigned scheduled = m_retryCount;
    if (m_retryCount < kMaxRechecks + 1)
        ++m_retryCount;
    if (scheduled >= kMaxRechecks)
        return;
    gx::GXDirector::sharedDirector()->getScheduler()->scheduleSelector(
        static_cast<gx::ScheduleSelector>(&SVPay::ReCheckOrder), this, kRecheckSeconds, 0, kRecheckSeconds, false);
}

void SVPay::ReCheckOrder(float)
{
    CheckOrder(m_order["dealseq"], this);
}

void SVPay::ShowErrorTip(int code)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(code, -1);
}

void SVPay::ShowStringTip(int id)
{
    CMainMenu* hub = GetMainMenu();
    if (hub == nullptr)
        return;
    char text[512];
    CDbStringMgr<Struct_String_Menu>::GetUtf8String(id, text, CDbStringMgr<Struct_String_Menu>::m_curLang);
    hub->ShowTextTip(text, -1);
}
