/*
 * Loads one animated UI file under this layer and plays its timelines by name. The path and parent
 * size must be set before init, which reads the file and keeps its animation manager for the later
 * calls. Named nodes arrive through the assigner callback during that read.
 */
#include "Classes/scene/anim/CAnimLayer.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManager.h"

CAnimLayer::CAnimLayer() : m_parentSize(548, 280) {}

CAnimLayer::~CAnimLayer()
{
    // Frames go first, because a sprite frame holds its texture and would keep it in use.
    uifile::RemoveFrames(m_plists, uifile::IsViewResident);
    uifile::FreeUnusedTextures();
}

bool CAnimLayer::init(bool flip)
{
    if (!GXLayer::init() || m_ccbiFile.empty())
        return false;
    uifile::Read read = uifile::ReadFile(m_ccbiFile.c_str(), this, nullptr, this, m_parentSize);
    if (!read.root)
        return false;
    // A Y scale of -1 swaps top and bottom and leaves left and right alone.
    if (flip)
        read.root->setScaleY(-1);
    addChild(read.root);
    m_animationManager = read.animationManager;
    AddPlist(read.sheets);
    return true;
}

void CAnimLayer::RunAnim(const char* name)
{
    if (m_animationManager && name)
        m_animationManager->runAnimationsForSequenceNamed(name);
}

void CAnimLayer::SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate)
{
    if (m_animationManager)
        m_animationManager->setDelegate(delegate);
}

gx::GXNode* CAnimLayer::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CAnimLayer::AddPlist(std::set<std::string>& names)
{
    m_plists.insert(names.begin(), names.end());
}

gx::extension::SEL_GXControlHandler CAnimLayer::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CAnimLayer::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
