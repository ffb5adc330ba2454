#include "gx/platform/linux/GXPropertyList.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/GXXmlReader.h"

#include <cerrno>
#include <cstdio>   // Required for: snprintf()
#include <cstdlib>  // Required for: strtoll(), strtod()
#include <cstring>
#include <string>
#include <vector>

namespace gx {

namespace {

bool named(pugi::xml_node element, const char* name)
{
    return std::strcmp(element.name(), name) == 0;
}

std::string textOf(pugi::xml_node element)
{
    const char* text = GXXmlReader::Text(element);
    return text ? text : "";
}

// The number's text form as the platform prints it: integers in decimal,
// reals in their shortest usual form (0.5, 1, 1e+20).
GXString* numberText(pugi::xml_node element)
{
    std::string text = textOf(element);
    char buffer[64];
    if (named(element, "integer")) {
        errno = 0;
        char* end = nullptr;
        long long value = std::strtoll(text.c_str(), &end, 10);
        if (end == text.c_str() || errno == ERANGE)
            return nullptr;
        std::snprintf(buffer, sizeof(buffer), "%lld", value);
    } else {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            return nullptr;
        std::snprintf(buffer, sizeof(buffer), "%.15g", value);
    }
    return new GXString(buffer);
}

// A new object with one reference for a value other than a dictionary or an
// array, or null for what is not kept.
GXObject* scalar(pugi::xml_node element)
{
    if (named(element, "string"))
        return new GXString(textOf(element));
    if (named(element, "integer") || named(element, "real"))
        return numberText(element);
    if (named(element, "true"))
        return new GXString("1");
    if (named(element, "false"))
        return new GXString("0");
    return nullptr;
}

// A dictionary or an array being filled: the next child element to read and,
// in a dictionary, the key of the value being read.
struct Container {
    GXDictionary* dict = nullptr;
    GXArray* array = nullptr;
    pugi::xml_node next;
};

Container open(pugi::xml_node element)
{
    Container container;
    if (named(element, "dict")) {
        container.dict = new GXDictionary();
    } else {
        container.array = new GXArray();
        container.array->init();
    }
    container.next = GXXmlReader::FirstElement(element);
    return container;
}

// The value element the container reads next, with its key in a dictionary
// (a dictionary reads each "key" element with the element after it); empty
// when the container is complete.
pugi::xml_node nextValue(Container& container, std::string* key)
{
    pugi::xml_node value;
    if (container.array) {
        value = container.next;
    } else {
        pugi::xml_node keyElement = container.next;
        while (keyElement && !named(keyElement, "key"))
            keyElement = GXXmlReader::NextElement(keyElement);
        value = keyElement ? GXXmlReader::NextElement(keyElement) : pugi::xml_node();
        if (value)
            *key = textOf(keyElement);
    }
    container.next = value ? GXXmlReader::NextElement(value) : pugi::xml_node();
    return value;
}

void add(Container& container, GXObject* value, const std::string& key)
{
    if (container.dict)
        container.dict->setObject(value, key);
    else
        container.array->addObject(value);
}

// A new dictionary or array with one reference, read from its element
// without recursing: the open containers stand on a stack as deep as the
// document, which the reader bounds.
GXObject* convertContainer(pugi::xml_node top)
{
    std::vector<Container> open_containers{open(top)};
    GXObject* result = open_containers.front().dict ? static_cast<GXObject*>(open_containers.front().dict)
                                                    : static_cast<GXObject*>(open_containers.front().array);
    std::string key;
    while (!open_containers.empty()) {
        pugi::xml_node value = nextValue(open_containers.back(), &key);
        if (!value) {
            open_containers.pop_back();
            continue;
        }
        if (named(value, "dict") || named(value, "array")) {
            Container inner = open(value);
            GXObject* object = inner.dict ? static_cast<GXObject*>(inner.dict) : static_cast<GXObject*>(inner.array);
            add(open_containers.back(), object, key);
            object->release();
            open_containers.push_back(inner);
        } else if (GXObject* object = scalar(value)) {
            add(open_containers.back(), object, key);
            object->release();
        }
    }
    return result;
}

// The single value under <plist>, or the top element itself when the bytes have no <plist> wrapper.
pugi::xml_node topValue(pugi::xml_document& document, const unsigned char* bytes, unsigned long size,
                        const char* what)
{
    if (!bytes)
        return pugi::xml_node();
    pugi::xml_node root = GXXmlReader::Parse(document, reinterpret_cast<const char*>(bytes), size,
                                             GXXmlReader::Mode::kDocument, what);
    if (root && named(root, "plist"))
        root = GXXmlReader::FirstElement(root);
    return root;
}

pugi::xml_node topValue(pugi::xml_document& document, const std::string& fullPath)
{
    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    pugi::xml_node top = topValue(document, bytes, size, fullPath.c_str());
    delete[] bytes;
    return top;
}

GXDictionary* dictionaryOf(pugi::xml_node top)
{
    if (!top || !named(top, "dict"))
        return nullptr;
    return static_cast<GXDictionary*>(convertContainer(top));
}

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Text with "&", "<" and ">" written as entities. What reading would not
// give back is written as character references: a carriage return (read as
// a line end) and a text of blanks alone (read as no text).
void appendEscaped(std::string* out, const char* text)
{
    bool blanksOnly = *text != '\0';
    for (const char* c = text; blanksOnly && *c; ++c)
        blanksOnly = isXmlBlank(*c);
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' || blanksOnly) {
            *out += "&#" + std::to_string(static_cast<int>(*c)) + ";";
            continue;
        }
        switch (*c) {
        case '&': *out += "&amp;"; break;
        case '<': *out += "&lt;"; break;
        case '>': *out += "&gt;"; break;
        default: *out += *c; break;
        }
    }
}

