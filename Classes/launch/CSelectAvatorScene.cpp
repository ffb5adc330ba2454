/*
 * Lets the player choose a country, a ninja and a nickname, and registers the new character with
 * the server. On opening, it makes a random choice and requests a random name; the buttons then
 * move the marks and overwrite the choice in the shared profile data. The visible marks, not the
 * profile, decide whether a choice counts as made. An accepted registration stores the user and
 * session ids, starts a video and replaces the scene. Name and registration requests share one
 * busy overlay tag and one completion callback, which sorts the replies by command number.
 */
#include "Classes/launch/CSelectAvatorScene.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/launch/LaunchReply.h"
#include "Classes/launch/LaunchRoundEvents.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/LabelHelper.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using gx::extension::GXEditBox;
using gx::extension::SEL_GXControlHandler;

namespace {

constexpr int kCmdRandName = 1;
constexpr int kCmdRegist = 2100;
constexpr int kCountries = 5;
constexpr int kNinjas = 3;
// Avatar numbers run on from here: the three ninjas are stored as 55, 56 and 57.
constexpr int kFirstNinjaCard = 55;
constexpr int kTipZ = 4;
constexpr int kPlaceholderId = 270;

// Gives null when the player data manager does not exist, so callers test the result before using
// it.
CProfileData* Profile()
{
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    return player ? player->GetPlayerInfoData() : nullptr;
}

void PlayClick()
{
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PlayEffect(CSoundMgr::kClickSound);
}

// Builds the node names of the UI file, for example "BtnNinja" and 2 give "BtnNinja2". Text beyond
// 31 characters would be cut off by snprintf.
std::string NumberedName(const char* prefix, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", prefix, number);
    return name;
}

}  // namespace

gx::GXScene* CSelectAvatorScene::scene()
{
    gx::GXScene* scene = gx::GXScene::create();
    auto* layer = new CSelectAvatorScene();
    // A layer that failed to initialise has not been added anywhere, so it is deleted directly.
    // The caller then gets an empty scene, or null if the scene itself could not be created.
    if (!scene || !layer->init()) {
        delete layer;
        return scene;
    }
    // Gives up the creation reference later; the scene's child list keeps the layer from the next
    // line on.
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

// Both views are created with new in init(), and that reference is held for the layer's whole
// life, whether or not they are on screen. It is given back here.
CSelectAvatorScene::~CSelectAvatorScene()
{
    if (m_pTipView)
        m_pTipView->release();
    if (m_pTimeOutDlg)
        m_pTimeOutDlg->release();
}

bool CSelectAvatorScene::init()
{
    if (!GXLayer::init())
        return false;
    // Has to come before InitUI(): reading the file fills m_nodes through
    // onAssignGXBMemberVariable(), and InitUI() looks its nodes up there.
    uifile::Read read = uifile::ReadFile(kUIFile, this, this, this, uifile::ScreenSize());
    uifile::AddCentred(read, this);
    m_pTipView = new CShowTipView();
    m_pTipView->init();
    m_pTimeOutDlg = new CTimeOutDlg();
    m_pTimeOutDlg->init();
    InitUI();
    // From here on the engine calls update() on each frame, which passes the time-out dialog to
    // the launch event handling.
    scheduleUpdate();
    return true;
}

// Turns the name field's background into an edit box, creates the marks and makes the first random
// choice. The random choice comes last because it moves the marks created here.
void CSelectAvatorScene::InitUI()
{
    const std::string placeholder = uifile::MenuString(kPlaceholderId, 512);
    auto* background = dynamic_cast<gx::extension::GXScale9Sprite*>(GetNode("BtnInputName"));
    if (background) {
        const gx::GXPoint position = background->getPosition();
        const gx::GXSize size = background->getContentSize();
        // The extra reference keeps the sprite alive between leaving its parent and becoming the
        // edit box's background; without it, the removal could destroy it.
        background->retain();
        background->removeFromParentAndCleanup(false);
        m_pNickEditBox = GXEditBox::create(size, background);
        background->release();
        // The sprite now belongs to the edit box, so GetNode() must no longer find it under this
        // name.
        m_nodes.erase("BtnInputName");
        if (m_pNickEditBox) {
            m_pNickEditBox->setPlaceHolder(placeholder.c_str());
            m_pNickEditBox->setPosition(position);
            m_pNickEditBox->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            // Looser than the 20 that CheckSelectorMsgComplete() accepts, so a name that is too
            // long can be typed and is refused only on entering the game.
            m_pNickEditBox->setMaxLength(50);
            m_pNickEditBox->setFontColor(gx::gxc3(120, 72, 60));
            m_pNickEditBox->setInputMode(gx::extension::kEditBoxInputModeSingleLine);
            m_pNickEditBox->setReturnType(gx::extension::kKeyboardReturnTypeDone);
        }
    }

    m_pCountryMark = gx::GXSprite::createWithSpriteFrameName("Candidate_000");
    m_pNinjaMark = gx::GXSprite::createWithSpriteFrameName("Candidate_010");
    m_pNinjaBadge = gx::GXSprite::createWithSpriteFrameName("Candidate_001");
    gx::GXNode* countries = GetNode("country_fix_node");
    gx::GXNode* cards = GetNode("card_fix_node");
    gx::GXNode* name = GetNode("name_fix_node");
    // A mark without its holder is not kept: it would never be shown.
    if (m_pCountryMark && countries)
        countries->addChild(m_pCountryMark);
    else
        m_pCountryMark = nullptr;
    if (m_pNinjaMark && cards)
        cards->addChild(m_pNinjaMark);
    else
        m_pNinjaMark = nullptr;
    if (m_pNinjaBadge && cards)
        cards->addChild(m_pNinjaBadge);
    else
        m_pNinjaBadge = nullptr;
    if (m_pNickEditBox && name)
        name->addChild(m_pNickEditBox);
    else
        m_pNickEditBox = nullptr;
    // Hidden until a choice is made. CheckSelectorMsgComplete() takes a hidden or absent country
    // or ninja mark as no choice.
    for (gx::GXSprite* mark : {m_pCountryMark, m_pNinjaMark, m_pNinjaBadge}) {
        if (mark)
            mark->setVisible(false);
    }
    GenerateRandMsg();
}

// Picks a country and a ninja, and records each both as a visible mark and in the profile. The
// seed is the time in seconds, so two calls within the same second make the same picks.
void CSelectAvatorScene::GenerateRandMsg()
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    // The pick runs from 0 to 4 while the button names count from 1: a pick of 2 marks
    // "BtnCountyType3" and is stored as 2.
    const int country = std::rand() % kCountries;
    if (gx::GXNode* button = GetNode(NumberedName("BtnCountyType", country + 1).c_str())) {
        if (m_pCountryMark) {
            m_pCountryMark->setPosition(button->getPosition());
            m_pCountryMark->setVisible(true);
        }
    }
    if (CProfileData* profile = Profile())
        profile->m_countrytype = country;

    SendRandNameRequest();

    // A pick of 1 marks "BtnNinja2" and is stored as avatar 55 + 1 = 56.
    const int ninja = std::rand() % kNinjas;
    if (gx::GXNode* button = GetNode(NumberedName("BtnNinja", ninja + 1).c_str())) {
        if (m_pNinjaMark) {
            m_pNinjaMark->setPosition(button->getPosition());
            m_pNinjaMark->setVisible(true);
        }
        PlaceBadge(button);
    }
    if (CProfileData* profile = Profile())
        profile->m_avatar = kFirstNinjaCard + ninja;
}

