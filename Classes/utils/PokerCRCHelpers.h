#ifndef CLASSES_UTILS_POKERCRCHELPERS_H
#define CLASSES_UTILS_POKERCRCHELPERS_H

// CRC-32 in its common reflected form (polynomial 0xEDB88320, register
// started and finally complemented with all ones), as the save files'
// check word uses it.
class PokerCRCHelpers {
public:
    // The CRC-32 of the bytes; 0 for no data.
    static unsigned long crc(const unsigned char* data, unsigned length);
    // Continues a running register (start it with 0xFFFFFFFF and complement
    // the result); a null data pointer gives a register of 0.
    static unsigned long update_crc(unsigned long crc, const unsigned char* data, unsigned length);
};

#endif
