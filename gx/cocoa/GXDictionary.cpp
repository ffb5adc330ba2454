/*
 * Stores retained objects under string or integer keys, with a list for the order and a hash index
 * for lookups. The list owns the elements; m_strIndex or m_intIndex, depending on the key kind,
 * maps a key to its list position. Insertions and single removals go through insertElement and
 * eraseElement, which keep list, index and reference counts in step. The first setObject fixes the
 * key kind, and it stays fixed even after the dictionary is emptied.
 */
#include "gx/cocoa/GXDictionary.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDataVisitor.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"

namespace gx {

// Only stores the pointer. The dictionary does the retaining and releasing, so elements can be
// moved or destroyed without touching reference counts.
GXDictElement::GXDictElement(const std::string& key, GXObject* object) : m_sKey(key), m_iKey(0), m_pObject(object) {}

GXDictElement::GXDictElement(int key, GXObject* object) : m_iKey(key), m_pObject(object) {}

GXDictionary::GXDictionary() : m_eDictType(kDictUnknown) {}

GXDictionary::~GXDictionary()
{
    // Elements do not release their objects themselves, so this has to be done before the list
    // goes away.
    removeAllObjects();
}

GXDictionary* GXDictionary::create()
{
    GXDictionary* dictionary = new GXDictionary();
    dictionary->autorelease();
    return dictionary;
}

GXDictionary* GXDictionary::createWithDictionary(GXDictionary* srcDict)
{
    GXDictionary* dictionary = static_cast<GXDictionary*>(srcDict->copy());
    dictionary->autorelease();
    return dictionary;
}

unsigned int GXDictionary::count() const
{
    return static_cast<unsigned int>(m_elements.size());
}

// Collects the keys whose element passes the test; object is handed to the test as its second
// argument, since a plain function pointer cannot capture it. An empty dictionary gives null, but
// a filled one without a match gives an empty array.
GXArray* GXDictionary::keysOf(bool (*wanted)(const GXDictElement&, GXObject*), GXObject* object)
{
    if (m_elements.empty()) {
        return nullptr;
    }
    GXArray* keys = GXArray::createWithCapacity(count());
    for (const GXDictElement& element : m_elements) {
        if (!wanted(element, object)) {
            continue;
        }
        if (m_eDictType == kDictStr) {
            keys->addObject(GXString::create(element.m_sKey));
        } else {
            keys->addObject(GXInteger::create(element.getIntKey()));
        }
    }
    return keys;
}

GXArray* GXDictionary::allKeys()
{
    return keysOf([](const GXDictElement&, GXObject*) { return true; }, nullptr);
}

GXArray* GXDictionary::allKeysForObject(GXObject* object)
{
    return keysOf([](const GXDictElement& element, GXObject* wanted) { return element.getObject() == wanted; },
                  object);
}

GXObject* GXDictionary::objectForKey(const std::string& key)
{
    if (m_eDictType != kDictStr) {
        return nullptr;
    }
    auto found = m_strIndex.find(std::string_view(key));
    return found == m_strIndex.end() ? nullptr : found->second->getObject();
}

GXObject* GXDictionary::objectForKey(int key)
{
    if (m_eDictType != kDictInt) {
        return nullptr;
    }
    auto found = m_intIndex.find(key);
    return found == m_intIndex.end() ? nullptr : found->second->getObject();
}

GXString* GXDictionary::valueForKey(const std::string& key)
{
    // The cast gives null both for a missing key and for an object of another type, so both cases
    // end in the empty string.
    if (GXString* text = dynamic_cast<GXString*>(objectForKey(key))) {
        return text;
    }
    return GXString::create("");
}

GXString* GXDictionary::valueForKey(int key)
{
    if (GXString* text = dynamic_cast<GXString*>(objectForKey(key))) {
        return text;
    }
    return GXString::create("");
}

// An undecided dictionary takes on the kind asked for; after that, only the same kind is accepted.
bool GXDictionary::acceptsKeyType(DictType type)
{
    if (m_eDictType == kDictUnknown) {
        m_eDictType = type;
    }
    return m_eDictType == type;
}

void GXDictionary::insertElement(GXDictElement element)
{
    element.getObject()->retain();
    // The element goes into the list first, because the string index needs a view of the key at
    // its final address. List nodes do not move, so views and positions stay valid until their
    // element is erased.
    Position position = m_elements.insert(m_elements.end(), std::move(element));
    if (m_eDictType == kDictStr) {
        m_strIndex.emplace(std::string_view(position->m_sKey), position);
    } else {
        m_intIndex.emplace(position->getIntKey(), position);
    }
}

void GXDictionary::eraseElement(Position position)
{
    // The order matters: the index entry goes while the key it views still exists, then the
    // element. The release comes last, as it may run a destructor that uses this dictionary, which
    // is consistent again by then.
    GXObject* object = position->getObject();
    if (m_eDictType == kDictStr) {
        m_strIndex.erase(std::string_view(position->m_sKey));
    } else {
        m_intIndex.erase(position->getIntKey());
    }
    m_elements.erase(position);
    object->release();
}

void GXDictionary::setObject(GXObject* object, const std::string& key)
{
    if (!acceptsKeyType(kDictStr)) {
        GXLog("GXDictionary: string key refused, this dictionary is keyed by integers");
        return;
    }
    auto found = m_strIndex.find(std::string_view(key));
    if (found == m_strIndex.end()) {
        insertElement(GXDictElement(key, object));
        return;
    }
    GXObject* old = found->second->getObject();
    // Setting the same object again changes nothing, so the key also keeps its place in the order.
    if (old == object) {
        return;
    }
    // The old value may own the new one: keep it alive until the new one is in.
    old->retain();
    // The position is passed by value, so it survives the removal of its index entry. With keys a
    // and b, replacing the value of a leaves the order b, a.
    eraseElement(found->second);
    insertElement(GXDictElement(key, object));
    old->release();
}

void GXDictionary::setObject(GXObject* object, int key)
{
    if (!acceptsKeyType(kDictInt)) {
        GXLog("GXDictionary: integer key %d refused, this dictionary is keyed by strings", key);
        return;
    }
    auto found = m_intIndex.find(key);
    if (found == m_intIndex.end()) {
        insertElement(GXDictElement(key, object));
        return;
    }
    GXObject* old = found->second->getObject();
    if (old == object) {
        return;
    }
    // Holds the old value through the exchange for the same reason as in the string form.
    old->retain();
    eraseElement(found->second);
    insertElement(GXDictElement(key, object));
    old->release();
}

void GXDictionary::removeObjectForKey(const std::string& key)
{
    if (m_eDictType != kDictStr) {
        return;
    }
    auto found = m_strIndex.find(std::string_view(key));
    if (found != m_strIndex.end()) {
        eraseElement(found->second);
    }
}

void GXDictionary::removeObjectForKey(int key)
{
    if (m_eDictType != kDictInt) {
        return;
    }
    auto found = m_intIndex.find(key);
    if (found != m_intIndex.end()) {
        eraseElement(found->second);
    }
}

void GXDictionary::removeObjectsForKeys(GXArray* keys)
{
    for (unsigned int i = 0; i < keys->count(); ++i) {
        // Entries of other types are skipped. The removal is by string key, so a dictionary keyed
        // by integers stays as it is.
        if (GXString* key = dynamic_cast<GXString*>(keys->objectAtIndex(i))) {
            removeObjectForKey(std::string(key->getCString(), key->length()));
        }
    }
}

void GXDictionary::removeAllObjects()
{
    // Detached first: releasing may run destructors that use this dictionary.
    std::list<GXDictElement> elements;
    // Swapping keeps the list nodes in place, so the keys viewed by the string index exist until
    // the index has been cleared.
    elements.swap(m_elements);
    m_strIndex.clear();
    m_intIndex.clear();
    for (const GXDictElement& element : elements) {
        element.getObject()->release();
    }
}

GXObject* GXDictionary::copyWithZone(GXZone*)
{
    // The copy takes its key kind from the first element set. A copy of an emptied dictionary
    // therefore starts undecided and accepts either kind.
    GXDictionary* dictionary = new GXDictionary();
    for (const GXDictElement& element : m_elements) {
        GXObject* value = element.getObject();
        GXObject* copied = value->copy();
        if (!copied) {
            value->retain();
            copied = value;
        }
        if (m_eDictType == kDictStr) {
            dictionary->setObject(copied, element.m_sKey);
        } else {
            dictionary->setObject(copied, element.getIntKey());
        }
        // setObject has retained the value, so this drops the reference gained from copy() or from
        // the retain above.
        copied->release();
    }
    return dictionary;
}

void GXDictionary::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

GXDictionary* GXDictionary::createWithContentsOfFileThreadSafe(const char* pFileName)
{
    // Skips the autorelease because the pool stack belongs to the main thread; the caller gets the
    // reference itself.
    return GXFileUtils::sharedFileUtils()->createGXDictionaryWithContentsOfFile(pFileName ? pFileName : "");
}

GXDictionary* GXDictionary::createWithContentsOfFile(const char* pFileName)
{
    GXDictionary* dict = createWithContentsOfFileThreadSafe(pFileName);
    if (dict)
        dict->autorelease();
    return dict;
}

}  // namespace gx
