// packgen: writes resource update packages, zip files, from readable
// manifests. One manifest gives one package, named as the manifest less its
// ".manifest" suffix ("1.2.0_ui.zip.manifest" writes "1.2.0_ui.zip").
//   packgen OUTPUT_DIR MANIFEST...
//
// A manifest holds one directive per line ("#" starts a comment):
//   time YYYY-MM-DD HH:MM:SS   the time of the entries that follow (default 2020-01-01 00:00:00)
//   method deflate|store       how the entries that follow are stored (default deflate)
//   folder NAME/               a folder entry
//   file NAME text WORDS...    a file holding the words, joined by single spaces
//   file NAME repeat N WORD    a file holding WORD N times
//   file NAME random N SEED    N pseudo-random bytes from SEED
//   damage crc                 flips a byte of the first entry's data (its CRC no longer matches)
//   damage garbage             writes bytes that are no zip file at all instead
// NAME is taken as written, hostile names included ("../x", "/x", "a\b");
// "@long:N" stands for a name of N letters "n".
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string data;
    bool folder = false;
    int method = Z_DEFLATED;
    tm_zip time{};
};

struct Package {
    std::vector<Entry> entries;
    bool damageCrc = false;
    bool garbage = false;
};

bool fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "packgen: %s: %s\n", where.c_str(), what.c_str());
    return false;
}

std::string entryName(const std::string& written)
{
    const std::string marker = "@long:";
    if (written.compare(0, marker.size(), marker) == 0)
        return std::string(static_cast<size_t>(std::atol(written.c_str() + marker.size())), 'n');
    return written;
}

// A fixed generator, so every build writes the same bytes.
std::string randomBytes(size_t count, uint32_t seed)
{
    std::string bytes(count, '\0');
    uint32_t state = seed ? seed : 1;
    for (size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

bool readManifest(const std::string& path, Package* package)
{
    std::ifstream in(path);
    if (!in)
        return fail(path, "cannot read");
    tm_zip time{};
    time.tm_year = 2020;
    time.tm_mday = 1;
    int method = Z_DEFLATED;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string directive;
        if (!(words >> directive))
            continue;
        if (directive == "time") {
            unsigned year, month, day, hour, minute, second;
            std::string date, clock;
            words >> date >> clock;
            if (std::sscanf(date.c_str(), "%u-%u-%u", &year, &month, &day) != 3 ||
                std::sscanf(clock.c_str(), "%u:%u:%u", &hour, &minute, &second) != 3)
                return fail(where, "expected time YYYY-MM-DD HH:MM:SS");
            time.tm_year = year;
            time.tm_mon = month - 1;
            time.tm_mday = day;
            time.tm_hour = hour;
            time.tm_min = minute;
            time.tm_sec = second;
        } else if (directive == "method") {
            std::string kind;
            words >> kind;
            if (kind != "deflate" && kind != "store")
                return fail(where, "expected method deflate|store");
            method = kind == "deflate" ? Z_DEFLATED : 0;
        } else if (directive == "folder" || directive == "file") {
            Entry entry;
            std::string name;
            if (!(words >> name))
                return fail(where, "expected a name");
            entry.name = entryName(name);
            entry.folder = directive == "folder";
            entry.method = method;
            entry.time = time;
            if (!entry.folder) {
                std::string kind;
                words >> kind;
                if (kind == "text") {
                    std::string word;
                    while (words >> word)
                        entry.data += (entry.data.empty() ? "" : " ") + word;
                } else if (kind == "repeat") {
                    size_t count = 0;
                    std::string word;
                    if (!(words >> count >> word))
                        return fail(where, "expected repeat N WORD");
                    entry.data.reserve(count * word.size());
                    for (size_t i = 0; i < count; ++i)
                        entry.data += word;
                } else if (kind == "random") {
                    size_t count = 0;
                    uint32_t seed = 0;
                    if (!(words >> count >> seed))
                        return fail(where, "expected random N SEED");
                    entry.data = randomBytes(count, seed);
                } else {
                    return fail(where, "expected text, repeat or random");
                }
            }
            package->entries.push_back(entry);
        } else if (directive == "damage") {
            std::string kind;
            words >> kind;
            if (kind == "crc")
                package->damageCrc = true;
            else if (kind == "garbage")
                package->garbage = true;
            else
                return fail(where, "expected damage crc|garbage");
        } else {
            return fail(where, "unknown directive " + directive);
        }
    }
    return true;
}

bool writeZip(const std::string& path, const Package& package)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return fail(path, "cannot create");
    bool ok = true;
    for (const Entry& entry : package.entries) {
        zip_fileinfo info{};
        info.tmz_date = entry.time;
        // Unix permissions in the high half: rw-r--r-- files, rwxr-xr-x folders.
        info.external_fa = entry.folder ? ((040755u << 16) | 0x10u) : (0100644u << 16);
        const bool large = entry.data.size() >= 0xFFFFFFFFu;
        ok = zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   entry.folder ? 0 : entry.method, Z_DEFAULT_COMPRESSION, large ? 1 : 0) == ZIP_OK;
        // Written in slices: the library takes at most 4 GB per call.
        for (size_t at = 0; ok && at < entry.data.size(); at += 1u << 20) {
            const size_t length = std::min<size_t>(1u << 20, entry.data.size() - at);
            ok = zipWriteInFileInZip(zip, entry.data.data() + at, static_cast<unsigned>(length)) == ZIP_OK;
        }
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
        if (!ok)
            break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    return ok || fail(path, "cannot write");
}

// Flips the first data byte of the first entry, after its local header.
bool damageFirstEntry(const std::string& path)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[30];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return fail(path, "no entry to damage");
    const long offset = 30 + (header[26] | header[27] << 8) + (header[28] | header[29] << 8);
    char byte = 0;
    file.seekg(offset);
    if (!file.get(byte))
        return fail(path, "the first entry has no data to damage");
    file.seekp(offset);
    file.put(static_cast<char>(byte ^ 0x5A));
    return static_cast<bool>(file) || fail(path, "cannot damage");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: packgen OUTPUT_DIR MANIFEST...\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    for (int i = 2; i < argc; ++i) {
        std::string manifest = argv[i];
        std::string name = manifest.substr(manifest.find_last_of('/') + 1);
        const std::string suffix = ".manifest";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            fail(manifest, "a manifest's name ends in .manifest");
            return 1;
        }
        name.erase(name.size() - suffix.size());
        Package package;
        if (!readManifest(manifest, &package))
            return 1;
        const std::string output = folder + name;
        if (package.garbage) {
            std::ofstream out(output, std::ios::binary | std::ios::trunc);
            out << "this is no zip file, only its name says so\n";
            if (!out)
                return fail(output, "cannot write"), 1;
            continue;
        }
        if (!writeZip(output, package) || (package.damageCrc && !damageFirstEntry(output)))
            return 1;
    }
    return 0;
}