// The written layout: each element on its own line, indented four blanks a
// level; a text stays inside its element's line; an empty container closes
// itself.
void appendLine(std::string* out, int depth)
{
    *out += '\n';
    out->append(static_cast<size_t>(depth) * 4, ' ');
}

void appendText(std::string* out, int depth, const char* name, const char* text)
{
    appendLine(out, depth);
    *out += '<';
    *out += name;
    *out += '>';
    appendEscaped(out, text);
    *out += "</";
    *out += name;
    *out += '>';
}

bool isWritten(GXObject* value)
{
    return dynamic_cast<GXDictionary*>(value) || dynamic_cast<GXString*>(value) || dynamic_cast<GXArray*>(value);
}

void appendValue(std::string* out, int depth, GXObject* object);

void appendDictionary(std::string* out, int depth, GXDictionary* dict)
{
    appendLine(out, depth);
    bool empty = true;
    for (const GXDictElement& entry : *dict) {
        if (!isWritten(entry.getObject()))
            continue;
        if (empty)
            *out += "<dict>";
        empty = false;
        appendText(out, depth + 1, "key", entry.getStrKey());
        appendValue(out, depth + 1, entry.getObject());
    }
    if (empty) {
        *out += "<dict/>";
        return;
    }
    appendLine(out, depth);
    *out += "</dict>";
}

void appendValue(std::string* out, int depth, GXObject* object)
{
    if (GXDictionary* dict = dynamic_cast<GXDictionary*>(object)) {
        appendDictionary(out, depth, dict);
    } else if (GXString* text = dynamic_cast<GXString*>(object)) {
        appendText(out, depth, "string", text->getCString());
    } else if (GXArray* array = dynamic_cast<GXArray*>(object)) {
        appendLine(out, depth);
        bool empty = true;
        for (unsigned int i = 0; i < array->count(); ++i) {
            GXObject* item = array->objectAtIndex(i);
            if (!isWritten(item))
                continue;
            if (empty)
                *out += "<array>";
            empty = false;
            appendValue(out, depth + 1, item);
        }
        if (empty) {
            *out += "<array/>";
            return;
        }
        appendLine(out, depth);
        *out += "</array>";
    }
}

}  // namespace

GXDictionary* GXPropertyList::readDictionary(const std::string& fullPath)
{
    pugi::xml_document document;
    return dictionaryOf(topValue(document, fullPath));
}

GXDictionary* GXPropertyList::readDictionary(const unsigned char* bytes, unsigned long size)
{
    pugi::xml_document document;
    return dictionaryOf(topValue(document, bytes, size, "property list"));
}

GXArray* GXPropertyList::readArray(const std::string& fullPath)
{
    pugi::xml_document document;
    const pugi::xml_node top = topValue(document, fullPath);
    if (!top || !named(top, "array"))
        return nullptr;
    return static_cast<GXArray*>(convertContainer(top));
}

bool GXPropertyList::writeDictionary(GXDictionary* dict, const std::string& fullPath)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">";
    if (dict) {
        appendDictionary(&out, 1, dict);
    } else {
        appendLine(&out, 1);
        out += "<dict/>";
    }
    out += "\n</plist>\n";
    return FileUtil::writeFileAtomically(fullPath, out.data(), out.size());
}

}  // namespace gx
