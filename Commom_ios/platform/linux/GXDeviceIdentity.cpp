#include "Commom_ios/platform/linux/GXDeviceIdentity.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>       // Required for: open()
#include <sys/random.h>  // Required for: getrandom()
#include <unistd.h>      // Required for: read(), write(), link(), unlink()

namespace gx {

namespace {

constexpr size_t kIdentifierLength = 36;

bool isDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

// The identifier in upper case, or "" when the text is not a UUID.
std::string canonicalIdentifier(const std::string& text)
{
    if (text.size() != kIdentifierLength) {
        return "";
    }
    std::string result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(result[i]);
        if (isDashPosition(i) ? c != '-' : !std::isxdigit(c)) {
            return "";
        }
        result[i] = char(std::toupper(c));
    }
    return result;
}

// A version-4 UUID from the kernel's random source.
std::string randomIdentifier()
{
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof(bytes), 0) != ssize_t(sizeof(bytes))) {
        return "";
    }
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    char text[kIdentifierLength + 1];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// The file's text; false when it does not exist or cannot be read.
bool readIdentifierFile(const std::string& path, std::string& text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    char buffer[kIdentifierLength + 2];
    const ssize_t count = read(fd, buffer, sizeof(buffer));
    close(fd);
    if (count < 0) {
        return false;
    }
    text.assign(buffer, size_t(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return true;
}

// Writes a complete file beside the path, then links it into place, so no
// reader sees half an identifier and two first launches agree on one.
bool createIdentifierFile(const std::string& path, const std::string& identifier)
{
    const std::string temporary = path + ".new." + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string line = identifier + "\n";
    const bool written = write(fd, line.data(), line.size()) == ssize_t(line.size()) && fsync(fd) == 0;
    close(fd);
    bool placed = false;
    if (written) {
        placed = link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST;
    }
    unlink(temporary.c_str());
    return placed;
}

}  // namespace

std::string GXDeviceIdentity::installIdentifier()
{
    const std::string folder = GXFileUtils::sharedFileUtils()->getWritablePath();
    if (folder.empty()) {
        GXLog("device identifier: no writable folder");
        return "";
    }
    const std::string path = folder + kFileName;

    std::string text;
    if (readIdentifierFile(path, text)) {
        const std::string identifier = canonicalIdentifier(text);
        if (!identifier.empty()) {
            return identifier;
        }
        GXLog("device identifier: replacing the damaged file %s", path.c_str());
        unlink(path.c_str());
    } else if (errno != ENOENT) {
        GXLog("device identifier: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return "";
    }

    const std::string fresh = randomIdentifier();
    if (fresh.empty() || !createIdentifierFile(path, fresh)) {
        GXLog("device identifier: cannot create %s", path.c_str());
        return "";
    }
    // Another process may have linked its identifier first: the file decides.
    if (!readIdentifierFile(path, text)) {
        return "";
    }
    return canonicalIdentifier(text);
}

}  // namespace gx
