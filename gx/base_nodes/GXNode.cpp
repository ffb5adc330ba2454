/*
 * Implements the scene tree: each node retains its children, points weakly back to its parent, and
 * passes life-cycle calls and drawing down to them. Adding a child to a running node enters it at
 * once, and removing it from one makes it exit; onEnter and onExit resume and pause the node's
 * scheduled callbacks and actions, while cleanup discards them. Changes of z order only mark the
 * list as unsorted, and the next visit sorts it before drawing. Script events and components hook
 * into the same calls, through the script engine and the component container.
 */
#include "gx/base_nodes/GXNode.h"

#include <cstdio>

#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/base_nodes/GXComponentContainer.h"
#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"

namespace gx {

namespace {

// Shared by all nodes and raised on each add or reorder, so that among siblings of equal z order
// the later one sorts last.
unsigned int s_globalOrderOfArrival = 1;

GXScriptEngineProtocol* scriptEngine()
{
    // Null when no engine is set, so callers test the result before using it.
    return GXScriptEngineManager::sharedManager()->getScriptEngine();
}

// Life-cycle walks hold their own reference to the children present when
// they start, so a handler that adds or removes siblings cannot break them.
template <typename Visit>
void forEachChild(GXArray* children, Visit visit)
{
    if (!children || children->count() == 0) {
        return;
    }
    GXArray* snapshot = new GXArray();
    snapshot->initWithCapacity(children->count());
    snapshot->addObjectsFromArray(children);
    for (unsigned int i = 0; i < snapshot->count(); ++i) {
        // The cast is unchecked, so the array must hold nothing but nodes.
        visit(static_cast<GXNode*>(snapshot->objectAtIndex(i)));
    }
    snapshot->release();
}

}  // namespace

GXNode::GXNode()
    : m_fRotationX(0),
      m_fRotationY(0),
      m_fScaleX(1),
      m_fScaleY(1),
      m_fVertexZ(0),
      m_fSkewX(0),
      m_fSkewY(0),
      m_sTransform(GXAffineTransformMakeIdentity()),
      m_sInverse(GXAffineTransformMakeIdentity()),
      m_pCamera(nullptr),
      m_pGrid(nullptr),
      m_nZOrder(0),
      m_pChildren(nullptr),
      m_pParent(nullptr),
      m_nTag(kGXNodeTagInvalid),
      m_pUserData(nullptr),
      m_pUserObject(nullptr),
      m_pShaderProgram(nullptr),
      m_eGLServerState(0),
      m_uOrderOfArrival(0),
      m_bRunning(false),
      m_bTransformDirty(true),
      m_bInverseDirty(true),
      m_bVisible(true),
      m_bIgnoreAnchorPointForPosition(false),
      m_bReorderChildDirty(false),
      m_nScriptHandler(0),
      m_nUpdateScriptHandler(0),
      m_eScriptType(kScriptTypeNone)
{
    GXDirector* director = GXDirector::sharedDirector();
    // The node keeps references to the manager and scheduler that were current at its creation,
    // and uses these same two until it is destroyed.
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();

    if (GXScriptEngineProtocol* engine = scriptEngine()) {
        // The life-cycle events test this stored type and do not ask the engine again.
        m_eScriptType = engine->getScriptType();
    }
    m_pComponentContainer = new GXComponentContainer(this);
}

GXNode::~GXNode()
{
    unregisterScriptHandler();
    if (m_nUpdateScriptHandler) {
        if (GXScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(m_nUpdateScriptHandler);
        }
        m_nUpdateScriptHandler = 0;
    }
    // Before the scheduler goes: removing the components unschedules the update.
    m_pComponentContainer->removeAll();
    delete m_pComponentContainer;
    m_pActionManager->release();
    m_pScheduler->release();
    if (m_pCamera) {
        m_pCamera->release();
    }
    if (m_pGrid) {
        m_pGrid->release();
    }
    if (m_pShaderProgram) {
        m_pShaderProgram->release();
    }
    if (m_pUserObject) {
        m_pUserObject->release();
    }
    if (m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            // A child retained elsewhere outlives this node, so its weak parent pointer is cleared
            // before it can dangle.
            static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->setParent(nullptr);
        }
        m_pChildren->release();
    }
}

