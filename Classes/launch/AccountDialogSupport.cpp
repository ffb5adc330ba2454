/*
 * Gives the account dialogs their shared steps: swapping placeholders for edit boxes, showing tips
 * and the busy layer, reading and checking text, and leaving the screen. The functions keep no
 * state of their own; what they add hangs on the dialog passed in. ShowBusy and HideBusy find each
 * other through the tag kBusyTag.
 */
#include "Classes/launch/AccountDialogSupport.h"

#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"

#include <algorithm>
#include <cctype>

namespace accountdialog {

gx::extension::GXEditBox* ReplacePlaceholder(gx::GXNode* placeholder, gx::GXNode* parent, int z, int maxLength,
                                             bool password)
{
    auto* background = dynamic_cast<gx::extension::GXScale9Sprite*>(placeholder);
    if (!background || !parent)
        return nullptr;
    const gx::GXPoint p = background->getPosition();
    const gx::GXSize s = background->getContentSize();
    // The parent may hold the only reference, so this one keeps the sprite alive between leaving
    // the tree and becoming the box's background.
    background->retain();
    background->removeFromParentAndCleanup(false);
    gx::extension::GXEditBox* box = gx::extension::GXEditBox::create(s, background);
    background->release();
    if (!box)
        return nullptr;
    parent->addChild(box, z);
    // With the anchor at the middle, the box covers the area from p to p + s: a 200 by 60
    // placeholder at (100, 40) puts its centre at (200, 70).
    box->setPosition(gx::GXPoint(p.x + s.width * 0.5f, p.y + s.height * 0.5f));
    box->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    box->setFontColor(gx::gxc3(120, 72, 60));
    box->setInputMode(gx::extension::kEditBoxInputModeSingleLine);
    box->setReturnType(gx::extension::kKeyboardReturnTypeDone);
    box->setMaxLength(maxLength);
    if (password)
        box->setInputFlag(gx::extension::kEditBoxInputFlagPassword);
    return box;
}

void ShowTip(gx::GXNode* dialog, CShowTipView* tip, float y)
{
    if (!dialog || !tip)
        return;
    // One tip serves many showings, and a node must have no parent when it is added. The caller
    // needs its own reference, or this removal could destroy the tip.
    if (tip->getParent())
        tip->removeFromParentAndCleanup(true);
    dialog->addChild(tip, kTipZ);
    tip->setPosition(y == -1 ? gx::GXPoint(0, 0) : gx::GXPoint(0, y));
    tip->setVisible(true);
    tip->InitUI();
    tip->RunAnim();
}

void ShowBusy(gx::GXNode* dialog)
{
    auto* busy = new CModalLoadingLayer();
    busy->init();
    dialog->addChild(busy, kBusyZ, kBusyTag);
    // addChild took its own reference, so the dialog is left as the only owner and removal frees
    // the layer.
    busy->release();
}

void HideBusy(gx::GXNode* dialog)
{
    // ShowBusy does not look for an earlier layer, so several may carry the tag; the loop removes
    // them all.
    while (dialog->getChildByTag(kBusyTag))
        dialog->removeChildByTag(kBusyTag, true);
}

void PlayClick()
{
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PlayEffect(kClickSound);
}

bool IsAlphanumeric(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // A plain char can be negative, which isalnum does not accept; the limit of 128 keeps out
        // bytes of UTF-8 sequences.
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 128 && std::isalnum(byte);
    });
}

std::string TextOf(gx::extension::GXEditBox* box)
{
    const char* text = box ? box->getText() : nullptr;
    return text ? text : "";
}

void Close(gx::GXNode* dialog)
{
    if (!dialog->getParent())
        return;
    // Callers are usually handlers of the dialog itself, so the object must outlive its removal.
    // autorelease hands this extra reference to the pool, which drops it later.
    dialog->retain();
    dialog->removeFromParentAndCleanup(true);
    dialog->autorelease();
}

}  // namespace accountdialog
