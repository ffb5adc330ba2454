/*
 * Walks a UI file field by field in stored order and stops at the first field that cannot be read
 * or breaks a limit. readHeader takes the fields in front; checkBody then fills the shared string
 * cache, since later fields name strings by index, and goes on to the timelines and the node tree.
 * The walking methods return false on failure and leave the reason in the cursor, where the caller
 * finds it. No record length is read, so a method that consumed too much or too little would make
 * what follows be misread.
 */
#include "extensions/GXBReader/GXBFormatCheck.h"

#include "extensions/GXBReader/GXBDataCursor.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "gx/platform/GXCommon.h"

#include <cstdint>

namespace gx {
namespace extension {

// Keeps references to the cursor and the string cache, so both must outlive the checker. Starting
// at skipNode or skipNodeBody instead of checkBody needs a cache that is already filled, because
// indexes are checked against its size.
GXBFormatCheck::GXBFormatCheck(GXBDataCursor& cursor, std::vector<std::string>& strings, bool jsControlled,
                               NestedVisitor visitor)
    : m_cursor(cursor), m_strings(strings), m_bJSControlled(jsControlled), m_visitor(std::move(visitor))
{
}

std::string GXBFormatCheck::describe(const std::string& documentName)
{
    return documentName.empty() ? std::string("ccbi data") : "ccbi file \"" + documentName + "\"";
}

// On success the cursor stands at the first field of the body, ready for checkBody. A header
// refused before the flag is reached leaves *jsControlled false.
bool GXBFormatCheck::readHeader(GXBDataCursor& cursor, const std::string& documentName, bool* jsControlled)
{
    *jsControlled = false;
    uint32_t magic = 0;
    // Tested before the magic so that a missing or empty file gets its own message instead of the
    // one for a wrong format.
    if (cursor.size() == 0) {
        GXLog("%s: no bytes (missing or empty file)", describe(documentName).c_str());
        return false;
    }
    if (!cursor.readWord(&magic) || magic != kGXBMagic) {
        GXLog("%s: not a ccbi file (wrong magic)", describe(documentName).c_str());
        return false;
    }
    uint64_t version = 0;
    if (!cursor.readUnsigned(&version)) {
        GXLog("%s is malformed: %s at byte %lu", describe(documentName).c_str(), cursor.fault().c_str(),
              cursor.faultOffset());
        return false;
    }
    // Compared at full width: 4294967301 is 2^32 + 5 and would pass for 5 if it were narrowed to
    // 32 bits first.
    if (version != static_cast<uint64_t>(kGXBVersion)) {
        GXLog("WARNING! Incompatible ccbi file version (file: %d reader: %d)", static_cast<int>(version), kGXBVersion);
        return false;
    }
    if (!cursor.readBool(jsControlled)) {
        GXLog("%s is malformed: %s at byte %lu", describe(documentName).c_str(), cursor.fault().c_str(),
              cursor.faultOffset());
        return false;
    }
    return true;
}

bool GXBFormatCheck::checkBody()
{
    unsigned int count = 0;
    if (!m_cursor.readCount(&count, "strings")) {
        return false;
    }
    // The vector belongs to the caller, so old content is dropped to make index 0 the first string
    // of this file.
    m_strings.clear();
    m_strings.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        std::string text;
        if (!m_cursor.readUTF8(&text)) {
            return false;
        }
        m_strings.push_back(text);
    }
    // The order is that of the file, and the && keeps the node tree from being read at a wrong
    // place after a timeline has failed. The root record has depth 0.
    return skipTimelines() && skipNode(0);
}

bool GXBFormatCheck::readStringIndex(unsigned int* index)
{
    uint64_t value = 0;
    *index = 0;
    if (!m_cursor.readUnsigned(&value)) {
        return false;
    }
    // With 12 strings, 11 is the last index accepted; an empty cache refuses even 0. Callers can
    // therefore use the result on m_strings without another check.
    if (value >= m_strings.size()) {
        return m_cursor.fail("a string index at or beyond the string cache");
    }
    *index = static_cast<unsigned int>(value);
    return true;
}

bool GXBFormatCheck::skipString()
{
    unsigned int index = 0;
    return readStringIndex(&index);
}

// With a count of 1 the name stays empty; with 2 the file comes first, then the frame or
// animation. The indexes are consumed and checked even when no visitor is set. The count must not
// exceed 2, the size of the local array.
bool GXBFormatCheck::readReference(Reference::Kind kind, int count)
{
    unsigned int indexes[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
        if (!readStringIndex(&indexes[i])) {
            return false;
        }
    }
    if (m_references) {
        m_references(Reference{kind, m_strings[indexes[0]], count > 1 ? m_strings[indexes[1]] : std::string()});
    }
    return true;
}

// Each float starts with its own type byte, so floats are decoded one by one rather than passed
// over by a fixed size.
bool GXBFormatCheck::skipFloats(int count)
{
    float value = 0;
    for (int i = 0; i < count; ++i) {
        if (!m_cursor.readFloat(&value)) {
            return false;
        }
    }
    return true;
}

bool GXBFormatCheck::skipUnsigned()
{
    uint64_t value = 0;
    return m_cursor.readUnsigned(&value);
}

bool GXBFormatCheck::skipSigned()
{
    int64_t value = 0;
    return m_cursor.readSigned(&value);
}

bool GXBFormatCheck::skipBytes(int count)
{
    unsigned char value = 0;
    for (int i = 0; i < count; ++i) {
        if (!m_cursor.readByte(&value)) {
            return false;
        }
    }
    return true;
}

// Callback and sound keyframes each have their own count, and the sound count comes only after the
// last callback keyframe.
bool GXBFormatCheck::skipTimelines()
{
    unsigned int timelines = 0;
    if (!m_cursor.readCount(&timelines, "timelines")) {
        return false;
    }
    for (unsigned int i = 0; i < timelines; ++i) {
        // Duration, name, id, chained id.
        if (!skipFloats(1) || !skipString() || !skipUnsigned() || !skipSigned()) {
            return false;
        }
        unsigned int callbacks = 0;
        if (!m_cursor.readCount(&callbacks, "callback keyframes")) {
            return false;
        }
        for (unsigned int k = 0; k < callbacks; ++k) {
            if (!skipFloats(1) || !skipString() || !skipUnsigned()) {
                return false;
            }
        }
        unsigned int sounds = 0;
        if (!m_cursor.readCount(&sounds, "sound keyframes")) {
            return false;
        }
        for (unsigned int k = 0; k < sounds; ++k) {
            // Time, sound file, then three more floats. The sound file is the only timeline field
            // the reference visitor hears of.
            if (!skipFloats(1) || !readReference(Reference::kSound, 1) || !skipFloats(3)) {
                return false;
            }
        }
    }
    return skipSigned();  // the auto-play id
}

bool GXBFormatCheck::skipNode(int depth)
{
    // Depths 0 to 63 pass and 64 fails, which bounds the recursion between this method and
    // skipNodeBody.
    if (depth >= kGXBMaxRecordDepth) {
        return m_cursor.fail("node records nested more than " + std::to_string(kGXBMaxRecordDepth) + " deep");
    }
    // The second string exists only in script-controlled files. If the flag did not match the
    // header, that string's index would be taken for the member kind.
    if (!skipString() || (m_bJSControlled && !skipString())) {
        return false;
    }
    uint64_t memberKind = 0;
    // Kind 0 has no member name after it; any other value is followed by one.
    if (!m_cursor.readUnsigned(&memberKind) || (memberKind != kGXBTargetTypeNone && !skipString())) {
        return false;
    }
    return skipNodeBody(depth);
}

// Reads the animated properties first, then the node's own properties, then the child records,
// which go back through skipNode one level deeper.
bool GXBFormatCheck::skipNodeBody(int depth)
{
    unsigned int timelines = 0;
    if (!m_cursor.readCount(&timelines, "animated timelines")) {
        return false;
    }
    for (unsigned int i = 0; i < timelines; ++i) {
        unsigned int properties = 0;
        if (!skipUnsigned() || !m_cursor.readCount(&properties, "animated properties")) {
            return false;
        }
        for (unsigned int p = 0; p < properties; ++p) {
            uint64_t type = 0;
            unsigned int keyframes = 0;
            if (!skipString() || !m_cursor.readUnsigned(&type) || !m_cursor.readCount(&keyframes, "keyframes")) {
                return false;
            }
            for (unsigned int k = 0; k < keyframes; ++k) {
                // Types of 28 and above all become 28, for which skipKeyframe reads no value. A
                // plain cast could turn 2^32 + 9 into 9 and consume a byte that belongs to the
                // next field.
                if (!skipKeyframe(type >= kGXBPropTypeCount ? static_cast<unsigned int>(kGXBPropTypeCount) : static_cast<unsigned int>(type))) {
                    return false;
                }
            }
        }
    }
    if (!skipProperties()) {
        return false;
    }
    unsigned int children = 0;
    if (!m_cursor.readCount(&children, "children")) {
        return false;
    }
    for (unsigned int i = 0; i < children; ++i) {
        if (!skipNode(depth + 1)) {
            return false;
        }
    }
    return true;
}

bool GXBFormatCheck::skipProperties()
{
    unsigned int regular = 0;
    unsigned int extra = 0;
    if (!m_cursor.readCount(&regular, "properties") || !m_cursor.readCount(&extra, "extra properties")) {
        return false;
    }
    // Each record holds at least its platform byte, so a larger total cannot be genuine. The sum
    // is made in 64 bits: two counts of 3000000000 would wrap to 1705032704 in 32.
    if (static_cast<uint64_t>(regular) + extra > m_cursor.bytesLeft()) {
        return m_cursor.fail("a count of properties larger than the bytes left");
    }
    const uint64_t total = static_cast<uint64_t>(regular) + extra;
    for (uint64_t i = 0; i < total; ++i) {
        uint64_t type = 0;
        unsigned int name = 0;
        unsigned char platform = 0;
        if (!m_cursor.readUnsigned(&type)) {
            return false;
        }
        // The type decides how many fields the value has, so the walk cannot get past a type it
        // does not know.
        if (type >= kGXBPropTypeCount) {
            return m_cursor.fail("unknown property type " + std::to_string(type));
        }
        if (!readStringIndex(&name) || !m_cursor.readByte(&platform)) {
            return false;
        }
        // Nested files are handled here because the platform byte, which skipValue is not given,
        // decides whether the visitors hear of the path. With platform 2 the path index is still
        // consumed and checked, but neither visitor is called.
        if (type != kGXBPropTypeGXBFile) {
            if (!skipValue(static_cast<unsigned int>(type))) {
                return false;
            }
            continue;
        }
        unsigned int path = 0;
        if (!readStringIndex(&path)) {
            return false;
        }
        // A nested file of another platform is never read.
        const bool read = platform == kGXBPlatformAll || platform == kGXBPlatformThis;
        if (m_references && read) {
            m_references(Reference{Reference::kUIFile, m_strings[path], std::string()});
        }
        if (m_visitor && read) {
            // A returned text becomes the fault of this cursor and ends the walk. For a nested
            // file that is merely unusable, the visitor has to return an empty text so that the
            // including file still passes.
            const std::string fault = m_visitor(m_strings[path]);
            if (!fault.empty()) {
                return m_cursor.fail(fault);
            }
        }
    }
    return true;
}

bool GXBFormatCheck::skipKeyframe(unsigned int propertyType)
{
    uint64_t easing = 0;
    if (!skipFloats(1) || !m_cursor.readUnsigned(&easing)) {
        return false;
    }
    // The bound is tested before the cast, since 2^32 + 2 could narrow to 2 and seem to carry an
    // option. Easing 2 to 7 has one more float here; 8, for example, has none.
    if (easing <= kGXBKeyframeEasingElasticInOut && gxbEasingHasOption(static_cast<int>(easing)) && !skipFloats(1)) {
        return false;
    }
    switch (propertyType) {
    case kGXBPropTypeCheck:
    case kGXBPropTypeByte:
        return skipBytes(1);
    case kGXBPropTypeColor3:
        return skipBytes(3);
    case kGXBPropTypeDegrees:
        return skipFloats(1);
    case kGXBPropTypePosition:
    case kGXBPropTypeScaleLock:
    case kGXBPropTypeFloatXY:
        return skipFloats(2);
    case kGXBPropTypeSpriteFrame:
        return readReference(Reference::kFrame, 2);
    // Other types have no value in a keyframe, so an integer property ends after its easing
    // fields.
    default:
        return true;
    }
}

// The value's fields follow the type, name and platform byte that skipProperties has already read.
bool GXBFormatCheck::skipValue(unsigned int propertyType)
{
    switch (propertyType) {
    case kGXBPropTypePosition:
    case kGXBPropTypeSize:
    case kGXBPropTypeScaleLock:
        return skipFloats(2) && skipUnsigned();
    case kGXBPropTypePoint:
    case kGXBPropTypePointLock:
    case kGXBPropTypeFloatVar:
    case kGXBPropTypeFloatXY:
        return skipFloats(2);
    case kGXBPropTypeDegrees:
    case kGXBPropTypeFloat:
        return skipFloats(1);
    case kGXBPropTypeFloatScale:
        return skipFloats(1) && skipUnsigned();
    case kGXBPropTypeInteger:
    case kGXBPropTypeIntegerLabeled:
        return skipSigned();
    case kGXBPropTypeCheck:
    case kGXBPropTypeByte:
        return skipBytes(1);
    case kGXBPropTypeFlip:
        return skipBytes(2);
    case kGXBPropTypeColor3:
        return skipBytes(3);
    case kGXBPropTypeColor4FVar:
        return skipFloats(8);
    case kGXBPropTypeBlendFunc:
        return skipUnsigned() && skipUnsigned();
    case kGXBPropTypeSpriteFrame:
        return readReference(Reference::kFrame, 2);
    case kGXBPropTypeAnimation:
        return readReference(Reference::kAnimation, 2);
    case kGXBPropTypeTexture:
        return readReference(Reference::kImage, 1);
    case kGXBPropTypeFntFile:
        return readReference(Reference::kBitmapFont, 1);
    case kGXBPropTypeText:
    case kGXBPropTypeFontTTF:
    case kGXBPropTypeString:
    case kGXBPropTypeGXBFile:
        return skipString();
    case kGXBPropTypeBlock:
        return skipString() && skipUnsigned();
    case kGXBPropTypeBlockGXControl:
        return skipString() && skipUnsigned() && skipUnsigned();
    default:
        // Unlike in skipKeyframe, an unknown type is a fault, as the end of its value cannot be
        // found.
        return m_cursor.fail("unknown property type " + std::to_string(propertyType));
    }
}

}  // namespace extension
}  // namespace gx
