#ifndef GX_PLATFORM_GXFILEUTILS_H
#define GX_PLATFORM_GXFILEUTILS_H

#include "gx/support/TypeInfo.h"

#include <map>
#include <string>
#include <vector>

namespace gx {

class GXArray;
class GXDictionary;

// Longest zip entry getFileDataFromZip allocates for.
constexpr unsigned long kMaxZipEntrySize = 256ul * 1024 * 1024;

// Turns resource names into full paths through ordered search paths and
// resolution folders (hits are cached by the name as asked for), reads whole
// files and converts property lists. One instance per process, main thread only.
class GXFileUtils : public TypeInfo {
public:
    static GXFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    long getClassTypeInfo() override;
    ~GXFileUtils() override;

    virtual void purgeCachedEntries();
    // Bytes of a regular file, new[]-allocated, no terminating zero; null and
    // size 0 when it cannot be read. mode is "rb" or "rt" (read either way).
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);
    virtual unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName, unsigned long* pSize);
    // The first hit, or the name itself; an absolute name is returned as given.
    virtual std::string fullPathForFilename(const char* pszFileName);
    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    virtual void setFilenameLookupDictionary(GXDictionary* pFilenameLookupDict);
    // Valid until the current autorelease pool drains.
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual const std::vector<std::string>& getSearchPaths();
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& strFilePath) = 0;
    virtual bool isAbsolutePath(const std::string& strPath);
    virtual void setPopupNotify(bool bNotify);
    virtual bool isPopupNotify();
    virtual bool init();
    virtual std::string getNewFilename(const char* pszFileName);
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory, const std::string& strFilename);
    // New container owned by the caller; the base class reads no property lists.
    virtual GXDictionary* createGXDictionaryWithContentsOfFile(const std::string& filename);
    // Likewise from the bytes of a property list.
    virtual GXDictionary* createGXDictionaryWithData(const unsigned char* bytes, unsigned long size);
    virtual bool writeToFile(GXDictionary* dict, const std::string& fullPath);
    virtual GXArray* createGXArrayWithContentsOfFile(const std::string& filename);

    void addSearchPath(const char* path);

protected:
    GXFileUtils();

    GXDictionary* m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;
    std::map<std::string, std::string> m_fullPathCache;

    static GXFileUtils* s_sharedFileUtils;
    static bool s_bPopupNotify;

private:
    std::string searchPathEntry(const std::string& entry);
};

}  // namespace gx

#endif
