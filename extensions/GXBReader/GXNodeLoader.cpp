/*
 * Creates plain nodes and turns the property records of a GXB file into calls on them.
 * parseProperties() reads the record headers and decides for each one which node it concerns and
 * whether it applies; applyProperty() reads the value by its type and passes it to the matching
 * handler. Derived loaders override handlers and fall back to the ones here, which set the common
 * node properties, store unknown floats, integers, checks and strings as custom properties, and
 * log other unknown names. Names that a nested file lets its embedding file override travel in the
 * user object of its root.
 */
#include "extensions/GXBReader/GXNodeLoader.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBFile.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBValue.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"

#include <cstring>
#include <memory>

namespace gx {
namespace extension {

namespace {

// An exact, case-sensitive match; strcmp needs both pointers to be non-null.
bool is(const char* name, const char* expected)
{
    return std::strcmp(name, expected) == 0;
}

// Whether a nested root's list of overridable names holds the name.
bool declares(GXNode* nestedRoot, const char* name)
{
    // The list is the array that declare() put on this root. With no user object, or one of
    // another class, nothing counts as declared and every override is turned down.
    GXArray* declared = dynamic_cast<GXArray*>(nestedRoot->getUserObject());
    if (!declared) {
        return false;
    }
    for (unsigned int i = 0; i < declared->count(); ++i) {
        GXString* entry = dynamic_cast<GXString*>(declared->objectAtIndex(i));
        // An entry that is not a string is passed over instead of ending the search.
        if (entry && is(entry->getCString(), name)) {
            return true;
        }
    }
    return false;
}

// Records on the file's root that an embedding file may override the name.
void declare(GXNode* root, const char* name)
{
    // The list is created with the first name, so a root without extra properties gets no array
    // from here. A user object of another class is treated as no list and is replaced.
    GXArray* declared = dynamic_cast<GXArray*>(root->getUserObject());
    if (!declared) {
        declared = GXArray::create();
        root->setUserObject(declared);
    }
    // A name recorded twice makes no difference to declares(), which stops at the first match.
    declared->addObject(GXString::create(name));
}

}  // namespace

// The dictionary starts with the one reference from new, which the loader holds for its whole
// life.
GXNodeLoader::GXNodeLoader() : m_pCustomProperties(new GXDictionary()) {}

GXNodeLoader::~GXNodeLoader()
{
    // Balances the new in the constructor; the dictionary lives on only if someone else retained
    // it.
    m_pCustomProperties->release();
}

GXNodeLoader* GXNodeLoader::create()
{
    GXNodeLoader* loader = new GXNodeLoader();
    loader->autorelease();
    return loader;
}

// Goes through the virtual createGXNode(), so a derived loader changes the class of the node by
// overriding that one method.
GXNode* GXNodeLoader::loadGXNode(GXNode* parent, GXBReader* reader)
{
    return createGXNode(parent, reader);
}

GXNode* GXNodeLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXNode::create();
}

GXDictionary* GXNodeLoader::getCustomProperties()
{
    // Returns the loader's own dictionary without an extra reference; a caller that needs it after
    // the loader is gone has to retain it.
    return m_pCustomProperties;
}

// Two counts come first, then the regular records, then the extra ones, in one unbroken run. A
// record holds type, name, platform and value in that order, so the reads below cannot be
// rearranged. With 3 regular and 2 extra records the total is 5: indexes 0 to 2 are regular, 3 and
// 4 are extra.
void GXNodeLoader::parseProperties(GXNode* node, GXNode* parent, GXBReader* reader)
{
    const int regular = reader->readInt(false);
    const int extra = reader->readInt(false);
    const long total = static_cast<long>(static_cast<unsigned int>(regular)) + static_cast<unsigned int>(extra);
    GXBAnimationManager* manager = reader->getAnimationManager();
    for (long i = 0; i < total; ++i) {
        const bool isExtra = i >= static_cast<unsigned int>(regular);
        const unsigned int type = static_cast<unsigned int>(reader->readInt(false));
        const std::string name = reader->readCachedString();
        const unsigned char platform = reader->readByte();
        // A record for another platform is not skipped here; it only clears the flag, because its
        // value still has to be read past.
        bool apply = platform == kGXBPlatformAll || platform == kGXBPlatformThis;
        // Regular properties stay with this node; only an extra one can be redirected to a nested
        // root.
        GXNode* target = node;
        if (isExtra) {
            GXBFile* file = dynamic_cast<GXBFile*>(node);
            // The node embeds another file whose root has been loaded. If that root is missing,
            // the test fails and the record is handled like one on an ordinary node.
            if (file && file->getGXBFileNode()) {
                // An embedding file overrides only what the nested file declared.
                target = file->getGXBFileNode();
                // Narrows the flag and never sets it again: a record for another platform stays
                // off even if its name was declared.
                apply = apply && declares(target, name.c_str());
            } else if (node == manager->getRootNode()) {
                // An extra property on the root of the file being read both declares its name for
                // a later embedding file and is applied to the root as usual. The name is recorded
                // whatever the platform byte says.
                declare(node, name.c_str());
            }
        }
        // The handlers are those of this loader even when the target is the root of a nested file,
        // so target and loader may belong to different node classes; derived handlers cast the
        // node for that reason.
        applyProperty(type, target, parent, name.c_str(), apply, reader);
    }
}

// Reads one value and, if it applies, hands it on. The value is parsed before the flag is tested
// because parsing moves the reader to the next record. Take a Check record for another platform:
// its value is read, no handler runs, and the next readInt() in parseProperties() finds the
// following type. Testing the flag first would leave the reader in the middle of the record.
void GXNodeLoader::applyProperty(unsigned int type, GXNode* node, GXNode* parent, const char* name, bool apply,
                                 GXBReader* reader)
{
    switch (type) {
    case kGXBPropTypePosition: {
        const GXPoint value = parsePropTypePosition(node, parent, reader, name);
        if (apply) {
            onHandlePropTypePosition(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypePoint: {
        const GXPoint value = parsePropTypePoint(node, parent, reader);
        if (apply) {
            onHandlePropTypePoint(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypePointLock: {
        const GXPoint value = parsePropTypePointLock(node, parent, reader);
        if (apply) {
            onHandlePropTypePointLock(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeSize: {
        const GXSize value = parsePropTypeSize(node, parent, reader);
        if (apply) {
            onHandlePropTypeSize(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeScaleLock: {
        const std::array<float, 2> value = parsePropTypeScaleLock(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeScaleLock(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeFloat: {
        const float value = parsePropTypeFloat(node, parent, reader);
        if (apply) {
            onHandlePropTypeFloat(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeDegrees: {
        const float value = parsePropTypeDegrees(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeDegrees(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeFloatScale: {
        const float value = parsePropTypeFloatScale(node, parent, reader);
        if (apply) {
            onHandlePropTypeFloatScale(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeInteger: {
        const int value = parsePropTypeInteger(node, parent, reader);
        if (apply) {
            onHandlePropTypeInteger(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeIntegerLabeled: {
        const int value = parsePropTypeIntegerLabeled(node, parent, reader);
        if (apply) {
            onHandlePropTypeIntegerLabeled(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeFloatVar: {
        const std::array<float, 2> value = parsePropTypeFloatVar(node, parent, reader);
        if (apply) {
            onHandlePropTypeFloatVar(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeCheck: {
        const bool value = parsePropTypeCheck(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeCheck(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeSpriteFrame: {
        GXSpriteFrame* value = parsePropTypeSpriteFrame(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeSpriteFrame(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeAnimation: {
        GXAnimation* value = parsePropTypeAnimation(node, parent, reader);
        if (apply) {
            onHandlePropTypeAnimation(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeTexture: {
        GXTexture2D* value = parsePropTypeTexture(node, parent, reader);
        if (apply) {
            onHandlePropTypeTexture(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeByte: {
        const unsigned char value = parsePropTypeByte(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeByte(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeColor3: {
        const gxColor3B value = parsePropTypeColor3(node, parent, reader, name);
        if (apply) {
            onHandlePropTypeColor3(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeColor4FVar: {
        const std::array<gxColor4F, 2> value = parsePropTypeColor4FVar(node, parent, reader);
        if (apply) {
            onHandlePropTypeColor4FVar(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeFlip: {
        const std::array<bool, 2> value = parsePropTypeFlip(node, parent, reader);
        if (apply) {
            onHandlePropTypeFlip(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeBlendFunc: {
        const gxBlendFunc value = parsePropTypeBlendFunc(node, parent, reader);
        if (apply) {
            onHandlePropTypeBlendFunc(node, parent, name, value, reader);
        }
        break;
    }
    case kGXBPropTypeFntFile: {
        // The local string keeps the characters alive during the handler call, as the handler gets
        // just a pointer; one that wants the text later must copy it.
        const std::string value = parsePropTypeFntFile(node, parent, reader);
        if (apply) {
            onHandlePropTypeFntFile(node, parent, name, value.c_str(), reader);
        }
        break;
    }
    case kGXBPropTypeFontTTF: {
        const std::string value = parsePropTypeFontTTF(node, parent, reader);
        if (apply) {
            onHandlePropTypeFontTTF(node, parent, name, value.c_str(), reader);
        }
        break;
    }
    case kGXBPropTypeString: {
        const std::string value = parsePropTypeString(node, parent, reader);
        if (apply) {
            onHandlePropTypeString(node, parent, name, value.c_str(), reader);
        }
        break;
    }
    case kGXBPropTypeText: {
        const std::string value = parsePropTypeText(node, parent, reader);
        if (apply) {
            onHandlePropTypeText(node, parent, name, value.c_str(), reader);
        }
        break;
    }
    case kGXBPropTypeBlock: {
        // Owns the parsed data and deletes it at the end of the case, whether or not a handler
        // ran. It may hold null, and the handler is called even then, so it has to test the
        // pointer.
        std::unique_ptr<BlockData> value(parsePropTypeBlock(node, parent, reader));
        if (apply) {
            onHandlePropTypeBlock(node, parent, name, value.get(), reader);
        }
        break;
    }
    case kGXBPropTypeBlockGXControl: {
        std::unique_ptr<BlockGXControlData> value(parsePropTypeBlockGXControl(node, parent, reader));
        // Unlike the plain block above, a null result is dropped here, so handlers of this type
        // can count on a non-null pointer.
        if (apply && value) {
            onHandlePropTypeBlockGXControl(node, parent, name, value.get(), reader);
        }
        break;
    }
    case kGXBPropTypeGXBFile: {
        // A nested file is read only for a property that applies.
        if (!apply) {
            // The value still has to be passed over so that the next record is read from its
            // start.
            reader->skipPropertyValue(type);
            break;
        }
        GXNode* value = parsePropTypeGXBFile(node, parent, reader);
        onHandlePropTypeGXBFile(node, parent, name, value, reader);
        break;
    }
    case kGXBPropTypeFloatXY: {
        const std::array<float, 2> value = parsePropTypeFloatXY(node, parent, reader);
        if (apply) {
            onHandlePropTypeFloatXY(node, parent, name, value, reader);
        }
        break;
    }
    default:
        GXLog("Unexpected property type: '%d'!", static_cast<int>(type));
        break;
    }
}

// Logs and returns; the value has already been read, so parsing goes on with the next record.
void GXNodeLoader::unexpectedProperty(const char* propertyName)
{
    GXLog("Unexpected property: '%s'!", propertyName);
}

// The value is filed under the property name in the loader's dictionary, not on the node, and is
// reached through getCustomProperties().
void GXNodeLoader::storeCustomProperty(const char* propertyName, GXObject* value)
{
    m_pCustomProperties->setObject(value, propertyName);
}

void GXNodeLoader::onHandlePropTypePosition(GXNode* node, GXNode*, const char* propertyName, GXPoint position,
                                            GXBReader*)
{
    if (is(propertyName, "position")) {
        node->setPosition(position);
    } else {
        unexpectedProperty(propertyName);
    }
}

// Point records of derived loaders end here when their own names do not match, as "anchorPoint"
// does for a gradient layer.
void GXNodeLoader::onHandlePropTypePoint(GXNode* node, GXNode*, const char* propertyName, GXPoint point, GXBReader*)
{
    if (is(propertyName, "anchorPoint")) {
        node->setAnchorPoint(point);
    } else {
        unexpectedProperty(propertyName);
    }
}

// No name of this type is known at this level, so a record gets no further than the log unless a
// derived loader takes it.
void GXNodeLoader::onHandlePropTypePointLock(GXNode*, GXNode*, const char* propertyName, GXPoint, GXBReader*)
{
    unexpectedProperty(propertyName);
}

// The size is set as read, without a range check.
void GXNodeLoader::onHandlePropTypeSize(GXNode* node, GXNode*, const char* propertyName, GXSize size, GXBReader*)
{
    if (is(propertyName, "contentSize")) {
        node->setContentSize(size);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GXNodeLoader::onHandlePropTypeScaleLock(GXNode* node, GXNode*, const char* propertyName,
                                             const std::array<float, 2>& scaleLock, GXBReader*)
{
    if (is(propertyName, "scale")) {
        // Element 0 is the horizontal factor and element 1 the vertical one: {2, 0.5} makes the
        // node twice as wide and half as high.
        node->setScaleX(scaleLock[0]);
        node->setScaleY(scaleLock[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GXNodeLoader::onHandlePropTypeFloatXY(GXNode* node, GXNode*, const char* propertyName,
                                           const std::array<float, 2>& floatXY, GXBReader*)
{
    if (is(propertyName, "skew")) {
        // The same order as for scale, x before y, but the values are skew angles.
        node->setSkewX(floatXY[0]);
        node->setSkewY(floatXY[1]);
    } else {
        unexpectedProperty(propertyName);
    }
}

// No float name is built in, so every float that arrives here becomes a custom property: one named
// "speed" is stored under "speed" and nothing is logged.
void GXNodeLoader::onHandlePropTypeFloat(GXNode*, GXNode*, const char* propertyName, float value, GXBReader*)
{
    storeCustomProperty(propertyName, GXBValue::create(value));
}

void GXNodeLoader::onHandlePropTypeDegrees(GXNode* node, GXNode*, const char* propertyName, float degrees, GXBReader*)
{
    // "rotation" passes one angle for the node, while the other two names set a single axis each.
    if (is(propertyName, "rotation")) {
        node->setRotation(degrees);
    } else if (is(propertyName, "rotationX")) {
        node->setRotationX(degrees);
    } else if (is(propertyName, "rotationY")) {
        node->setRotationY(degrees);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GXNodeLoader::onHandlePropTypeFloatScale(GXNode*, GXNode*, const char* propertyName, float, GXBReader*)
{
    unexpectedProperty(propertyName);
}

// "tag" is reserved for the node; any other integer is stored as a custom property.
void GXNodeLoader::onHandlePropTypeInteger(GXNode* node, GXNode*, const char* propertyName, int integer, GXBReader*)
{
    if (is(propertyName, "tag")) {
        node->setTag(integer);
    } else {
        storeCustomProperty(propertyName, GXBValue::create(integer));
    }
}

// Labelled integers are not stored like plain ones: an unknown name is only logged.
void GXNodeLoader::onHandlePropTypeIntegerLabeled(GXNode*, GXNode*, const char* propertyName, int, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeFloatVar(GXNode*, GXNode*, const char* propertyName, const std::array<float, 2>&,
                                            GXBReader*)
{
    unexpectedProperty(propertyName);
}

// An unknown switch is stored, not logged, so a derived loader that wants a switch ignored must
// catch its name before calling this.
void GXNodeLoader::onHandlePropTypeCheck(GXNode* node, GXNode*, const char* propertyName, bool check, GXBReader*)
{
    if (is(propertyName, "visible")) {
        node->setVisible(check);
    } else if (is(propertyName, "ignoreAnchorPointForPosition")) {
        node->ignoreAnchorPointForPosition(check);
    } else {
        storeCustomProperty(propertyName, GXBValue::create(check));
    }
}

// Reached from GXMenuItemImageLoader when the name is not one of its three states or the node is
// of another class.
void GXNodeLoader::onHandlePropTypeSpriteFrame(GXNode*, GXNode*, const char* propertyName, GXSpriteFrame*,
                                               GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeAnimation(GXNode*, GXNode*, const char* propertyName, GXAnimation*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeTexture(GXNode*, GXNode*, const char* propertyName, GXTexture2D*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeByte(GXNode*, GXNode*, const char* propertyName, unsigned char, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeColor3(GXNode*, GXNode*, const char* propertyName, gxColor3B, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeColor4FVar(GXNode*, GXNode*, const char* propertyName,
                                              const std::array<gxColor4F, 2>&, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeFlip(GXNode*, GXNode*, const char* propertyName, const std::array<bool, 2>&,
                                        GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeBlendFunc(GXNode*, GXNode*, const char* propertyName, gxBlendFunc, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeFntFile(GXNode*, GXNode*, const char* propertyName, const char*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

// String records hold custom values, while the visible text of a label arrives as a Text record.
void GXNodeLoader::onHandlePropTypeString(GXNode*, GXNode*, const char* propertyName, const char* text, GXBReader*)
{
    storeCustomProperty(propertyName, GXBValue::create(text));
}

// Text has no meaning for a plain node; the label loaders take "string" before the call gets this
// far.
void GXNodeLoader::onHandlePropTypeText(GXNode*, GXNode*, const char* propertyName, const char*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeFontTTF(GXNode*, GXNode*, const char* propertyName, const char*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

// The data may be null here, which does not matter because only the name is used.
void GXNodeLoader::onHandlePropTypeBlock(GXNode*, GXNode*, const char* propertyName, BlockData*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

void GXNodeLoader::onHandlePropTypeBlockGXControl(GXNode*, GXNode*, const char* propertyName, BlockGXControlData*,
                                                  GXBReader*)
{
    unexpectedProperty(propertyName);
}

// The nested node has already been read when this runs; the base class does nothing with it except
// log the property name.
void GXNodeLoader::onHandlePropTypeGXBFile(GXNode*, GXNode*, const char* propertyName, GXNode*, GXBReader*)
{
    unexpectedProperty(propertyName);
}

}  // namespace extension
}  // namespace gx
