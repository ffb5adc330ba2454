// The property decoders of GXNodeLoader: what each type's bytes become.
#include "extensions/GXBReader/GXNodeLoader.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBRelativePositioning.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/gxColor3BWapper.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTextureCache.h"

#include <cmath>

namespace gx {
namespace extension {

namespace {

// The reader may have no set of animated names at all; a null set counts as nothing animated.
// Decoders that record base values ask this first, so the animation manager gets entries only for
// properties in that set.
bool isAnimated(GXBReader* reader, const char* propertyName)
{
    std::set<std::string>* animated = reader->getAnimatedProperties();
    return animated && animated->count(propertyName);
}

// The value as read, before it was made absolute: x, y and the kind.
GXArray* baseValueOf(float x, float y, int kind)
{
    return GXArray::create(GXBValue::create(x), GXBValue::create(y), GXBValue::create(kind), nullptr);
}

}  // namespace

// Decoding alone already moves the node: the absolute position is set here as well as returned.
// Position and scale lock are the decoders that change the node itself; the others leave that to
// their handlers.
GXPoint GXNodeLoader::parsePropTypePosition(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName)
{
    // Each number is read in its own statement because C++ leaves the evaluation order of function
    // arguments open. Two reads inside the GXPoint call could swap x and y.
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    const int kind = reader->readInt(false);
    const GXSize container = reader->getAnimationManager()->getContainerSize(parent);
    const GXPoint position = getAbsolutePosition(GXPoint(x, y), kind, container, propertyName);
    node->setPosition(position);
    if (isAnimated(reader, propertyName)) {
        // Stores the numbers as read together with their kind, not the computed position, so the
        // base value can be made absolute again against a container.
        reader->getAnimationManager()->setBaseValue(baseValueOf(x, y, kind), node, propertyName);
    }
    return position;
}

GXPoint GXNodeLoader::parsePropTypePoint(GXNode*, GXNode*, GXBReader* reader)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return GXPoint(x, y);
}

GXPoint GXNodeLoader::parsePropTypePointLock(GXNode*, GXNode*, GXBReader* reader)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return GXPoint(x, y);
}

// Turns the two numbers into an absolute size according to the kind that follows them. The
// container is the parent's size as the animation manager reports it. Unlike position, nothing is
// set on the node and no base value is recorded.
GXSize GXNodeLoader::parsePropTypeSize(GXNode*, GXNode* parent, GXBReader* reader)
{
    float width = reader->readFloat();
    float height = reader->readFloat();
    const int kind = reader->readInt(false);
    const GXSize container = reader->getAnimationManager()->getContainerSize(parent);
    switch (kind) {
    case kGXBSizeTypeAbsolute:
        break;
    case kGXBSizeTypePercent:
        // Truncation drops the fraction toward zero, giving whole units. With a container of 101
        // by 201, a stored 50 by 35 gives 50.5 and 70.35, which become 50 and 70.
        width = std::trunc(width * container.width / 100.0f);
        height = std::trunc(height * container.height / 100.0f);
        break;
    case kGXBSizeTypeRelativeContainer:
        // Here the stored numbers are what to leave free, not the size. In a container of 480 by
        // 320, a stored 20 by 10 gives 460 by 310. A number larger than the container gives a
        // negative size, which is not clamped.
        width = container.width - width;
        height = container.height - height;
        break;
    case kGXBSizeTypeHorizontalPercent:
        // Only the width is a percentage; the height stays as read, in absolute units. The
        // vertical case below is the mirror image.
        width = std::trunc(width * container.width / 100.0f);
        break;
    case kGXBSizeTypeVerticalPercent:
        height = std::trunc(height * container.height / 100.0f);
        break;
    case kGXBSizeTypeMultiplyResolution:
        width *= GXBReader::getResolutionScale();
        height *= GXBReader::getResolutionScale();
        break;
    default:
        // An unknown kind is only logged. The numbers then pass through as if they were absolute.
        GXLog("Unknown GXB type.");
        break;
    }
    return GXSize(width, height);
}

