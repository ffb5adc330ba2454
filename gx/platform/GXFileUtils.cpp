/*
 * Resolves resource names to paths and reads whole files, from disk or from a zip archive, into
 * new buffers. A relative name goes through the path cache, then the lookup dictionary, then every
 * pairing of search path and resolution directory until a file exists. The setters shape the two
 * search lists, whose order is the priority. getFileData() resolves its name this way, while
 * getFileDataFromZip() takes the archive path as given. Both return a buffer the caller must free
 * with delete[], or null with a size of 0.
 */
#include "gx/platform/GXFileUtils.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <fcntl.h>     // Required for: open()
#include <new>
#include <sys/stat.h>  // Required for: fstat(), stat()
#include <unistd.h>    // Required for: read(), close()

namespace gx {

namespace {

// Checks an entry's declared sizes for plausibility. Packed data can't be larger than the archive
// holding it, a stored entry (method 0) must have equal sizes, and any other may grow by at most
// kMaxDeflateRatio: 1000 packed bytes may declare no more than 1000 times that ratio.
bool zipEntryCanHold(const unz_file_info& info, unsigned long zipLength)
{
    if (info.uncompressed_size > kMaxZipEntrySize || info.compressed_size > zipLength)
        return false;
    if (info.compression_method == 0)
        return info.uncompressed_size == info.compressed_size;
    return info.uncompressed_size <= info.compressed_size * kMaxDeflateRatio;
}

}  // namespace

GXFileUtils* GXFileUtils::s_sharedFileUtils = nullptr;
bool GXFileUtils::s_bPopupNotify = true;

GXFileUtils::GXFileUtils() : m_pFilenameLookupDict(nullptr) {}

GXFileUtils::~GXFileUtils()
{
    if (m_pFilenameLookupDict)
        m_pFilenameLookupDict->release();
}

void GXFileUtils::purgeFileUtils()
{
    // Pointers to the shared object obtained earlier are invalid after this.
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

long GXFileUtils::getClassTypeInfo()
{
    static const long id = gxTypeNameHash("GXFileUtils");
    return id;
}

bool GXFileUtils::init()
{
    // Each list gets an entry because fullPathForFilename() tries nothing when either is empty.
    // The root path is copied here, so it must be set beforehand.
    m_searchPathArray.push_back(m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.push_back("");
    return true;
}

void GXFileUtils::purgeCachedEntries()
{
    // Call this after changing the search paths, the resolution order or the lookup dictionary:
    // their setters leave cached paths in place, and a cached name is not searched for again.
    m_fullPathCache.clear();
}

unsigned char* GXFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize)
{
    // Cleared first, so each failure below reports a size of 0. The mode must not be null but has
    // no other effect.
    if (pSize)
        *pSize = 0;
    if (!pszFileName || !pszMode || !pSize)
        return nullptr;
    std::string path = fullPathForFilename(pszFileName);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // Checking the open descriptor rather than the path ensures that type and size belong to the
    // file being read. Directories and devices are refused.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    size_t expected = static_cast<size_t>(info.st_size);
    // An empty file still gives a non-null buffer, with size 0, which sets it apart from a
    // failure.
    unsigned char* bytes = new (std::nothrow) unsigned char[expected];
    if (!bytes) {
        close(fd);
        return nullptr;
    }
    size_t done = 0;
    while (done < expected) {
        ssize_t got = read(fd, bytes + done, expected - done);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size fstat() gave, for example because it shrank;
        // the size returned then counts just the bytes read.
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    *pSize = done;
    return bytes;
}

unsigned char* GXFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName, unsigned long* pSize)
{
    if (pSize)
        *pSize = 0;
    if (!pszZipFilePath || !pszFileName || !pSize || !*pszZipFilePath)
        return nullptr;
    struct stat status;
    if (stat(pszZipFilePath, &status) != 0)
        return nullptr;
    const unsigned long zipLength = static_cast<unsigned long>(status.st_size);
    unzFile zip = unzOpen(pszZipFilePath);
    if (!zip)
        return nullptr;
    unsigned char* bytes = nullptr;
    // Runs once: each break inside lands on unzClose(), so the archive is closed on every path.
    do {
        // The 1 asks minizip for a case-sensitive match.
        if (unzLocateFile(zip, pszFileName, 1) != UNZ_OK)
            break;
        char entryName[260];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // The declared size is allocated before anything is read: stored
        // data must have it, deflated data must be able to expand to it.
        if (!zipEntryCanHold(info, zipLength))
            break;
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        unsigned long expected = info.uncompressed_size;
        bytes = new (std::nothrow) unsigned char[expected];
        unsigned long done = 0;
        // If the allocation failed the loop is skipped, but the entry is still closed below. One
        // call may return less than asked for, so reading goes on until the declared size is
        // reached.
        while (bytes && done < expected) {
            int got = unzReadCurrentFile(zip, bytes + done, static_cast<unsigned>(expected - done));
            if (got <= 0)
                break;
            done += static_cast<unsigned long>(got);
        }
        // Closing checks the CRC once the whole entry was read.
        int closed = unzCloseCurrentFile(zip);
        // All or nothing, unlike getFileData(): a short or corrupt entry gives null rather than
        // partial data.
        if (!bytes || done != expected || closed != UNZ_OK) {
            delete[] bytes;
            bytes = nullptr;
            break;
        }
        *pSize = done;
    } while (false);
    unzClose(zip);
    return bytes;
}

std::string GXFileUtils::getNewFilename(const char* pszFileName)
{
    if (m_pFilenameLookupDict) {
        GXString* mapped = dynamic_cast<GXString*>(m_pFilenameLookupDict->objectForKey(pszFileName));
        // A missing, empty or non-string mapping falls back to the name itself, which therefore
        // must not be null.
        if (mapped && mapped->length() > 0)
            return mapped->getCString();
    }
    return pszFileName;
}

std::string GXFileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                            const std::string& searchPath)
{
    std::string folder;
    std::string file = filename;
    size_t slash = filename.find_last_of('/');
    if (slash != std::string::npos) {
        folder = filename.substr(0, slash + 1);
        file = filename.substr(slash + 1);
    }
    // The resolution directory goes between the name's folder and its file: "ui/btn.png" with
    // "hd/" and "/res/" gives "/res/ui/hd/btn.png". The parts are joined without separators, so
    // each directory must bring its own '/'.
    return getFullPathForDirectoryAndFilename(searchPath + folder + resolutionDirectory, file);
}

std::string GXFileUtils::fullPathForFilename(const char* pszFileName)
{
    if (!pszFileName)
        return "";
    std::string name = pszFileName;
    // Absolute names are returned without checking that the file exists.
    if (isAbsolutePath(name))
        return name;
    auto cached = m_fullPathCache.find(name);
    if (cached != m_fullPathCache.end())
        return cached->second;
    std::string newName = getNewFilename(pszFileName);
    // Every resolution is tried in one search path before the next path: with paths A, B and
    // resolutions hd/, sd/ the order is A hd/, A sd/, B hd/, B sd/.
    for (const std::string& searchPath : m_searchPathArray) {
        for (const std::string& resolution : m_searchResolutionsOrderArray) {
            std::string candidate = getPathForFilename(newName, resolution, searchPath);
            if (!candidate.empty()) {
                // The key is the name as asked for, before the dictionary mapped it, because the
                // cache is consulted first.
                m_fullPathCache[name] = candidate;
                return candidate;
            }
        }
    }
    // A miss returns the name unchanged, not an empty string, and is not cached, so a file that
    // appears later can be found.
    return name;
}

const char* GXFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile)
{
    std::string relative = pszRelativeFile ? pszRelativeFile : "";
    size_t slash = relative.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : relative.substr(0, slash + 1);
    // Puts the name in the other file's folder: "tiles.png" relative to "maps/a.tmx" gives
    // "maps/tiles.png". Nothing is searched or checked for existence. The result points into this
    // GXString, so the caller must not free it.
    GXString* result = GXString::create(folder + getNewFilename(pszFilename ? pszFilename : ""));
    return result->getCString();
}

