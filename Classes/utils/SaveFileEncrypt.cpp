/*
 * Moves save envelopes between memory and disk with the key and suffix taken from the environment.
 * Writing goes from Encrypt through EncryptBytes to Seal, which builds the envelope before the
 * file is touched; reading goes from Uncrypt to openEnvelope, which checks everything before it
 * deciphers. The settings are read afresh on each operation, so a file opens only under the suffix
 * it was sealed with.
 */
#include "Classes/utils/SaveFileEncrypt.h"

#include "Classes/utils/SaveEnvelope.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/zip_support/TextureKey.h"
#include "libs/io/src/ByteBuffer.h"

#include <cstdio>   // Required for: fopen(), fread(), fseek(), ftell()
#include <cstdlib>  // Required for: getenv()
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using saveenvelope::Secrets;

// Closes the file on every return path. unique_ptr does not call it for null, so a failed fopen
// needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool printableSuffix(const std::string& text)
{
    if (text.size() != saveenvelope::kSuffixLength) {
        return false;
    }
    for (char c : text) {
        // Bytes above 0x7E are refused whether char is signed or not: as negative values they fall
        // under the first test.
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// The configured key and suffix, each the development value when unset.
bool readSecrets(Secrets& secrets)
{
    // Starting from the defaults lets either setting be given without the other.
    secrets = saveenvelope::kDevelopmentSecrets;
    bool valid = true;
    const char* digits = std::getenv(SaveFileEncrypt::kKeyVariable);
    // A variable that is set but empty counts as unset.
    if (digits && *digits) {
        // The same 32-digit form as the texture key.
        gx::TextureKey key{};
        if (gx::parseTextureKey(digits, key)) {
            for (int i = 0; i < 4; ++i) {
                secrets.key[i] = key.parts[i];
            }
        } else {
            gx::GXLog("save files refused: set %s to 32 hexadecimal digits", SaveFileEncrypt::kKeyVariable);
            // Reading goes on after a bad key, so that a bad suffix is logged in the same pass.
            valid = false;
        }
    }
    const char* suffix = std::getenv(SaveFileEncrypt::kCheckSuffixVariable);
    if (suffix && *suffix) {
        if (printableSuffix(suffix)) {
            secrets.suffix = suffix;
        } else {
            gx::GXLog("save files refused: set %s to 13 printable ASCII characters",
                      SaveFileEncrypt::kCheckSuffixVariable);
            valid = false;
        }
    }
    return valid;
}

uint32_t wordAt(const unsigned char* bytes)
{
    // Little-endian: the bytes 10 00 00 00 give 16. The casts come before the shifts because a
    // byte of 0x80 or more shifted by 24 would not fit a signed int.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The whole of a regular file that an envelope can hold; false when it
// cannot be opened or read.
bool readWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    std::error_code error;
    // The error_code forms report a failure through their result instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    File file(std::fopen(path, "rb"));
    // The limit is the one the envelope's Seal applies; testing it here avoids reading a file that
    // would be refused afterwards.
    if (error || !file || size > UINT32_MAX - (saveenvelope::kBlockSize - 1)) {
        return false;
    }
    std::vector<unsigned char> contents(static_cast<size_t>(size));
    // An empty file is valid and skips the read; it becomes an envelope of a header alone.
    if (!contents.empty() && std::fread(contents.data(), 1, contents.size(), file.get()) != contents.size()) {
        return false;
    }
    bytes.swap(contents);
    return true;
}

// Checks and deciphers the envelope at path into out; the reason of a
// refusal, or null.
const char* openEnvelope(const char* path, const Secrets& secrets, ByteBuffer& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "it is missing or not a file";
    }
    File file(std::fopen(path, "rb"));
    unsigned char header[saveenvelope::kHeaderSize];
    if (!file) {
        return "it cannot be read";
    }
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
        return "it is shorter than its header";
    }
    const uint32_t check = wordAt(header);
    const uint32_t length = wordAt(header + 4);
    if (length % saveenvelope::kBlockSize != 0) {
        return "its length is not a whole number of blocks";
    }
    // L must be exactly what follows the header, checked before allocating.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return "it cannot be read";
    }
    const long size = std::ftell(file.get());
    // A file of 24 bytes must have L = 16. The last test also moves back behind the header, since
    // measuring the size left the position at the end.
    if (size < 0 || static_cast<unsigned long>(size) - saveenvelope::kHeaderSize != length ||
        std::fseek(file.get(), static_cast<long>(saveenvelope::kHeaderSize), SEEK_SET) != 0) {
        return "its length does not match its size";
    }
    std::vector<unsigned char> cipher(length);
    if (length > 0 && std::fread(cipher.data(), 1, length, file.get()) != length) {
        return "it cannot be read";
    }
    // The check word was made from the cipher text, so it must be compared before Decipher
    // overwrites those bytes.
    if (saveenvelope::CheckWord(cipher.data(), cipher.size(), secrets.suffix) != check) {
        return "its check word does not match";
    }
    saveenvelope::Decipher(cipher.data(), cipher.size(), secrets.key);
    // The first change to out, after the last possible refusal, so a refused file adds nothing to
    // it.
    out.append(cipher.data(), cipher.size());
    return nullptr;
}

}  // namespace

bool SaveFileEncrypt::Seal(const char* path, const unsigned char* plain, size_t length,
                           std::vector<unsigned char>& envelope)
{
    Secrets secrets;
    // The null test comes first because the messages below print the path.
    if (path == nullptr || !readSecrets(secrets)) {
        return false;
    }
    if (!saveenvelope::Seal(plain, length, secrets, envelope)) {
        gx::GXLog("save file not written, its text is too long: %s", path);
        return false;
    }
    return true;
}

bool SaveFileEncrypt::EncryptBytes(const char* path, const unsigned char* plain, size_t length)
{
    std::vector<unsigned char> envelope;
    if (!Seal(path, plain, length, envelope)) {
        return false;
    }
    if (!gx::FileUtil::writeFileAtomically(path, envelope.data(), envelope.size())) {
        gx::GXLog("save file not written: %s", path);
        return false;
    }
    return true;
}

bool SaveFileEncrypt::Encrypt(const char* path)
{
    std::vector<unsigned char> plain;
    if (path == nullptr || !readWholeFile(path, plain)) {
        return false;
    }
    // Nothing here recognises a file that is already an envelope: a second call would encipher it
    // again, so call this once per plain file.
    return EncryptBytes(path, plain.data(), plain.size());
}

bool SaveFileEncrypt::Uncrypt(const char* path, ByteBuffer& out)
{
    Secrets secrets;
    if (path == nullptr || !readSecrets(secrets)) {
        return false;
    }
    const char* refusal = openEnvelope(path, secrets, out);
    if (refusal != nullptr) {
        gx::GXLog("save file %s refused: %s", path, refusal);
        return false;
    }
    return true;
}
