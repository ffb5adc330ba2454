/*
 * Shows the settings dialog and carries out its five buttons. The two tick nodes hold the state of
 * the sound switches: InitUI sets them from the stored values, and a press changes the tick, the
 * stored value and CSoundMgr together. The invite code leaves in a request whose reply comes back
 * to onHttpRequestCompleted, where the reward passes through the shared CFightResultData to the
 * player data and the reward box. Layout names find their methods through one table.
 */
#include "Classes/home/CGameSettingView.h"

#include "Classes/AppDelegate.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/GameVersion.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/platform/SVMgrWarp.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXString.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <cstdio>
#include <cstring>

namespace {

// Sent with the request and checked again in the reply, so another command's reply is ignored.
constexpr int kInviteCmd = 1;
constexpr int kPlaceholderString = 269;
constexpr int kQQString = 266;
constexpr int kFieldTextSize = 28;
constexpr const char* kSoundKey = "switch_sound";
constexpr const char* kEffectKey = "switch_soundeffect";

using Handler = void (CGameSettingView::*)(gx::GXObject*, unsigned int);

// Searched by onResolveGXBGXControlSelector with the names the layout asks for; a new button needs
// a row here or it resolves to null.
const struct {
    const char* name;
    Handler handler;
} kControls[] = {
    {"BtnClose", &CGameSettingView::onBtnClose},
    {"BtnSoundSetting", &CGameSettingView::onBtnSoundSetting},
    {"BtnSoundEffectSetting", &CGameSettingView::onBtnSoundEffectSetting},
    {"BtnUserCenter", &CGameSettingView::onBtnUserCenter},
    {"BtnReceiveAward", &CGameSettingView::onBtnReceiveAward},
};

void Click()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
}

bool Setting(const char* key)
{
    CUserDefaultMgr* settings = CUserDefaultMgr::s_instance;
    // A switch never stored counts as on, and so does each one when there is no settings store.
    return settings ? settings->GetBoolForKey(key, true) : true;
}

void Store(const char* key, bool value)
{
    if (CUserDefaultMgr* settings = CUserDefaultMgr::s_instance)
        settings->SetBoolForKey(key, value);
}

bool IsShown(gx::GXNode* node)
{
    return node && node->isVisible();
}

