/*
 * Turns the text of a bitmap-font description into lookup tables and shares the results through a
 * cache. parseConfigFile cuts the text into lines and hands each to the parser picked by its
 * opening words; those find values by key and leave a field alone when its value cannot be read.
 * Glyphs go into one uthash table keyed by character code, kerning amounts into another keyed by a
 * packed pair. FNTConfigLoadFile answers repeated requests for a name from s_pConfigurations until
 * FNTConfigRemoveCache drops it.
 */
#include "gx/label_nodes/GXBMFontConfiguration.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXFileUtils.h"

#include <uthash.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace gx {

struct _FontDefHashElement {
    unsigned int key;  // the character code
    gxBMFontDef fontDef;
    // uthash chains the elements through this member; the table itself is just a pointer to its
    // first element, null when empty.
    UT_hash_handle hh;
};

struct _KerningHashElement {
    unsigned int key;  // first code << 16 | (second code & 0xFFFF)
    int amount;
    UT_hash_handle hh;
};

namespace {

// Created by the first FNTConfigLoadFile and null again after FNTConfigRemoveCache.
GXDictionary* s_pConfigurations = nullptr;

// Packs a pair into one integer: 65 and 86 give 65 * 65536 + 86 = 4259926. The mask keeps a second
// code above 16 bits, or a negative one after its cast, from overwriting the first.
unsigned int kerningKey(unsigned int first, unsigned int second)
{
    return first << 16 | (second & 0xFFFF);
}

// The text after the first occurrence of key up to the next space or the end
// of the line, as a string of its own; false when the line lacks the key.
bool valueOf(std::string_view line, std::string_view key, std::string* value)
{
    // The key is matched as plain text anywhere in the line, so callers include the equals sign:
    // "x=" does not match inside "xoffset=".
    const size_t at = line.find(key);
    if (at == std::string_view::npos)
        return false;
    const size_t start = at + key.size();
    // For "width=12 height=9" and "width=", start is 6 and end is 8, which gives "12".
    const size_t end = line.find(' ', start);
    *value = std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return true;
}

// Reads a leading decimal number of text into *out, clamped to [low, high];
// false, leaving *out as it is, when there is none.
template <typename T>
bool readInteger(const char* text, long long low, long long high, T* out, const char** rest = nullptr)
{
    char* end = nullptr;
    errno = 0;
    // A number too long for long long comes back as its largest or smallest value, so the clamp
    // covers that too: "70000" read into a short is stored as 32767.
    long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    *out = static_cast<T>(value);
    // Tells the caller where the number stopped, so that it can go on reading a list.
    if (rest)
        *rest = end;
    return true;
}

template <typename T>
bool readInteger(std::string_view line, std::string_view key, long long low, long long high, T* out)
{
    std::string value;
    return valueOf(line, key, &value) && readInteger(value.c_str(), low, high, out);
}

bool readFloat(std::string_view line, std::string_view key, float* out)
{
    std::string value;
    if (!valueOf(line, key, &value))
        return false;
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    // strtof also accepts "inf" and "nan" and gives an infinity on overflow; none of these may
    // become a glyph coordinate.
    if (end == value.c_str() || !std::isfinite(number))
        return false;
    *out = number;
    return true;
}

bool readShort(std::string_view line, std::string_view key, short* out)
{
    return readInteger(line, key, SHRT_MIN, SHRT_MAX, out);
}

bool readInt(std::string_view line, std::string_view key, int* out)
{
    return readInteger(line, key, INT_MIN, INT_MAX, out);
}

}  // namespace

GXBMFontConfiguration::~GXBMFontConfiguration()
{
    // If no file was parsed, both tables and the set are null, and purging or deleting them does
    // nothing.
    purgeFontDefDictionary();
    purgeKerningDictionary();
    delete m_pCharacterSet;
}

