#ifndef CLASSES_UTILS_SAVEFILEENCRYPT_H
#define CLASSES_UTILS_SAVEFILEENCRYPT_H

#include <cstddef>
#include <vector>

class ByteBuffer;

// The enciphered envelope of the local save files (see SaveEnvelope.h).
// The cipher key and the check suffix are settings with development
// defaults; they are never logged. A malformed setting is logged by name
// and every operation then refuses.
class SaveFileEncrypt {
public:
    // 32 hexadecimal digits, k0 first.
    static constexpr const char* kKeyVariable = "VELMORA_SAVE_KEY";
    // 13 printable ASCII characters.
    static constexpr const char* kCheckSuffixVariable = "VELMORA_SAVE_CHECK_SUFFIX";

    // The envelope of a plain text for the file at path (named in a refusal);
    // false when the settings or the length refuse it.
    static bool Seal(const char* path, const unsigned char* plain, size_t length, std::vector<unsigned char>& envelope);
    // Rewrites the plain file at path as its envelope; false, the file
    // unchanged, when it cannot be read or the envelope not written.
    static bool Encrypt(const char* path);
    // Writes the envelope of a plain text held in memory over path. The
    // envelope goes to a temporary file beside it, flushed and renamed into
    // place: on any failure the old file stays whole.
    static bool EncryptBytes(const char* path, const unsigned char* plain, size_t length);
    // Checks and deciphers the envelope at path and appends the L plain
    // bytes, padding included, at out's write position; false, out
    // untouched, for a missing or short file, an L that is no multiple of 8
    // or not the size of the rest of the file, or a wrong check word; each
    // refusal logs one line naming the file and why.
    static bool Uncrypt(const char* path, ByteBuffer& out);
};

#endif
