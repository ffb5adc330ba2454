/*
 * Loads one skill-effect file and turns the named keyframes of its timeline into delegate calls.
 * The path and parent size must be set before InitUI, because the read uses both and binds the
 * keyframe names to the two strike handlers. RunAnim then plays a timeline, and each handler
 * passes its moment on if a delegate is set.
 */
#include "Classes/scene/anim/FightEffectView.h"

#include "Classes/scene/anim/FightEffectDelegate.h"
#include "extensions/GXBReader/GXBAnimationManager.h"

#include <cstring>

void FightEffectView::SetParentSize(const gx::GXSize& size)
{
    ISubView::SetParentSize(size);
}

bool FightEffectView::InitUI(bool flip)
{
    if (m_ccbiFile.empty())
        return false;
    uifile::Read read = uifile::ReadFile(m_ccbiFile.c_str(), this, this, this, m_parentSize);
    if (!read.root)
        return false;
    // Upside down, not mirrored: the enemy's effects strike downward.
    if (flip)
        read.root->setScaleY(-1);
    addChild(read.root);
    m_animManager = read.animationManager;
    AddPlist(read.sheets);
    return true;
}

void FightEffectView::RunAnim(const char* timeline)
{
    if (m_animManager && timeline)
        m_animManager->runAnimationsForSequenceNamed(timeline);
}

bool FightEffectView::HasAnim(const char* timeline) const
{
    // A negative id means the file has no such timeline. Before a successful InitUI there is no
    // manager and the answer is false.
    return m_animManager && m_animManager->getSequenceId(timeline) >= 0;
}

void FightEffectView::SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate)
{
    if (m_animManager)
        m_animManager->setDelegate(delegate);
}

gx::extension::SEL_GXControlHandler FightEffectView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::CallFuncNSelector FightEffectView::onResolveGXBGXCallFuncSelector(gx::GXObject* target, const char* name)
{
    // The handlers returned below are members of this class cast to a general node type, so they
    // may only be called on this very view; any other target gets none.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "SkillEffectHitBegin") == 0)
        return static_cast<gx::CallFuncNSelector>(&FightEffectView::skillEffectHitBegin);
    if (std::strcmp(name, "SkillEffectHitEnd") == 0)
        return static_cast<gx::CallFuncNSelector>(&FightEffectView::skillEffectHitEnd);
    return nullptr;
}

bool FightEffectView::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubView::onAssignGXBMemberVariable(target, name, node);
}

void FightEffectView::skillEffectHitBegin(gx::GXNode*)
{
    if (m_delegate)
        m_delegate->skillEffectHitBegin();
}

void FightEffectView::skillEffectHitEnd(gx::GXNode*)
{
    if (m_delegate)
        m_delegate->skillEffectHitEnd();
}

void FightEffectView::cleanup()
{
    // The view's own delegate pointer is left as it is; only the animation manager's is cleared.
    ISubView::cleanup();
    if (m_animManager)
        m_animManager->setDelegate(nullptr);
}