// Sets the badge into the button's lower right corner, edges flush when both are anchored at their
// centres. With a button of 80 by 60 at (100, 100) and a badge of 20 by 20, x is 100 + 40 - 10 =
// 130 and y is 100 - 30 + 10 = 80.
void CSelectAvatorScene::PlaceBadge(gx::GXNode* button)
{
    if (!m_pNinjaBadge || !button)
        return;
    const gx::GXPoint at = button->getPosition();
    const gx::GXSize size = button->getContentSize();
    const gx::GXSize badge = m_pNinjaBadge->getContentSize();
    m_pNinjaBadge->setPosition(gx::GXPoint(at.x + size.width / 2 - badge.width / 2,
                                           at.y - size.height / 2 + badge.height / 2));
    m_pNinjaBadge->setVisible(true);
}

// Asks the server for one name. The overlay raised here comes down in onHttpRequestCompleted(),
// and OnRandNameReply() puts the name into the edit box.
void CSelectAvatorScene::SendRandNameRequest()
{
    CQXRequest* request = new CQXRequest();
    request->AddCMD(kCmdRandName);
    request->FillThird();
    request->SetURL(GetAeraURL() + "/qx_r_randname");
    request->SetDelegate(this, this);
    request->AutoRelease();
    request->Start();
    ShowBusy();
}

void CSelectAvatorScene::ShowBusy()
{
    auto* busy = new CModalLoadingLayer();
    busy->init();
    // The tag is how onHttpRequestCompleted() finds the overlay again, as no member points to it.
    // After the release below, the child list alone keeps it.
    addChild(busy, kOverlayZ, kBusyTag);
    busy->release();
}

