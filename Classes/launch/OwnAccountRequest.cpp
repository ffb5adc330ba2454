#include "Classes/launch/OwnAccountRequest.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Commom_ios/platform/native/QXPlatForm.h"

#include <algorithm>
#include <cctype>

namespace ownaccount {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The host of scheme://[user@]host[:port]/..., brackets kept for IPv6.
std::string HostOf(const std::string& url, size_t start)
{
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.compare(0, 4, "127.") != 0)
        return false;
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool MaySendPassword(const std::string& url)
{
    const std::string lower = Lower(url);
    if (lower.compare(0, 8, "https://") == 0)
        return !HostOf(lower, 8).empty();
    if (lower.compare(0, 7, "http://") == 0)
        return IsLoopbackHost(HostOf(lower, 7));
    return false;
}

Send SendRequest(int cmd, const char* path, const char* name, const char* password, CQXNetDelegate* delegate,
                 gx::GXObject* owner)
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const std::string base = servers ? servers->LoadServerConfig().m_url : std::string();
    const std::string url = base + (path ? path : "");
    if (!MaySendPassword(url))
        return Send::InsecureServer;
    const std::string machine = QXPlatForm::GetMacAddress();
    const std::string key = QXPlatForm::GetPlatformKey();
    if (machine.empty() || key.empty())
        return Send::NoDevice;
    CQXRequest* request = new CQXRequest();
    request->AddCMD(cmd);
    request->AddData("Machine", machine.c_str());
    request->AddData("MachineCheck", key.c_str());
    request->AddData("UserName", name ? name : "");
    request->AddData("Password", password ? password : "");
    request->AutoRelease();
    request->SetDelegate(delegate, owner);
    request->SetRequestType(kRequestType);
    request->SetURL(url);
    request->Start();
    return Send::Sent;
}

}  // namespace ownaccount
