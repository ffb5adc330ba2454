#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSCENE_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSCENE_H

#include "gx/layers_scenes_transitions_nodes/GXScene.h"

namespace gx {

// A scene that animates the change from the running scene to a new one and
// then replaces itself with the new one. It delivers both scenes' life-cycle
// messages itself; the director only tests for it. This base animates
// nothing: it ends when finish() is called.
class GXTransitionScene : public GXScene {
public:
    GXTransitionScene() = default;
    ~GXTransitionScene() override;

    // Null (logged) for a null incoming scene or the running scene.
    static GXTransitionScene* create(float duration, GXScene* scene);
    virtual bool initWithDuration(float duration, GXScene* scene);
    // Which scene draws over the other; the incoming one in this base.
    virtual void sceneOrder();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

    // Restores both scenes and hands over to the incoming one at the next
    // scheduler step.
    void finish();
    void hideOutShowIn();

protected:
    GXScene* m_pInScene = nullptr;
    GXScene* m_pOutScene = nullptr;
    float m_fDuration = 0.0f;
    bool m_bIsInSceneOnTop = false;
    bool m_bIsSendCleanupToScene = false;

private:
    void setNewScene(float dt);
};

}  // namespace gx

#endif