// One handler serves all five country buttons and gets no index, so the number is found by
// comparing the tapped node with each named one. It is stored less one: "BtnCountyType3" gives 2,
// the same numbering as in GenerateRandMsg().
void CSelectAvatorScene::onBtnSelectCountry(gx::GXObject* sender, unsigned int)
{
    PlayClick();
    auto* button = dynamic_cast<gx::GXNode*>(sender);
    if (m_pCountryMark && button) {
        m_pCountryMark->setPosition(button->getPosition());
        m_pCountryMark->setVisible(true);
    }
    // Choosing a country ends the name input.
    if (m_pNickEditBox)
        m_pNickEditBox->detachWithIME();
    for (int number = 1; number <= kCountries; ++number) {
        if (button && GetNode(NumberedName("BtnCountyType", number).c_str()) == button) {
            if (CProfileData* profile = Profile())
                profile->m_countrytype = number - 1;
            break;
        }
    }
}

void CSelectAvatorScene::onBtnSelectNinja(gx::GXObject* sender, unsigned int)
{
    PlayClick();
    auto* button = dynamic_cast<gx::GXNode*>(sender);
    if (m_pNinjaMark && button) {
        m_pNinjaMark->setPosition(button->getPosition());
        m_pNinjaMark->setVisible(true);
    }
    PlaceBadge(button);
    if (m_pNickEditBox)
        m_pNickEditBox->detachWithIME();
    for (int number = 1; number <= kNinjas; ++number) {
        if (button && GetNode(NumberedName("BtnNinja", number).c_str()) == button) {
            // The number counts from 1 here, hence the minus one: "BtnNinja1" gives 55 and
            // "BtnNinja3" gives 57, matching the values of the random pick.
            if (CProfileData* profile = Profile())
                profile->m_avatar = kFirstNinjaCard - 1 + number;
            break;
        }
    }
}

void CSelectAvatorScene::onBtnInputName(gx::GXObject*, unsigned int)
{
    if (m_pNickEditBox)
        m_pNickEditBox->attachWithIME();
}

void CSelectAvatorScene::onBtnRandName(gx::GXObject*, unsigned int)
{
    if (m_pNickEditBox)
        m_pNickEditBox->detachWithIME();
    PlayClick();
    SendRandNameRequest();
}

// Sends the country and avatar kept in the profile together with the name in the edit box. A
// failed check has already shown its tip, so this just returns; the server's answer is handled in
// OnRegistReply().
void CSelectAvatorScene::onBtnEnterGame(gx::GXObject*, unsigned int)
{
    if (!CheckSelectorMsgComplete())
        return;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    const CProfileData* profile = Profile();
    if (!user || !profile || !m_pNickEditBox)
        return;
    ShowBusy();
    user->RegistArea(profile->m_countrytype, profile->m_avatar, m_pNickEditBox->getText(), this, this);
}

void CSelectAvatorScene::onMenuItem(gx::GXObject*)
{
}

// Refuses ASCII punctuation: "a_b" fails, while spaces and non-ASCII characters pass. An empty
// name passes too and is caught by the length test that follows in CheckSelectorMsgComplete().
bool CSelectAvatorScene::CheckNickNameFormat()
{
    const char* text = m_pNickEditBox ? m_pNickEditBox->getText() : "";
    for (const char* at = text ? text : ""; *at; ++at) {
        // A plain char may be signed, and std::ispunct is undefined for negative values other than
        // EOF, so the byte is made unsigned first.
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte < 128 && std::ispunct(byte))
            return false;
    }
    return true;
}

// Stops at the first condition that fails, so the player sees one tip at a time: country,
// punctuation, length, then ninja.
bool CSelectAvatorScene::CheckSelectorMsgComplete()
{
    if (!m_pCountryMark || !m_pCountryMark->isVisible()) {
        ShowErrorTips(144, -1);
        return false;
    }
    if (!CheckNickNameFormat()) {
        ShowErrorTips(146, -1);
        return false;
    }
    const unsigned int length = StringHelper::UTF8Leng(m_pNickEditBox ? m_pNickEditBox->getText() : "");
    // Both bounds are allowed: 2 and 20 pass, 1 and 21 are refused. A missing edit box counts as
    // an empty name and fails here.
    if (length < 2 || length > 20) {
        ShowErrorTips(147, -1);
        return false;
    }
    if (!m_pNinjaMark || !m_pNinjaMark->isVisible()) {
        ShowErrorTips(145, -1);
        return false;
    }
    return true;
}

// Reuses one tip view for the whole screen. A y of -1 places it at the origin; another value
// shifts it vertically.
void CSelectAvatorScene::ShowErrorTips(int id, float y)
{
    if (!m_pTipView)
        return;
    // A node can have only one parent, so a tip still showing is taken off before it is added
    // again. The reference held by this class keeps it alive in between.
    if (m_pTipView->getParent())
        m_pTipView->removeFromParentAndCleanup(true);
    addChild(m_pTipView, kTipZ);
    m_pTipView->setPosition(y == -1 ? gx::GXPoint(0, 0) : gx::GXPoint(0, y));
    m_pTipView->setVisible(true);
    m_pTipView->SetText(id);
    m_pTipView->InitUI();
    m_pTipView->RunAnim();
}

