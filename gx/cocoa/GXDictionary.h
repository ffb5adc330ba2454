#ifndef GX_COCOA_GXDICTIONARY_H
#define GX_COCOA_GXDICTIONARY_H

#include "gx/cocoa/GXObject.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gx {

class GXArray;
class GXString;

// One entry: a string key (empty in a dictionary keyed by integers) or an
// integer key (0 in a dictionary keyed by strings), and the retained object.
class GXDictElement {
public:
    GXDictElement(const std::string& key, GXObject* object);
    GXDictElement(int key, GXObject* object);

    const char* getStrKey() const { return m_sKey.c_str(); }
    int getIntKey() const { return m_iKey; }
    GXObject* getObject() const { return m_pObject; }

private:
    std::string m_sKey;
    int m_iKey;
    GXObject* m_pObject;

    friend class GXDictionary;
};

// Objects by string or by integer key, iterating in insertion order. The
// first key fixes the kind; a key of the other kind is then refused.
class GXDictionary : public GXObject {
public:
    enum DictType { kDictUnknown = 0, kDictStr, kDictInt };
    typedef std::list<GXDictElement>::const_iterator const_iterator;

    GXDictionary();
    ~GXDictionary() override;

    static GXDictionary* create();
    // A deep copy of other, autoreleased.
    static GXDictionary* createWithDictionary(GXDictionary* srcDict);
    // Read from a property-list file; null when it cannot be read as one.
    // The thread-safe form is not autoreleased: the caller releases it.
    static GXDictionary* createWithContentsOfFile(const char* pFileName);
    static GXDictionary* createWithContentsOfFileThreadSafe(const char* pFileName);

    unsigned int count() const;
    // Keys in insertion order as GXString or GXInteger; null when empty.
    GXArray* allKeys();
    // Keys holding this very object, in insertion order; null when empty.
    GXArray* allKeysForObject(GXObject* object);

    GXObject* objectForKey(const std::string& key);
    GXObject* objectForKey(int key);
    // The object when it is a GXString, else a new empty autoreleased one.
    GXString* valueForKey(const std::string& key);
    GXString* valueForKey(int key);

    // A replaced value's key moves to the end of the insertion order.
    void setObject(GXObject* object, const std::string& key);
    void setObject(GXObject* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    // The GXString entries of keys, in order.
    void removeObjectsForKeys(GXArray* keys);
    void removeAllObjects();

    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

    // A copy of each value under the same key, in order. A value that
    // cannot be copied is shared (retained) instead.
    GXObject* copyWithZone(GXZone* zone) override;
    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    typedef std::list<GXDictElement>::iterator Position;

    bool acceptsKeyType(DictType type);
    void insertElement(GXDictElement element);
    void eraseElement(Position position);
    GXArray* keysOf(bool (*wanted)(const GXDictElement&, GXObject*), GXObject* object);

    std::list<GXDictElement> m_elements;
    // Views into the elements' own keys: a lookup allocates nothing.
    std::unordered_map<std::string_view, Position> m_strIndex;
    std::unordered_map<int, Position> m_intIndex;
    DictType m_eDictType;
};

}  // namespace gx

#endif
