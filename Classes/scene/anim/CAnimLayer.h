#ifndef CLASSES_SCENE_ANIM_CANIMLAYER_H
#define CLASSES_SCENE_ANIM_CANIMLAYER_H

#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <map>
#include <set>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
class GXBAnimationManagerDelegate;
}  // namespace extension
}  // namespace gx

// Holds one animated UI file inside a screen's node and runs its timelines
// by name. It binds no handlers; its named nodes stay reachable.
class CAnimLayer : public gx::GXLayer,
                   public gx::extension::GXBSelectorResolver,
                   public gx::extension::GXBMemberVariableAssigner {
public:
    CAnimLayer();
    ~CAnimLayer() override;

    void SetCCBIFile(const char* path) { m_ccbiFile = path ? path : ""; }
    // The size the file is laid out in: the holding node's.
    void SetParentSize(const gx::GXSize& size) { m_parentSize = size; }
    using gx::GXLayer::init;
    // Reads the file; `flip` turns its root upside down. False, with
    // nothing added, for an empty path or a file that does not read.
    virtual bool init(bool flip);
    // Nothing before a successful init, or for a timeline the file lacks.
    void RunAnim(const char* name);
    void SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate);
    // Null for a name the file does not have.
    gx::GXNode* GetNode(const char* name) const;
    void AddPlist(std::set<std::string>& names);

    const std::string& GetCCBIFile() const { return m_ccbiFile; }
    const gx::GXSize& GetParentSize() const { return m_parentSize; }
    gx::extension::GXBAnimationManager* GetAnimationManager() const { return m_animationManager; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::string m_ccbiFile;
    gx::GXSize m_parentSize;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
    std::set<std::string> m_plists;
};

#endif
