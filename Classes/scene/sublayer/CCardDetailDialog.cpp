#include "Classes/scene/sublayer/CCardDetailDialog.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <cstring>

namespace {

constexpr int kButtonSound = 1;

}  // namespace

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
    if (owner)
        owner->retain();
    if (m_owner)
        m_owner->release();
    m_owner = owner;
}

gx::GXNode* CCardDetailDialog::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CCardDetailDialog::registerButtons(std::initializer_list<const char*> names)
{
    for (const char* button : names)
        addDelegate(dynamic_cast<gx::GXTouchDelegate*>(GetNode(button)));
}

bool CCardDetailDialog::handingOver(bool hasDelegate)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance)
        sound->PlayEffect(kButtonSound);
    if (!hasDelegate)
        return false;
    retain();
    autorelease();
    return true;
}

void CCardDetailDialog::closeAfter(const std::function<void()>& tellDelegate)
{
    retain();
    autorelease();
    tellDelegate();
    removeFromParentAndCleanup(true);
}

gx::ObjectSelector CCardDetailDialog::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::extension::SEL_GXControlHandler CCardDetailDialog::findHandler(gx::GXObject* target, const char* name,
                                                                   std::initializer_list<Handler> handlers) const
{
    if (target != this || !name)
        return nullptr;
    for (const Handler& entry : handlers) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.handler;
    }
    return nullptr;
}

bool CCardDetailDialog::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

void CCardDetailDialog::completedAnimationSequenceNamed(const char*) {}
