/*
 * Loads a card detail layout and passes its button presses on to a delegate. A derived dialog
 * reads its file through loadLayout and adds its own handler names through findHandler. A press
 * then runs one of the button methods, which calls tell, where the derived dialog makes the call
 * to its delegate. The node given to keepOwner is released only on replacement or in the
 * destructor.
 */
#include "Classes/scene/sublayer/CCardDetailDialog.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

CCardDetailDialog::~CCardDetailDialog()
{
    if (m_owner)
        m_owner->release();
}

bool CCardDetailDialog::loadLayout(const char* file)
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile(file, this, this, this, uifile::ScreenSize());
    AddPlist(read.sheets);
    uifile::AddCentred(read, this, 1);
    m_animationManager = read.animationManager;
    return true;
}

// The timeline player retains its delegate and the root keeps the player:
// the dialog is its delegate only while on stage, or it would keep itself.
void CCardDetailDialog::onEnter()
{
    CModalLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CCardDetailDialog::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalLayer::onExit();
}

void CCardDetailDialog::keepOwner(gx::GXNode* owner)
{
    // The new owner is retained before the old one is released, so passing the same node again
    // cannot destroy it in between.
    if (owner)
        owner->retain();
    if (m_owner)
        m_owner->release();
    m_owner = owner;
}

void CCardDetailDialog::registerButtons(std::initializer_list<const char*> names)
{
    for (const char* button : names)
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(button)));
}

void CCardDetailDialog::press(Button button)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // tell may lead to the dialog's removal; the pending autorelease keeps it alive while the
    // handler is still running.
    retain();
    autorelease();
    tell(button);
}

void CCardDetailDialog::onBtnClose(gx::GXObject*, unsigned int)
{
    // The same hold as in press, but without the sound: the dialog is still needed after tell, for
    // its own removal.
    retain();
    autorelease();
    tell(kClose);
    removeFromParentAndCleanup(true);
}

void CCardDetailDialog::onBtnChange(gx::GXObject*, unsigned int)
{
    press(kChange);
}

void CCardDetailDialog::onBtnUpgrade(gx::GXObject*, unsigned int)
{
    press(kUpgrade);
}

gx::extension::SEL_GXControlHandler CCardDetailDialog::findHandler(
    gx::GXObject* target, const char* name, std::initializer_list<uifile::Handler> handlers) const
{
    using uifile::ControlHandler;
    if (target != this)
        return nullptr;
    // The dialog's own handlers are looked up first, so they can take the place of BtnClose,
    // BtnChange or BtnUpgrade.
    if (gx::extension::SEL_GXControlHandler own = uifile::FindHandler(name, handlers))
        return own;
    return uifile::FindHandler(name, {{"BtnClose", ControlHandler(&CCardDetailDialog::onBtnClose)},
                                      {"BtnChange", ControlHandler(&CCardDetailDialog::onBtnChange)},
                                      {"BtnUpgrade", ControlHandler(&CCardDetailDialog::onBtnUpgrade)}});
}

void CCardDetailDialog::completedAnimationSequenceNamed(const char*) {}
