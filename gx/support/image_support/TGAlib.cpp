/*
 * Loads TGA files into a record of header fields, a status and pixels. The file bytes are read
 * whole, then checked against the header before any pixel memory is requested, and unpacked by
 * plain copy or run-length decoding. Red and blue are swapped on the way, and rows stored top to
 * bottom are flipped last. The record takes the pixels only on success, and the destroy function
 * releases both.
 */
#include "gx/support/image_support/TGAlib.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImageSizeLimit.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace gx {

namespace {

constexpr size_t kHeaderLength = 18;
constexpr uint8_t kTopToBottom = 0x20;
// A run-length packet takes at least 2 bytes and yields at most 128 pixels.
constexpr size_t kMaxPixelsPerPacketByte = 128 / 2;

int16_t readLittleEndian16(const unsigned char* bytes)
{
    // The low byte comes first: 0x2C, 0x01 reads as 300. Sizes above 32767 turn negative here and
    // are refused by the check for sizes of zero or less.
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

void swapRedAndBlue(unsigned char* pixels, size_t count, size_t pixelBytes)
{
    // Pixels of one or two bytes have no separate red and blue bytes, so they stay as stored.
    if (pixelBytes < 3) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        std::swap(pixels[i * pixelBytes], pixels[i * pixelBytes + 2]);
    }
}

// Pixels left without data when the runs end early stay zero.
void decodeRunLength(const unsigned char* data, size_t length, unsigned char* pixels, size_t count,
                     size_t pixelBytes)
{
    size_t pos = kHeaderLength;
    // Pixels the current packet still owes after the one being written. Packets are followed by
    // pixel count alone, so one may run across the end of a row.
    size_t pending = 0;
    bool runPacket = false;
    for (size_t i = 0; i < count; ++i) {
        unsigned char* pixel = pixels + i * pixelBytes;
        if (pending == 0 || !runPacket) {
            if (pending == 0) {
                if (pos >= length) {
                    return;
                }
                const unsigned char packet = data[pos++];
                runPacket = (packet & 0x80) != 0;
                // The low seven bits hold the pixel count less one: 0x82 leaves 2 pending, so one
                // pixel is read and two are copies of it, while 0x02 announces three pixels that
                // are each read from the data.
                pending = runPacket ? packet - 128 : packet;
            } else {
                --pending;
            }
            // pos never passes length, so the unsigned subtraction cannot wrap.
            if (length - pos < pixelBytes) {
                return;
            }
            std::memcpy(pixel, data + pos, pixelBytes);
            pos += pixelBytes;
            swapRedAndBlue(pixel, 1, pixelBytes);
        } else {
            --pending;
            // The pixel before is already swapped, so the copy must not be swapped again.
            std::memcpy(pixel, pixel - pixelBytes, pixelBytes);
        }
    }
}

bool flipRows(unsigned char* pixels, size_t width, size_t height, size_t pixelBytes)
{
    const size_t rowBytes = width * pixelBytes;
    unsigned char* row = static_cast<unsigned char*>(std::malloc(rowBytes));
    if (!row) {
        return false;
    }
    // Rows are exchanged from the outside in; with 5 rows, two exchanges are made and the middle
    // row stays.
    for (size_t y = 0; y < height / 2; ++y) {
        unsigned char* top = pixels + y * rowBytes;
        unsigned char* bottom = pixels + (height - 1 - y) * rowBytes;
        std::memcpy(row, top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row, rowBytes);
    }
    std::free(row);
    return true;
}

// Each way out must set status, because the caller's zeroed record would otherwise read as TGA_OK
// with no pixels.
void decode(sImageTGA* info, const unsigned char* data, size_t length)
{
    if (length < kHeaderLength) {
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    info->type = data[2];
    info->width = readLittleEndian16(data + 12);
    info->height = readLittleEndian16(data + 14);
    info->pixelDepth = data[16];
    info->flipped = (data[17] & kTopToBottom) ? 1 : 0;

    if (info->type == 1) {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return;
    }
    const uint8_t depth = info->pixelDepth;
    if ((info->type != 2 && info->type != 3 && info->type != 10) ||
        (depth != 8 && depth != 16 && depth != 24 && depth != 32)) {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return;
    }
    if (info->width <= 0 || info->height <= 0) {
        info->status = TGA_ERROR_READING_FILE;
        return;
    }
    const size_t pixelBytes = depth / 8;
    // Both sides are positive and at most 32767, so even four bytes a pixel stay below 2^32 and
    // the products cannot wrap.
    const size_t count = size_t(info->width) * size_t(info->height);
    const size_t bytes = count * pixelBytes;
    // No side may exceed what a texture can hold; callers index the pixels with int.
    const int limit = gxMaxImageSize();
    if (info->width > limit || info->height > limit || bytes > INT_MAX) {
        GXLog("TGA image of %d x %d pixels is larger than the texture limit of %d", info->width, info->height,
              limit);
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    if (!gxDecodedImageAllowed(static_cast<unsigned long>(info->width), static_cast<unsigned long>(info->height))) {
        GXLog("TGA image of %d x %d pixels is larger than %llu bytes decoded", info->width, info->height,
              kMaxDecodedImageBytes);
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    const bool runLength = info->type == 10;
    const size_t dataLength = length - kHeaderLength;
    // Tested before allocating, so a short file cannot claim a huge buffer: 1000 x 1000 pixels
    // need at least 15625 bytes of packets. Data that passes may still end early.
    if (runLength && count > dataLength * kMaxPixelsPerPacketByte) {
        GXLog("run-length TGA image of %d x %d pixels has only %zu bytes of packets", info->width, info->height,
              dataLength);
        info->status = TGA_ERROR_READING_FILE;
        return;
    }
    if (!runLength && dataLength < bytes) {
        info->status = TGA_ERROR_READING_FILE;
        return;
    }
    // Zeroed memory matters for run-length data, whose decoder may stop before the last pixel.
    unsigned char* pixels = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!pixels) {
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    if (runLength) {
        decodeRunLength(data, length, pixels, count, pixelBytes);
    } else {
        std::memcpy(pixels, data + kHeaderLength, bytes);
        swapRedAndBlue(pixels, count, pixelBytes);
    }
    if (info->flipped) {
        if (!flipRows(pixels, size_t(info->width), size_t(info->height), pixelBytes)) {
            // The record does not own the pixels yet, so they must be freed here.
            std::free(pixels);
            info->status = TGA_ERROR_MEMORY;
            return;
        }
        // The rows are bottom up now; a flag left set would describe an order the pixels no longer
        // have.
        info->flipped = 0;
    }
    info->imageData = pixels;
    info->status = TGA_OK;
}

}  // namespace

sImageTGA* tgaLoad(const char* fileName)
{
    unsigned long length = 0;
    unsigned char* data = GXFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &length);
    if (!data) {
        return nullptr;
    }
    sImageTGA* info = static_cast<sImageTGA*>(std::calloc(1, sizeof(sImageTGA)));
    if (info) {
        decode(info, data, length);
    }
    // The decoded pixels are a separate copy, so the file bytes go whether or not decoding worked
    // or the record could be allocated.
    delete[] data;
    return info;
}

void tgaDestroy(sImageTGA* info)
{
    if (info) {
        // A failed load leaves imageData null, which free() accepts, so such records are released
        // the same way.
        std::free(info->imageData);
        std::free(info);
    }
}

}  // namespace gx
