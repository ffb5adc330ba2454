#include "Classes/notice/CSystemADMgr.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>  // Required for: std::rename(), std::remove()

using gx::extension::GXHttpClient;
using gx::extension::GXHttpRequest;
using gx::extension::GXHttpResponse;

// The bulletin request's target: a request retains it, so a reply that
// arrives after the store has gone finds it told and does nothing.
class CSystemADReceiver : public gx::GXObject {
public:
    explicit CSystemADReceiver(CSystemADMgr* store) : m_store(store) {}
    void Forget() { m_store = nullptr; }

    void OnReply(gx::GXNode*, void* data)
    {
        auto* response = static_cast<GXHttpResponse*>(data);
        if (!m_store || !response)
            return;
        if (!response->isSucceed() || response->getResponseCode() != 200) {
            gx::GXLog("bulletins: the request failed (%d)", response->getResponseCode());
            return;
        }
        const std::vector<char>& body = *response->getResponseData();
        if (!m_store->ReadNoticeReply(body.data(), body.size()))
            gx::GXLog("bulletins: the reply was refused");
    }

private:
    CSystemADMgr* m_store;
};

namespace {

bool IsZeroCode(const TiXmlElement* root)
{
    const char* code = root->Attribute("code");
    return code && std::string(code) == "0";
}

}  // namespace

CSystemADMgr::CSystemADMgr() : m_receiver(new CSystemADReceiver(this)) {}

CSystemADMgr::~CSystemADMgr()
{
    m_receiver->Forget();
    m_receiver->release();
}

std::string CSystemADMgr::CurrentUser()
{
    CNetUser* user = Singleton<CNetUser>::s_instance;
    return user ? user->GetUserID() : std::string();
}

std::string CSystemADMgr::MarksPath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath() + kMarksFile;
}

void CSystemADMgr::LoadLocalCache()
{
    m_saved.clear();
    TiXmlDocument document;
    if (!document.LoadFile(MarksPath().c_str(), TIXML_ENCODING_UTF8))
        return;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "ADMsg")
        return;
    std::map<std::string, std::set<int>> saved;
    for (const TiXmlElement* user = root->FirstChildElement("user"); user; user = user->NextSiblingElement("user")) {
        const char* id = user->Attribute("id");
        if (!id)
            continue;
        std::set<int>& marks = saved[id];
        for (const TiXmlElement* ad = user->FirstChildElement("ad"); ad; ad = ad->NextSiblingElement("ad")) {
            if (const char* value = ad->Attribute("id"))
                marks.insert(ParseDecimal(value));
        }
    }
    m_saved.swap(saved);
}

void CSystemADMgr::LoadNotice()
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const std::string url = servers ? servers->GetNoticeListUrl() : std::string();
    if (url.empty())
        return;
    auto* request = new GXHttpRequest();
    request->setRequestType(GXHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(m_receiver, static_cast<gx::extension::SEL_HttpResponse>(&CSystemADReceiver::OnReply));
    GXHttpClient::getInstance()->send(request);
    request->release();
}

bool CSystemADMgr::ReadNoticeReply(const char* text, size_t size)
{
    if (!text || size == 0)
        return false;
    TiXmlDocument document;
    const TiXmlElement* root = QXReply::ParseRoot(document, std::string(text, size));
    if (!root || !IsZeroCode(root))
        return false;
    std::vector<ADData> notices;
    const TiXmlElement* list = root->FirstChildElement("noticelist");
    for (const TiXmlElement* item = list ? list->FirstChildElement("notice") : nullptr; item;
         item = item->NextSiblingElement("notice")) {
        ADData data;
        data.m_id = ChildInt(item, "id", -1);
        data.m_type = ChildInt(item, "type", 0);
        data.m_beginTime = ChildInt(item, "begintime", 0);
        data.m_endTime = ChildInt(item, "endtime", 0);
        const char* content = ChildText(item, "content");
        data.m_content = content ? content : "";
        notices.push_back(std::move(data));
    }
    std::stable_sort(notices.begin(), notices.end(),
                     [](const ADData& a, const ADData& b) { return a.m_id < b.m_id; });
    m_notices.swap(notices);
    m_serverTime = AttributeInt(root, "servertime", 0);
    return true;
}

void CSystemADMgr::GetNotice(int position, ADData& data) const
{
    if (position < 0 || position >= GetNoticeCount())
        return;
    data = m_notices[static_cast<size_t>(position)];
}

bool CSystemADMgr::HasSaved(int id) const
{
    const auto user = m_saved.find(CurrentUser());
    return user != m_saved.end() && user->second.count(id) != 0;
}

void CSystemADMgr::SaveLocalNotice(int id)
{
    if (!m_saved[CurrentUser()].insert(id).second)
        return;
    if (!WriteMarks())
        gx::GXLog("bulletins: cannot write %s", kMarksFile);
}

bool CSystemADMgr::WriteMarks() const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto* root = new TiXmlElement("ADMsg");
    document.LinkEndChild(root);
    for (const auto& user : m_saved) {
        auto* element = new TiXmlElement("user");
        element->SetAttribute("id", user.first.c_str());
        for (int id : user.second) {
            auto* ad = new TiXmlElement("ad");
            ad->SetAttribute("id", id);
            element->LinkEndChild(ad);
        }
        root->LinkEndChild(element);
    }
    // A crash while writing leaves the old file whole.
    const std::string path = MarksPath();
    const std::string temporary = path + ".tmp";
    if (!document.SaveFile(temporary.c_str()))
        return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
