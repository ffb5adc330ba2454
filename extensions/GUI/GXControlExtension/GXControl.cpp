/*
 * Keeps a control's state flags and delivers its events to listeners. Invocations are stored in a
 * table with one list per event value, script handlers in a separate map with one handler per
 * value. The add and remove calls that take a mask split it into single bits, and
 * sendActionsForControlEvents walks the same bits to find the lists. The state setters end in
 * needsLayout, the hook through which a subclass follows a change.
 */
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include "extensions/GUI/GXControlExtension/GXInvocation.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <vector>

namespace gx {
namespace extension {

GXControl::GXControl()
    : m_bOpacityModifyRGB(false),
      m_eState(GXControlStateNormal),
      m_bEnabled(false),
      m_bSelected(false),
      m_bHighlighted(false),
      m_pDispatchTable(nullptr)
{
}

GXControl::~GXControl()
{
    if (m_pDispatchTable) {
        m_pDispatchTable->release();
    }
}

bool GXControl::init()
{
    if (!GXLayer::init()) {
        return false;
    }
    m_eState = GXControlStateNormal;
    // The setters call the virtual needsLayout, so a subclass's override can run here before the
    // subclass has finished its own initialisation, and must cope with parts it has not built yet.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(0);
    // A second init drops the earlier table and the listeners registered in it.
    if (m_pDispatchTable) {
        m_pDispatchTable->release();
    }
    m_pDispatchTable = new GXDictionary();
    m_mapHandleOfControlEvent.clear();
    return true;
}

void GXControl::onEnter()
{
    GXLayer::onEnter();
}

void GXControl::onExit()
{
    GXLayer::onExit();
}

void GXControl::registerWithTouchDispatcher()
{
    GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void GXControl::setOpacityModifyRGB(bool opacityModifyRGB)
{
    m_bOpacityModifyRGB = opacityModifyRGB;
    if (!m_pChildren) {
        return;
    }
    // Children without the colour interface are skipped, and a child added later does not get the
    // value from here.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
        if (GXRGBAProtocol* child = dynamic_cast<GXRGBAProtocol*>(m_pChildren->objectAtIndex(i))) {
            child->setOpacityModifyRGB(opacityModifyRGB);
        }
    }
}

void GXControl::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // Replaces whatever state was set, so enabling a control whose state is highlighted puts it
    // back to normal; the selected and highlighted flags keep their values.
    m_eState = enabled ? GXControlStateNormal : GXControlStateDisabled;
    needsLayout();
}

void GXControl::setSelected(bool selected)
{
    m_bSelected = selected;
    needsLayout();
}

void GXControl::setHighlighted(bool highlighted)
{
    m_bHighlighted = highlighted;
    needsLayout();
}

void GXControl::sendActionsForControlEvents(unsigned int controlEvents)
{
    // A listener may close the dialog that holds this control.
    retain();
    for (int i = 0; i < kGXControlEventTotalNumber; ++i) {
        const unsigned int event = 1u << i;
        if (!(controlEvents & event)) {
            continue;
        }
        GXArray* list = dispatchListforControlEvent(event);
        // A listener may add or remove invocations: walk what was there at the start.
        std::vector<GXInvocation*> snapshot;
        snapshot.reserve(list->count());
        for (unsigned int j = 0; j < list->count(); ++j) {
            GXInvocation* invocation = static_cast<GXInvocation*>(list->objectAtIndex(j));
            // Retained because a listener may remove an invocation still waiting in the snapshot:
            // the pointer must stay valid for the containsObject test, which then skips it.
            invocation->retain();
            snapshot.push_back(invocation);
        }
        for (GXInvocation* invocation : snapshot) {
            if (list->containsObject(invocation)) {
                invocation->invoke(this);
            }
        }
        for (GXInvocation* invocation : snapshot) {
            invocation->release();
        }
        if (m_eScriptType == kScriptTypeNone) {
            continue;
        }
        // Looks up the whole mask, not the current bit: sending 33 (1 + 32) searches for key 33 in
        // both passes, so a handler under 33 runs twice and one under 1 or 32 not at all.
        auto found = m_mapHandleOfControlEvent.find(static_cast<int>(controlEvents));
        GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine();
        if (found != m_mapHandleOfControlEvent.end() && found->second != -1 && engine) {
            engine->executeEvent(found->second, "", this, nullptr);
        }
    }
    // This may destroy the control, so no member may be touched after it.
    release();
}

void GXControl::addTargetWithActionForControlEvents(GXObject* target, SEL_GXControlHandler action,
                                                    unsigned int controlEvents)
{
    for (int i = 0; i < kGXControlEventTotalNumber; ++i) {
        if (controlEvents & (1u << i)) {
            addTargetWithActionForControlEvent(target, action, 1u << i);
        }
    }
}

void GXControl::addTargetWithActionForControlEvent(GXObject* target, SEL_GXControlHandler action,
                                                   unsigned int controlEvent)
{
    // Sending looks up single bits, so an invocation stored here under a combined value such as 33
    // is not reached by it.
    dispatchListforControlEvent(controlEvent)->addObject(GXInvocation::create(target, action, controlEvent));
}

void GXControl::removeTargetWithActionForControlEvents(GXObject* target, SEL_GXControlHandler action,
                                                       unsigned int controlEvents)
{
    for (int i = 0; i < kGXControlEventTotalNumber; ++i) {
        if (controlEvents & (1u << i)) {
            removeTargetWithActionForControlEvent(target, action, 1u << i);
        }
    }
}

void GXControl::removeTargetWithActionForControlEvent(GXObject* target, SEL_GXControlHandler action,
                                                      unsigned int controlEvent)
{
    GXArray* list = dispatchListforControlEvent(controlEvent);
    if (!target && !action) {
        list->removeAllObjects();
        return;
    }
    // Runs from the end so that a removal does not shift entries still to be visited. Every match
    // goes, duplicates included.
    for (unsigned int i = list->count(); i-- > 0;) {
        GXInvocation* invocation = static_cast<GXInvocation*>(list->objectAtIndex(i));
        const bool targetMatches = !target || target == invocation->getTarget();
        const bool actionMatches = !action || action == invocation->getAction();
        if (targetMatches && actionMatches) {
            list->removeObjectAtIndex(i);
        }
    }
}

void GXControl::addHandleOfControlEvent(int handler, unsigned int controlEvent)
{
    // There is one handler per key: registering again replaces the earlier one.
    m_mapHandleOfControlEvent[static_cast<int>(controlEvent)] = handler;
}

void GXControl::removeHandleOfControlEvent(unsigned int controlEvent)
{
    m_mapHandleOfControlEvent.erase(static_cast<int>(controlEvent));
}

GXArray* GXControl::dispatchListforControlEvent(unsigned int controlEvent)
{
    if (!m_pDispatchTable) {
        m_pDispatchTable = new GXDictionary();
    }
    const int key = static_cast<int>(controlEvent);
    GXArray* list = static_cast<GXArray*>(m_pDispatchTable->objectForKey(key));
    // The list is made on demand, even for a send or a removal, so callers need no null check.
    if (!list) {
        list = GXArray::create();
        m_pDispatchTable->setObject(list, key);
    }
    return list;
}

GXPoint GXControl::getTouchLocation(GXTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool GXControl::isTouchInside(GXTouch* touch)
{
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the control's own. Without a parent the location is used as it is.
    GXPoint location = touch->getLocation();
    if (m_pParent) {
        location = m_pParent->convertToNodeSpace(location);
    }
    return boundingBox().containsPoint(location);
}

bool GXControl::hasVisibleParents()
{
    // The walk starts at the parent: the control's own visibility does not count, and a control
    // without a parent gives true.
    for (GXNode* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace extension
}  // namespace gx
