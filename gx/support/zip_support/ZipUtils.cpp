/*
 * Inflates zlib, gzip and ".ccz" data into heap buffers and deciphers texture words with a
 * process-wide key stream. The in-memory inflaters hand out new[] buffers and the two file readers
 * malloc'ed ones, so callers must release them differently. gxSetPvrEncryptionKey stores the key
 * and marks the stream stale; the stream is computed when decipherWords next runs, on behalf of
 * gxInflateGXZFile or gxDecodeEncodedPvr. The key therefore has to be set before either of them
 * meets enciphered data.
 */
#include "gx/support/zip_support/ZipUtils.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/support/zip_support/XXTEA.h"

#include <zlib.h>  // Required for: inflateInit2, inflate, gzopen, gzread, uncompress

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace gx {

namespace {

constexpr unsigned int kDefaultInflateHint = 0x40000;
constexpr unsigned int kGZipFirstChunk = 0x80000;
constexpr size_t kGXZHeaderLength = 16;
// Enciphering begins at the header's length field. The magic, compression and version before it
// stay readable, but the length makes sense only after decipherWords has run.
constexpr size_t kGXZEncipheredStart = 12;

uint32_t readBigEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

uint16_t readBigEndian16(const unsigned char* bytes)
{
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

// Grows a new[] buffer to newLength, keeping the first used bytes.
unsigned char* growBuffer(unsigned char* buffer, size_t used, size_t newLength)
{
    unsigned char* grown = new (std::nothrow) unsigned char[newLength];
    if (grown) {
        std::memcpy(grown, buffer, used);
    }
    // Freed even when the allocation failed, so the caller must replace its pointer with the
    // result, null included.
    delete[] buffer;
    return grown;
}

// Words of the key stream are used while deciphering: all of the first 512,
// then 512 onwards, one for every 64th word, wrapping to 0 after 1023.
constexpr int kKeyStreamWords = 1024;
constexpr int kFullyEncipheredWords = 512;
constexpr int kSparseStride = 64;

uint32_t s_keyParts[4];
uint32_t s_keyStream[kKeyStreamWords];
bool s_keyStreamCurrent = false;

void ensureKeyStream()
{
    if (s_keyStreamCurrent) {
        return;
    }
    // Enciphers in place, so the array must be all zero at this point; static initialisation and
    // gxSetPvrEncryptionKey see to that.
    xxteaEncipher(s_keyStream, kKeyStreamWords, s_keyParts);
    s_keyStreamCurrent = true;
}

void xorWord(unsigned char* bytes, size_t index, uint32_t streamWord)
{
    uint32_t word;
    std::memcpy(&word, bytes + index * 4, 4);
    word ^= streamWord;
    std::memcpy(bytes + index * 4, &word, 4);
}

// Deciphers count words (native order) starting at bytes, which need no alignment.
void decipherWords(unsigned char* bytes, size_t count)
{
    ensureKeyStream();
    const size_t full = std::min<size_t>(count, kFullyEncipheredWords);
    for (size_t i = 0; i < full; ++i) {
        xorWord(bytes, i, s_keyStream[i]);
    }
    int streamIndex = kFullyEncipheredWords;
    // With 700 words, 0 to 511 are all deciphered, then words 512, 576 and 640 take stream words
    // 512, 513 and 514.
    for (size_t i = kFullyEncipheredWords; i < count; i += kSparseStride) {
        xorWord(bytes, i, s_keyStream[streamIndex]);
        // Stream word 1023 serves data word 512 + 511 * 64 = 33216, and data word 33280 starts
        // again at stream word 0.
        if (++streamIndex == kKeyStreamWords) {
            streamIndex = 0;
        }
    }
}

}  // namespace

int ZipUtils::gxInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int* outLength, unsigned int outLengthHint)
{
    // A hint of 0 becomes 1, because doubling 0 would never make room.
    size_t capacity = std::clamp<size_t>(outLengthHint, 1, kMaxInflatedLength);
    *out = new (std::nothrow) unsigned char[capacity];
    *outLength = 0;
    if (!*out) {
        return Z_MEM_ERROR;
    }

    z_stream stream{};
    stream.next_in = in;
    stream.avail_in = inLength;
    stream.next_out = *out;
    stream.avail_out = static_cast<uInt>(capacity);
    // 15 + 32: the largest window, zlib or gzip header detected.
    int status = inflateInit2(&stream, 15 + 32);
    if (status != Z_OK) {
        return status;
    }

    // Each pass fills the room that is left, and the buffer doubles only when it is full. From a
    // hint of 0x40000, a result of 0x90000 bytes goes through capacities 0x40000, 0x80000 and
    // 0x100000.
    for (;;) {
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            *outLength = static_cast<unsigned int>(stream.total_out);
            inflateEnd(&stream);
            return Z_OK;
        }
        // Z_NEED_DICT is a positive status, not an error code. No preset dictionary can be
        // supplied here, so it is reported as bad data.
        if (status == Z_NEED_DICT) {
            status = Z_DATA_ERROR;
        }
        // Z_BUF_ERROR only says that inflate could make no progress; the room left in the buffer
        // then tells whether input or output ran short.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            break;
        }
        if (stream.avail_out != 0) {
            // Room was left but the stream did not end: the input ran out.
            status = Z_BUF_ERROR;
            break;
        }
        if (capacity >= kMaxInflatedLength) {
            status = Z_MEM_ERROR;
            break;
        }
        const size_t used = capacity;
        capacity = std::min<size_t>(capacity * 2, kMaxInflatedLength);
        *out = growBuffer(*out, used, capacity);
        if (!*out) {
            status = Z_MEM_ERROR;
            break;
        }
        // growBuffer has freed the block the stream was writing to, so output resumes at the same
        // offset in the new one.
        stream.next_out = *out + used;
        stream.avail_out = static_cast<uInt>(capacity - used);
    }
    inflateEnd(&stream);
    return status;
}