void SetVisible(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

CGameSettingView* CGameSettingView::create()
{
    // The new object starts with one reference: a failed init releases it, a good one leaves it to
    // the autorelease pool, so the caller has to retain or add the dialog to keep it.
    auto* view = new CGameSettingView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CGameSettingView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("GameSetting.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

void CGameSettingView::InitUI()
{
    SetLabelText(GetNode("label_version"), GetGameVersion().c_str());

    auto* input = dynamic_cast<gx::extension::GXScale9Sprite*>(GetNode("sprite_input"));
    gx::GXNode* content = GetNode("node_content");
    if (input && content) {
        // Taken before the sprite is removed, because the edit box has to fill the same place.
        const gx::GXPoint position = input->getPosition();
        const gx::GXSize size = input->getContentSize();
        // Removal drops the parent's reference; this one keeps the sprite alive until the edit box
        // has been created with it as background.
        input->retain();
        input->removeFromParentAndCleanup(false);
        // The sprite now belongs to the edit box, so its name must no longer find it in the node
        // map.
        m_nodes.erase("sprite_input");
        m_editBox = gx::extension::GXEditBox::create(size, input);
        input->release();
        if (m_editBox) {
            content->addChild(m_editBox, 1);
            m_editBox->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            // The sprite's position is treated as its lower left corner, while the box is placed
            // by its centre: 200 by 40 at 20, 30 gives a centre of 120, 50.
            m_editBox->setPosition(gx::GXPoint(position.x + size.width * 0.5f, position.y + size.height * 0.5f));
            m_editBox->setPlaceHolder(uifile::MenuString(kPlaceholderString, 256).c_str());
            m_editBox->setMaxLength(kInviteCodeLength);
            m_editBox->setInputMode(gx::extension::kEditBoxInputModeSingleLine);
            m_editBox->setReturnType(gx::extension::kKeyboardReturnTypeDone);
            m_editBox->setFontColor(gx::gxc3(0, 0, 0));
            m_editBox->setFontSize(kFieldTextSize);
            m_editBox->setPlaceholderFontSize(kFieldTextSize);
        }
    }

    SetVisible(GetNode("ctrl_sound_select"), Setting(kSoundKey));
    SetVisible(GetNode("ctrl_soundeffect_select"), Setting(kEffectKey));

    SetVisible(GetNode("ctrl_changeuser"), false);
    if (auto* centre = dynamic_cast<gx::extension::GXControlButton*>(GetNode("ctrl_usercenter"))) {
        centre->setVisible(true);
        std::string name;
        LocalizedString("defaultUserName", name);
        // The title is cut to 255 bytes and the terminator.
        char title[256] = {};
        std::snprintf(title, sizeof title, "%s", name.c_str());
        // The same title goes to all four states, so it does not change while the button is
        // pressed or disabled.
        for (const gx::extension::GXControlState state :
             {gx::extension::GXControlStateNormal, gx::extension::GXControlStateHighlighted,
              gx::extension::GXControlStateDisabled, gx::extension::GXControlStateSelected})
            centre->setTitleForState(gx::GXString::create(title), state);
    }
    SetLabelText(GetNode("label_qqtext"), uifile::MenuString(kQQString, 256).c_str());

    for (const char* name : {"ctrl_usercenter", "ctrl_close", "ctrl_sound", "ctrl_soundeffect", "ctrl_receiveaward"})
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(name)));
    addDelegate(m_editBox);
}

void CGameSettingView::onBtnClose(gx::GXObject*, unsigned int)
{
    // No touch reaches the dialog from here on, even later in this frame.
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CGameSettingView::onBtnSoundSetting(gx::GXObject*, unsigned int)
{
    gx::GXNode* tick = GetNode("ctrl_sound_select");
    CSoundMgr* sound = CSoundMgr::s_instance;
    // The tick, not the stored value, tells which way to switch; a missing tick counts as off, so
    // a press then turns the music on.
    if (IsShown(tick)) {
        tick->setVisible(false);
        Store(kSoundKey, false);
        if (sound) {
            sound->SetBackSoundEnable(false);
            sound->StopBackgroundSound();
        }
    } else {
        SetVisible(tick, true);
        Store(kSoundKey, true);
        if (sound) {
            // Enabled first, so that playback starts with music already allowed.
            sound->SetBackSoundEnable(true);
            sound->PlayBackgroundSound(0, true);
        }
    }
}

void CGameSettingView::onBtnSoundEffectSetting(gx::GXObject*, unsigned int)
{
    gx::GXNode* tick = GetNode("ctrl_soundeffect_select");
    CSoundMgr* sound = CSoundMgr::s_instance;
    if (IsShown(tick)) {
        tick->setVisible(false);
        Store(kEffectKey, false);
        if (sound) {
            sound->SetSoundEffectEnable(false);
            // Cuts off effects that are still sounding, not just later ones.
            sound->StopAllEffect();
        }
    } else {
        SetVisible(tick, true);
        Store(kEffectKey, true);
        if (sound) {
            sound->SetSoundEffectEnable(true);
            // The click is heard only when effects are switched on, as a sample; switching them
            // off stays silent.
            sound->PlayEffect(CSoundMgr::kClickSound);
        }
    }
}

void CGameSettingView::onBtnUserCenter(gx::GXObject*, unsigned int)
{
    Click();
    SVMgrWarp::sharedSVMgrWarp()->enterPlatform();
}

void CGameSettingView::onBtnReceiveAward(gx::GXObject*, unsigned int)
{
    Click();
    auto* request = new CQXRequest();
    // Hands over the request's lifetime, which is why no path below deletes it.
    request->AutoRelease();
    request->AddCMD(kInviteCmd);
    // Without an edit box, or with an empty field, an empty code is still sent and the reply
    // decides.
    const char* code = m_editBox ? m_editBox->getText() : nullptr;
    request->AddData("Code", code ? code : "");
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_invitecode");
    // The loading display is opened only for a request that has started, because its completion is
    // what closes it.
    if (!request->Start())
        return;
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CGameSettingView::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    // Done before any early return, or a failed request would leave the loading display up.
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() == CQXRequest::kStateFailed || request->GetCMD() != kInviteCmd)
        return;
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    // Only a body that cannot be parsed gets a tip; a readable one with another root name is
    // dropped silently.
    if (!root || std::strcmp(root.name(), "VELMORA") != 0) {
        if (hub && !root)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // A missing code is treated as a failure just like any text other than "0".
    if (!code || std::strcmp(code, "0") != 0) {
        if (hub)
            hub->ShowErrorTip(QXReply::NumberOf(code), -1);
        return;
    }
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight)
        return;
    // The result data is shared, so what it held before is cleared; otherwise older rewards would
    // be added to the player again with this one.
    fight->Clear();
    fight->AddRewardData(root.child("award"));
    // Comes before the header is set up again below, so the header can take in the new amounts.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*fight->GetRewardData());
    if (hub) {
        hub->ShowCommonBox(fight->GetRewardData());
        if (ISubMenu* current = hub->GetCurrentSubMenu())
            current->InitNormalHeader();
    }
}

gx::extension::SEL_GXControlHandler CGameSettingView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    if (target != this || !name)
        return nullptr;
    for (const auto& control : kControls) {
        if (std::strcmp(name, control.name) == 0)
            return static_cast<gx::extension::SEL_GXControlHandler>(control.handler);
    }
    return nullptr;
}