std::string GXFileUtils::getFullPathForDirectoryAndFilename(const std::string& strDirectory, const std::string& strFilename)
{
    std::string path = strDirectory + strFilename;
    return isFileExist(path) ? path : "";
}

void GXFileUtils::setFilenameLookupDictionary(GXDictionary* pFilenameLookupDict)
{
    // Retaining before releasing keeps the dictionary alive when the one already held is set
    // again. Null removes the current mapping.
    if (pFilenameLookupDict)
        pFilenameLookupDict->retain();
    if (m_pFilenameLookupDict)
        m_pFilenameLookupDict->release();
    m_pFilenameLookupDict = pFilenameLookupDict;
}

void GXFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename)
{
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
        return;
    GXDictionary* dict = GXDictionary::createWithContentsOfFile(fullPath.c_str());
    if (!dict)
        return;
    GXDictionary* metadata = dynamic_cast<GXDictionary*>(dict->objectForKey("metadata"));
    if (!metadata)
        return;
    // Property lists hold numbers as text; a boxed integer is accepted too.
    GXObject* version = metadata->objectForKey("version");
    // Stays -1 when the version is absent or of another type, so the file is rejected and the
    // current dictionary kept.
    int value = -1;
    if (GXString* text = dynamic_cast<GXString*>(version))
        value = text->intValue();
    else if (GXInteger* number = dynamic_cast<GXInteger*>(version))
        value = number->getValue();
    if (value != 1)
        return;
    // If "filenames" is absent or not a dictionary this passes null, which clears the current
    // mapping.
    setFilenameLookupDictionary(dynamic_cast<GXDictionary*>(dict->objectForKey("filenames")));
}

