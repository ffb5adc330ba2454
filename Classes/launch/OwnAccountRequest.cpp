/*
 * Checks the address and the device data first and only then builds and starts the request, so a
 * refusal leaves nothing to free.
 */
#include "Classes/launch/OwnAccountRequest.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/network/GXTransportPolicy.h"

namespace ownaccount {

bool MaySendPassword(const std::string& url)
{
    return gx::extension::GXTransportPolicy::isSecureOrLoopback(url);
}

Send SendRequest(int cmd, const char* path, const char* name, const char* password, CQXNetDelegate* delegate,
                 gx::GXObject* owner)
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const std::string base = servers ? servers->LoadServerConfig().m_url : std::string();
    const std::string url = base + (path ? path : "");
    // Tests the joined URL, the very one the request uses below, before the password is put into
    // anything.
    if (!MaySendPassword(url))
        return Send::InsecureServer;
    const std::string machine = QXPlatForm::GetMacAddress();
    const std::string key = QXPlatForm::GetPlatformKey();
    // Both values go into the request, so one missing is enough to refuse.
    if (machine.empty() || key.empty())
        return Send::NoDevice;
    CQXRequest* request = new CQXRequest();
    request->AddCMD(cmd);
    request->AddData("Machine", machine.c_str());
    request->AddData("MachineCheck", key.c_str());
    request->AddData("UserName", name ? name : "");
    request->AddData("Password", password ? password : "");
    request->AutoRelease();
    // Receiver, type and URL are set before Start, so the request is complete when it begins.
    request->SetDelegate(delegate, owner);
    request->SetRequestType(kRequestType);
    request->SetURL(url);
    request->Start();
    return Send::Sent;
}

}  // namespace ownaccount
