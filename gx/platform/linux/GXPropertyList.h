#ifndef GX_PLATFORM_LINUX_GXPROPERTYLIST_H
#define GX_PLATFORM_LINUX_GXPROPERTYLIST_H

#include <string>

namespace gx {

class GXArray;
class GXDictionary;

// XML property lists to and from the engine's containers. Reading turns
// strings into GXString, numbers and booleans into GXString text ("12",
// "0.5", "1"), dictionaries and arrays into GXDictionary and GXArray, and
// drops dates and data. Writing keeps GXDictionary, GXArray and GXString
// values and drops every other object.
class GXPropertyList {
public:
    // A new dictionary owned by the caller, or null when the file's top
    // element is no dictionary or the file cannot be read.
    static GXDictionary* readDictionary(const std::string& fullPath);
    // The same from the bytes of a property list.
    static GXDictionary* readDictionary(const unsigned char* bytes, unsigned long size);
    // A new array owned by the caller, or null likewise.
    static GXArray* readArray(const std::string& fullPath);
    // Written atomically; true only when the file was written.
    static bool writeDictionary(GXDictionary* dict, const std::string& fullPath);
};

}  // namespace gx

#endif
