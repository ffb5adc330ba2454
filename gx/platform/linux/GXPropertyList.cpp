#include "gx/platform/linux/GXPropertyList.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>   // Required for: snprintf()
#include <cstdlib>  // Required for: strtoll(), strtod()
#include <cstring>

namespace gx {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

std::string textOf(const XMLElement* element)
{
    const char* text = element->GetText();
    return text ? text : "";
}

// The number's text form as the platform prints it: integers in decimal,
// reals in their shortest usual form (0.5, 1, 1e+20).
GXString* numberText(const XMLElement* element)
{
    std::string text = textOf(element);
    char buffer[64];
    if (std::strcmp(element->Name(), "integer") == 0) {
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

GXObject* convert(const XMLElement* element);

GXDictionary* convertDictionary(const XMLElement* element)
{
    GXDictionary* dict = new GXDictionary();
    for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0)
            continue;
        const XMLElement* valueElement = key->NextSiblingElement();
        if (!valueElement)
            break;
        if (GXObject* value = convert(valueElement)) {
            dict->setObject(value, textOf(key));
            value->release();
        }
        key = valueElement;
    }
    return dict;
}

GXArray* convertArray(const XMLElement* element)
{
    GXArray* array = new GXArray();
    array->init();
    for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
        if (GXObject* value = convert(item)) {
            array->addObject(value);
            value->release();
        }
    }
    return array;
}

// A new object with one reference, or null for what is not kept.
GXObject* convert(const XMLElement* element)
{
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0)
        return convertDictionary(element);
    if (std::strcmp(name, "string") == 0)
        return new GXString(textOf(element));
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0)
        return numberText(element);
    if (std::strcmp(name, "true") == 0)
        return new GXString("1");
    if (std::strcmp(name, "false") == 0)
        return new GXString("0");
    if (std::strcmp(name, "array") == 0)
        return convertArray(element);
    return nullptr;
}

// The single value under <plist>, or the top element itself when the bytes have no <plist> wrapper.
const XMLElement* topValue(tinyxml2::XMLDocument& document, const unsigned char* bytes, unsigned long size)
{
    if (!bytes)
        return nullptr;
    if (document.Parse(reinterpret_cast<const char*>(bytes), size) != tinyxml2::XML_SUCCESS)
        return nullptr;
    const XMLElement* root = document.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0)
        root = root->FirstChildElement();
    return root;
}

const XMLElement* topValue(tinyxml2::XMLDocument& document, const std::string& fullPath)
{
    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    const XMLElement* top = topValue(document, bytes, size);
    delete[] bytes;
    return top;
}

GXDictionary* dictionaryOf(const XMLElement* top)
{
    if (!top || std::strcmp(top->Name(), "dict") != 0)
        return nullptr;
    return convertDictionary(top);
}

void writeValue(tinyxml2::XMLDocument& document, XMLNode* parent, GXObject* object);

void writeDictElement(tinyxml2::XMLDocument& document, XMLNode* parent, GXDictionary* dict)
{
    XMLElement* element = parent->InsertEndChild(document.NewElement("dict"))->ToElement();
    for (const GXDictElement& entry : *dict) {
        GXObject* value = entry.getObject();
        if (!dynamic_cast<GXDictionary*>(value) && !dynamic_cast<GXString*>(value) && !dynamic_cast<GXArray*>(value))
            continue;
        element->InsertNewChildElement("key")->SetText(entry.getStrKey());
        writeValue(document, element, value);
    }
}

void writeValue(tinyxml2::XMLDocument& document, XMLNode* parent, GXObject* object)
{
    if (GXDictionary* dict = dynamic_cast<GXDictionary*>(object)) {
        writeDictElement(document, parent, dict);
    } else if (GXString* text = dynamic_cast<GXString*>(object)) {
        parent->InsertEndChild(document.NewElement("string"))->ToElement()->SetText(text->getCString());
    } else if (GXArray* array = dynamic_cast<GXArray*>(object)) {
        XMLElement* element = parent->InsertEndChild(document.NewElement("array"))->ToElement();
        for (unsigned int i = 0; i < array->count(); ++i)
            writeValue(document, element, array->objectAtIndex(i));
    }
}

}  // namespace

GXDictionary* GXPropertyList::readDictionary(const std::string& fullPath)
{
    tinyxml2::XMLDocument document;
    return dictionaryOf(topValue(document, fullPath));
}

GXDictionary* GXPropertyList::readDictionary(const unsigned char* bytes, unsigned long size)
{
    tinyxml2::XMLDocument document;
    return dictionaryOf(topValue(document, bytes, size));
}

GXArray* GXPropertyList::readArray(const std::string& fullPath)
{
    tinyxml2::XMLDocument document;
    const XMLElement* top = topValue(document, fullPath);
    if (!top || std::strcmp(top->Name(), "array") != 0)
        return nullptr;
    return convertArray(top);
}

bool GXPropertyList::writeDictionary(GXDictionary* dict, const std::string& fullPath)
{
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    document.InsertEndChild(document.NewUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    if (dict)
        writeDictElement(document, plist, dict);
    else
        plist->InsertNewChildElement("dict");
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    return FileUtil::writeFileAtomically(fullPath, printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

}  // namespace gx
