#ifndef CLASSES_SCENE_DLG_CMODALLAYER_H
#define CLASSES_SCENE_DLG_CMODALLAYER_H

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <set>
#include <string>
#include <vector>

// The base of the game's dialogs: while on stage it claims and swallows
// every touch at -129 and hands each one to the controls it registered,
// in order of registration. Opening one counts as activity in the hub.
class CModalLayer : public gx::GXLayer {
public:
    static constexpr int kTouchPriority = -129;

    CModalLayer();
    ~CModalLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void AddPlist(std::set<std::string>& names);
    // Not retained; null is ignored; duplicates are kept.
    void addDelegate(gx::GXTouchDelegate* delegate);

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    // The menu string of `id`; "" for an id the table lacks.
    void setLabelByID(gx::GXNode* label, int id);
    void SetLabelText(gx::GXNode* label, const char* text);
    void SetLabelText(gx::GXNode* label, int value);

protected:
    // Registration at `priority`, swallowing.
    void registerAt(int priority);
    void unregister();
    template <typename Step>
    void forward(Step step);

    std::set<std::string> m_plists;
    std::vector<gx::GXTouchDelegate*> m_delegates;
};

#endif
