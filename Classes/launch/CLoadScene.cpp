/*
 * Boots the game and moves on to the login scene once a usable server list is there. init() builds
 * the shared objects and sends the list request, whose reply comes back in
 * onHttpRequestCompleted() and is read by ReadServerList(). From then on m_bLoadFinished carries
 * the result to update(), either at once or after the notice dialog is dismissed. The scene also
 * watches the life of requests, so that m_pListRequest does not outlast the request it points to.
 */
#include "Classes/launch/CLoadScene.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/notice/CSystemADMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "Classes/utils/ReplyFields.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxShaders.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <utility>
#include <vector>

namespace {

// Keeps an instance that already exists, so running the boot scene a second time does not throw
// away the state of the first run.
template <typename T>
void createOnce()
{
    if (!Singleton<T>::s_instance)
        Singleton<T>::s_instance = new T();
}

// The texture's colour as luminance, its alpha kept.
const GLchar* const kGreyFragmentShader = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;

void main()
{
    vec4 colour = texture2D(GX_Texture0, v_texCoord);
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, colour.a);
}
)";

}  // namespace

CLoadScene::CLoadScene()
{
    // Paired with RemoveWatcher() in the destructor; without the removal, a request destroyed
    // later would call into a dead scene.
    CQXRequest::AddWatcher(this);
}

CLoadScene::~CLoadScene()
{
    CQXRequest::RemoveWatcher(this);
    if (m_pTimeOutDlg)
        m_pTimeOutDlg->release();
    if (m_pLoadingLayer)
        m_pLoadingLayer->release();
}

// The manager must exist before the two loads, which use the singleton without a check.
void CLoadScene::loadTables()
{
    createOnce<DatabaseMgr>();
    Singleton<DatabaseMgr>::s_instance->LoadClientTables(0);
    Singleton<DatabaseMgr>::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
}

