#include "gx/support/GXUserDefault.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXXmlReader.h"

#include <cstdio>   // Required for: fopen(), remove()
#include <cstdlib>  // Required for: atoi(), atof(), getenv()
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace gx {

namespace {

using Value = GXUserDefaultStore::Value;
using XMLDocument = pugi::xml_document;

GXUserDefault* s_sharedUserDefault = nullptr;
std::string s_xmlFilePath;
bool s_isFilePathInitialized = false;

// The user's caches folder: $XDG_CACHE_HOME when absolute, else ~/.cache.
std::string cachesDirectory()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder = cacheHome && cacheHome[0] == '/' ? cacheHome : std::string(home ? home : "") + "/.cache";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The legacy element of the key, with the parsed document it lives in.
pugi::xml_node getXMLNodeForKey(const char* pKey, std::unique_ptr<XMLDocument>* document)
{
    FILE* probe = std::fopen(s_xmlFilePath.c_str(), "rb");
    if (!probe)
        return pugi::xml_node();
    std::fclose(probe);
    if (!pKey)
        return pugi::xml_node();

    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(s_xmlFilePath.c_str(), "rb", &size);
    if (!bytes) {
        GXLog("can not read xml file");
        return pugi::xml_node();
    }
    auto parsed = std::make_unique<XMLDocument>();
    bool tooDeep = false;
    pugi::xml_node root = GXXmlReader::Parse(*parsed, reinterpret_cast<const char*>(bytes), size,
                                             GXXmlReader::Mode::kDocument, "UserDefault.xml", &tooDeep);
    delete[] bytes;
    if (!root) {
        if (!tooDeep)
            GXLog("read root node error");
        return pugi::xml_node();
    }
    pugi::xml_node child = GXXmlReader::FirstElement(root);
    if (!child) {
        std::remove(s_xmlFilePath.c_str());
        return pugi::xml_node();
    }
    for (; child; child = GXXmlReader::NextElement(child)) {
        if (std::strcmp(child.name(), pKey) == 0) {
            *document = std::move(parsed);
            return child;
        }
    }
    return pugi::xml_node();
}

// Every element of the key's name goes, a twin left behind would come back on
// the next read in place of the value moved or written; the file is rewritten
// through a temporary file, so a kill leaves the old file or the new one.
void deleteNode(std::unique_ptr<XMLDocument>* document, pugi::xml_node node)
{
    const std::string name = node.name();
    pugi::xml_node parent = node.parent();
    for (pugi::xml_node child = GXXmlReader::FirstElement(parent); child;) {
        const pugi::xml_node next = GXXmlReader::NextElement(child);
        if (name == child.name())
            parent.remove_child(child);
        child = next;
    }
    std::ostringstream text;
    (*document)->save(text, "    ");
    const std::string bytes = text.str();
    if (!FileUtil::writeFileAtomically(s_xmlFilePath, bytes.data(), bytes.size()))
        GXLog("can not rewrite the legacy settings file");
    document->reset();
}

void deleteNodeByKey(const char* pKey)
{
    std::unique_ptr<XMLDocument> document;
    if (pugi::xml_node node = getXMLNodeForKey(pKey, &document))
        deleteNode(&document, node);
}

// The legacy text of the key when there is one; an element without text is
// dropped from the file. True when a value was found.
bool takeLegacyText(const char* pKey, std::string* text, std::unique_ptr<XMLDocument>* document, pugi::xml_node* node)
{
    *node = getXMLNodeForKey(pKey, document);
    if (!*node)
        return false;
    if (const char* found = GXXmlReader::Text(*node)) {
        *text = found;
        return true;
    }
    deleteNode(document, *node);
    return false;
}

std::optional<Value> storedValue(const char* pKey)
{
    if (!pKey)
        return std::nullopt;
    return GXUserDefaultStore::standardStore()->objectForKey(pKey);
}

// A new value supersedes the legacy one, which goes after the store has
// taken the new one (even a store that cannot write: the legacy value would
// otherwise be read over the new one).
void storeValue(const char* pKey, const Value& value)
{
    if (!pKey)
        return;
    GXUserDefaultStore::standardStore()->setObject(pKey, value);
    deleteNodeByKey(pKey);
}

// A value found in the legacy file moves into the store, and out of the
// file only once the store's file holds it.
Value migrate(const char* pKey, const Value& value, std::unique_ptr<XMLDocument>* document, pugi::xml_node node)
{
    if (GXUserDefaultStore::standardStore()->setObject(pKey, value))
        deleteNode(document, node);
    return value;
}

}  // namespace

GXUserDefault* GXUserDefault::sharedUserDefault()
{
    initXMLFilePath();
    if (!s_sharedUserDefault)
        s_sharedUserDefault = new GXUserDefault();
    return s_sharedUserDefault;
}

GXUserDefault* GXUserDefault::currentUserDefault()
{
    return s_sharedUserDefault;
}

void GXUserDefault::purgeSharedUserDefault()
{
    delete s_sharedUserDefault;
    s_sharedUserDefault = nullptr;
}

const std::string& GXUserDefault::getXMLFilePath() { return s_xmlFilePath; }

void GXUserDefault::setLegacyFolder(const std::string& folder)
{
    s_xmlFilePath = FileUtil::withSlash(folder) + "UserDefault.xml";
    s_isFilePathInitialized = true;
}

void GXUserDefault::initXMLFilePath()
{
    if (s_isFilePathInitialized)
        return;
    s_xmlFilePath = cachesDirectory() + "/UserDefault.xml";
    s_isFilePathInitialized = true;
}

bool GXUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    std::unique_ptr<XMLDocument> document;
    pugi::xml_node node;
    std::string text;
    if (takeLegacyText(pKey, &text, &document, &node))
        return migrate(pKey, Value::ofBool(text == "true"), &document, node).boolValue();
    std::optional<Value> value = storedValue(pKey);
    return value ? value->boolValue() : defaultValue;
}

int GXUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    std::unique_ptr<XMLDocument> document;
    pugi::xml_node node;
    std::string text;
    if (takeLegacyText(pKey, &text, &document, &node))
        return migrate(pKey, Value::ofInteger(std::atoi(text.c_str())), &document, node).intValue();
    std::optional<Value> value = storedValue(pKey);
    return value ? value->intValue() : defaultValue;
}

float GXUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    std::unique_ptr<XMLDocument> document;
    pugi::xml_node node;
    std::string text;
    if (takeLegacyText(pKey, &text, &document, &node))
        return migrate(pKey, Value::ofFloat(static_cast<float>(std::atof(text.c_str()))), &document, node).floatValue();
    std::optional<Value> value = storedValue(pKey);
    return value ? value->floatValue() : defaultValue;
}

double GXUserDefault::getDoubleForKey(const char* pKey, double defaultValue)
{
    std::unique_ptr<XMLDocument> document;
    pugi::xml_node node;
    std::string text;
    if (takeLegacyText(pKey, &text, &document, &node))
        return migrate(pKey, Value::ofDouble(std::atof(text.c_str())), &document, node).doubleValue();
    std::optional<Value> value = storedValue(pKey);
    return value ? value->doubleValue() : defaultValue;
}

std::string GXUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    std::unique_ptr<XMLDocument> document;
    pugi::xml_node node;
    std::string text;
    if (takeLegacyText(pKey, &text, &document, &node))
        return migrate(pKey, Value::ofString(text), &document, node).text;
    std::optional<Value> value = storedValue(pKey);
    return value && value->type == Value::kString ? value->text : defaultValue;
}

void GXUserDefault::setBoolForKey(const char* pKey, bool value) { storeValue(pKey, Value::ofBool(value)); }

void GXUserDefault::setIntegerForKey(const char* pKey, int value) { storeValue(pKey, Value::ofInteger(value)); }

void GXUserDefault::setFloatForKey(const char* pKey, float value) { storeValue(pKey, Value::ofFloat(value)); }

void GXUserDefault::setDoubleForKey(const char* pKey, double value) { storeValue(pKey, Value::ofDouble(value)); }

void GXUserDefault::setStringForKey(const char* pKey, const std::string& value)
{
    storeValue(pKey, Value::ofString(value));
}

void GXUserDefault::flush() { GXUserDefaultStore::standardStore()->synchronize(); }

}  // namespace gx
