/*
 * Shows a short text in an animation read from a file and leaves its parent when that animation
 * ends. SetText only stores the text and InitUI copies it into the label, so a text set after init
 * needs InitUI again before RunAnim. The end of the timeline is heard only between onEnter and
 * onExit, which set and clear the delegate.
 */
#include "Classes/scene/anim/CShowTipView.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/label_nodes/GXLabelTTF.h"

#include <cstring>

const char* const CShowTipView::kUnreadableReplyText = "The server's reply could not be read. Please try again.";

bool CShowTipView::init()
{
    if (!GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("animations/TipDlgView.ccbi", this, this, this, uifile::WindowSize());
    // A file that does not read still lets init succeed; RunAnim then does nothing.
    if (read.root) {
        addChild(read.root);
        m_animationManager = read.animationManager;
    }
    InitUI();
    return true;
}

void CShowTipView::onEnter()
{
    GXLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CShowTipView::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    GXLayer::onExit();
}

void CShowTipView::SetText(int id)
{
    m_text = uifile::MenuString(id, 256);
}

void CShowTipView::SetText(const char* text)
{
    m_text = text ? text : "";
}

void CShowTipView::SetUnreadableReplyText()
{
    SetText(kUnreadableReplyId);
    // An empty result means the table gave no text, so the built-in English one keeps the tip from
    // being blank.
    if (m_text.empty())
        m_text = kUnreadableReplyText;
}

gx::GXNode* CShowTipView::GetTextLabel() const
{
    const auto found = m_nodes.find("label_tiptext");
    return found == m_nodes.end() ? nullptr : found->second;
}

void CShowTipView::InitUI()
{
    if (auto* label = dynamic_cast<gx::GXLabelTTF*>(GetTextLabel()))
        label->setString(m_text.c_str());
}

void CShowTipView::RunAnim()
{
    if (m_animationManager)
        m_animationManager->runAnimationsForSequenceNamed("showtip");
}

void CShowTipView::completedAnimationSequenceNamed(const char* name)
{
    // Removal may drop the last reference to the tip, so nothing may touch it afterwards.
    if (name && std::strcmp(name, "showtip") == 0 && getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CShowTipView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CShowTipView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
