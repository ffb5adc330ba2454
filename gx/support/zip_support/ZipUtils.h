#ifndef GX_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H
#define GX_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H

namespace gx {

// Longest output any inflater produces; a larger result is refused. The
// biggest texture the game ships (4096 x 4096 RGBA8888 with mipmaps) is
// about 90 MB.
constexpr unsigned int kMaxInflatedLength = 128u * 1024 * 1024;

// Deflate never expands its input more than 1032 times, so a size claimed for
// inflated data can be checked against the deflated bytes before allocating.
constexpr unsigned long long kMaxDeflateRatio = 1032;

// zlib, gzip and ".ccz" readers for textures and other engine data. Main
// thread only: the texture key stream is process-wide.
class ZipUtils {
public:
    // Inflates a zlib or gzip stream (header detected) into *out, a new[]
    // buffer that starts at outLengthHint bytes and doubles while full. Returns
    // the zlib status; *out belongs to the caller even on failure. Truncated
    // input gives Z_BUF_ERROR, output beyond kMaxInflatedLength Z_MEM_ERROR.
    static int gxInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int* outLength, unsigned int outLengthHint);
    // As above; returns the inflated length, or 0 with *out freed and null.
    static int gxInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint);
    // The same with a hint of 256 KB.
    static int gxInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out);

    // A whole gzip file, opened by path (no search paths), into a malloc'ed
    // *out. Returns its length, or -1 (also for a truncated file).
    static int gxInflateGZipFile(const char* path, unsigned char** out);
    // A ".ccz" file, plain or enciphered, read through the file utilities,
    // into a malloc'ed *out of exactly the length its header gives. Returns
    // that length, or -1.
    static int gxInflateGXZFile(const char* path, unsigned char** out);

    // Installs the 128-bit texture key; a changed part makes the key stream
    // be computed again at the next deciphering.
    static void gxSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                      unsigned int keyPart4);
    // Deciphers len words in place: the first 512 all, then one in 64.
    static void gxDecodeEncodedPvr(unsigned int* data, int len);
};

}  // namespace gx

#endif
