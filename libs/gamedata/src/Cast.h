#ifndef LIBS_GAMEDATA_SRC_CAST_H
#define LIBS_GAMEDATA_SRC_CAST_H

// Text conversions between UTF-8 and code points (one per 32-bit wchar_t),
// for the texts of the per-language string tables. Characters beyond the
// basic plane have no form here and are dropped.

// Decodes the NUL-terminated UTF-8 `text` into at most `capacity` elements,
// a terminating 0 included. 0 when text or destination is null, else 1.
int utf82unicode(const char* text, wchar_t* destination, int capacity);

// Encodes `count` code points into `destination`, followed by a NUL.
// `byteCount` holds the destination's capacity on entry (0 or less: as many
// bytes as the code points may need) and the bytes written, without the NUL,
// on return. 0 when codes or destination is null, else 1.
int unicode2utf8(const wchar_t* codes, int count, char* destination, int& byteCount);

// Replaces '^' by a no-break space and '~' by U+0011 and, with `french`, the
// accented capitals by their plain letters. The result lives in a module
// buffer until the next call; `length` gets its byte count including one
// terminating NUL byte.
const char* filterString(const char* text, int& length, bool french);

#endif