// Applies the scale to the node through setRelativeScale and also returns it for the handler. The
// returned pair includes the resolution scale where the kind asks for it, while the recorded base
// value does not.
std::array<float, 2> GXNodeLoader::parsePropTypeScaleLock(GXNode* node, GXNode*, GXBReader* reader,
                                                          const char* propertyName)
{
    float x = reader->readFloat();
    float y = reader->readFloat();
    const int kind = reader->readInt(false);
    setRelativeScale(node, x, y, kind, propertyName);
    if (isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(baseValueOf(x, y, kind), node, propertyName);
    }
    // Must stay after the base value is recorded. With a resolution scale of 2, a stored 1.5 is
    // returned as 3 but recorded as 1.5 with its kind. Multiplying earlier would record 3 next to
    // a kind that still asks for scaling, so the factor could be applied twice.
    if (kind == kGXBScaleTypeMultiplyResolution) {
        x *= GXBReader::getResolutionScale();
        y *= GXBReader::getResolutionScale();
    }
    return {x, y};
}

float GXNodeLoader::parsePropTypeFloat(GXNode*, GXNode*, GXBReader* reader)
{
    return reader->readFloat();
}

float GXNodeLoader::parsePropTypeDegrees(GXNode* node, GXNode*, GXBReader* reader, const char* propertyName)
{
    const float degrees = reader->readFloat();
    if (isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(GXBValue::create(degrees), node, propertyName);
    }
    return degrees;
}

float GXNodeLoader::parsePropTypeFloatScale(GXNode*, GXNode*, GXBReader* reader)
{
    float value = reader->readFloat();
    // The kind is read inside the condition, so its bytes are consumed whichever way the test
    // goes. Any other kind leaves the value unchanged.
    if (reader->readInt(false) == kGXBScaleTypeMultiplyResolution) {
        value *= GXBReader::getResolutionScale();
    }
    return value;
}

int GXNodeLoader::parsePropTypeInteger(GXNode*, GXNode*, GXBReader* reader)
{
    // Passes true, as the labeled integer does, whereas kinds, target types, event masks and blend
    // factors are read with false. The flag is part of how the number is decoded, so the two forms
    // are not interchangeable.
    return reader->readInt(true);
}

int GXNodeLoader::parsePropTypeIntegerLabeled(GXNode*, GXNode*, GXBReader* reader)
{
    return reader->readInt(true);
}

std::array<float, 2> GXNodeLoader::parsePropTypeFloatVar(GXNode*, GXNode*, GXBReader* reader)
{
    const float value = reader->readFloat();
    const float variance = reader->readFloat();
    return {value, variance};
}

bool GXNodeLoader::parsePropTypeCheck(GXNode* node, GXNode*, GXBReader* reader, const char* propertyName)
{
    const bool check = reader->readBool();
    if (isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(GXBValue::create(check), node, propertyName);
    }
    return check;
}

GXSpriteFrame* GXNodeLoader::parsePropTypeSpriteFrame(GXNode* node, GXNode*, GXBReader* reader,
                                                      const char* propertyName)
{
    // Both strings are read before the empty check, because the next property starts after the
    // second one. An empty file name gives null and records no base value, even when the property
    // is animated.
    const std::string sheet = reader->readCachedString();
    const std::string file = reader->readCachedString();
    if (file.empty()) {
        return nullptr;
    }
    GXSpriteFrame* frame = reader->spriteFrameFor(sheet, file);
    if (isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(frame, node, propertyName);
    }
    return frame;
}

GXAnimation* GXNodeLoader::parsePropTypeAnimation(GXNode*, GXNode*, GXBReader* reader)
{
    // The file string comes first in the data and the name second. Both must be consumed before
    // the early return, or the reader would be left in the middle of this property.
    const std::string file = GXBReader::lastPathComponent((reader->getGXBRootPath() + reader->readCachedString()).c_str());
    const std::string name = GXBReader::lastPathComponent(reader->readCachedString().c_str());
    if (name.empty()) {
        return nullptr;
    }
    GXAnimationCache* cache = GXAnimationCache::sharedAnimationCache();
    // The file has to be added to the shared cache before the lookup, since the animation is then
    // fetched from that cache by name.
    cache->addAnimationsWithFile(file.c_str());
    return cache->animationByName(name.c_str());
}

GXTexture2D* GXNodeLoader::parsePropTypeTexture(GXNode*, GXNode*, GXBReader* reader)
{
    const std::string file = reader->readCachedString();
    if (file.empty()) {
        return nullptr;
    }
    // The path is built from the reader's root path and the stored name. An empty name returned
    // earlier, so the root path alone is never requested as an image.
    return GXTextureCache::sharedTextureCache()->addImage((reader->getGXBRootPath() + file).c_str());
}

