#ifndef EXTENSIONS_GXBREADER_GXBREADER_H
#define EXTENSIONS_GXBREADER_GXBREADER_H

#include "extensions/GXBReader/GXBDataCursor.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gx {

class GXArray;
class GXDictionary;
class GXNode;
class GXSpriteFrame;

namespace extension {

class GXBAnimationManager;
class GXBKeyframe;
class GXBMemberVariableAssigner;
class GXBNestedDocuments;
class GXBSelectorResolver;
class GXBSequence;
class GXData;
class GXNodeLoader;
class GXNodeLoaderLibrary;
class GXNodeLoaderListener;

// Reads one ".ccbi" UI file into a tree of nodes: the header, the string
// cache, the timelines (into its GXBAnimationManager) and the node records,
// each created and configured by the loader its class name selects. Named
// nodes and handlers are handed to the owner (or the document root) by
// name, custom properties to the nodes that want them.
//
// The whole file, and every file it nests, is checked before anything is
// built: a malformed file yields null and has no effect at all (nothing
// bound, resolved, kept or run), with one "GX: " line naming the file, the
// fault and its byte offset. A record whose class has no loader is passed
// over whole; a nested file that cannot be read empties its own record.
//
// A reader serves one read; make a new one for every file.
class GXBReader : public GXObject {
public:
    // The library is retained; the three others are kept as given and may be null.
    GXBReader(GXNodeLoaderLibrary* library, GXBMemberVariableAssigner* assigner, GXBSelectorResolver* resolver,
              GXNodeLoaderListener* listener);
    // The reader of a file nested in the one the parent reads.
    explicit GXBReader(GXBReader* parent);
    ~GXBReader() override;

    bool init();

    // The parent size is the window's.
    GXNode* readNodeGraphFromFile(const char* path, GXObject* owner);
    // ".ccbi" is appended when missing. The bytes come from the byte cache
    // after the first read of that name. Null for a null or empty path.
    GXNode* readNodeGraphFromFile(const char* path, GXObject* owner, const GXSize& parentSize);
    // The root node (not retained by the reader), or null.
    GXNode* readNodeGraphFromData(GXData* data, GXObject* owner, const GXSize& parentSize);
    // Reads the attached bytes; records this reader's animation manager in
    // the dictionary under the root node; clears the user objects below the
    // root only when cleanUp is set.
    GXNode* readFileWithCleanUp(bool cleanUp, GXDictionary* animationManagers);

    GXBAnimationManager* getAnimationManager() const { return m_pAnimationManager; }
    // Every document root's manager read so far, keyed by the root.
    GXDictionary* getAnimationManagers() const { return m_pAnimationManagers; }
    std::set<std::string>& getLoadedSpriteSheet() { return m_loadedSpriteSheets; }
    GXObject* getOwner() const { return m_pOwner; }
    const std::string& getGXBRootPath() const { return m_sRootPath; }
    GXBSelectorResolver* getGXBSelectorResolver() const { return m_pResolver; }
    GXBMemberVariableAssigner* getGXBMemberVariableAssigner() const { return m_pAssigner; }
    // The animated property names of the record being read; null between records.
    std::set<std::string>* getAnimatedProperties() const { return m_pAnimatedProps; }
    bool isJSControlled() const { return m_bJSControlled; }

