/*
 * Takes a ".ccbi" UI file, given by path or as bytes, to a finished node tree. Reads by path or by
 * data end in readGraph, which attaches the bytes, sets the owner and new node lists, and calls
 * readFileWithCleanUp. That method reads the header, checks the body, and only then builds the
 * string cache, the timelines and the node records from the same cursor. A nested file has a
 * reader and animation manager of its own, but shares its parent's document set and owner node
 * lists. The rest keeps what a read gathers: owner names, loaded sheets and nested roots.
 */
#include "extensions/GXBReader/GXBReader.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBFormatCheck.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXBNestedDocuments.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {
namespace extension {

namespace {

// The document scale of every UI file; nothing changes it.
constexpr float kResolutionScale = 1.0f;

// The caller owns the one reference that new gives. The array is not autoreleased, so a member
// filled from here has to be released in the destructor or before it is replaced.
GXArray* newArray()
{
    GXArray* array = new GXArray();
    array->init();
    return array;
}

GXArray* stringsOf(const std::vector<std::string>& names)
{
    GXArray* array = GXArray::createWithCapacity(static_cast<unsigned int>(names.size()));
    for (const std::string& name : names) {
        array->addObject(GXString::create(name));
    }
    return array;
}

void releaseIfAny(GXObject* object)
{
    if (object) {
        object->release();
    }
}

}  // namespace

GXBReader::GXBReader(GXNodeLoaderLibrary* library, GXBMemberVariableAssigner* assigner, GXBSelectorResolver* resolver,
                     GXNodeLoaderListener* listener)
    : m_pData(nullptr),
      m_pOwner(nullptr),
      m_pAnimationManager(nullptr),
      m_pAnimationManagers(nullptr),
      m_pAnimatedProps(nullptr),
      m_pLibrary(library),
      m_pListener(listener),
      m_pAssigner(assigner),
      m_pResolver(resolver),
      m_nInheritedOutletNames(0),
      m_nInheritedCallbackNames(0),
      m_pOwnerOutletNodes(nullptr),
      m_pOwnerCallbackNodes(nullptr),
      m_pNodesWithAnimationManagers(nullptr),
      m_pAnimationManagersForNodes(nullptr),
      m_bJSControlled(false),
      m_bChecked(false)
{
    if (m_pLibrary) {
        m_pLibrary->retain();
    }
    // The animation manager is made here, before any other method can run; setOwner and readHeader
    // use it without a null test.
    init();
}

// Delegating gives the nested reader its own animation manager and its own reference to the
// library. Names are copied but the node arrays are shared: a node added by the nested reader is
// in the parent's list at once, while a name has to go back through handOwnerNamesTo.
GXBReader::GXBReader(GXBReader* parent)
    : GXBReader(parent->m_pLibrary, parent->m_pAssigner, parent->m_pResolver, parent->m_pListener)
{
    m_loadedSpriteSheets = parent->m_loadedSpriteSheets;
    m_ownerOutletNames = parent->m_ownerOutletNames;
    m_ownerCallbackNames = parent->m_ownerCallbackNames;
    // These marks are where this reader's own names begin; everything below them came from the
    // parent.
    m_nInheritedOutletNames = m_ownerOutletNames.size();
    m_nInheritedCallbackNames = m_ownerCallbackNames.size();
    m_pOwnerOutletNodes = parent->m_pOwnerOutletNodes;
    m_pOwnerCallbackNodes = parent->m_pOwnerCallbackNodes;
    if (m_pOwnerOutletNodes) {
        m_pOwnerOutletNodes->retain();
    }
    if (m_pOwnerCallbackNodes) {
        m_pOwnerCallbackNodes->retain();
    }
    m_pDocuments = parent->m_pDocuments;
}

GXBReader::~GXBReader()
{
    releaseNestedRoots(nullptr, 0);
    releaseIfAny(m_pOwner);
    releaseIfAny(m_pData);
    releaseIfAny(m_pLibrary);
    releaseIfAny(m_pOwnerOutletNodes);
    releaseIfAny(m_pOwnerCallbackNodes);
    releaseIfAny(m_pNodesWithAnimationManagers);
    releaseIfAny(m_pAnimationManagersForNodes);
    releaseIfAny(m_pAnimationManager);
    releaseIfAny(m_pAnimationManagers);
}

bool GXBReader::init()
{
    // The guard makes a second call do nothing, so the manager made by the constructor is not
    // replaced and leaked.
    if (!m_pAnimationManager) {
        m_pAnimationManager = new GXBAnimationManager();
        m_pAnimationManager->init();
        m_pAnimationManager->setRootContainerSize(GXDirector::sharedDirector()->getWinSize());
    }
    return true;
}

float GXBReader::getResolutionScale()
{
    return kResolutionScale;
}

// In "ui/Button.png" the slash is at 2, so "Button.png" is returned. Text that ends in a slash
// gives an empty string, and null counts as empty text.
std::string GXBReader::lastPathComponent(const char* path)
{
    const std::string text = path ? path : "";
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// "Button.ccb" has its dot at 6, so the first six characters, "Button", are returned. Null counts
// as empty text.
std::string GXBReader::deletePathExtension(const char* path)
{
    const std::string text = path ? path : "";
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

bool GXBReader::endsWith(const std::string& text, const std::string& ending)
{
    // The length test has to come first: the sizes are unsigned, so with a text shorter than the
    // ending the subtraction would wrap to a huge offset, for which compare throws.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The extension is replaced, not added to: root path "ui/" and name "Button.ccb" give
// "ui/Button.ccbi", which is then resolved to a full path.
std::string GXBReader::nestedDocumentPath(const std::string& rootPath, const std::string& name)
{
    const std::string path = rootPath + deletePathExtension(name.c_str()) + ".ccbi";
    return GXFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
}

GXNode* GXBReader::readNodeGraphFromFile(const char* path, GXObject* owner)
{
    return readNodeGraphFromFile(path, owner, GXDirector::sharedDirector()->getWinSize());
}

GXNode* GXBReader::readNodeGraphFromFile(const char* path, GXObject* owner, const GXSize& parentSize)
{
    if (!path || !*path) {
        return nullptr;
    }
    std::string name = path;
    // "Main" and "Main.ccbi" both become "Main.ccbi", so they share one cache entry.
    if (!endsWith(name, ".ccbi")) {
        name += ".ccbi";
    }
    const std::string fullPath = GXFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    GXData* data = GXBICache::Instance()->GetData(name.c_str());
    if (!data) {
        unsigned long size = 0;
        unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
        data = new GXData(bytes, size);
        delete[] bytes;
        GXBICache::Instance()->AddData(name.c_str(), data);
        data->release();
    }
    m_sDocumentName = name;
    // Each file read starts a new document set with its own outermost path, which visitNests takes
    // over when it has to begin again.
    m_pDocuments = std::make_shared<GXBNestedDocuments>(fullPath);
    return readGraph(data, owner, parentSize, name);
}

void GXBReader::setOwner(GXObject* owner)
{
    // The new owner is retained before the old one is released; if both are the same object, the
    // other order could destroy it in between.
    if (owner) {
        owner->retain();
    }
    releaseIfAny(m_pOwner);
    m_pOwner = owner;
    m_pAnimationManager->setOwner(owner);
}

// The cursor is given the data's own byte pointer, so the data stays retained while it is
// attached. The check mark and the cache name belong to the old bytes and are reset here, which is
// why callers set them after this call and not before.
void GXBReader::attachData(GXData* data)
{
    if (data) {
        data->retain();
    }
    releaseIfAny(m_pData);
    m_pData = data;
    m_cursor.attach(data ? data->getBytes() : nullptr, data ? data->getSize() : 0);
    m_bChecked = false;
    m_sCachedName.clear();
}

void GXBReader::attachNestedData(GXData* data, const std::string& fullPath, GXObject* owner)
{
    attachData(data);
    // These bytes were checked when the embedding file was, so checkFile returns at once for them.
    m_bChecked = true;
    m_sDocumentName = fullPath;
    setOwner(owner);
}

GXNode* GXBReader::readNodeGraphFromData(GXData* data, GXObject* owner, const GXSize& parentSize)
{
    // With no cache name, checkFile can neither look up nor record a passed check, so these bytes
    // go through the whole check on every read.
    return readGraph(data, owner, parentSize, std::string());
}

// A nested reader must not start here: the owner node arrays are replaced, which would cut it off
// from the ones it shares with its parent.
GXNode* GXBReader::readGraph(GXData* data, GXObject* owner, const GXSize& parentSize, const std::string& cachedName)
{
    attachData(data);
    m_sCachedName = cachedName;
    setOwner(owner);
    m_pAnimationManager->setRootContainerSize(parentSize);
    releaseIfAny(m_pOwnerOutletNodes);
    releaseIfAny(m_pOwnerCallbackNodes);
    m_pOwnerOutletNodes = newArray();
    m_pOwnerCallbackNodes = newArray();
    GXDictionary* animationManagers = GXDictionary::create();

    GXNode* root = readFileWithCleanUp(true, animationManagers);
    // A sequence id of -1 means that no timeline starts by itself. A script-controlled file is not
    // started here even if it names one.
    if (root && m_pAnimationManager->getAutoPlaySequenceId() != -1 && !m_bJSControlled) {
        m_pAnimationManager->runAnimationsForSequenceIdTweenDuration(m_pAnimationManager->getAutoPlaySequenceId(), 0);
    }
    if (m_bJSControlled) {
        releaseIfAny(m_pNodesWithAnimationManagers);
        releaseIfAny(m_pAnimationManagersForNodes);
        m_pNodesWithAnimationManagers = newArray();
        m_pAnimationManagersForNodes = newArray();
    }
    // Every document root of this read keeps its timelines as its user object.
    for (const GXDictElement& element : *animationManagers) {
        GXBAnimationManager* manager = static_cast<GXBAnimationManager*>(element.getObject());
        GXNode* node = manager->getRootNode();
        // This has to come after readFileWithCleanUp, whose clean-up sets the user objects of the
        // whole tree to null and would wipe the managers again.
        node->setUserObject(manager);
        if (m_bJSControlled) {
            m_pNodesWithAnimationManagers->addObject(node);
            m_pAnimationManagersForNodes->addObject(manager);
        }
    }
    return root;
}

bool GXBReader::readHeader()
{
    // The flag goes into a local first, so a header that fails leaves the reader and its manager
    // as they were.
    bool jsControlled = false;
    if (!GXBFormatCheck::readHeader(m_cursor, m_sDocumentName, &jsControlled)) {
        return false;
    }
    m_bJSControlled = jsControlled;
    m_pAnimationManager->setJSControlled(jsControlled);
    return true;
}

// Expects the cursor just past the header and leaves it there on success, whether the full check
// ran or not. readHeader must have run before, because the script flag it sets is handed to the
// check.
bool GXBReader::checkFile()
{
    if (m_bChecked) {
        return true;
    }
    if (!m_pDocuments) {
        m_pDocuments = std::make_shared<GXBNestedDocuments>(std::string());
    }
    GXBICache* cache = GXBICache::Instance();
    std::vector<std::string> nests;
    if (!m_sCachedName.empty() && cache->IsChecked(m_sCachedName.c_str(), &nests) && visitNests(nests)) {
        m_bChecked = true;
        return true;
    }
    const unsigned long body = static_cast<unsigned long>(m_cursor.bytePosition());
    std::shared_ptr<GXBNestedDocuments> documents = m_pDocuments;
    std::vector<std::string> strings;
    // The cache may have filled the list before visitNests gave up; without this the names would
    // be recorded twice.
    nests.clear();
    // The names are noted as the check meets them, so that a later read of the same cached bytes
    // can visit them without walking the body. The text returned by visit is empty when there is
    // no fault.
    GXBFormatCheck check(m_cursor, strings, m_bJSControlled, [this, documents, &nests](const std::string& name) {
        nests.push_back(name);
        return documents->visit(nestedDocumentPath(m_sRootPath, name));
    });
    if (!check.checkBody()) {
        GXLog("%s is malformed: %s at byte %lu", GXBFormatCheck::describe(m_sDocumentName).c_str(),
              m_cursor.fault().c_str(), m_cursor.faultOffset());
        return false;
    }
    // The check has moved the cursor through the body; building starts again at its first byte.
    m_cursor.seek(body);
    m_bChecked = true;
    if (!m_sCachedName.empty()) {
        cache->MarkChecked(m_sCachedName.c_str(), std::move(nests));
    }
    return true;
}

// The nested files of bytes checked before are read and checked again, as
// the check of the bytes would. One that stops the read sends it through the
// whole check, afresh, so that the fault is told as a first read tells it.
bool GXBReader::visitNests(const std::vector<std::string>& nests)
{
    for (const std::string& name : nests) {
        if (!m_pDocuments->visit(nestedDocumentPath(m_sRootPath, name)).empty()) {
            m_pDocuments = std::make_shared<GXBNestedDocuments>(m_pDocuments->outermost());
            return false;
        }
    }
    return true;
}

GXNode* GXBReader::readFileWithCleanUp(bool cleanUp, GXDictionary* animationManagers)
{
    if (!readHeader() || !checkFile()) {
        return nullptr;
    }
    // The strings come before the timelines and nodes, which name things by their index in this
    // cache.
    readStringCache();
    readSequences();
    if (animationManagers) {
        // The dictionary passed in may be the one already held, so it is retained before the old
        // reference is dropped.
        animationManagers->retain();
    }
    releaseIfAny(m_pAnimationManagers);
    m_pAnimationManagers = animationManagers;

    GXNode* root = readNodeGraph(nullptr, 0);
    if (root && m_pAnimationManagers) {
        // The key is the id of the node that was returned. If the root record is itself a nested
        // file, that is the nested root and not the GXBFile that stood for it.
        m_pAnimationManagers->setObject(m_pAnimationManager, static_cast<int>(root->m_uID));
    }
    if (root && cleanUp) {
        cleanUpNodeGraph(root);
    }
    return root;
}

void GXBReader::cleanUpNodeGraph(GXNode* node)
{
    node->setUserObject(nullptr);
    if (GXArray* children = node->getChildren()) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            cleanUpNodeGraph(static_cast<GXNode*>(children->objectAtIndex(i)));
        }
    }
}

// A path visited before is answered from the set. A new one is visited now and looked up again
// only if the visit reports no fault; otherwise the answer of the first lookup stands.
GXData* GXBReader::nestedDocumentData(const std::string& fullPath)
{
    if (!m_pDocuments) {
        m_pDocuments = std::make_shared<GXBNestedDocuments>(std::string());
    }
    bool visited = false;
    GXData* data = m_pDocuments->dataFor(fullPath, &visited);
    if (!visited && m_pDocuments->visit(fullPath).empty()) {
        data = m_pDocuments->dataFor(fullPath, &visited);
    }
    return data;
}

GXSpriteFrame* GXBReader::spriteFrameFor(const std::string& sheet, const std::string& file)
{
    if (sheet.empty()) {
        GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage((m_sRootPath + file).c_str());
        if (!texture) {
            return nullptr;
        }
        // Without a sheet the frame covers the whole texture: a content size of 64 by 32 gives the
        // rectangle (0, 0, 64, 32).
        const GXSize size = texture->getContentSize();
        return GXSpriteFrame::createWithTexture(texture, GXRect(0, 0, size.width, size.height));
    }
    const std::string path = m_sRootPath + sheet;
    // A nested reader starts with a copy of its parent's set, so sheets the parent had loaded by
    // then are not loaded again.
    if (!m_loadedSpriteSheets.count(path)) {
        GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path.c_str());
        m_loadedSpriteSheets.insert(path);
    }
    return GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(file.c_str());
}

void GXBReader::noteNestedRoot(GXNode* root)
{
    // The reference keeps the root alive while its record is finished, even after the GXBFile has
    // let go of it.
    root->retain();
    m_nestedRoots.push_back(root);
}

// The root in keep is about to be returned and has no parent yet, so it must be exempt from the
// clean-up of orphans. With three roots noted and from at 1, entries 1 and 2 are released and
// entry 0 stays.
void GXBReader::releaseNestedRoots(GXNode* keep, size_t from)
{
    // A nested root that no handler put into the tree would keep the paused
    // actions of its timelines, and with them itself, for ever.
    for (size_t i = from; i < m_nestedRoots.size(); ++i) {
        GXNode* root = m_nestedRoots[i];
        if (root != keep && !root->getParent()) {
            root->cleanup();
        }
        root->release();
    }
    // The smaller value is taken so that a start beyond the end cannot grow the list with null
    // pointers.
    m_nestedRoots.resize(std::min(from, m_nestedRoots.size()));
}

GXArray* GXBReader::getOwnerOutletNames() const
{
    return stringsOf(m_ownerOutletNames);
}

GXArray* GXBReader::getOwnerCallbackNames() const
{
    return stringsOf(m_ownerCallbackNames);
}

void GXBReader::addOwnerOutletName(const std::string& name)
{
    m_ownerOutletNames.push_back(name);
}

void GXBReader::addOwnerOutletNode(GXNode* node)
{
    // The list exists only once readGraph has made it or a parent reader has passed it on.
    if (node && m_pOwnerOutletNodes) {
        m_pOwnerOutletNodes->addObject(node);
    }
}

void GXBReader::addOwnerCallbackName(const std::string& name)
{
    m_ownerCallbackNames.push_back(name);
}

void GXBReader::addOwnerCallbackNode(GXNode* node)
{
    if (node && m_pOwnerCallbackNodes) {
        m_pOwnerCallbackNodes->addObject(node);
    }
}

void GXBReader::addDocumentCallbackName(const std::string& name)
{
    m_pAnimationManager->addDocumentCallbackName(name);
}

void GXBReader::addDocumentCallbackNode(GXNode* node)
{
    m_pAnimationManager->addDocumentCallbackNode(node);
}

// Only names from the marks onward are handed over. If two names were inherited and one was added,
// the mark is 2 and just the name at index 2 goes to the embedding reader, which already has the
// first two.
void GXBReader::handOwnerNamesTo(GXBReader* embedding)
{
    for (size_t i = m_nInheritedOutletNames; i < m_ownerOutletNames.size(); ++i) {
        embedding->m_ownerOutletNames.push_back(m_ownerOutletNames[i]);
    }
    for (size_t i = m_nInheritedCallbackNames; i < m_ownerCallbackNames.size(); ++i) {
        embedding->m_ownerCallbackNames.push_back(m_ownerCallbackNames[i]);
    }
    // Moving the marks to the end makes a second call hand over nothing twice.
    m_nInheritedOutletNames = m_ownerOutletNames.size();
    m_nInheritedCallbackNames = m_ownerCallbackNames.size();
}

}  // namespace extension
}  // namespace gx