std::set<unsigned int>* GXBMFontConfiguration::parseConfigFile(const char* fntFile)
{
    if (!fntFile)
        return nullptr;
    const std::string fullPath = GXFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    GXString* contents = GXString::createWithContentsOfFile(fullPath.c_str());
    if (!contents)
        return nullptr;
    // Made as soon as the file is readable, so a font without glyphs returns an empty set and not
    // the null that FNTConfigLoadFile takes for failure.
    if (!m_pCharacterSet)
        m_pCharacterSet = new std::set<unsigned int>();

    // The view and the lines cut from it borrow the characters of contents, so they are good only
    // while that string lives.
    const std::string_view text(contents->getCString(), contents->length());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Skips the line feed. After a last line without one, start is text.size() + 1, which also
        // ends the loop.
        start = end + 1;
        // The first match wins: "chars c" is the count line, any other line
        // beginning "char" a glyph.
        if (line.substr(0, 9) == "info face") {
            parseInfoArguments(line);
        } else if (line.substr(0, 17) == "common lineHeight") {
            parseCommonArguments(line);
        } else if (line.substr(0, 7) == "page id") {
            parseImageFileName(line, fullPath.c_str());
        } else if (line.substr(0, 7) == "chars c") {
            continue;
        } else if (line.substr(0, 4) == "char") {
            // Fresh for each line, so a missing key leaves the default and not the previous
            // glyph's value.
            gxBMFontDef definition;
            parseCharacterDefinition(line, &definition);
            addFontDef(definition);
        } else if (line.substr(0, 13) == "kerning first") {
            parseKerningEntry(line);
        }
    }
    return m_pCharacterSet;
}

void GXBMFontConfiguration::parseInfoArguments(std::string_view line)
{
    std::string value;
    if (!valueOf(line, "padding=", &value))
        return;
    // Top, right, bottom, left, as far as the numbers go.
    int* fields[4] = {&m_tPadding.top, &m_tPadding.right, &m_tPadding.bottom, &m_tPadding.left};
    const char* at = value.c_str();
    // "1,2,3,4" sets top 1, right 2, bottom 3 and left 4; "5,6" sets top and right and leaves the
    // other two as they were.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*at != ',')
                return;
            ++at;
        }
        if (!readInteger(at, INT_MIN, INT_MAX, fields[i], &at))
            return;
    }
}

void GXBMFontConfiguration::parseCommonArguments(std::string_view line)
{
    readInt(line, "lineHeight=", &m_nCommonHeight);
}

void GXBMFontConfiguration::parseImageFileName(std::string_view line, const char* fntFile)
{
    // Read between the quotes and not with valueOf, which would cut a name at its first space.
    const size_t open = line.find('"');
    if (open == std::string_view::npos)
        return;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos)
        return;
    const std::string file(line.substr(open + 1, close - open - 1));
    m_sAtlasName = GXFileUtils::sharedFileUtils()->fullPathFromRelativeFile(file.c_str(), fntFile);
}

void GXBMFontConfiguration::parseCharacterDefinition(std::string_view line, gxBMFontDef* characterDefinition)
{
    // A negative id is clamped to 0, so that glyph is filed under code 0.
    readInteger(line, "id=", 0, UINT_MAX, &characterDefinition->charID);
    readFloat(line, "x=", &characterDefinition->rect.origin.x);
    readFloat(line, "y=", &characterDefinition->rect.origin.y);
    readFloat(line, "width=", &characterDefinition->rect.size.width);
    readFloat(line, "height=", &characterDefinition->rect.size.height);
    readShort(line, "xoffset=", &characterDefinition->xOffset);
    readShort(line, "yoffset=", &characterDefinition->yOffset);
    readShort(line, "xadvance=", &characterDefinition->xAdvance);
}

