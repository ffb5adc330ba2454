#ifndef GX_BASE_NODES_GXNODE_H
#define GX_BASE_NODES_GXNODE_H

#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"
#include "gx/gxTypes.h"

namespace gx {

class GXAction;
class GXActionManager;
class GXArray;
class GXCamera;
class GXComponent;
class GXComponentContainer;
class GXGLProgram;
class GXGridBase;
class GXTouch;

constexpr int kGXNodeTagInvalid = -1;

// Node life-cycle events sent to the script engine.
enum NodeScriptEvent {
    kGXNodeOnEnter = 0,
    kGXNodeOnExit,
    kGXNodeOnEnterTransitionDidFinish,
    kGXNodeOnExitTransitionDidStart,
    kGXNodeOnCleanup
};

// The base of everything the engine draws: geometry, a place in the tree
// (children ordered by z order, then order of arrival), a cached transform,
// the drawing walk and the life cycle a scene change drives.
class GXNode : public GXObject {
public:
    GXNode();
    ~GXNode() override;

    // Autoreleased; null when init fails.
    static GXNode* create();

    void update(float delta) override;

    virtual bool init();

    virtual void setZOrder(int zOrder);
    // Only stores; setZOrder also re-sorts the parent.
    virtual void _setZOrder(int z);
    virtual int getZOrder();
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    virtual void setScaleX(float scaleX);
    virtual float getScaleX();
    virtual void setScaleY(float scaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);
    virtual float getScale();

    virtual void setPosition(const GXPoint& position);
    virtual const GXPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX();
    virtual void setPositionY(float y);
    virtual float getPositionY();

    virtual void setSkewX(float skewX);
    virtual float getSkewX();
    virtual void setSkewY(float skewY);
    virtual float getSkewY();

    virtual void setAnchorPoint(const GXPoint& anchorPoint);
    virtual const GXPoint& getAnchorPoint();
    virtual const GXPoint& getAnchorPointInPoints();
    virtual void setContentSize(const GXSize& contentSize);
    virtual const GXSize& getContentSize();

    virtual void setVisible(bool visible);
    virtual bool isVisible();

    // Degrees, clockwise; setRotation turns both axes.
    virtual void setRotation(float rotation);
    virtual float getRotation();
    virtual void setRotationX(float rotationX);
    virtual float getRotationX();
    virtual void setRotationY(float rotationY);
    virtual float getRotationY();

