#ifndef TOOLS_TABLEGEN_PACKWRITER_H
#define TOOLS_TABLEGEN_PACKWRITER_H

#include "tools/tablegen/SourceReader.h"

#include <string>

namespace tablegen {

// The bytes of the table pack that a manifest describes: a zip layout whose
// local headers carry the signature 0x523E4240. Paths are relative to the
// manifest's folder.
//
//   entry NAME table SOURCE [options]   a ".dbf" built from a table source
//   entry NAME file PATH [options]      the bytes of a file
//   entry NAME text "BYTES" [options]   the given bytes
//   strings PREFIX SOURCE [options]     ten entries PREFIX_<language>.dbf
//   many PREFIX N                       N stored entries PREFIX<n>.dbf holding "<n>"
//   include MANIFEST                    the entries of another manifest
//   comment "TEXT"                      an archive comment after the end record
//
// Options of an entry:
//   stored | deflate       how the data is kept (default stored)
//   descriptor             flag bit 3: sizes and CRC in 12 bytes right after
//                          the extra field, zero in the header
//   extra N                an extra field of N bytes (N >= 4) in both headers
//   zip-signature          the ordinary zip local signature 0x04034B50
//   corrupt                deflate data that starts with an invalid block
//   uncompressed N         declares N as the uncompressed size
//   compressed N           declares N as the compressed size
//   method N               declares compression method N
//   local-offset N         the central directory points at offset N
std::string buildPack(const SourceReader& manifest);

}  // namespace tablegen

#endif