void GXBMFontConfiguration::parseKerningEntry(std::string_view line)
{
    // A missing key counts as 0 here, so a line without an amount stores 0 for its pair.
    int first = 0, second = 0, amount = 0;
    readInt(line, "first=", &first);
    readInt(line, "second=", &second);
    readInt(line, "amount=", &amount);

    const unsigned int key = kerningKey(static_cast<unsigned int>(first), static_cast<unsigned int>(second));
    _KerningHashElement* element = nullptr;
    // uthash does not look for duplicates when adding, so an existing pair has to be found and
    // updated in place.
    HASH_FIND_INT(m_pKerningDictionary, &key, element);
    if (element) {
        element->amount = amount;
        return;
    }
    element = new _KerningHashElement();
    // Must be set before the add, which hashes it, and must not change while the element is in the
    // table.
    element->key = key;
    element->amount = amount;
    HASH_ADD_INT(m_pKerningDictionary, key, element);
}

// A code defined again takes the new values: the later line wins.
void GXBMFontConfiguration::addFontDef(const gxBMFontDef& definition)
{
    const unsigned int key = definition.charID;
    _FontDefHashElement* element = nullptr;
    HASH_FIND_INT(m_pFontDefDictionary, &key, element);
    if (!element) {
        element = new _FontDefHashElement();
        element->key = key;
        HASH_ADD_INT(m_pFontDefDictionary, key, element);
    }
    element->fontDef = definition;
    // Needs the set that parseConfigFile creates before its first line.
    m_pCharacterSet->insert(key);
}

void GXBMFontConfiguration::purgeFontDefDictionary()
{
    _FontDefHashElement *element, *next;
    // HASH_ITER fetches the next element before the body runs, so the current one can be deleted.
    // Removing the last one sets the table pointer to null, which leaves it ready for use again.
    HASH_ITER(hh, m_pFontDefDictionary, element, next) {
        HASH_DEL(m_pFontDefDictionary, element);
        delete element;
    }
}

void GXBMFontConfiguration::purgeKerningDictionary()
{
    _KerningHashElement *element, *next;
    HASH_ITER(hh, m_pKerningDictionary, element, next) {
        HASH_DEL(m_pKerningDictionary, element);
        delete element;
    }
}

const gxBMFontDef* GXBMFontConfiguration::fontDefForCharacter(unsigned int code) const
{
    _FontDefHashElement* element = nullptr;
    HASH_FIND_INT(m_pFontDefDictionary, &code, element);
    // Points into the table, so it is good only until the glyphs are purged or the configuration
    // is destroyed.
    return element ? &element->fontDef : nullptr;
}

int GXBMFontConfiguration::kerningAmount(unsigned short first, unsigned short second) const
{
    if (!m_pKerningDictionary)
        return 0;
    const unsigned int key = kerningKey(first, second);
    _KerningHashElement* element = nullptr;
    HASH_FIND_INT(m_pKerningDictionary, &key, element);
    return element ? element->amount : 0;
}

GXBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    if (!fntFile)
        return nullptr;
    if (!s_pConfigurations) {
        s_pConfigurations = new GXDictionary();
    }
    // The cast holds because this function alone fills the dictionary, and only with
    // configurations.
    if (GXObject* cached = s_pConfigurations->objectForKey(std::string(fntFile)))
        return static_cast<GXBMFontConfiguration*>(cached);

    GXBMFontConfiguration* configuration = new GXBMFontConfiguration();
    if (!configuration->parseConfigFile(fntFile)) {
        configuration->release();
        return nullptr;
    }
    // From here the cache's reference keeps it alive; a caller that must outlast
    // FNTConfigRemoveCache has to retain it.
    configuration->autorelease();
    s_pConfigurations->setObject(configuration, std::string(fntFile));
    return configuration;
}

void FNTConfigRemoveCache()
{
    if (!s_pConfigurations)
        return;
    s_pConfigurations->removeAllObjects();
    s_pConfigurations->release();
    // Lets the next FNTConfigLoadFile start a new dictionary.
    s_pConfigurations = nullptr;
}

}  // namespace gx