void CSelectAvatorScene::update(float)
{
    TakeLaunchRoundEvent(this, m_pTimeOutDlg);
}

void CSelectAvatorScene::onHttpRequestCompleted(CQXRequest* request)
{
    // Removed whatever the outcome, so the player can go on after a failed request as well.
    if (getChildByTag(kBusyTag))
        removeChildByTag(kBusyTag, true);
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    if (request->GetCMD() == kCmdRegist)
        OnRegistReply(request);
    else if (request->GetCMD() == kCmdRandName)
        OnRandNameReply(request);
}

void CSelectAvatorScene::OnRegistReply(CQXRequest* request)
{
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Root())
        return;
    if (!reply.Succeeded()) {
        // The refusal's code doubles as the id of the text to show. This tip is a separate view,
        // not m_pTipView, and after the release below it lives only in the child list.
        auto* tip = new CShowTipView();
        tip->init();
        addChild(tip, kTipZ);
        tip->setVisible(true);
        tip->SetText(uifile::MenuString(reply.Code(), 256).c_str());
        tip->InitUI();
        tip->RunAnim();
        tip->release();
        return;
    }
    pugi::xml_node info = reply.Root().child("login_info");
    const std::string userId = QXReply::Text(info, "userid");
    const std::string session = QXReply::Text(info, "session");
    // Without both there is no session to play on: the player may try again.
    if (userId.empty() || session.empty())
        return;
    // Done only once both ids are known, so a reply without them leaves the sound and the screen
    // as they were.
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
    }
    if (CNetUser* user = Singleton<CNetUser>::s_instance) {
        // The ids go into the session before the scene changes, so they are in place for whatever
        // runs next.
        user->SetUserID(userId.c_str());
        user->SetSessionID(session);
    }
    QXPlatForm::PlayeVideo("66", "mp4", true);
    auto* video = new CVideoPlayingScene();
    video->init();
    gx::GXScene* scene = gx::GXScene::create();
    scene->addChild(video);
    video->release();
    gx::GXDirector::sharedDirector()->replaceScene(scene);
}

// Failures are silent here: a refused reply or one without "randname" leaves the text in the box
// unchanged, and the player can type a name or ask again.
void CSelectAvatorScene::OnRandNameReply(CQXRequest* request)
{
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Succeeded() || !m_pNickEditBox)
        return;
    pugi::xml_node randName = reply.Root().child("randname");
    if (!randName)
        return;
    m_pNickEditBox->setText(QXReply::Text(randName, "name").c_str());
}

// A null name is looked up as empty text, so the search never receives a null pointer.
gx::GXNode* CSelectAvatorScene::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

gx::ObjectSelector CSelectAvatorScene::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name || std::strcmp(name, "onMenuItem") != 0)
        return nullptr;
    return static_cast<gx::ObjectSelector>(&CSelectAvatorScene::onMenuItem);
}

// Binds the buttons of the UI file to their handlers by name. The numbered names come from the
// same helper and the same counts as the lookups in the handlers, so changing kCountries or
// kNinjas changes both together.
SEL_GXControlHandler CSelectAvatorScene::onResolveGXBGXControlSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name)
        return nullptr;
    for (int number = 1; number <= kCountries; ++number) {
        if (NumberedName("BtnCountyType", number) == name)
            return static_cast<SEL_GXControlHandler>(&CSelectAvatorScene::onBtnSelectCountry);
    }
    for (int number = 1; number <= kNinjas; ++number) {
        if (NumberedName("BtnNinja", number) == name)
            return static_cast<SEL_GXControlHandler>(&CSelectAvatorScene::onBtnSelectNinja);
    }
    static const struct {
        const char* name;
        SEL_GXControlHandler handler;
    } handlers[] = {
        {"BtnInputName", static_cast<SEL_GXControlHandler>(&CSelectAvatorScene::onBtnInputName)},
        {"BtnRoundName", static_cast<SEL_GXControlHandler>(&CSelectAvatorScene::onBtnRandName)},
        {"BtnEnterGame", static_cast<SEL_GXControlHandler>(&CSelectAvatorScene::onBtnEnterGame)},
    };
    for (const auto& entry : handlers) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.handler;
    }
    return nullptr;
}

// Collects the named nodes that GetNode() later serves, and reports each one as handled, whichever
// target it was meant for.
bool CSelectAvatorScene::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