unsigned char GXNodeLoader::parsePropTypeByte(GXNode* node, GXNode*, GXBReader* reader, const char* propertyName)
{
    const unsigned char byte = reader->readByte();
    if (isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(GXBValue::create(byte), node, propertyName);
    }
    return byte;
}

gxColor3B GXNodeLoader::parsePropTypeColor3(GXNode* node, GXNode*, GXBReader* reader, const char* propertyName)
{
    // Three separate reads fix the order red, green, blue, which reads placed directly in the gxc3
    // call would not guarantee.
    const unsigned char red = reader->readByte();
    const unsigned char green = reader->readByte();
    const unsigned char blue = reader->readByte();
    const gxColor3B color = gxc3(red, green, blue);
    if (isAnimated(reader, propertyName)) {
        // Base values are passed as objects, so the plain colour struct is wrapped first.
        reader->getAnimationManager()->setBaseValue(gxColor3BWapper::create(color), node, propertyName);
    }
    return color;
}

std::array<gxColor4F, 2> GXNodeLoader::parsePropTypeColor4FVar(GXNode*, GXNode*, GXBReader* reader)
{
    // Eight floats in a row: the first four are the components of the colour, the last four those
    // of its variance.
    std::array<float, 8> values;
    for (float& value : values) {
        value = reader->readFloat();
    }
    return {gxColor4F{values[0], values[1], values[2], values[3]}, gxColor4F{values[4], values[5], values[6], values[7]}};
}

std::array<bool, 2> GXNodeLoader::parsePropTypeFlip(GXNode*, GXNode*, GXBReader* reader)
{
    const bool flipX = reader->readBool();
    const bool flipY = reader->readBool();
    return {flipX, flipY};
}

gxBlendFunc GXNodeLoader::parsePropTypeBlendFunc(GXNode*, GXNode*, GXBReader* reader)
{
    const int source = reader->readInt(false);
    const int destination = reader->readInt(false);
    // The casts are required: brace initialization does not allow an int variable to narrow to
    // unsigned implicitly.
    return gxBlendFunc{static_cast<unsigned int>(source), static_cast<unsigned int>(destination)};
}

std::string GXNodeLoader::parsePropTypeFntFile(GXNode*, GXNode*, GXBReader* reader)
{
    // Returned by value, as in the three string decoders below. The matching handlers take a const
    // char*, so the caller has to keep the returned string alive until the handler is done.
    return reader->readCachedString();
}

std::string GXNodeLoader::parsePropTypeString(GXNode*, GXNode*, GXBReader* reader)
{
    return reader->readCachedString();
}

std::string GXNodeLoader::parsePropTypeText(GXNode*, GXNode*, GXBReader* reader)
{
    return reader->readCachedString();
}

std::string GXNodeLoader::parsePropTypeFontTTF(GXNode*, GXNode*, GXBReader* reader)
{
    return reader->readCachedString();
}

namespace {

// The object a handler's target kind names, or null.
GXObject* handlerTarget(GXBReader* reader, int targetType)
{
    if (targetType == kGXBTargetTypeDocumentRoot) {
        return reader->getAnimationManager()->getRootNode();
    }
    if (targetType == kGXBTargetTypeOwner) {
        return reader->getOwner();
    }
    // Covers every other target kind. Callers treat null as unresolvable and return no record.
    return nullptr;
}

// Script-controlled files name their handlers for the script host instead.
void collectHandler(GXBReader* reader, GXNode* node, int targetType, const std::string& name)
{
    // Everything except the document root goes to the owner lists. Both callers have already
    // returned for the kind that means no target, so it never ends up there. Node and name are
    // added together, which keeps the two lists in step.
    if (targetType == kGXBTargetTypeDocumentRoot) {
        reader->addDocumentCallbackNode(node);
        reader->addDocumentCallbackName(name);
    } else {
        reader->addOwnerCallbackNode(node);
        reader->addOwnerCallbackName(name);
    }
}

}  // namespace

