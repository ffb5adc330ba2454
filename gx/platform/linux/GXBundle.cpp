/*
 * Resolves resource names to full paths under one root folder and answers bundle values and
 * localised texts from fixed tables. The root is a process-wide string that setRoot() replaces or
 * root() fills in on first use; pathForResource() builds on it and checks the disk at each call.
 * Lookups that find nothing give the empty text.
 */
#include "gx/platform/linux/GXBundle.h"

#include "gx/platform/linux/FileUtil.h"

#include <climits>     // Required for: PATH_MAX
#include <map>
#include <sys/stat.h>  // Required for: stat()
#include <unistd.h>    // Required for: readlink(), getcwd()

namespace gx {

namespace {

// A static inside a function is built at its first use, so it is ready whatever order the statics
// of other files start in.
std::string& bundleRoot()
{
    static std::string root;
    return root;
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    // Without a readable working folder the path is handed back still relative.
    if (!getcwd(cwd, sizeof(cwd)))
        return path;
    return FileUtil::withSlash(cwd) + path;
}

const std::map<std::string, std::string>& infoTable()
{
    static const std::map<std::string, std::string> table = {
        {"CFBundleVersion", "1.0.0"},
        {"CFBundleShortVersionString", "1.0.0"},
        {"CFBundleIdentifier", "com.velmora.game"},
    };
    return table;
}

const std::map<std::string, std::string>& localizedTable()
{
    static const std::map<std::string, std::string> table = {
        {"defaultUserName", "Guest"},
        {"noodlesNotification", "Ramen time! Come and collect your energy."},
        {"countryWarNotification", "The country war starts soon. Join the fight!"},
        {"buttonClose", "Close"},
    };
    return table;
}

}  // namespace

std::string GXBundle::executableFolder()
{
    char buffer[PATH_MAX];
    // readlink() writes no terminating zero, so the returned length sets the end of the string.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return absolute("");
    std::string exe(buffer, static_cast<size_t>(length));
    // The + 1 keeps the slash: "/opt/g/velmora" gives "/opt/g/".
    return exe.substr(0, exe.find_last_of('/') + 1);
}

void GXBundle::setRoot(const std::string& path)
{
    bundleRoot() = FileUtil::withSlash(absolute(path));
}

const std::string& GXBundle::root()
{
    if (bundleRoot().empty())
        bundleRoot() = GXBundle::executableFolder() + "resources/";
    return bundleRoot();
}

std::string GXBundle::pathForResource(const std::string& file, const std::string& directory)
{
    if (file.empty())
        return "";
    // root() already ends in a slash, so just the subfolder case needs one: "/r/" and "img" give
    // "/r/img/".
    std::string folder = directory.empty() ? root() : FileUtil::withSlash(root() + directory);
    std::string path = folder + file;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return "";
    return path;
}

std::string GXBundle::infoValue(const std::string& key)
{
    auto found = infoTable().find(key);
    return found == infoTable().end() ? "" : found->second;
}

std::string GXBundle::localizedString(const std::string& key)
{
    auto found = localizedTable().find(key);
    return found == localizedTable().end() ? "" : found->second;
}

}  // namespace gx
