// Opens arbitrary bytes as a table file, loose and from a pack, and decodes
// its rows column by column as the table cache does.
#include "libs/gamedata/src/CZipFTable.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/ByteBuffer.h"
#include "libs/io/src/CPackPatchReader.h"

#include <unistd.h>  // Required for: getpid

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned kMaxRows = 64;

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

void decodeRows(const CZipFTable& table)
{
    const char* types = table.GetTypeString();
    // The row buffer is capped at what the record decodes.
    const unsigned width = CZipFTable::GetDecodeWidth(types);
    const unsigned size = table.GetRowSize() < width ? table.GetRowSize() : width;
    ByteBuffer buffer;
    std::string text;
    for (unsigned n = 0; n < table.GetRowCount() && n < kMaxRows; ++n) {
        buffer.resize(size);
        table.LoadEntryBySN(n, reinterpret_cast<char*>(buffer.contents()), size);
        for (const char* type = types; *type; ++type) {
            if (*type == 's') {
                const uint32_t offset = buffer.read<uint32_t>();
                table.ReadString(offset, buffer.read<uint16_t>(), text);
            } else {
                uint8_t cell[8];
                buffer.read(cell, CZipFTable::GetColumnWidth(*type));
            }
        }
        uint32_t id;
        buffer.rpos(0);
        id = buffer.read<uint32_t>();
        table.LoadEntryById(id, reinterpret_cast<char*>(buffer.contents()), size);
    }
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

    CZipFTable table;
    if (writeFile(folder + ".dbf", bytes) && table.OpenFile((folder + ".dbf").c_str()) == 1) {
        decodeRows(table);
    }
    if (writeFile(folder + ".bin", storedPack(bytes))) {
        s_tableZipReader = new CPackPatchReader((folder + ".bin").c_str(), true, true);
        if (table.OpenFile("t.dbf") == 1) {
            decodeRows(table);
        }
        table.Close();
        s_tableZipReader->drop();
        s_tableZipReader = nullptr;
    }
    return 0;
}
