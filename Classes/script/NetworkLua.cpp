/*
 * Binds the HTTP classes, the session and the server list to scripts. The declarations at the top
 * give the classes their script names and kinds, small adapters turn raw buffers and enumeration
 * values into strings and integers, and the open function registers the lot. A script makes a
 * request with new, fills it through the setters and passes it to the client's send; a response
 * then gives its body and header as strings. The session and the server list are reached through
 * their instance functions.
 */
#include "Classes/script/NetworkLua.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/script/EngineTypesLua.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"

using gx::extension::GXHttpClient;
using gx::extension::GXHttpRequest;
using gx::extension::GXHttpResponse;

// Type has no general definition, so these must come before the first binding that converts one of
// the classes. The kind steers Convert: an object is read with dynamic_cast, a native passes
// through Liveness, and a value can also be copied out to a script.
VELMORA_SCRIPT_OBJECT(GXHttpClient, "GXHttpClient")
VELMORA_SCRIPT_OBJECT(GXHttpRequest, "GXHttpRequest")
VELMORA_SCRIPT_OBJECT(GXHttpResponse, "GXHttpResponse")
VELMORA_SCRIPT_NATIVE(CNetUser, "CNetUser")
VELMORA_SCRIPT_NATIVE(CServerListMgr, "CServerListMgr")
VELMORA_SCRIPT_VALUE(ServerInfoData, "ServerInfoData")
VELMORA_SCRIPT_VALUE(ServerConfig, "ServerConfig")

namespace {

GXHttpRequest* newRequest()
{
    // autorelease hands the creating reference to the pool, so neither this function nor the
    // script has to release it.
    GXHttpRequest* request = new GXHttpRequest();
    request->autorelease();
    return request;
}

// The body is the script's text, its length the text's own.
void setRequestData(GXHttpRequest* request, const std::string& data)
{
    // Pointer and size travel together, so a zero byte does not end the body: a script string of
    // 'a', zero, 'b' is passed on as 3 bytes.
    request->setRequestData(data.data(), static_cast<unsigned int>(data.size()));
}

std::string getRequestData(GXHttpRequest* request)
{
    // The stored size, not a terminating zero, decides where the text ends.
    return std::string(request->getRequestData(), static_cast<size_t>(request->getRequestDataSize()));
}

int getRequestType(GXHttpRequest* request)
{
    // The enumeration value widens to int, the same form that setRequestType takes and that
    // scripts compare with the kHttp constants.
    return request->getRequestType();
}

void setRequestType(GXHttpRequest* request, int type)
{
    // Values outside the enumeration are "unknown", which sends nothing.
    const bool known = type >= GXHttpRequest::kHttpGet && type < GXHttpRequest::kHttpUnknow;
    // The range check must come before the cast, because scripts can pass any number. A script's
    // 1.7 arrives as 1, since Convert truncates; kHttpUnknow itself fails the strict upper bound
    // and still ends up as kHttpUnknow.
    request->setRequestType(known ? static_cast<GXHttpRequest::HttpRequestType>(type) : GXHttpRequest::kHttpUnknow);
}

std::string getResponseData(GXHttpResponse* response)
{
    // The pointer leads to the response's own buffer, so the bytes are copied out. An empty buffer
    // gives an empty string, not nil.
    const std::vector<char>* data = response->getResponseData();
    return std::string(data->begin(), data->end());
}

std::string getResponseHeader(GXHttpResponse* response)
{
    // The header comes back as one string, not split into fields; that is left to scripts.
    const std::vector<char>* header = response->getResponseHeader();
    return std::string(header->begin(), header->end());
}

}  // namespace

