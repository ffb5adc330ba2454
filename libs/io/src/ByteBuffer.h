#ifndef LIBS_IO_SRC_BYTEBUFFER_H
#define LIBS_IO_SRC_BYTEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// A growable byte buffer with independent read and write positions. Values
// are stored little-endian, unaligned, without tags or padding. Reading past
// the end yields zeros and still advances the read position, so a short
// record reads its missing fields as 0.
class ByteBuffer {
public:
    static constexpr size_t kReservedBytes = 4096;

    ByteBuffer();
    virtual ~ByteBuffer();

    // Writes the value at the write position, growing the storage with zeros.
    template <typename T>
    void write(T value)
    {
        static_assert(std::is_arithmetic<T>::value, "only plain numbers are written");
        append(&value, sizeof(T));
    }

    // Copies `count` raw bytes to the write position.
    void append(const void* bytes, size_t count);

    // Reads a value at the read position, or 0 when fewer bytes remain.
    template <typename T>
    T read()
    {
        static_assert(std::is_arithmetic<T>::value, "only plain numbers are read");
        T value;
        read(&value, sizeof(T));
        return value;
    }

    // A one-byte flag: true when the byte, taken as signed, is above 0.
    bool readFlag() { return read<int8_t>() > 0; }

    // Copies `count` bytes to `destination`, or zeros when fewer remain.
    void read(void* destination, size_t count);

    // Sets the storage to exactly `count` zero bytes, read position 0 and
    // write position at the end: ready to be filled in place and decoded.
    void resize(size_t count);
    // Empties the storage and rewinds both positions.
    void clear();

    size_t size() const { return m_storage.size(); }
    uint8_t* contents() { return m_storage.data(); }
    const uint8_t* contents() const { return m_storage.data(); }
    size_t rpos() const { return m_rpos; }
    void rpos(size_t position) { m_rpos = position; }
    size_t wpos() const { return m_wpos; }
    void wpos(size_t position) { m_wpos = position; }

private:
    size_t m_rpos = 0;
    size_t m_wpos = 0;
    std::vector<uint8_t> m_storage;
};

#endif
