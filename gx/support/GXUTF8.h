#ifndef GX_SUPPORT_GXUTF8_H
#define GX_SUPPORT_GXUTF8_H

#include <string>
#include <vector>

namespace gx {

// Text as 16-bit units, one unit per character: characters beyond 0xFFFF
// keep only their low 16 bits and no surrogate pairs are made.

// The number of units before the terminating 0.
int gx_wcslen(const unsigned short* str);

bool isspace_unicode(unsigned short c);

// Index of the last unit that differs from c, or -1 when there is none.
int gx_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c);

// Erases the run of white space at the end, if any.
void gx_utf8_trim_ws(std::vector<unsigned short>* str);

// Decodes UTF-8 into a new 0-terminated array that the caller frees with
// delete[]. length -1 reads up to the terminating 0 byte; otherwise at most
// length bytes are read. A character cut short by the 0 byte or by length
// ends the text. A malformed character becomes 0xFFFF. The number of
// characters goes to *outCount when it is given.
unsigned short* gx_utf8_to_utf16(const char* str, int length = -1, int* outCount = nullptr);

// Decodes UTF-8 up to its 0 byte into code points, each invalid sequence
// (a stray or cut-short byte run, an overlong form, a surrogate, a value past
// U+10FFFF) as one U+FFFD, as editors and browsers show it. The number of
// replacements goes to *invalidCount when it is given.
std::vector<char32_t> gx_utf8_decode(const char* str, int* invalidCount = nullptr);

// The text with each invalid sequence replaced by U+FFFD's three bytes.
std::string gx_utf8_repaired(const char* str);

// A label's text that is not valid UTF-8 is said in one line naming its
// length in bytes, never its content (a player's nick, say).
void gx_utf8_report_label_text(const char* str);

// The units of str without the terminator.
std::vector<unsigned short> gx_utf16_vec_from_utf16_str(const unsigned short* str);

}  // namespace gx

#endif
