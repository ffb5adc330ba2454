#ifndef EXTENSIONS_GXBREADER_GXBVALUE_H
#define EXTENSIONS_GXBREADER_GXBVALUE_H

#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {
namespace extension {

// One value of a UI file: a 32-bit slot holding an int, float, bool or
// byte, or a text. Reads return the slot as stored, with no conversion
// between kinds: a float 1.0 is not the bool true.
class GXBValue : public GXObject {
public:
    enum Type { kIntValue = 0, kFloatValue = 1, kBoolValue = 2, kUnsignedCharValue = 3, kStringValue = 4 };

    // Autoreleased.
    static GXBValue* create(int value);
    static GXBValue* create(float value);
    static GXBValue* create(bool value);
    static GXBValue* create(unsigned char value);
    static GXBValue* create(const char* value);  // null gives the empty text

    int getIntValue() const { return m_nValue; }
    float getFloatValue() const;
    // True only when the slot holds exactly 1.
    bool getBoolValue() const { return m_nValue == 1; }
    unsigned char getByteValue() const { return static_cast<unsigned char>(m_nValue & 0xFF); }
    const char* getStringValue() const { return m_sValue.c_str(); }
    int getType() const { return m_eType; }

private:
    GXBValue(Type type, int slot) : m_nValue(slot), m_eType(type) {}

    int m_nValue;  // a float's bits when the type is kFloatValue
    std::string m_sValue;
    Type m_eType;
};

}  // namespace extension
}  // namespace gx

#endif