int tolua_Network_open(lua_State* L)
{
    script::Module module(L);
    // Functions are called on the class and need no object, while a method works on one; a free
    // adapter can serve as a method because its first parameter is the object.
    module.cls<GXHttpClient>("GXObject")
        .function<&GXHttpClient::getInstance>("getInstance")
        .method<&GXHttpClient::getTimeoutForConnect>("getTimeoutForConnect")
        .method<&GXHttpClient::setTimeoutForConnect>("setTimeoutForConnect")
        .method<&GXHttpClient::getTimeoutForRead>("getTimeoutForRead")
        .method<&GXHttpClient::setTimeoutForRead>("setTimeoutForRead")
        .method<&GXHttpClient::send>("send");
    module.cls<GXHttpRequest>("GXObject")
        .constant("kHttpGet", GXHttpRequest::kHttpGet)
        .constant("kHttpPost", GXHttpRequest::kHttpPost)
        .constant("kHttpPut", GXHttpRequest::kHttpPut)
        .constant("kHttpDelete", GXHttpRequest::kHttpDelete)
        .constant("kHttpUnknow", GXHttpRequest::kHttpUnknow)
        .function<&newRequest>("new")
        .method<&getRequestType>("getRequestType")
        .method<&setRequestType>("setRequestType")
        .method<&GXHttpRequest::getUrl>("getUrl")
        .method<&GXHttpRequest::setUrl>("setUrl")
        .method<&getRequestData>("getRequestData")
        .method<&setRequestData>("setRequestData")
        .method<&GXHttpRequest::getRequestDataSize>("getRequestDataSize")
        .method<&GXHttpRequest::getTag>("getTag")
        .method<&GXHttpRequest::setTag>("setTag")
        .method<&GXHttpRequest::getHeaders>("getHeaders")
        .method<&GXHttpRequest::setHeaders>("setHeaders");
    // No constructor is bound for responses, so this class offers scripts nothing to make one
    // with.
    module.cls<GXHttpResponse>("GXObject")
        .method<&GXHttpResponse::getHttpRequest>("getHttpRequest")
        .method<&GXHttpResponse::isSucceed>("isSucceed")
        .method<&getResponseData>("getResponseData")
        .method<&getResponseHeader>("getResponseHeader")
        .method<&GXHttpResponse::getResponseCode>("getResponseCode")
        .method<&GXHttpResponse::getErrorBuffer>("getErrorBuffer");

    module.cls<CNetUser>()
        .function<&script::instance<CNetUser>>("instance")
        .method<&CNetUser::IsLogin>("IsLogin")
        .method<&CNetUser::GetServerDomain>("GetServerDomain")
        .method<&CNetUser::GetSessionID>("GetSessionID")
        .method<&CNetUser::GetUserID>("GetUserID")
        .method<&CNetUser::GetPlatformID>("GetPlatformID")
        .method<&CNetUser::GetAreaID>("GetAreaID")
        .method<&CNetUser::GetPayID>("GetPayID")
        .method<&CNetUser::GetGroupID>("GetGroupID");

    // A record answered by value is a copy that Lua frees, so changing its fields does not reach
    // the C++ original unless the script passes the record back.
    module.cls<ServerInfoData>()
        .constructors<ServerInfoData>()
        .field<&ServerInfoData::m_id>("m_id")
        .field<&ServerInfoData::m_name>("m_name")
        .field<&ServerInfoData::m_domain>("m_domain")
        .field<&ServerInfoData::m_areaid>("m_areaid")
        .field<&ServerInfoData::m_state>("m_state")
        .field<&ServerInfoData::m_para1>("m_para1")
        .field<&ServerInfoData::m_para2>("m_para2")
        .field<&ServerInfoData::m_payid>("m_payid");
    module.cls<ServerConfig>()
        .constructors<ServerConfig>()
        .field<&ServerConfig::m_url>("m_url")
        .field<&ServerConfig::m_cgi>("m_cgi")
        .field<&ServerConfig::m_cmd>("m_cmd")
        .field<&ServerConfig::m_platform>("m_platform")
        .field<&ServerConfig::m_groupid>("m_groupid");
    // Scripts call by the quoted strings, spellings such as GetChacheList and PrecessCacheServer
    // included. Renaming a C++ member must leave its string alone, or scripts lose the method.
    module.cls<CServerListMgr>()
        .function<&script::instance<CServerListMgr>>("instance")
        .method<&CServerListMgr::LoadServerConfig>("LoadServerConfig")
        .method<&CServerListMgr::GetServerConfig>("GetServerConfig")
        .method<&CServerListMgr::GetAreaUrl>("GetAreaUrl")
        .method<&CServerListMgr::GetVersionUrl>("GetVersionUrl")
        .method<&CServerListMgr::GetGroupID>("GetGroupID")
        .method<&CServerListMgr::AddData>("AddData")
        .method<&CServerListMgr::GetServerList>("GetServerList")
        .method<&CServerListMgr::GetChacheList>("GetChacheList")
        .method<&CServerListMgr::GetRecommendServer>("GetRecommendServer")
        .method<&CServerListMgr::AddCacheData>("AddCacheData")
        .method<&CServerListMgr::ClearCacheData>("ClearCacheData")
        .method<&CServerListMgr::PrecessCacheServer>("PrecessCacheServer")
        .method<&CServerListMgr::SaveCacheServer>("SaveCacheServer")
        .method<&CServerListMgr::SetSelectConfig>("SetSelectConfig")
        .method<&CServerListMgr::GetSelectConfig>("GetSelectConfig")
        .method<&CServerListMgr::SetNoticeURL>("SetNoticeURL")
        .method<&CServerListMgr::GetNoticeURL>("GetNoticeURL");
    return 0;
}
