/*
 * Builds the bytes of a zip-style archive from a manifest. readManifest flattens the manifest, and
 * those it includes, into one vector of Entry, so the archive order is the order in which lines
 * are met. buildPack then walks that vector once and grows two strings side by side: local headers
 * with their data in one, matching central records in the other. The central records go in after
 * all the data, followed by the end record. A bad manifest line ends the process through
 * SourceReader::fail, so no partial pack is returned.
 */
#include "tools/tablegen/PackWriter.h"

#include "tools/tablegen/TableWriter.h"

#include <zlib.h>  // Required for: crc32, deflateInit2, deflate, deflateEnd

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tablegen {

namespace {

// putLe stores this low byte first, so a local header starts with the bytes 40 42 3E 52.
constexpr uint32_t kPackLocalSignature = 0x523E4240u;
constexpr uint32_t kZipLocalSignature = 0x04034B50u;
constexpr uint32_t kCentralSignature = 0x02014B50u;
constexpr uint32_t kEndSignature = 0x06054B50u;

// Appends the low `width` bytes of the value, lowest first, and drops higher bits silently. For
// example, 0xCAFE with width 2 becomes FE CA.
void putLe(std::string& out, uint64_t value, unsigned width)
{
    for (unsigned n = 0; n < width; ++n) {
        out += static_cast<char>((value >> (8 * n)) & 0xFF);
    }
}

// One archive member as the manifest asks for it. Each forced flag is kept apart from its number,
// so that a declared 0 differs from no declaration. The declared numbers change only what the
// headers say, while `data` stays the true uncompressed content.
struct Entry {
    std::string name;
    std::string data;
    bool deflate = false;
    bool descriptor = false;
    bool zipSignature = false;
    bool corrupt = false;
    // Size of the whole extra block including its 4-byte tag and length; 0 means no block.
    uint32_t extra = 0;
    bool forcedUncompressed = false;
    uint32_t uncompressed = 0;
    bool forcedCompressed = false;
    uint32_t compressed = 0;
    bool forcedOffset = false;
    uint32_t localOffset = 0;
    bool forcedMethod = false;
    uint32_t method = 0;
};

// Compresses the data in one call and ends the process if zlib refuses. The negative window bits
// select a bare deflate stream without the zlib header and checksum, which is the form zip method
// 8 holds.
std::string rawDeflate(const std::string& data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::fprintf(stderr, "tablegen: deflateInit2 failed\n");
        std::exit(1);
    }
    // deflateBound gives the worst-case size, which lets a single Z_FINISH call reach the end of
    // the stream. The buffer is cut to the real length afterwards.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        std::fprintf(stderr, "tablegen: deflate failed\n");
        std::exit(1);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Keeps the trailing slash, which resolve relies on when it joins by plain concatenation:
// "a/b.txt" gives "a/". A bare file name gives an empty folder, leaving paths relative to the
// working directory.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string resolve(const std::string& folder, const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : folder + path;
}

// Reads the options after `first` on the line into `entry`.
void readOptions(const SourceReader& manifest, const Line& line, size_t first, Entry& entry)
{
    for (size_t n = first; n < line.tokens.size(); ++n) {
        const std::string& option = line.tokens[n].text;
        // Takes the token after the option and moves n onto it, so the loop does not read the
        // number as an option. With "extra 8 deflate", n ends on "8" and the next pass sees
        // "deflate". `option` was bound earlier and still names the option in messages.
        auto number = [&]() -> uint32_t {
            if (n + 1 >= line.tokens.size()) {
                manifest.fail(line, option + " needs a number");
            }
            uint64_t value = manifest.unsignedInteger(line, line.tokens[++n]);
            if (value > 0xFFFFFFFFu) {
                manifest.fail(line, option + " takes a 32-bit number");
            }
            return static_cast<uint32_t>(value);
        };
        // Options apply from left to right, so of "stored" and "deflate" the later one wins.
        if (option == "stored") {
            entry.deflate = false;
        } else if (option == "deflate") {
            entry.deflate = true;
        } else if (option == "descriptor") {
            entry.descriptor = true;
        } else if (option == "zip-signature") {
            entry.zipSignature = true;
        } else if (option == "corrupt") {
            entry.corrupt = true;
        } else if (option == "extra") {
            entry.extra = number();
            // Sizes 1 to 3 can't hold the tag and length, and the headers store the size in 16
            // bits.
            if (entry.extra != 0 && (entry.extra < 4 || entry.extra > 0xFFFF)) {
                manifest.fail(line, "an extra field takes 4 to 65535 bytes");
            }
        } else if (option == "uncompressed") {
            entry.forcedUncompressed = true;
            entry.uncompressed = number();
        } else if (option == "compressed") {
            entry.forcedCompressed = true;
            entry.compressed = number();
        } else if (option == "method") {
            entry.forcedMethod = true;
            entry.method = number();
        } else if (option == "local-offset") {
            entry.forcedOffset = true;
            entry.localOffset = number();
        } else {
            manifest.fail(line, "unknown option " + option);
        }
    }
}

// A well-formed extra block (tag, length, filler) of `size` bytes.
std::string extraField(uint32_t size)
{
    std::string extra;
    if (size == 0) {
        return extra;
    }
    putLe(extra, 0xCAFE, 2);
    // The length field doesn't count the 4 bytes of tag and length. A size of 6 gives FE CA 02 00
    // 5A 5A.
    putLe(extra, size - 4, 2);
    extra.append(size - 4, '\x5A');
    return extra;
}

// Adds the entries of a manifest (and of the manifests it includes).
void readManifest(const SourceReader& manifest, std::vector<Entry>& entries, std::string& comment, int depth)
{
    // Taken from this manifest's own path, so an included manifest resolves its paths against its
    // own folder.
    const std::string folder = folderOf(manifest.path());
    for (const Line& line : manifest.lines()) {
        const std::string& keyword = line.tokens[0].text;
        if (keyword == "comment" && line.tokens.size() == 2 && line.tokens[1].quoted) {
            // The last comment met wins, whether it stands here or in an included manifest.
            comment = line.tokens[1].text;
        } else if (keyword == "include" && line.tokens.size() == 2) {
            // The top manifest has depth 0, so a chain of nine includes passes and the tenth
            // fails. This also stops manifests that include each other.
            if (depth > 8) {
                manifest.fail(line, "includes nest too deep");
            }
            // Sharing the vector puts the included entries at the position of the include line.
            readManifest(SourceReader(resolve(folder, line.tokens[1].text)), entries, comment, depth + 1);
        } else if (keyword == "entry" && line.tokens.size() >= 4) {
            Entry entry;
            entry.name = line.tokens[1].text;
            const std::string& kind = line.tokens[2].text;
            const Token& what = line.tokens[3];
            if (kind == "table") {
                entry.data = buildTable(SourceReader(resolve(folder, what.text)));
            } else if (kind == "file") {
                entry.data = readFile(resolve(folder, what.text));
            } else if (kind == "text" && what.quoted) {
                entry.data = what.text;
            } else {
                manifest.fail(line, "an entry takes table SOURCE, file PATH or text \"BYTES\"");
            }
            readOptions(manifest, line, 4, entry);
            entries.push_back(entry);
        } else if (keyword == "strings" && line.tokens.size() >= 3) {
            for (const auto& language : buildStringTables(SourceReader(resolve(folder, line.tokens[2].text)))) {
                Entry entry;
                entry.name = line.tokens[1].text + "_" + language.first + ".dbf";
                entry.data = language.second;
                // The options are read again for each language, so every table of the set gets the
                // same ones.
                readOptions(manifest, line, 3, entry);
                entries.push_back(entry);
            }
        } else if (keyword == "many" && line.tokens.size() == 3) {
            const uint64_t count = manifest.unsignedInteger(line, line.tokens[2]);
            // Numbering starts at 0: "many T 3" adds T0.dbf, T1.dbf and T2.dbf, holding "0", "1"
            // and "2".
            for (uint64_t n = 0; n < count; ++n) {
                Entry entry;
                entry.name = line.tokens[1].text + std::to_string(n) + ".dbf";
                entry.data = std::to_string(n);
                entries.push_back(entry);
            }
        } else {
            manifest.fail(line, "unknown line " + keyword);
        }
    }
}

}  // namespace

