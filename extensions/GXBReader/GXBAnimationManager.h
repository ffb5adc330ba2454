#ifndef EXTENSIONS_GXBREADER_GXBANIMATIONMANAGER_H
#define EXTENSIONS_GXBREADER_GXBANIMATIONMANAGER_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gx {

class GXActionInterval;
class GXArray;
class GXCallFunc;
class GXDictionary;
class GXFiniteTimeAction;
class GXNode;

namespace extension {

class GXBAnimationManagerDelegate;
class GXBKeyframe;
class GXBSequence;
class GXBSequenceProperty;

// The timelines of one UI file, and their player: puts every animated
// property at its first keyframe (or back to its base value), runs one
// action per property, the callback and sound channels, and, once the
// timeline's duration is over, tells the delegate and starts the chained
// timeline. After a read it is the user object of its file's root node.
class GXBAnimationManager : public GXObject {
public:
    GXBAnimationManager();
    ~GXBAnimationManager() override;

    bool init();

    // Filled by the reader.
    GXArray* getSequences() const { return m_pSequences; }
    int getAutoPlaySequenceId() const { return m_nAutoPlaySequenceId; }
    void setAutoPlaySequenceId(int autoPlaySequenceId) { m_nAutoPlaySequenceId = autoPlaySequenceId; }
    // Not retained.
    GXNode* getRootNode() const { return m_pRootNode; }
    void setRootNode(GXNode* rootNode) { m_pRootNode = rootNode; }
    const GXSize& getRootContainerSize() const { return m_rootContainerSize; }
    void setRootContainerSize(const GXSize& size) { m_rootContainerSize = size; }
    // Not retained.
    GXObject* getOwner() const { return m_pOwner; }
    void setOwner(GXObject* owner) { m_pOwner = owner; }
    bool isJSControlled() const { return m_bJSControlled; }
    void setJSControlled(bool jsControlled) { m_bJSControlled = jsControlled; }
    // The node's timelines: GXDictionary by timeline id of GXDictionary by
    // property name of GXBSequenceProperty. The node is not retained.
    void addNode(GXNode* node, GXDictionary* sequences);
    // What addNode was given for the node; null when it has no timelines.
    GXDictionary* getSequencesOfNode(GXNode* node) const { return find(m_nodeSequences, node); }
    void setBaseValue(GXObject* value, GXNode* node, const char* propertyName);
    // Moves the base values and timelines of one node to another.
    void moveAnimationsFromNode(GXNode* fromNode, GXNode* toNode);
    // Forgets the node's base values and timelines.
    void removeNode(GXNode* node);

    // Script-controlled files.
    void setDocumentControllerName(const std::string& name) { m_sDocumentControllerName = name; }
    const std::string& getDocumentControllerName() const { return m_sDocumentControllerName; }
    void addDocumentOutletName(const std::string& name);
    void addDocumentOutletNode(GXNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(GXNode* node);
    GXArray* getDocumentOutletNames() const { return m_pDocumentOutletNames; }
    GXArray* getDocumentCallbackNames() const { return m_pDocumentCallbackNames; }
    // New autoreleased arrays of the nodes, in the order of their names.
    GXArray* getDocumentOutletNodes() const;
    GXArray* getDocumentCallbackNodes() const;
    // "%d:%s" of target kind and handler name, one per callback keyframe.
    GXArray* getKeyframeCallbacks() const { return m_pKeyframeCallbacks; }
    // The call run for the callback keyframes of that key.
    void setCallFunc(GXCallFunc* callFunc, const std::string& callbackKey);

    // Playing.
    void runAnimationsForSequenceNamed(const char* name);
    // A timeline id that no timeline has does nothing.
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    // The first timeline of that name, or -1.
    int getSequenceId(const char* name);
    // Null while none runs.
    const char* getRunningSequenceName() const;
    GXBAnimationManagerDelegate* getDelegate() const { return m_pDelegate; }
    // Retained while set when it is also a GXObject.
    void setDelegate(GXBAnimationManagerDelegate* delegate);
    // The node's content size; the root container size for null.
    const GXSize& getContainerSize(GXNode* node) const;

    // Run on the root node at the end of a timeline.
    void sequenceCompleted();

private:
    // Dictionaries by node (not retained), in the order of their nodes' first entry.
    struct NodeTable {
        std::vector<std::pair<GXNode*, GXDictionary*>> entries;  // dictionaries retained
        std::unordered_map<GXNode*, size_t> index;               // into entries
    };

    static GXDictionary* find(const NodeTable& table, GXNode* node);
    static void put(NodeTable& table, GXNode* node, GXDictionary* dictionary);
    static void erase(NodeTable& table, GXNode* node);
    void keepNode(std::vector<std::pair<GXNode*, bool>>& nodes, GXNode* node);
    static GXArray* arrayOf(const std::vector<std::pair<GXNode*, bool>>& nodes);
    static void releaseNodes(std::vector<std::pair<GXNode*, bool>>& nodes);

    GXBSequence* getSequence(int sequenceId);
    GXObject* getBaseValue(GXNode* node, const char* propertyName);
    int getBaseKind(GXNode* node, const char* propertyName);
    void setFirstFrame(GXNode* node, GXBSequenceProperty* property, float tweenDuration);
    void setAnimatedProperty(const char* propertyName, GXNode* node, GXObject* value, float tweenDuration);
    void runAction(GXNode* node, GXBSequenceProperty* property, float tweenDuration);
    GXActionInterval* getAction(GXBKeyframe* from, GXBKeyframe* to, const char* propertyName, GXNode* node);
    GXActionInterval* getEaseAction(GXActionInterval* action, int easingType, float easingOpt);
    GXFiniteTimeAction* actionForCallbackChannel(GXBSequenceProperty* channel);
    GXFiniteTimeAction* actionForSoundChannel(GXBSequenceProperty* channel);

    GXArray* m_pSequences;
    NodeTable m_nodeSequences;
    NodeTable m_baseValues;
    int m_nAutoPlaySequenceId;
    GXNode* m_pRootNode;
    GXSize m_rootContainerSize;
    GXObject* m_pOwner;
    GXBAnimationManagerDelegate* m_pDelegate;
    GXBSequence* m_pRunningSequence;  // one of m_pSequences
    bool m_bJSControlled;

    GXArray* m_pDocumentOutletNames;
    GXArray* m_pDocumentCallbackNames;
    // Each node with whether it is retained: the root node is not, it holds this manager.
    std::vector<std::pair<GXNode*, bool>> m_documentOutletNodes;
    std::vector<std::pair<GXNode*, bool>> m_documentCallbackNodes;
    GXArray* m_pKeyframeCallbacks;
    GXDictionary* m_pKeyframeCallFuncs;
    std::string m_sDocumentControllerName;
};

}  // namespace extension
}  // namespace gx

#endif
