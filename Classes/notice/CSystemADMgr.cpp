/*
 * Fetches the server bulletins over HTTP and remembers, per user, which bulletin ids have been
 * marked, in an XML file in the writable directory. LoadNotice sends the request, and its reply
 * comes back through CSystemADReceiver to ReadNoticeReply, which replaces the bulletins and the
 * server time together. LoadLocalCache has to run before the first SaveLocalNotice, because the
 * file is rewritten from memory as a whole and marks not loaded would be lost.
 */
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
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <cstring>
#include <sstream>

using gx::extension::GXHttpClient;
using gx::extension::GXHttpRequest;
using gx::extension::GXHttpResponse;

// The bulletin request's target: a request retains it, so a reply that
// arrives after the store has gone finds it told and does nothing.
class CSystemADReceiver : public gx::GXObject {
public:
    explicit CSystemADReceiver(CSystemADMgr* store) : m_store(store) {}
    // Called by the store's destructor, after which OnReply returns before it touches the store.
    void Forget() { m_store = nullptr; }

    void OnReply(gx::GXNode*, void* data)
    {
        auto* response = static_cast<GXHttpResponse*>(data);
        if (!m_store || !response)
            return;
        // Only status 200 counts, so other successful codes also leave the bulletins unchanged.
        if (!response->isSucceed() || response->getResponseCode() != 200) {
            // A refusal has named its host already.
            if (!response->isRefused())
                gx::GXLog("bulletins: the request failed (%d)", response->getResponseCode());
            return;
        }
        const std::vector<char>& body = *response->getResponseData();
        if (!m_store->ReadNoticeReply(body.data(), body.size()))
            gx::GXLog("bulletins: the reply was refused");
    }

private:
    // Not owned; null once the store has gone.
    CSystemADMgr* m_store;
};

namespace {

bool IsZeroCode(pugi::xml_node root)
{
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    return code && std::string(code) == "0";
}

}  // namespace

CSystemADMgr::CSystemADMgr() : m_receiver(new CSystemADReceiver(this)) {}

CSystemADMgr::~CSystemADMgr()
{
    // Has to precede the release: a pending request may keep the receiver alive beyond this
    // destructor, and it would then still point to the destroyed store.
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
    // Cleared before anything can fail, so a missing or unreadable file means no marks rather than
    // those of an earlier load.
    m_saved.clear();
    const std::string path = MarksPath();
    unsigned long size = 0;
    unsigned char* bytes = gx::GXFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!bytes)
        return;
    pugi::xml_document document;
    const pugi::xml_node root = gx::GXXmlReader::Parse(document, reinterpret_cast<const char*>(bytes), size,
                                                       gx::GXXmlReader::Mode::kDocument, kMarksFile);
    // Freed before the root is checked, so that the early return below does not leak the buffer.
    delete[] bytes;
    if (!root || std::strcmp(root.name(), "ADMsg") != 0)
        return;
    std::map<std::string, std::set<int>> saved;
    for (pugi::xml_node user = root.child("user"); user; user = user.next_sibling("user")) {
        const char* id = gx::GXXmlReader::Attribute(user, "id");
        if (!id)
            continue;
        // Several "user" elements with the same id are merged into one set, and repeated marks
        // collapse in it.
        std::set<int>& marks = saved[id];
        for (pugi::xml_node ad = user.child("ad"); ad; ad = ad.next_sibling("ad")) {
            if (const char* value = gx::GXXmlReader::Attribute(ad, "id"))
                marks.insert(ParseDecimal(value));
        }
    }
    m_saved.swap(saved);
}

void CSystemADMgr::LoadNotice()
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const std::string url = servers ? servers->GetNoticeListUrl() : std::string();
    // Without a configured URL no request is made, so the base configuration has to be loaded
    // first.
    if (url.empty())
        return;
    auto* request = new GXHttpRequest();
    request->setRequestType(GXHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(m_receiver, static_cast<gx::extension::SEL_HttpResponse>(&CSystemADReceiver::OnReply));
    GXHttpClient::getInstance()->send(request);
    // Balances the `new` above; this method keeps no hold on the request once it is handed to the
    // client.
    request->release();
}

bool CSystemADMgr::ReadNoticeReply(const char* text, size_t size)
{
    if (!text || size == 0)
        return false;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, std::string(text, size));
    if (!root || !IsZeroCode(root))
        return false;
    std::vector<ADData> notices;
    pugi::xml_node list = root.child("noticelist");
    for (pugi::xml_node item = list.child("notice"); item;
         item = item.next_sibling("notice")) {
        ADData data;
        // -1 is the value by which ADData says that it holds no bulletin.
        data.m_id = ChildInt(item, "id", -1);
        data.m_type = ChildInt(item, "type", 0);
        data.m_beginTime = ChildInt(item, "begintime", 0);
        data.m_endTime = ChildInt(item, "endtime", 0);
        const char* content = ChildText(item, "content");
        data.m_content = content ? content : "";
        notices.push_back(std::move(data));
    }
    // Sorted by ascending id, so positions passed to GetNotice follow the ids and not the order of
    // the reply. Repeated ids are all kept, and being stable the sort leaves them in the order the
    // server sent.
    std::stable_sort(notices.begin(), notices.end(),
                     [](const ADData& a, const ADData& b) { return a.m_id < b.m_id; });
    // Reached only by an accepted reply; a refused one keeps both the old bulletins and the old
    // server time.
    m_notices.swap(notices);
    m_serverTime = AttributeInt(root, "servertime", 0);
    return true;
}

void CSystemADMgr::GetNotice(int position, ADData& data) const
{
    // Leaves `data` untouched for a position out of range, so a caller that passes a fresh ADData
    // can tell by its id of -1.
    if (position < 0 || position >= GetNoticeCount())
        return;
    data = m_notices[static_cast<size_t>(position)];
}

bool CSystemADMgr::HasSaved(int id) const
{
    // Looks the user up with find, since indexing the map would add an empty set for each user
    // asked about and is not possible in a const method.
    const auto user = m_saved.find(CurrentUser());
    return user != m_saved.end() && user->second.count(id) != 0;
}

void CSystemADMgr::SaveLocalNotice(int id)
{
    // An id already marked for this user ends here without writing the file. When the write below
    // fails, the mark still holds in memory and goes out with the next new id that is saved.
    if (!m_saved[CurrentUser()].insert(id).second)
        return;
    if (!WriteMarks())
        gx::GXLog("bulletins: cannot write %s", kMarksFile);
}

bool CSystemADMgr::WriteMarks() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("ADMsg");
    // Writes the marks of every user, not just the current one, as the new file replaces the old
    // one entirely. The element and attribute names have to match those LoadLocalCache reads.
    for (const auto& user : m_saved) {
        pugi::xml_node element = root.append_child("user");
        element.append_attribute("id") = user.first.c_str();
        for (int id : user.second)
            element.append_child("ad").append_attribute("id") = id;
    }
    std::ostringstream text;
    document.save(text, "    ");
    // Written under a new name and renamed into place: a crash while writing
    // leaves the old file whole, and no fixed name can be taken beforehand.
    const std::string bytes = text.str();
    return gx::FileUtil::writeFileAtomically(MarksPath(), bytes.data(), bytes.size());
}