    // Script-controlled files: what the file names for its owner.
    GXArray* getOwnerOutletNames() const;  // new autoreleased arrays of GXString
    GXArray* getOwnerCallbackNames() const;
    GXArray* getOwnerOutletNodes() const { return m_pOwnerOutletNodes; }
    GXArray* getOwnerCallbackNodes() const { return m_pOwnerCallbackNodes; }
    void addOwnerOutletName(const std::string& name);
    void addOwnerOutletNode(GXNode* node);  // null is ignored
    void addOwnerCallbackName(const std::string& name);
    void addOwnerCallbackNode(GXNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(GXNode* node);
    // After a script-controlled read: each document root and its manager, pairwise.
    GXArray* getNodesWithAnimationManagers() const { return m_pNodesWithAnimationManagers; }
    GXArray* getAnimationManagersForNodes() const { return m_pAnimationManagersForNodes; }

    // 1.0, for the whole process.
    static float getResolutionScale();
    // The text after the last "/", the whole text without one.
    static std::string lastPathComponent(const char* path);
    // The text before the last ".", the whole text without one.
    static std::string deletePathExtension(const char* path);
    static bool endsWith(const std::string& text, const std::string& ending);
    // The full path of the file a nested-file property names.
    static std::string nestedDocumentPath(const std::string& rootPath, const std::string& name);

    // Decoding, for the node loaders. After a malformed field they yield zero.
    int readInt(bool isSigned);
    unsigned char readByte();
    bool readBool();
    float readFloat();
    std::string readCachedString();
    GXBKeyframe* readKeyframe(int propertyType);

    // For the loaders' nested-file property: the checked bytes of a nested
    // file, or null when it cannot be read or is malformed.
    GXData* nestedDocumentData(const std::string& fullPath);
    // Attaches checked bytes of a nested file, with the embedding file's owner.
    void attachNestedData(GXData* data, const std::string& fullPath, GXObject* owner);
    // Script-controlled nested files: the owner names this nested reader
    // added go to the embedding reader, whose node lists this one shares.
    void handOwnerNamesTo(GXBReader* embedding);
    // A frame of a sheet (loaded once per read) or, with no sheet, a whole image.
    GXSpriteFrame* spriteFrameFor(const std::string& sheet, const std::string& file);
    // Skips the value of a property that will not be applied.
    void skipPropertyValue(unsigned int propertyType);
    // Nested roots that end up in no tree are cleaned up after their record.
    void noteNestedRoot(GXNode* root);

private:
    // cachedName: the byte cache's name of the data, empty for bytes from elsewhere.
    GXNode* readGraph(GXData* data, GXObject* owner, const GXSize& parentSize, const std::string& cachedName);
    void attachData(GXData* data);
    void setOwner(GXObject* owner);
    bool readHeader();
    bool checkFile();
    bool visitNests(const std::vector<std::string>& nests);
    void readStringCache();
    void readSequences();
    void readChannel(bool callbacks, GXBSequence* sequence);
    GXNode* readNodeGraph(GXNode* parent, int depth);
    void readAnimatedProperties(GXNode* node);
    void bindMember(GXNode* node, uint64_t memberKind, const std::string& memberName);
    void offerCustomProperties(GXNode* node, GXNodeLoader* loader);
    void skipNodeBody(int depth);
    void skipChildren(int depth);
    void releaseNestedRoots(GXNode* keep, size_t from);
    uint64_t readUnsignedWide();
    static void cleanUpNodeGraph(GXNode* node);

    GXData* m_pData;
    GXBDataCursor m_cursor;
    std::vector<std::string> m_stringCache;
    std::set<std::string> m_loadedSpriteSheets;
    GXObject* m_pOwner;
    GXBAnimationManager* m_pAnimationManager;
    GXDictionary* m_pAnimationManagers;
    std::set<std::string>* m_pAnimatedProps;
    GXNodeLoaderLibrary* m_pLibrary;
    GXNodeLoaderListener* m_pListener;
    GXBMemberVariableAssigner* m_pAssigner;
    GXBSelectorResolver* m_pResolver;
    std::vector<std::string> m_ownerOutletNames;
    std::vector<std::string> m_ownerCallbackNames;
    size_t m_nInheritedOutletNames;  // copied from the parent reader
    size_t m_nInheritedCallbackNames;
    GXArray* m_pOwnerOutletNodes;
    GXArray* m_pOwnerCallbackNodes;
    GXArray* m_pNodesWithAnimationManagers;
    GXArray* m_pAnimationManagersForNodes;
    std::string m_sRootPath;
    bool m_bJSControlled;

    std::string m_sDocumentName;  // for log lines; empty for bare bytes
    std::shared_ptr<GXBNestedDocuments> m_pDocuments;
    bool m_bChecked;                     // the attached bytes passed the check
    std::string m_sCachedName;           // the byte cache's name of the attached bytes, if any
    std::vector<GXNode*> m_nestedRoots;  // retained while their record is read
};

}  // namespace extension
}  // namespace gx

#endif
