/*
 * Builds typed values by packing numbers into one int slot and keeping text in a separate string.
 */
#include "extensions/GXBReader/GXBValue.h"

#include <cstring>

namespace gx {
namespace extension {

GXBValue* GXBValue::create(int value)
{
    GXBValue* result = new GXBValue(kIntValue, value);
    result->autorelease();
    return result;
}

GXBValue* GXBValue::create(float value)
{
    int slot;
    // Copies the bits rather than converting: 1.0f is stored as 0x3F800000, so getIntValue returns
    // 1065353216 and only getFloatValue gives 1.0 back.
    std::memcpy(&slot, &value, sizeof slot);
    GXBValue* result = new GXBValue(kFloatValue, slot);
    result->autorelease();
    return result;
}

GXBValue* GXBValue::create(bool value)
{
    // Stored as exactly 1 or 0, which getBoolValue's comparison with 1 relies on.
    GXBValue* result = new GXBValue(kBoolValue, value ? 1 : 0);
    result->autorelease();
    return result;
}

GXBValue* GXBValue::create(unsigned char value)
{
    GXBValue* result = new GXBValue(kUnsignedCharValue, value);
    result->autorelease();
    return result;
}

GXBValue* GXBValue::create(const char* value)
{
    // The slot stays 0, so numeric reads of a text give 0.
    GXBValue* result = new GXBValue(kStringValue, 0);
    result->m_sValue = value ? value : "";
    result->autorelease();
    return result;
}

float GXBValue::getFloatValue() const
{
    float value;
    std::memcpy(&value, &m_nValue, sizeof value);
    return value;
}

}  // namespace extension
}  // namespace gx