std::string buildPack(const SourceReader& manifest)
{
    std::vector<Entry> entries;
    std::string comment;
    readManifest(manifest, entries, comment, 0);
    // The end record stores the entry count in 16 bits.
    if (entries.size() > 0xFFFF) {
        std::fprintf(stderr, "%s: a pack holds at most 65535 entries\n", manifest.path().c_str());
        std::exit(1);
    }

    std::string pack;
    std::string directory;
    for (Entry& entry : entries) {
        // The checksum covers the uncompressed data, so neither deflating nor corrupting changes
        // it.
        const uint32_t crc =
            static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
        std::string stored = entry.deflate ? rawDeflate(entry.data) : entry.data;
        // The low three bits of 0x07 are the final-block flag and type 3. The byte is put in front
        // of stored data as well, and the default compressed size below counts it.
        if (entry.corrupt) {
            // Block type 3 is reserved: inflate stops with a data error.
            stored = "\x07" + stored;
        }
        const uint32_t compressed = entry.forcedCompressed ? entry.compressed : static_cast<uint32_t>(stored.size());
        const uint32_t uncompressed =
            entry.forcedUncompressed ? entry.uncompressed : static_cast<uint32_t>(entry.data.size());
        const uint16_t flags = entry.descriptor ? 0x0008 : 0;
        // 8 is deflate and 0 is stored. A forced method changes only the declaration, not how the
        // data was encoded above.
        const uint16_t method = static_cast<uint16_t>(entry.forcedMethod ? entry.method : (entry.deflate ? 8 : 0));
        const std::string extra = extraField(entry.extra);
        // Must be read before the header is appended, since it is where this local header begins;
        // the first entry gets 0.
        const uint32_t offset = entry.forcedOffset ? entry.localOffset : static_cast<uint32_t>(pack.size());

        putLe(pack, entry.zipSignature ? kZipLocalSignature : kPackLocalSignature, 4);
        putLe(pack, 20, 2);
        putLe(pack, flags, 2);
        putLe(pack, method, 2);
        putLe(pack, 0, 4);  // time and date
        putLe(pack, entry.descriptor ? 0 : crc, 4);
        putLe(pack, entry.descriptor ? 0 : compressed, 4);
        putLe(pack, entry.descriptor ? 0 : uncompressed, 4);
        putLe(pack, entry.name.size(), 2);
        putLe(pack, extra.size(), 2);
        pack += entry.name;
        pack += extra;
        // These 12 bytes carry no signature and come before the data, whereas an ordinary zip
        // descriptor follows it. A reader must skip them to find the data.
        if (entry.descriptor) {
            putLe(pack, crc, 4);
            putLe(pack, compressed, 4);
            putLe(pack, uncompressed, 4);
        }
        pack += stored;

        // The central record repeats the header values but holds the real checksum and the
        // declared sizes even when a descriptor is used, so a reader can rely on it where the
        // local header has zeros.
        putLe(directory, kCentralSignature, 4);
        putLe(directory, 20, 2);  // made by
        putLe(directory, 20, 2);  // needed
        putLe(directory, flags, 2);
        putLe(directory, method, 2);
        putLe(directory, 0, 4);
        putLe(directory, crc, 4);
        putLe(directory, compressed, 4);
        putLe(directory, uncompressed, 4);
        putLe(directory, entry.name.size(), 2);
        putLe(directory, extra.size(), 2);
        putLe(directory, 0, 2);  // comment
        putLe(directory, 0, 2);  // disk
        putLe(directory, 0, 2);  // internal attributes
        putLe(directory, 0, 4);  // external attributes
        putLe(directory, offset, 4);
        directory += entry.name;
        directory += extra;
    }
    // Read before the directory is appended, because the end record must point at its first byte.
    const uint32_t directoryOffset = static_cast<uint32_t>(pack.size());
    pack += directory;
    putLe(pack, kEndSignature, 4);
    // The two zeros are disk numbers. The entry count is then written twice, for this disk and for
    // the whole archive, which are the same in a single-file pack.
    putLe(pack, 0, 2);
    putLe(pack, 0, 2);
    putLe(pack, entries.size(), 2);
    putLe(pack, entries.size(), 2);
    putLe(pack, directory.size(), 4);
    putLe(pack, directoryOffset, 4);
    putLe(pack, comment.size(), 2);
    pack += comment;
    return pack;
}

}  // namespace tablegen
