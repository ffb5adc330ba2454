// Reads arbitrary bytes as an XML property list, as a dictionary and as an
// array. A dictionary that loads is written back; reading and writing that
// file again must give the same bytes.
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/platform/linux/GXPropertyList.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using gxfuzz::Scratch;

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes the dictionary and reads it back; null when either fails.
gx::GXDictionary* rewrite(gx::GXDictionary* dict, const std::string& path)
{
    if (!gx::GXPropertyList::writeDictionary(dict, path)) {
        return nullptr;
    }
    gx::GXDictionary* again = gx::GXPropertyList::readDictionary(path);
    if (!again) {
        std::fprintf(stderr, "a written property list does not read back\n");
        std::abort();
    }
    return again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!Scratch::write("input.plist", data, size)) {
        return 0;
    }
    const std::string input = Scratch::file("input.plist");
    const std::string firstPath = Scratch::file("first.plist");
    const std::string secondPath = Scratch::file("second.plist");

    if (gx::GXArray* array = gx::GXPropertyList::readArray(input)) {
        array->release();
    }
    gx::GXDictionary* dict = gx::GXPropertyList::readDictionary(input);
    if (!dict) {
        return 0;
    }
    gx::GXDictionary* first = rewrite(dict, firstPath);
    dict->release();
    if (!first) {
        return 0;
    }
    gx::GXDictionary* second = rewrite(first, secondPath);
    first->release();
    if (second) {
        second->release();
        if (bytesOf(firstPath) != bytesOf(secondPath)) {
            std::fprintf(stderr, "a property list changes when it is read and written again\n");
            std::abort();
        }
    }
    return 0;
}
