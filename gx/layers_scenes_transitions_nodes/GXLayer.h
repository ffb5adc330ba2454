#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYER_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYER_H

#include "gx/base_nodes/GXNode.h"
#include "gx/keypad_dispatcher/GXKeypadDelegate.h"
#include "gx/platform/GXAccelerometerDelegate.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

namespace gx {

class GXScriptHandlerEntry;
class GXTouchScriptHandlerEntry;

enum gxTouchesMode {
    kGXTouchesAllAtOnce = 0,  // all touches of an event as one set
    kGXTouchesOneByOne = 1,   // each touch by itself, claimable
};

// The node that receives input: window-sized, registered with the touch and
// keypad dispatchers and the accelerometer exactly while it runs and that
// input is enabled. Input that no subclass handles goes to the script engine.
class GXLayer : public GXNode, public GXTouchDelegate, public GXAccelerometerDelegate, public GXKeypadDelegate {
public:
    GXLayer();
    ~GXLayer() override;

    // Autoreleased; null without a director.
    static GXLayer* create();
    // Window size, touch and accelerometer off; false without a director.
    bool init() override;

    // Claims the touch when no engine is installed, else when the script
    // touch handler answers non-zero.
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;
    void gxTouchesBegan(GXSet* touches, GXEvent* event) override;
    void gxTouchesMoved(GXSet* touches, GXEvent* event) override;
    void gxTouchesEnded(GXSet* touches, GXEvent* event) override;
    void gxTouchesCancelled(GXSet* touches, GXEvent* event) override;
    void didAccelerate(GXAcceleration* acceleration) override;

    // A script touch handler decides the kind: all at once at priority 0,
    // or one by one at its own priority and swallowing. Without one the
    // mode does: all at once at 0, or one by one at the touch priority,
    // swallowing.
    virtual void registerWithTouchDispatcher();
    // Takes effect at the next registration.
    virtual void registerScriptTouchHandler(int handler, bool isMultiTouches = false, int priority = 0,
                                            bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool enabled);
    // A change re-registers a running, touch-enabled layer.
    virtual void setTouchMode(gxTouchesMode mode);
    virtual gxTouchesMode getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool enabled);
    // Passed on only while running with the accelerometer enabled.
    virtual void setAccelerometerInterval(double interval);
    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool enabled);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void registerScriptKeypadHandler(int handler);
    void unregisterScriptKeypadHandler();
    void registerScriptAccelerateHandler(int handler);
    void unregisterScriptAccelerateHandler();

    GXTouchScriptHandlerEntry* getScriptTouchHandlerEntry() { return m_pScriptTouchHandlerEntry; }
    GXScriptHandlerEntry* getScriptKeypadHandlerEntry() { return m_pScriptKeypadHandlerEntry; }
    GXScriptHandlerEntry* getScriptAccelerateHandlerEntry() { return m_pScriptAccelerateHandlerEntry; }

    // Touch registers before the children enter; accelerometer and keypad
    // after, once the layer runs.
    void onEnter() override;
    // Every input is given up before the children exit.
    void onExit() override;
    // Becomes the accelerometer delegate again.
    void onEnterTransitionDidFinish() override;

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    GXTouchScriptHandlerEntry* m_pScriptTouchHandlerEntry;  // retained
    GXScriptHandlerEntry* m_pScriptKeypadHandlerEntry;      // retained
    GXScriptHandlerEntry* m_pScriptAccelerateHandlerEntry;  // retained
    int m_nTouchPriority;
    gxTouchesMode m_eTouchMode;
};

}  // namespace gx

#endif
