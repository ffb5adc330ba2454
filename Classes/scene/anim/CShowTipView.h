#ifndef CLASSES_SCENE_ANIM_CSHOWTIPVIEW_H
#define CLASSES_SCENE_ANIM_CSHOWTIPVIEW_H

#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The floating tip: a short text that animates in and leaves its parent
// when "showtip" ends; its holder keeps it for the next one. No touches.
class CShowTipView : public gx::GXLayer,
                     public gx::extension::GXBSelectorResolver,
                     public gx::extension::GXBMemberVariableAssigner,
                     public gx::extension::GXBAnimationManagerDelegate {
public:
    // The menu string shown when a server reply cannot be read.
    static constexpr int kUnreadableReplyId = 99001;
    static const char* const kUnreadableReplyText;

    bool init() override;
    // The timeline player holds its delegate: the tip is its delegate only
    // while on stage, so a tip off stage can go.
    void onEnter() override;
    void onExit() override;
    // The menu string of `id`; "" for an id the table lacks.
    void SetText(int id);
    void SetText(const char* text);
    void InitUI();
    void RunAnim();
    // The tip for a reply that does not read, in the current language.
    void SetUnreadableReplyText();

    const std::string& GetText() const { return m_text; }
    gx::GXNode* GetTextLabel() const;

    void completedAnimationSequenceNamed(const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::string m_text;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
};

#endif
