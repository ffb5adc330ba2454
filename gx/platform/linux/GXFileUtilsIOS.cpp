/*
 * Answers file queries by telling absolute paths from relative ones: absolute paths are checked on
 * disk as they stand, relative ones are looked up under GXBundle's root. The writable folder is
 * worked out anew at each call, from the chosen root or else the environment, and created if
 * missing. Property lists are read and written through GXPropertyList.
 */
#include "gx/platform/linux/GXFileUtilsIOS.h"

#include "gx/cocoa/GXArray.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXPropertyList.h"

#include <cstdlib>     // Required for: getenv()
#include <sys/stat.h>  // Required for: stat()

namespace gx {

namespace {

// Empty until setWritableRoot() is given a folder; getWritablePath() takes empty as the sign to
// turn to the environment.
std::string& writableRoot()
{
    static std::string root;
    return root;
}

bool existsAt(const std::string& path)
{
    // stat() follows links, so a link with a missing target does not exist here, while a folder
    // does.
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

// Defining the base class's accessor here is what makes callers get this platform's class. The
// object is made at the first call and init() runs before it is returned.
GXFileUtils* GXFileUtils::sharedFileUtils()
{
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new GXFileUtilsIOS();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void GXFileUtilsIOS::setBundleRoot(const std::string& path)
{
    GXBundle::setRoot(path);
}

void GXFileUtilsIOS::setWritableRoot(const std::string& path)
{
    writableRoot() = path;
}

std::string GXFileUtilsIOS::getWritablePath()
{
    std::string folder = writableRoot();
    if (folder.empty()) {
        // XDG says a relative XDG_DATA_HOME is to be ignored.
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // HOME counts only when XDG_DATA_HOME is unset, empty or relative. With HOME=/home/u the
        // result is "/home/u/.local/share/velmora/".
        if (dataHome && dataHome[0] == '/')
            folder = FileUtil::withSlash(dataHome) + "velmora";
        else if (home && home[0] == '/')
            folder = FileUtil::withSlash(home) + ".local/share/velmora";
        else
            return "";
    } else if (folder[0] != '/') {
        // A relative root is taken from the working folder at the time of this call: "data" in
        // "/w" becomes "/w/data/". realpath() allocates its result, hence the free() below.
        char* resolved = realpath(".", nullptr);
        if (!resolved)
            return "";
        folder = FileUtil::withSlash(resolved) + folder;
        std::free(resolved);
    }
    folder = FileUtil::withSlash(folder);
    // Runs at each call, so a folder deleted in the meantime is made again.
    return FileUtil::makeDirectories(folder) ? folder : "";
}

bool GXFileUtilsIOS::isFileExist(const std::string& strFilePath)
{
    if (strFilePath.empty())
        return false;
    if (strFilePath[0] == '/')
        return existsAt(strFilePath);
    // Splits at the last slash: "ui/btn.png" is looked up as "btn.png" in "ui". A relative name
    // that ends in a slash leaves no file part and counts as absent.
    size_t slash = strFilePath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : strFilePath.substr(0, slash);
    std::string file = slash == std::string::npos ? strFilePath : strFilePath.substr(slash + 1);
    return !GXBundle::pathForResource(file, folder).empty();
}

bool GXFileUtilsIOS::isAbsolutePath(const std::string& strPath)
{
    return !strPath.empty() && strPath[0] == '/';
}

std::string GXFileUtilsIOS::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                               const std::string& strFilename)
{
    if (!strDirectory.empty() && strDirectory[0] == '/') {
        // The parts are joined as they are, so an absolute directory must bring its own closing
        // slash.
        std::string path = strDirectory + strFilename;
        return existsAt(path) ? path : "";
    }
    return GXBundle::pathForResource(strFilename, strDirectory);
}

GXDictionary* GXFileUtilsIOS::createGXDictionaryWithContentsOfFile(const std::string& filename)
{
    return GXPropertyList::readDictionary(fullPathForFilename(filename.c_str()));
}

GXDictionary* GXFileUtilsIOS::createGXDictionaryWithData(const unsigned char* bytes, unsigned long size)
{
    return GXPropertyList::readDictionary(bytes, size);
}

bool GXFileUtilsIOS::writeToFile(GXDictionary* dict, const std::string& fullPath)
{
    // The path goes on as given, without the lookup that the reading methods do.
    return GXPropertyList::writeDictionary(dict, fullPath);
}

GXArray* GXFileUtilsIOS::createGXArrayWithContentsOfFile(const std::string& filename)
{
    GXArray* array = GXPropertyList::readArray(fullPathForFilename(filename.c_str()));
    if (!array) {
        array = new GXArray();
        array->init();
    }
    return array;
}

}  // namespace gx
