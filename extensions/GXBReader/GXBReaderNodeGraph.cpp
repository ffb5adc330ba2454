// The fields of a checked UI file, read in file order into live objects.
#include "extensions/GXBReader/GXBReader.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBFile.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBFormatCheck.h"
#include "extensions/GXBReader/GXBKeyframe.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSequence.h"
#include "extensions/GXBReader/GXBSequenceProperty.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXNodeLoader.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "extensions/GXBReader/GXNodeLoaderListener.h"
#include "extensions/GXBReader/gxColor3BWapper.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"

namespace gx {
namespace extension {

// Signed and unsigned fields are read by different cursor calls, so the caller must ask for the
// kind the field was written as. The autoplay id, for one, is read as signed because it can be -1.
int GXBReader::readInt(bool isSigned)
{
    if (isSigned) {
        int64_t value = 0;
        m_cursor.readSigned(&value);
        return static_cast<int>(value);
    }
    return static_cast<int>(readUnsignedWide());
}

// Keeps all 64 bits so that callers can test the range before narrowing. Cut to 32 bits first, an
// index of 4294967296 would become 0 and pass for the first string.
uint64_t GXBReader::readUnsignedWide()
{
    uint64_t value = 0;
    m_cursor.readUnsigned(&value);
    return value;
}

unsigned char GXBReader::readByte()
{
    unsigned char value = 0;
    m_cursor.readByte(&value);
    return value;
}

bool GXBReader::readBool()
{
    bool value = false;
    m_cursor.readBool(&value);
    return value;
}

float GXBReader::readFloat()
{
    float value = 0;
    m_cursor.readFloat(&value);
    return value;
}

std::string GXBReader::readCachedString()
{
    const uint64_t index = readUnsignedWide();
    // With three strings the valid indices are 0 to 2; an index of 3 marks the cursor as failed
    // and yields an empty string.
    if (index >= m_stringCache.size()) {
        m_cursor.fail("a string index at or beyond the string cache");
        return std::string();
    }
    return m_stringCache[static_cast<size_t>(index)];
}

// A string's position in the file is its index, so each one is stored in turn, an empty or
// repeated one included.
void GXBReader::readStringCache()
{
    unsigned int count = 0;
    m_cursor.readCount(&count, "strings");
    m_stringCache.clear();
    m_stringCache.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        std::string text;
        m_cursor.readUTF8(&text);
        m_stringCache.push_back(text);
    }
}

// Reads one of a timeline's two keyframe lists. Both begin with a count and a time per keyframe,
// but a callback goes on with a name and a target type, and a sound with a file name and three
// floats.
void GXBReader::readChannel(bool callbacks, GXBSequence* sequence)
{
    unsigned int count = 0;
    m_cursor.readCount(&count, callbacks ? "callback keyframes" : "sound keyframes");
    // An empty list sets no channel on the sequence at all.
    if (count == 0) {
        return;
    }
    GXBSequenceProperty* channel = GXBSequenceProperty::create();
    for (unsigned int i = 0; i < count; ++i) {
        GXBKeyframe* keyframe = GXBKeyframe::create();
        keyframe->setTime(readFloat());
        if (callbacks) {
            const std::string name = readCachedString();
            const int targetType = readInt(false);
            // The value is a pair of strings, the name and then the target type in decimal; the
            // null pointer ends the argument list.
            keyframe->setValue(GXArray::create(GXString::create(name), GXString::createWithFormat("%d", targetType),
                                               nullptr));
            // Script-controlled files also list each callback as one string: target type 1 and
            // name "onDone" give "1:onDone".
            if (m_bJSControlled) {
                m_pAnimationManager->getKeyframeCallbacks()->addObject(
                    GXString::createWithFormat("%d:%s", targetType, name.c_str()));
            }
        } else {
            // The fields are read into locals one by one because C++ leaves the order of
            // evaluating call arguments open; reads inside the create call could take the floats
            // in the wrong order.
            const std::string file = readCachedString();
            const float pitch = readFloat();
            const float pan = readFloat();
            const float gain = readFloat();
            keyframe->setValue(GXArray::create(GXString::create(file), GXString::createWithFormat("%f", pitch),
                                               GXString::createWithFormat("%f", pan),
                                               GXString::createWithFormat("%f", gain), nullptr));
        }
        channel->getKeyframes()->addObject(keyframe);
    }
    if (callbacks) {
        sequence->setCallbackChannel(channel);
    } else {
        sequence->setSoundChannel(channel);
    }
}

// The reads follow the file's field order, so they cannot be rearranged: the callback list comes
// before the sound list, and the autoplay id stands once, after the last timeline.
void GXBReader::readSequences()
{
    unsigned int count = 0;
    m_cursor.readCount(&count, "timelines");
    GXArray* sequences = m_pAnimationManager->getSequences();
    for (unsigned int i = 0; i < count; ++i) {
        GXBSequence* sequence = GXBSequence::create();
        sequence->setDuration(readFloat());
        sequence->setName(readCachedString().c_str());
        sequence->setSequenceId(readInt(false));
        sequence->setChainedSequenceId(readInt(true));
        readChannel(true, sequence);
        readChannel(false, sequence);
        sequences->addObject(sequence);
    }
    m_pAnimationManager->setAutoPlaySequenceId(readInt(true));
}

GXBKeyframe* GXBReader::readKeyframe(int propertyType)
{
    GXBKeyframe* keyframe = GXBKeyframe::create();
    keyframe->setTime(readFloat());
    const uint64_t easing = readUnsignedWide();
    // An easing beyond the last known one is treated as -1 when asking whether an option float
    // follows, but the keyframe still stores the number as read. Only a number too large for an
    // int is stored as -1.
    const int easingType = easing > kGXBKeyframeEasingBackInOut ? -1 : static_cast<int>(easing);
    keyframe->setEasingType(easing > 0x7FFFFFFF ? -1 : static_cast<int>(easing));
    if (gxbEasingHasOption(easingType)) {
        keyframe->setEasingOpt(readFloat());
    }
    GXObject* value = nullptr;
    switch (propertyType) {
    case kGXBPropTypeCheck:
        value = GXBValue::create(readBool());
        break;
    case kGXBPropTypeByte:
        value = GXBValue::create(readByte());
        break;
    case kGXBPropTypeColor3: {
        // Separate statements fix the order red, green, blue, as for the other values made of
        // several fields.
        const unsigned char red = readByte();
        const unsigned char green = readByte();
        const unsigned char blue = readByte();
        value = gxColor3BWapper::create(gxc3(red, green, blue));
        break;
    }
    case kGXBPropTypeDegrees:
        value = GXBValue::create(readFloat());
        break;
    case kGXBPropTypePosition:
    case kGXBPropTypeScaleLock:
    case kGXBPropTypeFloatXY: {
        const float x = readFloat();
        const float y = readFloat();
        value = GXArray::create(GXBValue::create(x), GXBValue::create(y), nullptr);
        break;
    }
    case kGXBPropTypeSpriteFrame: {
        const std::string sheet = readCachedString();
        const std::string file = readCachedString();
        // This is null when the image cannot be loaded; the keyframe is kept and carries the null
        // value.
        value = spriteFrameFor(sheet, file);
        break;
    }
    // Property types not listed above take no bytes here, and their keyframe has no value.
    default:
        break;
    }
    keyframe->setValue(value);
    return keyframe;
}

// Builds a dictionary from sequence id to a dictionary from property name to its keyframes. It
// needs m_pAnimatedProps to be set, and runs before the loader parses the properties so that the
// loader can ask which of them are animated.
void GXBReader::readAnimatedProperties(GXNode* node)
{
    GXDictionary* sequences = GXDictionary::create();
    const unsigned int count = static_cast<unsigned int>(readUnsignedWide());
    for (unsigned int i = 0; i < count; ++i) {
        const int sequenceId = readInt(false);
        const unsigned int propertyCount = static_cast<unsigned int>(readUnsignedWide());
        GXDictionary* properties = GXDictionary::create();
        for (unsigned int p = 0; p < propertyCount; ++p) {
            GXBSequenceProperty* property = GXBSequenceProperty::create();
            const std::string name = readCachedString();
            const uint64_t type = readUnsignedWide();
            // Any type outside the known range becomes kGXBPropTypeCount before narrowing, so a
            // huge number cannot turn into a valid type by losing its upper bits.
            const int propertyType = type >= kGXBPropTypeCount ? kGXBPropTypeCount : static_cast<int>(type);
            property->setName(name.c_str());
            property->setType(propertyType);
            m_pAnimatedProps->insert(name);
            const unsigned int keyframes = static_cast<unsigned int>(readUnsignedWide());
            for (unsigned int k = 0; k < keyframes; ++k) {
                property->getKeyframes()->addObject(readKeyframe(propertyType));
            }
            properties->setObject(property, name);
        }
        sequences->setObject(properties, sequenceId);
    }
    // A node without timelines is not registered with the manager.
    if (count > 0) {
        m_pAnimationManager->addNode(node, sequences);
    }
}

// Script-controlled files only have the name and node listed, under the document or else under the
// owner. Otherwise the target is asked first if it is itself an assigner, and the reader's own
// assigner is the fallback when the target is no assigner or declines.
void GXBReader::bindMember(GXNode* node, uint64_t memberKind, const std::string& memberName)
{
    if (memberKind == kGXBTargetTypeNone) {
        return;
    }
    if (m_bJSControlled) {
        if (memberKind == kGXBTargetTypeDocumentRoot) {
            m_pAnimationManager->addDocumentOutletName(memberName);
            m_pAnimationManager->addDocumentOutletNode(node);
        } else {
            addOwnerOutletName(memberName);
            addOwnerOutletNode(node);
        }
        return;
    }
    // A kind that is neither document root nor owner has no target and binds nothing, as does an
    // owner kind when no owner was given.
    GXObject* target = memberKind == kGXBTargetTypeDocumentRoot ? m_pAnimationManager->getRootNode()
                       : memberKind == kGXBTargetTypeOwner      ? m_pOwner
                                                                : nullptr;
    if (!target) {
        return;
    }
    bool assigned = false;
    if (GXBMemberVariableAssigner* assigner = dynamic_cast<GXBMemberVariableAssigner*>(target)) {
        assigned = assigner->onAssignGXBMemberVariable(target, memberName.c_str(), node);
    }
    if (!assigned && m_pAssigner) {
        m_pAssigner->onAssignGXBMemberVariable(target, memberName.c_str(), node);
    }
}

// Nothing is offered unless the node itself is an assigner, even if the reader has one; the
// reader's assigner only gets the properties that the node declines. A property that is not a
// GXBValue is passed on as null.
void GXBReader::offerCustomProperties(GXNode* node, GXNodeLoader* loader)
{
    GXDictionary* properties = loader->getCustomProperties();
    GXBMemberVariableAssigner* assigner = dynamic_cast<GXBMemberVariableAssigner*>(node);
    if (!properties || properties->count() == 0 || m_bJSControlled || !assigner) {
        return;
    }
    for (const GXDictElement& element : *properties) {
        GXBValue* value = dynamic_cast<GXBValue*>(element.getObject());
        if (!assigner->onAssignGXBCustomProperty(node, element.getStrKey(), value) && m_pAssigner) {
            m_pAssigner->onAssignGXBCustomProperty(node, element.getStrKey(), value);
        }
    }
}

// For a record of which only the class and member fields have been read; skipChildren is for one
// whose own properties have been read too.
void GXBReader::skipNodeBody(int depth)
{
    GXBFormatCheck(m_cursor, m_stringCache, m_bJSControlled).skipNodeBody(depth);
}

void GXBReader::skipChildren(int depth)
{
    const unsigned int children = static_cast<unsigned int>(readUnsignedWide());
    GXBFormatCheck skip(m_cursor, m_stringCache, m_bJSControlled);
    for (unsigned int i = 0; i < children; ++i) {
        skip.skipNode(depth + 1);
    }
}

void GXBReader::skipPropertyValue(unsigned int propertyType)
{
    GXBFormatCheck(m_cursor, m_stringCache, m_bJSControlled).skipValue(propertyType);
}

// A record holds the class name, a controller name in script-controlled files, the member kind, a
// member name unless the kind is none, the animated properties, the plain properties, and the
// child count followed by the children. Every way out must leave the cursor at the end of the
// record, or the next sibling would be read from the wrong byte.
GXNode* GXBReader::readNodeGraph(GXNode* parent, int depth)
{
    const std::string className = readCachedString();
    std::string controllerName;
    if (m_bJSControlled) {
        controllerName = readCachedString();
    }
    const uint64_t memberKind = readUnsignedWide();
    std::string memberName;
    if (memberKind != kGXBTargetTypeNone) {
        memberName = readCachedString();
    }

    GXNodeLoader* loader = m_pLibrary ? m_pLibrary->getGXNodeLoader(className.c_str()) : nullptr;
    if (!loader) {
        // Passed over whole, so that the records after it are read in step.
        GXLog("no corresponding node loader for %s", className.c_str());
        skipNodeBody(depth);
        return nullptr;
    }
    GXNode* node = loader->loadGXNode(parent, this);
    if (!node) {
        GXLog("the loader of %s made no node", className.c_str());
        skipNodeBody(depth);
        return nullptr;
    }
    // The first node made becomes the document root. This comes before the properties and the
    // binding, as bindMember looks the root up in the manager.
    if (!m_pAnimationManager->getRootNode()) {
        m_pAnimationManager->setRootNode(node);
    }
    if (m_bJSControlled && node == m_pAnimationManager->getRootNode()) {
        m_pAnimationManager->setDocumentControllerName(controllerName);
    }

    std::set<std::string> animatedProps;
    m_pAnimatedProps = &animatedProps;
    readAnimatedProperties(node);
    // Nested roots noted from this index on belong to this record.
    const size_t nestedRootsBefore = m_nestedRoots.size();
    loader->parseProperties(node, parent, this);

    bool isNestedFile = false;
    if (GXBFile* file = dynamic_cast<GXBFile*>(node)) {
        GXNode* nested = file->getGXBFileNode();
        if (!nested) {
            // Its file could not be read: the record yields nothing.
            m_pAnimatedProps = nullptr;
            releaseNestedRoots(nullptr, nestedRootsBefore);
            // The GXBFile has been registered for its timelines and perhaps set as root, so both
            // are undone before it is dropped.
            m_pAnimationManager->removeNode(file);
            if (m_pAnimationManager->getRootNode() == file) {
                m_pAnimationManager->setRootNode(nullptr);
            }
            skipChildren(depth);
            return nullptr;
        }
        // The nested root takes the place of the GXBFile in the tree, so it takes over its
        // placement, tag and timelines, and its role as document root if it had that. Later steps
        // of this record, the children included, work on the nested root.
        nested->setPosition(file->getPosition());
        nested->setRotation(file->getRotation());
        nested->setScaleX(file->getScaleX());
        nested->setScaleY(file->getScaleY());
        nested->setTag(file->getTag());
        nested->setVisible(true);
        m_pAnimationManager->moveAnimationsFromNode(file, nested);
        if (m_pAnimationManager->getRootNode() == file) {
            m_pAnimationManager->setRootNode(nested);
        }
        file->setGXBFileNode(nullptr);
        node = nested;
        isNestedFile = true;
    }
    // The node has no parent until the caller adds it, so it is named as the one to keep; other
    // nested roots left without a parent are cleaned up.
    releaseNestedRoots(node, nestedRootsBefore);

    bindMember(node, memberKind, memberName);
    offerCustomProperties(node, loader);
    // The set is a local of this call, and each child record points the member at a set of its
    // own, so it is cleared before the children are read.
    m_pAnimatedProps = nullptr;

    const unsigned int children = static_cast<unsigned int>(readUnsignedWide());
    for (unsigned int i = 0; i < children; ++i) {
        // A child that yields null is left out, and its siblings are still read. Children are
        // complete before their parent is reported as loaded.
        if (GXNode* child = readNodeGraph(node, depth + 1)) {
            node->addChild(child);
        }
    }

    // A nested root was already reported by the reader of its own file. For other nodes the node
    // itself is told if it is a listener, and the reader's listener only if it is not.
    if (!isNestedFile) {
        if (GXNodeLoaderListener* listener = dynamic_cast<GXNodeLoaderListener*>(node)) {
            listener->onNodeLoaded(node, loader);
        } else if (m_pListener) {
            m_pListener->onNodeLoaded(node, loader);
        }
    }
    return node;
}

}  // namespace extension
}  // namespace gx