int ZipUtils::gxInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint)
{
    unsigned int outLength = 0;
    const int status = gxInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
    // The other overload can leave a partly filled buffer behind on failure; it is released here.
    if (status != Z_OK || !*out) {
        delete[] *out;
        *out = nullptr;
        return 0;
    }
    // A valid stream that inflates to nothing also returns 0, but then *out is set and still has
    // to be freed.
    return static_cast<int>(outLength);
}

int ZipUtils::gxInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out)
{
    return gxInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::gxInflateGZipFile(const char* path, unsigned char** out)
{
    *out = nullptr;
    // zlib passes a file without a gzip header through unchanged, so uncompressed files are read
    // as well.
    gzFile file = gzopen(path, "rb");
    if (!file) {
        return -1;
    }
    size_t chunk = kGZipFirstChunk;
    size_t capacity = chunk;
    size_t total = 0;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    bool ok = buffer != nullptr;
    while (ok) {
        const unsigned int wanted = static_cast<unsigned int>(capacity - total);
        const int read = gzread(file, buffer + total, wanted);
        if (read < 0) {
            ok = false;
            break;
        }
        total += static_cast<size_t>(read);
        // A short read means the end of the data. A file that exactly fills the buffer takes one
        // more pass, which reads 0 bytes.
        if (static_cast<unsigned int>(read) < wanted) {
            break;
        }
        if (total > kMaxInflatedLength) {
            ok = false;
            break;
        }
        // One byte past the limit is enough to tell a file that is too long.
        chunk *= 2;
        // Capacities run 0x80000, 0x180000, 0x380000 and so on, up to the cap.
        capacity = std::min<size_t>(total + chunk, size_t(kMaxInflatedLength) + 1);
        // Kept apart from buffer because a failed realloc leaves the old block allocated, and the
        // cleanup after the loop must still free it.
        unsigned char* grown = static_cast<unsigned char*>(std::realloc(buffer, capacity));
        if (!grown) {
            ok = false;
            break;
        }
        buffer = grown;
    }
    if (ok) {
        // gzread delivers a truncated file's bytes as if it had ended there.
        int error = Z_OK;
        gzerror(file, &error);
        ok = error == Z_OK;
    }
    gzclose(file);
    if (!ok) {
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(total);
}

int ZipUtils::gxInflateGXZFile(const char* path, unsigned char** out)
{
    *out = nullptr;
    unsigned long fileLength = 0;
    unsigned char* data = GXFileUtils::sharedFileUtils()->getFileData(path, "rb", &fileLength);
    // The header fields are read without further bounds checks, and the subtractions below would
    // wrap for a file shorter than the header.
    if (!data || fileLength < kGXZHeaderLength) {
        delete[] data;
        return -1;
    }

    const uint16_t compression = readBigEndian16(data + 4);
    const uint16_t version = readBigEndian16(data + 6);
    bool headerOk = false;
    if (std::memcmp(data, "CCZ!", 4) == 0) {
        headerOk = version <= 2 && compression == 0;
    } else if (std::memcmp(data, "CCZp", 4) == 0) {
        headerOk = version == 0 && compression == 0;
        if (headerOk) {
            // Covers the length field and the body in whole words; one to three bytes at the end
            // stay as they are. A 30-byte file has 18 / 4 = 4 words deciphered and its last 2
            // bytes untouched.
            decipherWords(data + kGXZEncipheredStart, (fileLength - kGXZEncipheredStart) / 4);
        }
    }

    const uint32_t length = headerOk ? readBigEndian32(data + 12) : 0;
    // Held in 64 bits for the product below: a body of 100 bytes may claim at most 103200 inflated
    // bytes.
    const uint64_t bodyLength = fileLength - kGXZHeaderLength;
    // The header's length is checked before it is allocated.
    if (!headerOk || length > kMaxInflatedLength || length > bodyLength * kMaxDeflateRatio) {
        delete[] data;
        return -1;
    }

    // malloc(0) may return null, which would be taken for a failed allocation.
    unsigned char* inflated = static_cast<unsigned char*>(std::malloc(length ? length : 1));
    uLongf produced = length;
    const int status = inflated ? uncompress(inflated, &produced, data + kGXZHeaderLength, bodyLength) : Z_MEM_ERROR;
    delete[] data;
    // A body longer than the header claims fails inside uncompress for lack of room; a shorter one
    // succeeds there and is caught by comparing the lengths.
    if (status != Z_OK || produced != length) {
        std::free(inflated);
        return -1;
    }
    *out = inflated;
    return static_cast<int>(length);
}

void ZipUtils::gxSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                     unsigned int keyPart4)
{
    const uint32_t parts[4] = {keyPart1, keyPart2, keyPart3, keyPart4};
    // Setting the same key again keeps the stream already computed.
    if (std::memcmp(parts, s_keyParts, sizeof parts) != 0) {
        std::memcpy(s_keyParts, parts, sizeof parts);
        // The stream is derived from the zero block, not from the old stream.
        std::memset(s_keyStream, 0, sizeof s_keyStream);
        s_keyStreamCurrent = false;
    }
}

void ZipUtils::gxDecodeEncodedPvr(unsigned int* data, int len)
{
    // len counts 32-bit words, not bytes. A negative value would become a huge size_t in the cast.
    if (len > 0) {
        decipherWords(reinterpret_cast<unsigned char*>(data), static_cast<size_t>(len));
    }
}

}  // namespace gx
