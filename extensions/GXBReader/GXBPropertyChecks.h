#ifndef EXTENSIONS_GXBREADER_GXBPROPERTYCHECKS_H
#define EXTENSIONS_GXBREADER_GXBPROPERTYCHECKS_H

#include <cstring>
#include <initializer_list>

namespace gx {
namespace extension {

// Property names are compared exactly, case included.
inline bool propertyIs(const char* name, const char* expected)
{
    return std::strcmp(name, expected) == 0;
}

// Whether a setter can take the value; a refused one is logged with the
// property's name.
bool acceptsFinite(const char* propertyName, std::initializer_list<float> values);
bool acceptsRange(const char* propertyName, int value, int minimum, int maximum);
// Text sizes and boxes: 0 up to the largest image side (a text larger than
// that cannot be shown).
bool acceptsTextExtent(const char* propertyName, std::initializer_list<float> values);

}  // namespace extension
}  // namespace gx

#endif