GXNode* GXNode::create()
{
    GXNode* node = new GXNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GXNode::init()
{
    return true;
}

void GXNode::update(float delta)
{
    // The script callback runs before the components, so they see whatever it changed in this
    // frame.
    if (m_nUpdateScriptHandler) {
        if (GXScriptEngineProtocol* engine = scriptEngine()) {
            engine->executeSchedule(m_nUpdateScriptHandler, delta, this);
        }
    }
    if (!m_pComponentContainer->isEmpty()) {
        m_pComponentContainer->visit(delta);
    }
}

// Order, visibility and GL state

void GXNode::_setZOrder(int z)
{
    m_nZOrder = z;
}

void GXNode::setZOrder(int zOrder)
{
    _setZOrder(zOrder);
    // The parent must learn of the change to sort again. This also gives the node a new order of
    // arrival, placing it after siblings of the same z order, even if the value is unchanged.
    if (m_pParent) {
        m_pParent->reorderChild(this, zOrder);
    }
}

int GXNode::getZOrder()
{
    return m_nZOrder;
}

void GXNode::setVisible(bool visible)
{
    m_bVisible = visible;
}

bool GXNode::isVisible()
{
    return m_bVisible;
}

void GXNode::setOrderOfArrival(unsigned int orderOfArrival)
{
    m_uOrderOfArrival = orderOfArrival;
}

unsigned int GXNode::getOrderOfArrival()
{
    return m_uOrderOfArrival;
}

void GXNode::setGLServerState(int glServerState)
{
    m_eGLServerState = glServerState;
}

int GXNode::getGLServerState()
{
    return m_eGLServerState;
}

// Tree

void GXNode::addChild(GXNode* child)
{
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void GXNode::addChild(GXNode* child, int zOrder)
{
    addChild(child, zOrder, child->m_nTag);
}

// The child must be non-null and without a parent, since an old parent's list is not updated here.
// The given z order and tag replace those the child had.
void GXNode::addChild(GXNode* child, int zOrder, int tag)
{
    if (!m_pChildren) {
        m_pChildren = GXArray::createWithCapacity(4);
        m_pChildren->retain();
    }
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->_setZOrder(zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    // Parent and order are already set, so the enter handlers see an attached child. If this node
    // is not running, the child waits for the node's own onEnter.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

GXArray* GXNode::getChildren()
{
    return m_pChildren;
}

void GXNode::setParent(GXNode* parent)
{
    m_pParent = parent;
}

GXNode* GXNode::getParent()
{
    return m_pParent;
}

unsigned int GXNode::getChildrenCount() const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

GXNode* GXNode::getChildByTag(int tag)
{
    // Searches direct children only and returns the first match in list order, so with duplicate
    // tags the answer can change after a sort.
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        if (child->m_nTag == tag) {
            return child;
        }
    }
    return nullptr;
}

void GXNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void GXNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent) {
        m_pParent->removeChild(this, cleanup);
    }
}

void GXNode::removeChild(GXNode* child)
{
    removeChild(child, true);
}

void GXNode::removeChild(GXNode* child, bool cleanup)
{
    if (!m_pChildren || !m_pChildren->containsObject(child)) {
        return;
    }
    // Held through the exit handlers, which may remove it themselves.
    child->retain();
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the child's actions and scheduled callbacks are only paused by onExit, and
    // resume when it is added to a running node again.
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
    child->release();
}

void GXNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void GXNode::removeChildByTag(int tag, bool cleanup)
{
    if (GXNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void GXNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void GXNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_pChildren || m_pChildren->count() == 0) {
        return;
    }
    // Copied once, so that each child is treated alike even if a handler changes this node's
    // running state during the walk.
    bool running = m_bRunning;
    forEachChild(m_pChildren, [running, cleanup](GXNode* child) {
        if (running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
    });
    m_pChildren->removeAllObjects();
}

void GXNode::reorderChild(GXNode* child, int zOrder)
{
    // Only marks the list; several reorders before the next visit therefore cost a single sort.
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

void GXNode::sortAllChildren()
{
    if (!m_bReorderChildDirty) {
        return;
    }
    // Stable insertion sort by (z order, order of arrival): fast on the
    // nearly sorted arrays that a few additions leave.
    GXObject** items = m_pChildren->data->items;
    // Works on the array's raw storage. Items merely change places, so no reference counts need
    // adjusting.
    unsigned int count = m_pChildren->data->count;
    // Items before i are already sorted. With z orders 0, 2, 1, the last step lifts out the 1,
    // shifts the 2 right, stops at the 0 and leaves 0, 1, 2.
    for (unsigned int i = 1; i < count; ++i) {
        GXNode* moving = static_cast<GXNode*>(items[i]);
        unsigned int j = i;
        while (j > 0) {
            GXNode* before = static_cast<GXNode*>(items[j - 1]);
            // The comparison is strict, so items equal in both keys are not swapped; children
            // whose order of arrival was reset to 0 by visit rely on this to keep their places.
            if (before->m_nZOrder > moving->m_nZOrder ||
                (before->m_nZOrder == moving->m_nZOrder && before->m_uOrderOfArrival > moving->m_uOrderOfArrival)) {
                items[j] = items[j - 1];
                --j;
            } else {
                break;
            }
        }
        items[j] = moving;
    }
    m_bReorderChildDirty = false;
}

// Plain properties

GXGridBase* GXNode::getGrid()
{
    return m_pGrid;
}

void GXNode::setGrid(GXGridBase* grid)
{
    // Retaining the new grid first matters when it is the current one, whose last reference the
    // release might otherwise drop. The user object and shader program setters follow the same
    // order.
    if (grid) {
        grid->retain();
    }
    if (m_pGrid) {
        m_pGrid->release();
    }
    m_pGrid = grid;
}

int GXNode::getTag()
{
    return m_nTag;
}

void GXNode::setTag(int tag)
{
    m_nTag = tag;
}

void* GXNode::getUserData()
{
    return m_pUserData;
}

void GXNode::setUserData(void* userData)
{
    // Stored as a bare pointer that the node neither retains nor frees, unlike the user object, so
    // the caller manages its lifetime.
    m_pUserData = userData;
}

GXObject* GXNode::getUserObject()
{
    return m_pUserObject;
}

void GXNode::setUserObject(GXObject* userObject)
{
    if (userObject) {
        userObject->retain();
    }
    if (m_pUserObject) {
        m_pUserObject->release();
    }
    m_pUserObject = userObject;
}

GXGLProgram* GXNode::getShaderProgram()
{
    return m_pShaderProgram;
}

void GXNode::setShaderProgram(GXGLProgram* shaderProgram)
{
    if (shaderProgram) {
        shaderProgram->retain();
    }
    if (m_pShaderProgram) {
        m_pShaderProgram->release();
    }
    m_pShaderProgram = shaderProgram;
}

GXCamera* GXNode::getCamera()
{
    if (!m_pCamera) {
        // Created on the first request and owned by the node, whose destructor releases it.
        m_pCamera = new GXCamera();
    }
    return m_pCamera;
}

bool GXNode::isRunning()
{
    return m_bRunning;
}

const char* GXNode::description()
{
    // The buffer is shared by all nodes, so the text must be used or copied before another node is
    // described.
    static char s_description[48];
    snprintf(s_description, sizeof(s_description), "<GXNode | Tag = %d>", m_nTag);
    return s_description;
}

// Script handlers

void GXNode::registerScriptHandler(int handler)
{
    // A node has one handler at a time, so the engine is told to drop the old one before the new
    // number is stored.
    unregisterScriptHandler();
    m_nScriptHandler = handler;
}

void GXNode::unregisterScriptHandler()
{
    if (m_nScriptHandler) {
        if (GXScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(m_nScriptHandler);
        }
        // 0 stands for no handler, which makes a repeated call, such as the one in the destructor,
        // do nothing.
        m_nScriptHandler = 0;
    }
}

void GXNode::sendScriptEvent(int event)
{
    if (GXScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeNodeEvent(this, event);
    }
}

// Life cycle: children enter before their parent; the parent exits and is
// cleaned up before its children.

void GXNode::onEnter()
{
    forEachChild(m_pChildren, [](GXNode* child) { child->onEnter(); });
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
    // Set before the script event, so that a child added by the script's enter handler is entered
    // at once by addChild.
    m_bRunning = true;
    if (m_eScriptType != kScriptTypeNone) {
        sendScriptEvent(kGXNodeOnEnter);
    }
}

void GXNode::onEnterTransitionDidFinish()
{
    forEachChild(m_pChildren, [](GXNode* child) { child->onEnterTransitionDidFinish(); });
    // The two transition events are sent for JavaScript only, while enter, exit and cleanup events
    // go out for other script types as well.
    if (m_eScriptType == kScriptTypeJavascript) {
        sendScriptEvent(kGXNodeOnEnterTransitionDidFinish);
    }
}

void GXNode::onExitTransitionDidStart()
{
    // Unlike in onExit, the children are told before this node's own event is sent.
    forEachChild(m_pChildren, [](GXNode* child) { child->onExitTransitionDidStart(); });
    if (m_eScriptType == kScriptTypeJavascript) {
        sendScriptEvent(kGXNodeOnExitTransitionDidStart);
    }
}

void GXNode::onExit()
{
    // Pausing keeps the callbacks and actions registered, so a later onEnter can resume them;
    // cleanup is what removes them.
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
    m_bRunning = false;
    if (m_eScriptType != kScriptTypeNone) {
        sendScriptEvent(kGXNodeOnExit);
    }
    forEachChild(m_pChildren, [](GXNode* child) { child->onExit(); });
}

void GXNode::cleanup()
{
    // After these two calls a later onEnter finds nothing to resume unless something new has been
    // scheduled or run.
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pScheduler->unscheduleAllForTarget(this);
    if (m_eScriptType != kScriptTypeNone) {
        sendScriptEvent(kGXNodeOnCleanup);
    }
    forEachChild(m_pChildren, [](GXNode* child) { child->cleanup(); });
}

// Drawing walk

void GXNode::draw() {}

void GXNode::visit()
{
    // A hidden node hides its whole subtree. The return comes before the batch and matrix are
    // opened, so both stay balanced.
    if (!m_bVisible) {
        return;
    }
    // Quads drawn below are drawn together; the outermost visit draws the rest.
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    queue->beginBatch();
    mxGLPushMatrix();
    // The grid's beforeDraw runs before this node's transform is applied.
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
    }
    transform();

    if (m_pChildren && m_pChildren->count() > 0) {
        // Sorting must come first, because the loop below stops at the first child whose z order
        // is not negative.
        sortAllChildren();
        // The index carries over to the second loop, with this node drawn between the two: z
        // orders -1, 0 and 3 give the -1 child, the node itself, then 0 and 3.
        unsigned int i = 0;
        for (; i < m_pChildren->count(); ++i) {
            GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
            if (child->m_nZOrder >= 0) {
                break;
            }
            child->visit();
        }
        draw();
        // The count is re-read: children appended while drawing are visited too.
        for (; i < m_pChildren->count(); ++i) {
            static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->visit();
        }
    } else {
        draw();
    }

    // The parent has already sorted this node into place. Siblings reset to 0 tie and keep their
    // order, while one added or reordered later gets a larger number and follows them at the same
    // z order.
    m_uOrderOfArrival = 0;
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->afterDraw(this);
    }
    // Restores the matrix saved at the start, so this node's transform does not carry over to its
    // siblings.
    mxGLPopMatrix();
    queue->endBatch();
}

// Components

bool GXNode::addComponent(GXComponent* component)
{
    return m_pComponentContainer->add(component);
}

bool GXNode::removeComponent(const char* name)
{
    return m_pComponentContainer->remove(name);
}

void GXNode::removeAllComponents()
{
    m_pComponentContainer->removeAll();
}

}  // namespace gx
