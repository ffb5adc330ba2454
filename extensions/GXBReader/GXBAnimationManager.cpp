/*
 * Keeps the timelines, base values and document nodes of one UI file and starts, stops and chains
 * playback on its node tree. A reader first calls init, then sets the root and fills two tables
 * keyed by node: one with keyframe properties per timeline id, one with resting values. Starting a
 * timeline resolves a name to an id, clears old actions, walks the first table to set up each
 * node, and then puts the completion, callback and sound actions on the root. The completion
 * action leads back into sequenceCompleted, which may start the next timeline by the same route.
 * The tables hold plain node pointers, so a node has to outlive its entries or be removed first.
 */
#include "extensions/GXBReader/GXBAnimationManager.h"

#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBKeyframe.h"
#include "extensions/GXBReader/GXBSequence.h"
#include "extensions/GXBReader/GXBSequenceProperty.h"
#include "extensions/GXBReader/GXBValue.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"

#include <set>

namespace gx {
namespace extension {

// The arrays and the call dictionary stay null until init, so the methods that add names or look
// up timelines need init to have run.
GXBAnimationManager::GXBAnimationManager()
    : m_pSequences(nullptr),
      m_nAutoPlaySequenceId(-1),
      m_pRootNode(nullptr),
      m_pOwner(nullptr),
      m_pDelegate(nullptr),
      m_pRunningSequence(nullptr),
      m_bJSControlled(false),
      m_pDocumentOutletNames(nullptr),
      m_pDocumentCallbackNames(nullptr),
      m_pKeyframeCallbacks(nullptr),
      m_pKeyframeCallFuncs(nullptr)
{
}

GXBAnimationManager::~GXBAnimationManager()
{
    // Going through the setter drops the reference taken on a delegate that is also a GXObject.
    setDelegate(nullptr);
    // Only the dictionaries are released here; the node keys were never retained and may be gone
    // by now, so they are not touched.
    for (NodeTable* table : {&m_nodeSequences, &m_baseValues}) {
        for (auto& entry : table->entries) {
            entry.second->release();
        }
    }
    releaseNodes(m_documentOutletNodes);
    releaseNodes(m_documentCallbackNodes);
    for (GXObject* object : {static_cast<GXObject*>(m_pSequences), static_cast<GXObject*>(m_pDocumentOutletNames),
                             static_cast<GXObject*>(m_pDocumentCallbackNames),
                             static_cast<GXObject*>(m_pKeyframeCallbacks),
                             static_cast<GXObject*>(m_pKeyframeCallFuncs)}) {
        // These are still null when init was never called.
        if (object) {
            object->release();
        }
    }
}

bool GXBAnimationManager::init()
{
    // A second init keeps what has been filled in and does not leak the first set of arrays.
    if (m_pSequences) {
        return true;
    }
    m_pSequences = new GXArray();
    m_pSequences->init();
    m_pDocumentOutletNames = new GXArray();
    m_pDocumentOutletNames->init();
    m_pDocumentCallbackNames = new GXArray();
    m_pDocumentCallbackNames->init();
    m_pKeyframeCallbacks = new GXArray();
    m_pKeyframeCallbacks->init();
    m_pKeyframeCallFuncs = new GXDictionary();
    // A starting value that holds until setRootContainerSize replaces it.
    m_rootContainerSize = GXDirector::sharedDirector()->getWinSize();
    return true;
}

GXDictionary* GXBAnimationManager::find(const NodeTable& table, GXNode* node)
{
    auto found = table.index.find(node);
    return found == table.index.end() ? nullptr : table.entries[found->second].second;
}

void GXBAnimationManager::put(NodeTable& table, GXNode* node, GXDictionary* dictionary)
{
    // Retained before the old entry is released, so putting the same dictionary again cannot free
    // it in between.
    dictionary->retain();
    auto found = table.index.find(node);
    if (found != table.index.end()) {
        table.entries[found->second].second->release();
        // Replacing keeps the node's position, so the order in which nodes are set up for a
        // timeline does not change.
        table.entries[found->second].second = dictionary;
        return;
    }
    table.index.emplace(node, table.entries.size());
    table.entries.emplace_back(node, dictionary);
}

void GXBAnimationManager::erase(NodeTable& table, GXNode* node)
{
    auto found = table.index.find(node);
    if (found == table.index.end()) {
        return;
    }
    const size_t position = found->second;
    table.entries[position].second->release();
    table.entries.erase(table.entries.begin() + static_cast<long>(position));
    table.index.erase(found);
    // The index has to follow the shift in the vector. With A, B, C at 0, 1, 2, erasing B moves C
    // to 1, so C's index drops from 2 to 1 while A stays at 0.
    for (auto& entry : table.index) {
        if (entry.second > position) {
            --entry.second;
        }
    }
}

void GXBAnimationManager::addNode(GXNode* node, GXDictionary* sequences)
{
    if (node && sequences) {
        put(m_nodeSequences, node, sequences);
    }
}

void GXBAnimationManager::setBaseValue(GXObject* value, GXNode* node, const char* propertyName)
{
    if (!value || !node || !propertyName) {
        return;
    }
    GXDictionary* values = find(m_baseValues, node);
    if (!values) {
        values = GXDictionary::create();
        // The table's retain keeps the newly created dictionary alive beyond this call; later
        // properties of the same node go into it.
        put(m_baseValues, node, values);
    }
    values->setObject(value, propertyName);
}

void GXBAnimationManager::moveAnimationsFromNode(GXNode* fromNode, GXNode* toNode)
{
    for (NodeTable* table : {&m_baseValues, &m_nodeSequences}) {
        if (GXDictionary* dictionary = find(*table, fromNode)) {
            // The table may hold the last reference, and erase releases it, so an extra one
            // carries the dictionary over to put. Whatever toNode had in that table is replaced,
            // and a table without an entry for fromNode leaves toNode as it was.
            dictionary->retain();
            erase(*table, fromNode);
            put(*table, toNode, dictionary);
            dictionary->release();
        }
    }
}

void GXBAnimationManager::removeNode(GXNode* node)
{
    erase(m_baseValues, node);
    erase(m_nodeSequences, node);
}

void GXBAnimationManager::keepNode(std::vector<std::pair<GXNode*, bool>>& nodes, GXNode* node)
{
    if (!node) {
        return;
    }
    // Retaining the root would form a cycle, as it holds this manager. The test uses the root
    // known at this moment, so setRootNode must come before the nodes are added.
    const bool retained = node != m_pRootNode;
    if (retained) {
        node->retain();
    }
    nodes.emplace_back(node, retained);
}

GXArray* GXBAnimationManager::arrayOf(const std::vector<std::pair<GXNode*, bool>>& nodes)
{
    // Built afresh on each call, so a caller that changes the array does not alter the kept list.
    GXArray* array = GXArray::createWithCapacity(static_cast<unsigned int>(nodes.size()));
    for (const auto& entry : nodes) {
        array->addObject(entry.first);
    }
    return array;
}

void GXBAnimationManager::releaseNodes(std::vector<std::pair<GXNode*, bool>>& nodes)
{
    for (const auto& entry : nodes) {
        // Goes by the flag stored with the node and not by a new comparison with the root, which
        // may have been set to another node since; retains and releases therefore stay balanced.
        if (entry.second) {
            entry.first->release();
        }
    }
    nodes.clear();
}

void GXBAnimationManager::addDocumentOutletName(const std::string& name)
{
    m_pDocumentOutletNames->addObject(GXString::create(name));
}

void GXBAnimationManager::addDocumentOutletNode(GXNode* node)
{
    keepNode(m_documentOutletNodes, node);
}

void GXBAnimationManager::addDocumentCallbackName(const std::string& name)
{
    m_pDocumentCallbackNames->addObject(GXString::create(name));
}

void GXBAnimationManager::addDocumentCallbackNode(GXNode* node)
{
    keepNode(m_documentCallbackNodes, node);
}

GXArray* GXBAnimationManager::getDocumentOutletNodes() const
{
    return arrayOf(m_documentOutletNodes);
}

GXArray* GXBAnimationManager::getDocumentCallbackNodes() const
{
    return arrayOf(m_documentCallbackNodes);
}

void GXBAnimationManager::setCallFunc(GXCallFunc* callFunc, const std::string& callbackKey)
{
    if (callFunc) {
        m_pKeyframeCallFuncs->setObject(callFunc, callbackKey);
    }
}

const GXSize& GXBAnimationManager::getContainerSize(GXNode* node) const
{
    return node ? node->getContentSize() : m_rootContainerSize;
}

int GXBAnimationManager::getSequenceId(const char* name)
{
    if (!name) {
        return -1;
    }
    for (unsigned int i = 0; i < m_pSequences->count(); ++i) {
        GXBSequence* sequence = static_cast<GXBSequence*>(m_pSequences->objectAtIndex(i));
        // Compares the text, not the pointers; with duplicate names the earliest timeline in the
        // array wins.
        if (std::string(sequence->getName()) == name) {
            return sequence->getSequenceId();
        }
    }
    return -1;
}

GXBSequence* GXBAnimationManager::getSequence(int sequenceId)
{
    for (unsigned int i = 0; i < m_pSequences->count(); ++i) {
        GXBSequence* sequence = static_cast<GXBSequence*>(m_pSequences->objectAtIndex(i));
        if (sequence->getSequenceId() == sequenceId) {
            return sequence;
        }
    }
    return nullptr;
}

const char* GXBAnimationManager::getRunningSequenceName() const
{
    return m_pRunningSequence ? m_pRunningSequence->getName() : nullptr;
}

void GXBAnimationManager::setDelegate(GXBAnimationManagerDelegate* delegate)
{
    GXObject* previous = dynamic_cast<GXObject*>(m_pDelegate);
    GXObject* next = dynamic_cast<GXObject*>(delegate);
    // The new delegate is retained before the old one is released, so setting the same delegate
    // twice does not destroy it. A delegate that is not a GXObject casts to null and is held as a
    // plain pointer.
    if (next) {
        next->retain();
    }
    m_pDelegate = delegate;
    if (previous) {
        previous->release();
    }
}

GXObject* GXBAnimationManager::getBaseValue(GXNode* node, const char* propertyName)
{
    GXDictionary* values = find(m_baseValues, node);
    return values ? values->objectForKey(propertyName) : nullptr;
}

int GXBAnimationManager::getBaseKind(GXNode* node, const char* propertyName)
{
    GXArray* value = dynamic_cast<GXArray*>(getBaseValue(node, propertyName));
    // The kind is the third element, so a base value of 10, 20, 1 yields 1. A value that is not an
    // array, has fewer than three elements or has no GXBValue in third place yields 0.
    if (!value || value->count() < 3) {
        return 0;
    }
    GXBValue* kind = dynamic_cast<GXBValue*>(value->objectAtIndex(2));
    return kind ? kind->getIntValue() : 0;
}

void GXBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    // An unknown or null name becomes -1, which ends in the log line below unless a timeline has
    // that id.
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), 0);
}

void GXBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration)
{
    GXBSequence* sequence = getSequence(sequenceId);
    if (!sequence) {
        GXLog("no timeline has the id %d", sequenceId);
        return;
    }
    if (!m_pRootNode) {
        GXLog("timeline \"%s\" has no root node to run on", sequence->getName());
        return;
    }
    // This also cancels the completion action of a timeline still running, so an interrupted
    // timeline neither reports to the delegate nor starts its chained one.
    m_pRootNode->stopAllActions();

    // Each animated node starts from the timeline's first keyframes; what the
    // timeline does not animate goes back to the value the file gave it.
    for (const auto& entry : m_nodeSequences.entries) {
        GXNode* node = entry.first;
        node->stopAllActions();
        std::set<std::string> animated;
        // A node without an entry for this timeline leaves the animated set empty, so all its
        // non-null base values are restored.
        if (GXDictionary* properties = dynamic_cast<GXDictionary*>(entry.second->objectForKey(sequenceId))) {
            for (const GXDictElement& element : *properties) {
                GXBSequenceProperty* property = static_cast<GXBSequenceProperty*>(element.getObject());
                animated.insert(element.getStrKey());
                setFirstFrame(node, property, tweenDuration);
                runAction(node, property, tweenDuration);
            }
        }
        if (GXDictionary* values = find(m_baseValues, node)) {
            for (const GXDictElement& element : *values) {
                // If the timeline animates only position and the node has base values for position
                // and scale, position is left to its keyframes and scale goes back to its base
                // value.
                if (!animated.count(element.getStrKey()) && element.getObject()) {
                    setAnimatedProperty(element.getStrKey(), node, element.getObject(), tweenDuration);
                }
            }
        }
    }

    // The tween comes before the timeline proper, so a duration of 2 with a tween of 0.5 completes
    // after 2.5 seconds.
    GXFiniteTimeAction* completion = GXSequence::createWithTwoActions(
        GXDelayTime::create(sequence->getDuration() + tweenDuration),
        GXCallFunc::create(this, static_cast<CallFuncSelector>(&GXBAnimationManager::sequenceCompleted)));
    // Must come after the loop: the root can itself be an animated node, and the loop's
    // stopAllActions would then remove this action.
    m_pRootNode->runAction(completion);
    if (GXBSequenceProperty* channel = sequence->getCallbackChannel()) {
        if (GXFiniteTimeAction* action = actionForCallbackChannel(channel)) {
            m_pRootNode->runAction(action);
        }
    }
    if (GXBSequenceProperty* channel = sequence->getSoundChannel()) {
        if (GXFiniteTimeAction* action = actionForSoundChannel(channel)) {
            m_pRootNode->runAction(action);
        }
    }
    m_pRunningSequence = sequence;
}

void GXBAnimationManager::sequenceCompleted()
{
    // The delegate may remove the root, and with it this manager's last owner.
    retain();
    GXNode* root = m_pRootNode;
    // Name and chained id are copied before the delegate is called, because the delegate may start
    // another timeline and so change the running one.
    std::string name = m_pRunningSequence ? m_pRunningSequence->getName() : "";
    const int chained = m_pRunningSequence ? m_pRunningSequence->getChainedSequenceId() : -1;
    // Cleared before the call, so the delegate sees no running timeline and one it starts is not
    // wiped afterwards.
    m_pRunningSequence = nullptr;
    if (m_pDelegate) {
        m_pDelegate->completedAnimationSequenceNamed(name.c_str());
    }
    // A root taken out of the scene meanwhile would hold the chained
    // timeline's actions paused for ever.
    if (chained != -1 && root && root == m_pRootNode && root->isRunning()) {
        runAnimationsForSequenceIdTweenDuration(chained, 0);
    }
    release();
}

}  // namespace extension
}  // namespace gx
