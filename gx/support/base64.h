#ifndef GX_SUPPORT_BASE64_H
#define GX_SUPPORT_BASE64_H

namespace gx {

// Decodes Base64 text (RFC 4648 alphabet; other bytes are skipped, the first
// "=" ends the data) into a new[] buffer of inLength * 3 / 4 + 1 bytes.
// Returns the decoded length; on bad input 0 with *out freed and null.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace gx

#endif
