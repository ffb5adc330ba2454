// Loads arbitrary bytes as a table file, loose and from a pack, through the
// table cache, and looks up its rows.
#include "libs/gamedata/src/CFileTableCache.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/io/src/CPackPatchReader.h"
#include "tests/libs/gamedata/TableTestRecords.h"

#include <unistd.h>  // Required for: getpid

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Ordinal lookups step from the first record: a bound keeps each input quick.
constexpr int kMaxRows = 64;

void putLe(std::string& out, uint32_t value, int width)
{
    for (int n = 0; n < width; ++n) {
        out += static_cast<char>((value >> (8 * n)) & 0xFF);
    }
}

// A pack holding the bytes as its one stored entry "t.dbf".
std::string storedPack(const std::string& data)
{
    std::string pack;
    putLe(pack, CPackResReader::kLocalHeaderSignature, 4);
    putLe(pack, 20, 2);
    putLe(pack, 0, 2);   // flags
    putLe(pack, 0, 2);   // stored
    putLe(pack, 0, 4);   // time and date
    putLe(pack, 0, 4);   // crc
    putLe(pack, static_cast<uint32_t>(data.size()), 4);
    putLe(pack, static_cast<uint32_t>(data.size()), 4);
    putLe(pack, 5, 2);
    putLe(pack, 0, 2);
    pack += "t.dbf";
    pack += data;
    const uint32_t directory = static_cast<uint32_t>(pack.size());
    putLe(pack, CPackResReader::kCentralRecordSignature, 4);
    pack.append(24, '\0');
    putLe(pack, 5, 2);
    pack.append(12, '\0');
    putLe(pack, 0, 4);   // local header offset
    pack += "t.dbf";
    const uint32_t directorySize = static_cast<uint32_t>(pack.size()) - directory;
    putLe(pack, CPackResReader::kEndRecordSignature, 4);
    putLe(pack, 0, 4);
    putLe(pack, 1, 2);
    putLe(pack, 1, 2);
    putLe(pack, directorySize, 4);
    putLe(pack, directory, 4);
    putLe(pack, 0, 2);
    return pack;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Loads the file into a table of record T in cache mode and in file mode,
// then looks its rows up by ordinal and by id.
template <typename T>
void loadEveryWay(const std::string& path)
{
    for (const bool cache : {true, false}) {
        s_IsCacheFileTable = cache;
        CFileTableCache<T> table;
        s_IsCacheFileTable = true;
        if (table.LoadData(path.c_str(), 0, MULTILANG_EN) != 1) {
            continue;
        }
        const int rows = std::min(table.GetNumRows(), kMaxRows);
        for (int n = 0; n < rows; ++n) {
            T record;
            const int found = cache ? table.GetEntryBySN(n, &record)
                                    : table.ReadEntryBySN(static_cast<unsigned>(n), &record);
            if (found) {
                table.GetEntry(static_cast<int>(record.m_id), &record);
            }
        }
    }
}

// Every record shape the file might match: all column letters, and a game table.
void loadAsTables(const std::string& path)
{
    loadEveryWay<tabletest::AllTypes>(path);
    loadEveryWay<Struct_Ninjiasoulconfig>(path);
}

// Scratch files of this process, removed when the fuzzer exits.
struct ScratchFiles {
    std::string base = "/tmp/fuzz_table_open." + std::to_string(getpid());
    ~ScratchFiles()
    {
        std::remove((base + ".dbf").c_str());
        std::remove((base + ".bin").c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFiles scratch;
    const std::string& folder = scratch.base;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    if (writeFile(folder + ".dbf", bytes)) {
        loadAsTables(folder + ".dbf");
    }
    if (writeFile(folder + ".bin", storedPack(bytes))) {
        s_tableZipReader = new CPackPatchReader((folder + ".bin").c_str(), true, true);
        loadAsTables("t.dbf");
        s_tableZipReader->drop();
        s_tableZipReader = nullptr;
    }
    return 0;
}
