/*
 * Holds the request round trip and small node helpers for several screens. A request starts with
 * NewRequest, takes the caller's fields and leaves through Send; its reply is checked by
 * ReceivedReply, parsed by ReadRoot, then judged by IsDone, with ShowCodeTip for a refusal. The
 * hub is looked up afresh on each use, and its overlay, tip or header step is skipped when there
 * is none.
 */
#include "Classes/scene/sublayer/PvpSupport.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <cstdio>
#include <cstring>

namespace pvpview {

void PlayClick()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
}

void RestartMusic(int id)
{
    CSoundMgr* sound = CSoundMgr::s_instance;
    if (!sound)
        return;
    sound->StopAllEffect();
    sound->StopBackgroundSound();
    sound->PlayBackgroundSound(id, true);
}

void UseProgram(gx::GXNode* sprite, const char* key)
{
    // Only this sprite changes; its children keep their own programs.
    auto* target = dynamic_cast<gx::GXSprite*>(sprite);
    if (!target)
        return;
    if (gx::GXGLProgram* program = gx::GXShaderCache::sharedShaderCache()->programForKey(key))
        target->setShaderProgram(program);
}

void AddPressedLook(gx::GXNode* button, const char* frame, bool nineSlice, int tag)
{
    if (!button)
        return;
    // The old look goes first, so repeated presses never stack. If the new frame is missing, the
    // button is left with no look at all.
    button->removeChildByTag(tag, true);
    gx::GXNode* look = nullptr;
    if (nineSlice)
        look = gx::extension::GXScale9Sprite::createWithSpriteFrameName(frame);
    else
        look = gx::GXSprite::createWithSpriteFrameName(frame);
    if (!look)
        return;
    // Only the nine-slice look is stretched to the button; a plain sprite keeps the size of its
    // frame.
    if (nineSlice)
        look->setContentSize(button->getContentSize());
    look->setAnchorPoint(gx::GXPoint(0, 0));
    look->setPosition(gx::GXPoint(0, 0));
    button->addChild(look, 0, tag);
}

void RemoveChild(gx::GXNode* parent, int tag)
{
    if (parent)
        parent->removeChildByTag(tag, true);
}

bool HitsBox(gx::GXNode* node, gx::GXPoint world)
{
    if (!node || !node->getParent() || !node->isVisible())
        return false;
    // The bounding box is in the parent's coordinates, so the point is converted with the parent,
    // not the node. Only the node's own visible flag is tested, so a hidden ancestor does not
    // prevent a hit.
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

std::string TimeText(int seconds)
{
    const int t = seconds < 0 ? 0 : seconds;
    char text[32];
    // 3725 seconds gives 01:02:05: 3725 % 3600 is 125, and 125 / 60 is 2. Two digits are a
    // minimum, so 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t % 3600 / 60, t % 60);
    return text;
}

bool ReceivedReply(CQXRequest* request, int cmd)
{
    // The overlay closes before the test, so a failed or unexpected reply does not leave the
    // screen covered.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    return IsReply(request, cmd);
}

bool IsReply(CQXRequest* request, int cmd)
{
    return request && request->GetState() == CQXRequest::kStateReceived && request->GetCMD() == cmd;
}

pugi::xml_node ReadRoot(pugi::xml_document& document, CQXRequest* request, const char* name)
{
    if (!request)
        return pugi::xml_node();
    // The returned node points into the caller's document, which must stay alive as long as the
    // node is used.
    pugi::xml_node first = QXReply::ParseRoot(document, request->GetResponseData());
    if (!first) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return pugi::xml_node();
    }
    return name ? document.child(name) : first;
}

bool IsDone(pugi::xml_node root)
{
    // A missing root or "code" counts as not done, and so does "00", since the text itself is
    // compared.
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    return code && std::strcmp(code, "0") == 0;
}

void ShowCodeTip(pugi::xml_node root)
{
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(QXReply::NumberOf(code ? code : ""), -1);
}

CQXRequest* NewRequest(int cmd)
{
    auto* request = new CQXRequest();
    // The caller holds no reference of its own and must not release the request.
    request->AutoRelease();
    request->AddCMD(cmd);
    return request;
}

void Send(CQXRequest* request, const char* path, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    // The request must be complete before Start: fields first, then the delegate and the address.
    // It must not be null, as nothing here checks it.
    request->FillNormalData();
    request->SetDelegate(delegate, owner);
    request->SetURL(GetAeraURL() + path);
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void RefreshHeader()
{
    CMainMenu* hub = GetMainMenu();
    // InitNormalHeader is virtual, so a screen with its own header rebuilds that one.
    if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr)
        screen->InitNormalHeader();
}

}  // namespace pvpview
