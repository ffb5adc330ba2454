/*
 * Holds text in a std::string and offers factories, number conversions and comparison around it.
 * The factories that build from a format, from bytes or from a file end in create(), so their
 * results are autoreleased. The conversions use the C library parsers, which read a leading number
 * and ignore what follows it.
 */
#include "gx/cocoa/GXString.h"

#include "gx/cocoa/GXDataVisitor.h"
#include "gx/platform/GXFileUtils.h"

#include <climits>
#include <cstdarg>
#include <cstdio>   // Required for: vsnprintf()
#include <cstdlib>  // Required for: strtol(), atof()
#include <cstring>  // Required for: strcmp(), strnlen()
#include <memory>
#include <new>

namespace gx {

GXString::GXString(const char* text) : m_sString(text ? text : "") {}

GXString::GXString(const std::string& text) : m_sString(text) {}

GXString* GXString::create(const std::string& text)
{
    GXString* string = new GXString(text);
    string->autorelease();
    return string;
}

GXString* GXString::createWithFormat(const char* format, ...)
{
    GXString* string = create("");
    // Allocated on the heap because 100 KiB is a lot for a thread's stack. If that fails, the
    // caller gets the empty string, not null.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kMaxStringLen]);
    if (!buffer) {
        return string;
    }
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer.get(), kMaxStringLen, format, args);
    va_end(args);
    // The return value is the length the full text would have had, so it is not used as a size. A
    // negative result, a formatting error, leaves the text empty.
    if (written > 0) {
        string->m_sString = buffer.get();
    }
    return string;
}

GXString* GXString::createWithData(const unsigned char* bytes, unsigned long length)
{
    if (!bytes) {
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(bytes);
    // strnlen stops at length, so the bytes need no terminating zero.
    return create(std::string(text, strnlen(text, length)));
}

const char* GXString::getCString() const
{
    return m_sString.c_str();
}

unsigned int GXString::length() const
{
    return static_cast<unsigned int>(m_sString.length());
}

int GXString::compare(const char* text) const
{
    return std::strcmp(m_sString.c_str(), text);
}

int GXString::intValue() const
{
    if (m_sString.empty()) {
        return 0;
    }
    // atoi over a 64-bit long would wrap; out-of-range text saturates instead.
    long value = std::strtol(m_sString.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Negative text wraps around: "-1" gives 4294967295.
unsigned int GXString::uintValue() const
{
    return static_cast<unsigned int>(intValue());
}

float GXString::floatValue() const
{
    return static_cast<float>(doubleValue());
}

double GXString::doubleValue() const
{
    if (m_sString.empty()) {
        return 0.0;
    }
    return std::atof(m_sString.c_str());
}

bool GXString::boolValue() const
{
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

bool GXString::isEqual(const GXObject* object)
{
    // The cast gives null for a null object as well as for another class, so both compare unequal.
    const GXString* other = dynamic_cast<const GXString*>(object);
    return other && other->m_sString == m_sString;
}

GXObject* GXString::copyWithZone(GXZone*)
{
    return new GXString(m_sString.c_str());
}

void GXString::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

GXString* GXString::createWithContentsOfFile(const char* pszFileName)
{
    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &size);
    if (!bytes)
        return nullptr;
    GXString* text = createWithData(bytes, size);
    // The file buffer belongs to this method and can go now, since createWithData made its own
    // copy of the text.
    delete[] bytes;
    return text;
}

}  // namespace gx
