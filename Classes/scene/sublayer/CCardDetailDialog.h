#ifndef CLASSES_SCENE_SUBLAYER_CCARDDETAILDIALOG_H
#define CLASSES_SCENE_SUBLAYER_CCARDDETAILDIALOG_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// What the two card detail dialogs share: their layout read into a modal
// layer, its named nodes, the opener held from SetDelegate until the dialog
// is destroyed (so the delegate outlives every call made to it), and the
// button handling that hands a press over to that delegate.
class CCardDetailDialog : public CModalLayer,
                          public gx::extension::GXBSelectorResolver,
                          public gx::extension::GXBMemberVariableAssigner,
                          public gx::extension::GXBAnimationManagerDelegate {
public:
    ~CCardDetailDialog() override;

    void onEnter() override;
    void onExit() override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void completedAnimationSequenceNamed(const char* name) override;

    gx::GXNode* GetNode(const char* name) const;
    const std::map<std::string, gx::GXNode*>& GetNodes() const { return m_nodes; }
    gx::GXNode* GetOwner() const { return m_owner; }

protected:
    struct Handler {
        const char* name;
        gx::extension::SEL_GXControlHandler handler;
    };

    // The modal layer, then the layout centred in it.
    bool loadLayout(const char* file);
    // Retained until the dialog is destroyed; the previous one let go.
    void keepOwner(gx::GXNode* owner);
    // The handler of that name among the dialog's own; null for another target.
    gx::extension::SEL_GXControlHandler findHandler(gx::GXObject* target, const char* name,
                                                    std::initializer_list<Handler> handlers) const;
    // The button sound; true when there is a delegate to call, the dialog
    // then kept alive until the handler returns (the delegate usually
    // removes it in its call).
    bool handingOver(bool hasDelegate);
    // Close: the delegate is told, then the dialog removes itself.
    void closeAfter(const std::function<void()>& tellDelegate);
    void registerButtons(std::initializer_list<const char*> names);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained

private:
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the root keeps it
    gx::GXNode* m_owner = nullptr;                                     // retained
};

#endif