BlockData* GXNodeLoader::parsePropTypeBlock(GXNode* node, GXNode*, GXBReader* reader)
{
    // The name and target kind are both consumed before any early return. After that there are
    // three ways out without a record: no target, a script-controlled file, or a handler that does
    // not resolve.
    const std::string name = reader->readCachedString();
    const int targetType = reader->readInt(false);
    if (targetType == kGXBTargetTypeNone) {
        return nullptr;
    }
    if (reader->isJSControlled()) {
        // Runs before the empty-name check below, so a script-controlled file also collects an
        // empty name.
        collectHandler(reader, node, targetType, name);
        return nullptr;
    }
    GXObject* target = handlerTarget(reader, targetType);
    if (!target || name.empty()) {
        return nullptr;
    }
    ObjectSelector handler = nullptr;
    // The target itself is asked first, if it implements the resolver interface; otherwise the
    // cast gives null and this step is skipped.
    if (GXBSelectorResolver* resolver = dynamic_cast<GXBSelectorResolver*>(target)) {
        handler = resolver->onResolveGXBGXMenuItemSelector(target, name.c_str());
    }
    // The reader's own resolver is only a fallback. It is asked about the same target when that
    // target is no resolver or did not know the name.
    if (!handler && reader->getGXBSelectorResolver()) {
        handler = reader->getGXBSelectorResolver()->onResolveGXBGXMenuItemSelector(target, name.c_str());
    }
    // The record holds the target as a plain pointer without retaining it, so the target must
    // outlive every use of the record.
    return handler ? new BlockData{handler, target} : nullptr;
}

BlockGXControlData* GXNodeLoader::parsePropTypeBlockGXControl(GXNode* node, GXNode*, GXBReader* reader)
{
    const std::string name = reader->readCachedString();
    const int targetType = reader->readInt(false);
    // This type has one more field than the menu item version. It must be read before the returns
    // below, even though the script path does not pass the event mask on.
    const int controlEvents = reader->readInt(false);
    if (targetType == kGXBTargetTypeNone) {
        return nullptr;
    }
    if (reader->isJSControlled()) {
        collectHandler(reader, node, targetType, name);
        return nullptr;
    }
    GXObject* target = handlerTarget(reader, targetType);
    if (!target || name.empty()) {
        return nullptr;
    }
    SEL_GXControlHandler handler = nullptr;
    if (GXBSelectorResolver* resolver = dynamic_cast<GXBSelectorResolver*>(target)) {
        handler = resolver->onResolveGXBGXControlSelector(target, name.c_str());
    }
    if (!handler && reader->getGXBSelectorResolver()) {
        handler = reader->getGXBSelectorResolver()->onResolveGXBGXControlSelector(target, name.c_str());
    }
    return handler ? new BlockGXControlData{handler, target, controlEvents} : nullptr;
}

// Reads the nested file with a reader of its own, created from this one. The path string is the
// only data taken from the outer file, so returning null leaves the outer reader correctly placed.
GXNode* GXNodeLoader::parsePropTypeGXBFile(GXNode*, GXNode* parent, GXBReader* reader)
{
    const std::string fullPath = GXBReader::nestedDocumentPath(reader->getGXBRootPath(), reader->readCachedString());
    GXData* data = reader->nestedDocumentData(fullPath);
    if (!data) {
        return nullptr;
    }
    GXBReader* nested = new GXBReader(reader);
    // Hands the reader's release to the autorelease pool, so none of the returns below has to
    // delete it.
    nested->autorelease();
    GXBAnimationManager* manager = nested->getAnimationManager();
    // Set before the file is read, so the container size is in place while the nested nodes decode
    // their relative values.
    manager->setRootContainerSize(reader->getAnimationManager()->getContainerSize(parent));
    // Passes on this reader's owner, so the nested file works with the same owner object as the
    // outer one.
    nested->attachNestedData(data, fullPath, reader->getOwner());
    GXNode* root = nested->readFileWithCleanUp(false, reader->getAnimationManagers());
    if (!root) {
        return nullptr;
    }
    // An id of -1 means no sequence starts by itself. Otherwise it starts here with a tween
    // duration of 0, after the nested tree has been read completely.
    if (manager->getAutoPlaySequenceId() != -1) {
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
    }
    // Owner names move to the outer reader only when both files are script-controlled.
    if (reader->isJSControlled() && nested->isJSControlled()) {
        nested->handOwnerNamesTo(reader);
    }
    // Reached only after a successful read, so a null root is never noted.
    reader->noteNestedRoot(root);
    return root;
}

std::array<float, 2> GXNodeLoader::parsePropTypeFloatXY(GXNode*, GXNode*, GXBReader* reader)
{
    const float x = reader->readFloat();
    const float y = reader->readFloat();
    return {x, y};
}

}  // namespace extension
}  // namespace gx
