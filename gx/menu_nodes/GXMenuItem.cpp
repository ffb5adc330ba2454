/*
 * Holds a menu entry's target, selector, script handler and state flags, and runs the callbacks
 * when the entry is activated. An item starts anchored at its middle, enabled and unselected. Here
 * selected and unselected only flip a flag; the label, sprite and toggle items add visible
 * feedback and call these versions as well.
 */
#include "gx/menu_nodes/GXMenuItem.h"

#include "gx/script_support/GXScriptSupport.h"

namespace gx {

GXMenuItem::~GXMenuItem()
{
    unregisterScriptTapHandler();
}

GXMenuItem* GXMenuItem::create()
{
    return create(nullptr, nullptr);
}

GXMenuItem* GXMenuItem::create(GXObject* target, ObjectSelector selector)
{
    GXMenuItem* item = new GXMenuItem();
    if (!item->initWithTarget(target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool GXMenuItem::initWithTarget(GXObject* target, ObjectSelector selector)
{
    setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

// At position (100, 50) with size 40 by 20 and anchor (0.5, 0.5) the origin is (80, 40). The
// item's scale does not enter, so a zoomed item keeps the same rectangle.
GXRect GXMenuItem::rect()
{
    return GXRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

void GXMenuItem::activate()
{
    if (!m_bEnabled)
        return;
    // The selector may remove the item from its menu; it lives until the script has heard it too.
    retain();
    // Both are needed: the selector is a member pointer and can only be called on an object.
    if (m_pListener && m_pfnSelector)
        (m_pListener->*m_pfnSelector)(this);
    if (m_eScriptType != kScriptTypeNone) {
        if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeMenuItemEvent(this);
    }
    release();
}

void GXMenuItem::selected()
{
    m_bSelected = true;
}

void GXMenuItem::unselected()
{
    m_bSelected = false;
}

void GXMenuItem::registerScriptTapHandler(int handler)
{
    unregisterScriptTapHandler();
    m_nScriptTapHandler = handler;
}

void GXMenuItem::unregisterScriptTapHandler()
{
    // Zero stands for no handler, so a repeated call, such as the destructor's, gives nothing back
    // twice.
    if (m_nScriptTapHandler == 0)
        return;
    if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeScriptHandler(m_nScriptTapHandler);
    m_nScriptTapHandler = 0;
}

void GXMenuItem::setTarget(GXObject* target, ObjectSelector selector)
{
    m_pListener = target;
    m_pfnSelector = selector;
}

}  // namespace gx