std::string GXFileUtils::searchPathEntry(const std::string& entry)
{
    // A relative entry is placed under the root and a closing '/' added: with root "/res/", "img"
    // becomes "/res/img/", while "/data/img" becomes "/data/img/".
    std::string path = (isAbsolutePath(entry) ? "" : m_strDefaultResRootPath) + entry;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

void GXFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    bool rootGiven = false;
    m_searchPathArray.clear();
    for (const std::string& entry : searchPaths) {
        std::string path = searchPathEntry(entry);
        if (path == m_strDefaultResRootPath)
            rootGiven = true;
        m_searchPathArray.push_back(path);
    }
    // Added last, so the given paths are searched before the root.
    if (!rootGiven)
        m_searchPathArray.push_back(m_strDefaultResRootPath);
}

void GXFileUtils::addSearchPath(const char* path)
{
    // Goes to the end of the list, behind the root if that is already there, and so has the lowest
    // priority.
    m_searchPathArray.push_back(searchPathEntry(path ? path : ""));
}

const std::vector<std::string>& GXFileUtils::getSearchPaths()
{
    return m_searchPathArray;
}

void GXFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    bool emptyGiven = false;
    m_searchResolutionsOrderArray.clear();
    // Taken by value because the slash is added to the copy; the caller's list stays as it was.
    for (std::string entry : searchResolutionsOrder) {
        if (entry.empty())
            emptyGiven = true;
        else if (entry.back() != '/')
            entry += '/';
        m_searchResolutionsOrderArray.push_back(entry);
    }
    if (!emptyGiven)
        m_searchResolutionsOrderArray.push_back("");
}

void GXFileUtils::addSearchResolutionsOrder(const char* order)
{
    // Stored as given, without the slash the setter adds, so a directory must already end with
    // '/'.
    m_searchResolutionsOrderArray.push_back(order ? order : "");
}

const std::vector<std::string>& GXFileUtils::getSearchResolutionsOrder()
{
    return m_searchResolutionsOrderArray;
}

bool GXFileUtils::isAbsolutePath(const std::string& strPath)
{
    return !strPath.empty() && strPath[0] == '/';
}

void GXFileUtils::setPopupNotify(bool bNotify)
{
    // The flag is static, so it applies process-wide and survives purgeFileUtils().
    s_bPopupNotify = bNotify;
}

bool GXFileUtils::isPopupNotify()
{
    return s_bPopupNotify;
}

GXDictionary* GXFileUtils::createGXDictionaryWithContentsOfFile(const std::string&)
{
    return nullptr;
}

GXDictionary* GXFileUtils::createGXDictionaryWithData(const unsigned char*, unsigned long)
{
    return nullptr;
}

bool GXFileUtils::writeToFile(GXDictionary*, const std::string&)
{
    return false;
}

GXArray* GXFileUtils::createGXArrayWithContentsOfFile(const std::string&)
{
    return nullptr;
}

}  // namespace gx
