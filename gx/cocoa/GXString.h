#ifndef GX_COCOA_GXSTRING_H
#define GX_COCOA_GXSTRING_H

#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

// Longest text createWithFormat makes, the terminating zero byte included.
constexpr unsigned int kMaxStringLen = 100 * 1024;

// A text value (bytes, UTF-8 by convention) with number conversions.
class GXString : public GXObject {
public:
    GXString(const char* text);  // null gives the empty text
    GXString(const std::string& text);

    static GXString* create(const std::string& text);
    // Output past kMaxStringLen - 1 bytes is cut.
    static GXString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The bytes up to the first zero byte; null when bytes is null.
    static GXString* createWithData(const unsigned char* bytes, unsigned long length);
    // The whole file read through the file utilities; null when it cannot be read.
    static GXString* createWithContentsOfFile(const char* pszFileName);

    const char* getCString() const;
    unsigned int length() const;
    int compare(const char* text) const;

    // Like atoi, clamped to the int range; 0 for the empty text.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for "", "0" and "false".
    bool boolValue() const;

    // Another GXString with the same bytes.
    bool isEqual(const GXObject* object) override;
    GXObject* copyWithZone(GXZone* zone) override;
    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    std::string m_sString;
};

}  // namespace gx

#endif