    virtual void setOrderOfArrival(unsigned int orderOfArrival);
    virtual unsigned int getOrderOfArrival();
    virtual void setGLServerState(int glServerState);
    virtual int getGLServerState();

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // The child must not be null and must have no parent.
    virtual void addChild(GXNode* child);
    virtual void addChild(GXNode* child, int zOrder);
    virtual void addChild(GXNode* child, int zOrder, int tag);
    // Null before the first child.
    virtual GXArray* getChildren();
    virtual void setParent(GXNode* parent);
    virtual GXNode* getParent();

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(GXNode* child);
    virtual void removeChild(GXNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The child must belong to this node.
    virtual void reorderChild(GXNode* child, int zOrder);
    virtual void sortAllChildren();

    virtual GXGridBase* getGrid();
    virtual void setGrid(GXGridBase* grid);
    virtual int getTag();
    virtual void setTag(int tag);
    virtual void* getUserData();
    virtual void setUserData(void* userData);
    virtual GXObject* getUserObject();
    virtual void setUserObject(GXObject* userObject);
    virtual GXGLProgram* getShaderProgram();
    virtual void setShaderProgram(GXGLProgram* shaderProgram);
    // Created on first use.
    virtual GXCamera* getCamera();
    virtual bool isRunning();

    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();

    // Children enter before their parent; the parent exits before its children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Ends the node's actions and timers for good, self before children.
    virtual void cleanup();

    virtual void draw();
    // Children below z 0, then this node, then the rest.
    virtual void visit();

    virtual void setActionManager(GXActionManager* actionManager);
    virtual GXActionManager* getActionManager();
    virtual void setScheduler(GXScheduler* scheduler);
    virtual GXScheduler* getScheduler();

    virtual void updateTransform();
    virtual GXAffineTransform nodeToParentTransform();
    virtual GXAffineTransform parentToNodeTransform();
    virtual GXAffineTransform nodeToWorldTransform();
    virtual GXAffineTransform worldToNodeTransform();

    virtual bool addComponent(GXComponent* component);
    virtual bool removeComponent(const char* name);
    virtual void removeAllComponents();

    unsigned int getChildrenCount() const;
    GXNode* getChildByTag(int tag);
    GXRect boundingBox();
    // "<GXNode | Tag = %d>"; the text lives until the next call.
    const char* description();

    // Multiplies the model-view matrix by this node's transform.
    void transform();
    void transformAncestors();

    GXPoint convertToNodeSpace(const GXPoint& worldPoint);
    GXPoint convertToWorldSpace(const GXPoint& nodePoint);
    GXPoint convertToNodeSpaceAR(const GXPoint& worldPoint);
    GXPoint convertToWorldSpaceAR(const GXPoint& nodePoint);
    // The touch's GL location in this node's space, from its corner or its anchor point.
    GXPoint convertTouchToNodeSpace(GXTouch* touch);
    GXPoint convertTouchToNodeSpaceAR(GXTouch* touch);

    // Created paused while the node is not running.
    GXAction* runAction(GXAction* action);
    void stopAllActions();
    void stopAction(GXAction* action);
    void stopActionByTag(int tag);
    GXAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void scheduleUpdateWithPriorityLua(int handler, int priority);
    void unscheduleUpdate();
    void schedule(ScheduleSelector selector);
    void schedule(ScheduleSelector selector, float interval);
    void schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    void unscheduleAllSelectors();

    int getScriptHandler() const { return m_nScriptHandler; }
    int getUpdateScriptHandler() const { return m_nUpdateScriptHandler; }

protected:
    void sendScriptEvent(int event);

    float m_fRotationX;
    float m_fRotationY;
    float m_fScaleX;
    float m_fScaleY;
    float m_fVertexZ;
    GXPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    GXPoint m_obAnchorPointInPoints;
    GXPoint m_obAnchorPoint;
    GXSize m_obContentSize;
    GXAffineTransform m_sTransform;
    GXAffineTransform m_sInverse;
    GXCamera* m_pCamera;  // owned
    GXGridBase* m_pGrid;  // retained
    int m_nZOrder;
    GXArray* m_pChildren;  // owned; retains the children
    GXNode* m_pParent;     // weak
    int m_nTag;
    void* m_pUserData;                // not owned
    GXObject* m_pUserObject;          // retained
    GXGLProgram* m_pShaderProgram;    // retained
    int m_eGLServerState;             // stored only
    unsigned int m_uOrderOfArrival;
    GXScheduler* m_pScheduler;          // retained
    GXActionManager* m_pActionManager;  // retained
    bool m_bRunning;
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
    bool m_bReorderChildDirty;
    int m_nScriptHandler;
    int m_nUpdateScriptHandler;
    int m_eScriptType;  // of the engine installed when the node was constructed
    GXComponentContainer* m_pComponentContainer;  // owned
};

// The colour interface shared by coloured nodes.
class GXRGBAProtocol {
public:
    virtual ~GXRGBAProtocol() = default;
    virtual void setColor(const gxColor3B& color) = 0;
    virtual const gxColor3B& getColor() = 0;
    virtual const gxColor3B& getDisplayedColor() = 0;
    virtual unsigned char getDisplayedOpacity() = 0;
    virtual unsigned char getOpacity() = 0;
    virtual void setOpacity(unsigned char opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const gxColor3B& color) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(unsigned char opacity) = 0;
};

}  // namespace gx

#endif
