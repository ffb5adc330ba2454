/*
 * Builds the bytes of a save file in memory and undoes its cipher. Seal pads, enciphers and then
 * fills in the header; Decipher reverses only the cipher, so a reader compares CheckWord itself
 * beforehand.
 */
#include "Classes/utils/SaveEnvelope.h"

#include "Classes/utils/PokerCRCHelpers.h"
#include "Classes/utils/TEA.h"

#include <algorithm>

namespace saveenvelope {

// "VELMORA SAVE KEY" in ASCII.
const Secrets kDevelopmentSecrets = {{0x56454C4Du, 0x4F524120u, 0x53415645u, 0x204B4559u}, "velmora-saves"};

namespace {

void putWord(uint32_t word, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}

}  // namespace

uint32_t CheckWord(const unsigned char* cipher, size_t length, const std::string& suffix)
{
    const uint32_t cipherCrc = static_cast<uint32_t>(PokerCRCHelpers::crc(cipher, static_cast<unsigned>(length)));
    const std::string text = std::to_string(cipherCrc) + suffix;
    return static_cast<uint32_t>(
        PokerCRCHelpers::crc(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size())));
}

bool Seal(const unsigned char* plain, size_t length, const Secrets& secrets, std::vector<unsigned char>& file)
{
    // L is a 32-bit field: at most 0xFFFFFFF8.
    if (length > UINT32_MAX - (kBlockSize - 1)) {
        return false;
    }
    // Rounds up to whole blocks: 13 bytes give 20 / 8 * 8 = 16, and 16 stay 16. The unpadded
    // length is not stored.
    const size_t padded = (length + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::vector<unsigned char> sealed(kHeaderSize + padded, 0);
    unsigned char* const cipher = sealed.data() + kHeaderSize;
    if (length > 0) {
        std::copy(plain, plain + length, cipher);
    }
    const TEA tea(kCycles, true, secrets.key);
    for (size_t offset = 0; offset < padded; offset += kBlockSize) {
        // Each block is enciphered on its own, in place.
        tea.encrypt(cipher + offset, cipher + offset);
    }
    // The check word covers the cipher text, so it can only be taken after the loop above.
    putWord(CheckWord(cipher, padded, secrets.suffix), sealed.data());
    putWord(static_cast<uint32_t>(padded), sealed.data() + 4);
    // The caller's vector changes only here, once nothing can be refused any more.
    file.swap(sealed);
    return true;
}

void Decipher(unsigned char* bytes, size_t length, const uint32_t key[4])
{
    const TEA tea(kCycles, true, key);
    // Bytes after the last whole block would stay as they are.
    for (size_t offset = 0; offset + kBlockSize <= length; offset += kBlockSize) {
        tea.decrypt(bytes + offset, bytes + offset);
    }
}

}  // namespace saveenvelope
