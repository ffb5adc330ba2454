#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROL_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROL_H

#include "extensions/GUI/GXControlExtension/GXControlHandler.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"

#include <map>

namespace gx {

class GXArray;
class GXDictionary;

namespace extension {

class GXInvocation;

// One value at a time in a control's state; Selected only keys per-state tables.
enum GXControlState {
    GXControlStateNormal = 1,
    GXControlStateHighlighted = 2,
    GXControlStateDisabled = 4,
    GXControlStateSelected = 8,
};

// Single bits; several may be passed as a mask where an operation says so.
enum GXControlEvent {
    GXControlEventTouchDown = 1 << 0,
    GXControlEventTouchDragInside = 1 << 1,
    GXControlEventTouchDragOutside = 1 << 2,
    GXControlEventTouchDragEnter = 1 << 3,
    GXControlEventTouchDragExit = 1 << 4,
    GXControlEventTouchUpInside = 1 << 5,
    GXControlEventTouchUpOutside = 1 << 6,
    GXControlEventTouchCancel = 1 << 7,
    GXControlEventValueChanged = 1 << 8,
};

constexpr int kGXControlEventTotalNumber = 9;

// The base of the touch controls: a layer with a state (enabled, selected,
// highlighted) that claims touches one at a time at its own priority,
// swallowing them, and sends control events to target/handler pairs and to
// script handlers.
class GXControl : public GXLayerRGBA {
public:
    GXControl();
    ~GXControl() override;

    // Normal, enabled, neither selected nor highlighted, touch priority 0,
    // no listeners. Touch stays off: each control's initialiser turns it on.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Targeted at getTouchPriority(), swallowing what it claims.
    void registerWithTouchDispatcher() override;

    // Also passed to every child with a colour.
    void setOpacityModifyRGB(bool opacityModifyRGB) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    virtual GXControlState getState() { return m_eState; }
    // The state follows: normal when enabled, disabled otherwise.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() { return m_bHighlighted; }
    // Rebuilds the look from the state; nothing here.
    virtual void needsLayout() {}

    // Each set bit, lowest first: its invocations in order of registration,
    // then the script handler registered under exactly the mask. Listeners
    // may remove the control or change the lists: the control lives until
    // the send ends, and an invocation removed meanwhile is not run.
    virtual void sendActionsForControlEvents(unsigned int controlEvents);
    // One invocation per set bit.
    virtual void addTargetWithActionForControlEvents(GXObject* target, SEL_GXControlHandler action,
                                                     unsigned int controlEvents);
    // A null target or action matches any; both null empties the lists.
    virtual void removeTargetWithActionForControlEvents(GXObject* target, SEL_GXControlHandler action,
                                                        unsigned int controlEvents);
    // The touch in the control's own node space.
    virtual GXPoint getTouchLocation(GXTouch* touch);
    // The bounding box, edges included, holds the touch.
    virtual bool isTouchInside(GXTouch* touch);

    // The value is one key, whatever bits it holds.
    void addTargetWithActionForControlEvent(GXObject* target, SEL_GXControlHandler action, unsigned int controlEvent);
    void removeTargetWithActionForControlEvent(GXObject* target, SEL_GXControlHandler action,
                                               unsigned int controlEvent);

    // Script handlers, keyed by the event value or mask exactly as given;
    // -1 is never run. Releasing the handler is the script side's business.
    void addHandleOfControlEvent(int handler, unsigned int controlEvent);
    void removeHandleOfControlEvent(unsigned int controlEvent);

    // False when an ancestor is hidden.
    bool hasVisibleParents();

protected:
    // The event's list, created empty when there is none.
    GXArray* dispatchListforControlEvent(unsigned int controlEvent);

    bool m_bOpacityModifyRGB;
    GXControlState m_eState;
    bool m_bEnabled;
    bool m_bSelected;
    bool m_bHighlighted;
    GXDictionary* m_pDispatchTable;  // owned: event -> GXArray of GXInvocation
    std::map<int, int> m_mapHandleOfControlEvent;
};

}  // namespace extension
}  // namespace gx

#endif