// Makes the program that draws in grey. The three weights add up to 1, so white stays white, while
// pure red (1, 0, 0) becomes the grey 0.299; the alpha is not changed.
void CLoadScene::registerGreyProgram()
{
    gx::GXGLProgram* program = new gx::GXGLProgram();
    program->initWithVertexShaderByteArray(gx::gxPositionTextureColor_vert, kGreyFragmentShader);
    gx::GXShaderCache::sharedShaderCache()->addProgram(program, kGreyProgram);
    program->release();  // the cache keeps it for the process
    // OpenGL applies attribute bindings when a program is linked, so the three of them come before
    // link(). Uniform locations exist only after linking, so updateUniforms() comes last.
    program->addAttribute(kGXAttributeNamePosition, gx::kGXVertexAttrib_Position);
    program->addAttribute(kGXAttributeNameColor, gx::kGXVertexAttrib_Color);
    program->addAttribute(kGXAttributeNameTexCoord, gx::kGXVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
}

// The order matters where one object uses another: the settings wrapper CUserDefaultMgr has to
// exist before CSoundMgr::init() runs. A new singleton belongs after those its constructor or
// init() reads.
void CLoadScene::createSingletons()
{
    createOnce<CServerLogin>();
    createOnce<CServerListMgr>();
    loadTables();
    createOnce<CFightResultData>();
    createOnce<UserPlistCache>();
    CMainMenu::RegistCreator();
    createOnce<CPlayerDataMgr>();
    createOnce<CPlayingRoundMgr>();
    createOnce<CRoundEventMgr>();
    createOnce<QXRequestFiller>();
    createOnce<CNetUser>();
    createOnce<CNetWork>();
    createOnce<CPlayerMarkFragmentsMgr>();
    createOnce<CNoticeDataMgr>();
    createOnce<CUserGuideManager>();
    createOnce<CChapterMgr>();
    createOnce<CUserDefaultMgr>();
    createOnce<CSystemADMgr>();
    createOnce<CSoundMgr>();
    // The two sound switches, read through the settings wrapper made above.
    Singleton<CSoundMgr>::s_instance->init();
    createOnce<CTradeMgr>();
    createOnce<CCountryWarFightDataMgr>();
    if (!CAnimationView::s_instance)
        CAnimationView::Install();
    createOnce<CPlayerNinjaRecruitMgr>();
}

bool CLoadScene::init()
{
    GXLayer::init();
    registerGreyProgram();
    createSingletons();
    // Read before the tracker is set up, which needs m_url, and before DownLoadServerList(), which
    // sends m_platform and m_groupid.
    m_serverConfig = Singleton<CServerListMgr>::s_instance->LoadServerConfig();
    createOnce<CQXTrack>();
    Singleton<CQXTrack>::s_instance->SetTrackServer(m_serverConfig.m_url.c_str());
    Singleton<CQXTrack>::s_instance->ActiveReport();
    LoadCCBI();
    m_bLoadFinished = false;
    scheduleUpdate();
    m_pTimeOutDlg = new CTimeOutDlg();
    m_pTimeOutDlg->init();
    // Has to exist before DownLoadServerList(), which asks it for its parent without a null check.
    m_pLoadingLayer = new CModalLoadingLayer();
    m_pLoadingLayer->init();
    addChild(m_pLoadingLayer, kLoadingZ, kLoadingTag);
    DownLoadServerList();
    return true;
}

void CLoadScene::LoadCCBI()
{
    ReadUIFile("LogoScene.ccbi", uifile::ScreenSize(), true);
}

bool CLoadScene::onAssignGXBMemberVariable(gx::GXObject*, const char*, gx::GXNode*)
{
    return true;  // the picture binds nothing
}

void CLoadScene::onExit()
{
    GXLayer::onExit();
    unscheduleUpdate();
    // A list request waiting for its retry holds the scene: nobody can
    // retry it once the scene is gone.
    delete m_pListRequest;
}

// Called for requests of other owners too, so the pointer is cleared only when it is the list
// request that goes.
void CLoadScene::OnRequestDestroyed(CQXRequest* request)
{
    if (request == m_pListRequest)
        m_pListRequest = nullptr;
}

void CLoadScene::DownLoadServerList()
{
    // The overlay may still be attached from init() or from an earlier try, and a node must not be
    // added to a second parent or twice to the same one.
    if (!m_pLoadingLayer->getParent())
        addChild(m_pLoadingLayer, kLoadingZ, kLoadingTag);
    CQXRequest* request = new CQXRequest();
    request->AddCMD(2);
    request->AddData("Pt", m_serverConfig.m_platform);
    request->AddData("GroupID", m_serverConfig.m_groupid);
    request->AutoRelease();
    request->SetDelegate(this, this);
    request->SetURL(Singleton<CServerListMgr>::s_instance->GetAreaUrl());
    request->SetRequestType(kServerListRequest);
    // At most one list request is kept: an older one is destroyed before the new pointer is
    // stored. In the other order, the new request would be the one deleted.
    delete m_pListRequest;
    m_pListRequest = request;
    request->Start();
}

void CLoadScene::onHttpRequestCompleted(CQXRequest* request)
{
    // A lost transfer ends here with the overlay still up and m_bLoadFinished still false.
    if (request->GetState() != CQXRequest::kStateReceived || request->GetRequestType() != kServerListRequest)
        return;
    if (!ReadServerList(request->GetResponseData())) {
        // Not a list to go on with: the time-out dialog offers its retry, as for a lost reply.
        gx::GXLog("the server list reply cannot be used");
        request->RefuseReply();
        return;
    }
    // Reached only with a usable list, so a refused reply keeps the overlay. The scene's own
    // reference keeps the layer alive after the removal, and DownLoadServerList() can add it
    // again.
    removeChildByTag(kLoadingTag, true);
    // Asked only now, because ReadServerList() may just have stored the address from this reply.
    if (!Singleton<CServerListMgr>::s_instance->GetNoticeURL().empty())
        QXPlatForm::showNoticeDialog(this);
    else
        m_bLoadFinished = true;
}

bool CLoadScene::ReadServerList(const std::string& body)
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    // Malformed, without a root, without "code" or with another code alike.
    const QXReply reply(body);
    pugi::xml_node root = reply.Root();
    if (!root || !servers)
        return false;
    std::vector<ServerInfoData> listed;
    // The position in this array is the index given to text() below: "domain" is entry 2 and is
    // read with text(2). Inserting a name in the middle shifts the indices after it.
    static const char* const kFields[] = {"id", "name", "domain", "busy", "para1", "para2", "payzoneid"};
    ReplyFields<7> fields(kFields);
    pugi::xml_node list = root.child("serverlist");
    for (pugi::xml_node entry = list.child("server"); entry;
         entry = gx::GXXmlReader::NextElement(entry)) {
        fields.Read(entry);
        const auto text = [&fields](size_t field) { return fields.TextOrEmpty(field); };
        ServerInfoData server;
        server.m_id = QXReply::NumberOf(text(0));
        server.m_name = text(1);
        server.m_domain = text(2);
        // The reply has no field for this one; CLoginScene later passes m_id on as the area id.
        server.m_areaid = 0;
        server.m_state = QXReply::NumberOf(text(3));
        server.m_para1 = QXReply::NumberOf(text(4));
        server.m_para2 = QXReply::NumberOf(text(5));
        server.m_payid = QXReply::NumberOf(text(6));
        listed.push_back(std::move(server));
    }
    // A list without a server leaves nobody to log in to: the reply is refused whole.
    if (listed.empty())
        return false;
    // Placed after the check for an empty list, so a refused reply leaves the stored notice
    // address alone. A usable reply without this element leaves it alone as well.
    if (pugi::xml_node notice = root.child("noticeurl"))
        servers->SetNoticeURL(gx::GXXmlReader::Attribute(notice, "url"));
    servers->AddServers(listed);
    // Runs after AddServers(), so the recently used servers are rebuilt against the new list.
    servers->PrecessCacheServer();
    return true;
}

// Dismissing the notice is what lets the next update() open the login scene.
void CLoadScene::didDismissDialog()
{
    m_bLoadFinished = true;
}

void CLoadScene::update(float)
{
    if (m_bLoadFinished || g_iNoticeDialogOpen == 0)
        gx::GXDirector::sharedDirector()->replaceScene(CLoginScene::scene());
    TakeLaunchRoundEvent(this, m_pTimeOutDlg);
}
