// Writes the game's data files from readable sources at build time:
//   tablegen dbf SOURCE OUTPUT        one ".dbf" table file
//   tablegen strings SOURCE FOLDER    FOLDER/Struct_String_Menu_<language>.dbf
//   tablegen pack MANIFEST OUTPUT     a table pack
// The source formats are described in TableWriter.h and PackWriter.h.
#include "tools/tablegen/PackWriter.h"
#include "tools/tablegen/SourceReader.h"
#include "tools/tablegen/TableWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tablegen dbf|strings|pack SOURCE OUTPUT\n");
        return 2;
    }
    const std::string command = argv[1];
    const tablegen::SourceReader source(argv[2]);
    if (command == "dbf") {
        tablegen::writeFile(argv[3], tablegen::buildTable(source));
    } else if (command == "strings") {
        for (const auto& language : tablegen::buildStringTables(source)) {
            tablegen::writeFile(std::string(argv[3]) + "/Struct_String_Menu_" + language.first + ".dbf",
                                language.second);
        }
    } else if (command == "pack") {
        tablegen::writeFile(argv[3], tablegen::buildPack(source));
    } else {
        std::fprintf(stderr, "tablegen: unknown command %s\n", command.c_str());
        return 2;
    }
    return 0;
}
