#ifndef TOOLS_TABLEGEN_TABLEWRITER_H
#define TOOLS_TABLEGEN_TABLEWRITER_H

#include "tools/tablegen/SourceReader.h"

#include <string>
#include <utility>
#include <vector>

namespace tablegen {

// The bytes of the ".dbf" file that a table source describes:
//
//   types us                  the column-type string (required, first)
//   row 1 "ab"                one row: a value per column of a known letter
//   row 3 ""                  texts are quoted; "@pool+N:L" or "@N:L" writes a
//                             raw text cell (absolute offset N, or N bytes into
//                             the pool, and length L) without adding a text
//   rowsize 6                 forces the row size (rows are cut or padded)
//   word 3 5                  overwrites header word 3 after the layout
//   truncate -1               cuts the file to N bytes (negative: from the end)
//
// Rows are written in ascending id order (the first column), equal ids in
// source order; texts go to the pool in the order their cells are written.
// Letters other than u i k f h c b l s take no value and no bytes.
std::string buildTable(const SourceReader& source);

// The ten per-language ".dbf" files ("us") of a string source, named by
// their language codes: each row is an id followed by up to ten texts in the
// order en fr de it es br ja ko zh ru; a missing or empty text falls back
// to the first one.
//
//   row 1 "Hello" "Bonjour"
std::vector<std::pair<std::string, std::string>> buildStringTables(const SourceReader& source);

}  // namespace tablegen

#endif
