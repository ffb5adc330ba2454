// Writes local save files from readable descriptions at build time:
//   savegen DESCRIPTION OUTPUT_FOLDER
//
// A description is a list of lines ('#' starts a comment, texts are quoted):
//   output NAME          starts a file written to OUTPUT_FOLDER/NAME
//   key K0 K1 K2 K3      the cipher key's four 32-bit words for the files
//                        started after it (default: the development key)
//   suffix "TEXT"        the check suffix, 13 characters, likewise (default:
//                        the development suffix)
//   i8 V...              one byte per value
//   i32 V...             one 32-bit little-endian value each
//   text "TEXT"          the text's bytes: no length, no terminator
//   bytes HH...          raw bytes, two hexadecimal digits each
//   plain                the file is the plain text itself, no envelope
//   defect NAME [N]      the envelope with one defect:
//                          wrong-check         the check word plus one
//                          odd-length          L not a multiple of 8 (4 more
//                                              bytes, L counting them)
//                          length-beyond-file  L 8 above the cipher text
//                          trailing-byte       one byte after the cipher text
//                          cut-short N         only the first N bytes
// Numbers are decimal or 0x-hexadecimal, optionally negative.
#include "Classes/utils/SaveEnvelope.h"
#include "tools/tablegen/SourceReader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tablegen::Line;
using tablegen::SourceReader;

void putWord(std::string& bytes, size_t offset, uint32_t word)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((word >> (8 * i)) & 0xFF);
    }
}

uint32_t wordAt(const std::string& bytes, size_t offset)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = word << 8 | static_cast<uint8_t>(bytes[offset + i]);
    }
    return word;
}

class SaveFile {
public:
    explicit SaveFile(const SourceReader& source)
        : m_source(source)
        , m_secrets(saveenvelope::kDevelopmentSecrets)
        , m_fileSecrets(m_secrets)
    {
    }

    void start(const std::string& name)
    {
        m_name = name;
        m_fileSecrets = m_secrets;
        m_plain.clear();
        m_asPlain = false;
        m_defect.clear();
        m_cut = 0;
    }

    void finish(const std::string& folder)
    {
        if (m_name.empty()) {
            return;
        }
        tablegen::writeFile(folder + "/" + m_name, m_asPlain ? m_plain : envelope());
        m_name.clear();
    }

    // Any line but "output".
    void read(const Line& line)
    {
        const std::string& command = line.tokens[0].text;
        if (command == "key") {
            if (line.tokens.size() != 5) {
                m_source.fail(line, "usage: key K0 K1 K2 K3");
            }
            for (int i = 0; i < 4; ++i) {
                m_secrets.key[i] = static_cast<uint32_t>(word(line, line.tokens[1 + i], 0xFFFFFFFFu));
            }
        } else if (command == "suffix") {
            if (line.tokens.size() != 2 || line.tokens[1].text.size() != saveenvelope::kSuffixLength) {
                m_source.fail(line, "usage: suffix \"TEXT\" of 13 characters");
            }
            m_secrets.suffix = line.tokens[1].text;
        } else if (!named()) {
            m_source.fail(line, "no output file started");
        } else if (command == "i8" || command == "i32") {
            const bool wide = command == "i32";
            for (size_t i = 1; i < line.tokens.size(); ++i) {
                const int64_t value = m_source.integer(line, line.tokens[i]);
                if (wide ? (value < INT32_MIN || value > UINT32_MAX) : (value < INT8_MIN || value > UINT8_MAX)) {
                    m_source.fail(line, "the value does not fit in " + command);
                }
                const int width = wide ? 4 : 1;
                for (int byte = 0; byte < width; ++byte) {
                    m_plain += static_cast<char>((static_cast<uint64_t>(value) >> (8 * byte)) & 0xFF);
                }
            }
        } else if (command == "text") {
            if (line.tokens.size() != 2 || !line.tokens[1].quoted) {
                m_source.fail(line, "usage: text \"TEXT\"");
            }
            m_plain += line.tokens[1].text;
        } else if (command == "bytes") {
            for (size_t i = 1; i < line.tokens.size(); ++i) {
                m_plain += static_cast<char>(word(line, tablegen::Token{"0x" + line.tokens[i].text, false}, 0xFF));
            }
        } else if (command == "plain") {
            m_asPlain = true;
        } else if (command == "defect") {
            defect(line);
        } else {
            m_source.fail(line, "unknown command " + command);
        }
    }

    bool named() const { return !m_name.empty(); }

private:
    uint64_t word(const Line& line, const tablegen::Token& token, uint64_t limit) const
    {
        const uint64_t value = m_source.unsignedInteger(line, token);
        if (value > limit) {
            m_source.fail(line, "the number is too large: " + token.text);
        }
        return value;
    }

    void defect(const Line& line)
    {
        if (line.tokens.size() < 2) {
            m_source.fail(line, "usage: defect NAME [N]");
        }
        m_defect = line.tokens[1].text;
        const bool isCut = m_defect == "cut-short";
        if (line.tokens.size() != (isCut ? 3u : 2u)) {
            m_source.fail(line, isCut ? "usage: defect cut-short N" : "usage: defect " + m_defect);
        }
        if (isCut) {
            m_cut = m_source.unsignedInteger(line, line.tokens[2]);
        } else if (m_defect != "wrong-check" && m_defect != "odd-length" && m_defect != "length-beyond-file" &&
                   m_defect != "trailing-byte") {
            m_source.fail(line, "unknown defect " + m_defect);
        }
    }

    std::string envelope() const
    {
        std::vector<unsigned char> sealed;
        if (!saveenvelope::Seal(reinterpret_cast<const unsigned char*>(m_plain.data()), m_plain.size(), m_fileSecrets,
                                sealed)) {
            std::fprintf(stderr, "savegen: %s: the plain text is too long\n", m_name.c_str());
            std::exit(1);
        }
        std::string file(sealed.begin(), sealed.end());
        if (m_defect == "wrong-check") {
            putWord(file, 0, wordAt(file, 0) + 1);
        } else if (m_defect == "odd-length") {
            // Four more cipher bytes, counted by L and the check word alike.
            file += std::string(4, '\x5A');
            const std::string cipher = file.substr(saveenvelope::kHeaderSize);
            putWord(file, 4, static_cast<uint32_t>(cipher.size()));
            putWord(file, 0,
                    saveenvelope::CheckWord(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size(),
                                            m_fileSecrets.suffix));
        } else if (m_defect == "length-beyond-file") {
            putWord(file, 4, wordAt(file, 4) + 8);
        } else if (m_defect == "trailing-byte") {
            file += '\0';
        } else if (m_defect == "cut-short" && m_cut < file.size()) {
            file.resize(m_cut);
        }
        return file;
    }

    const SourceReader& m_source;
    saveenvelope::Secrets m_secrets;
    saveenvelope::Secrets m_fileSecrets;
    std::string m_name;
    std::string m_plain;
    bool m_asPlain = false;
    std::string m_defect;
    uint64_t m_cut = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: savegen DESCRIPTION OUTPUT_FOLDER\n");
        return 2;
    }
    const SourceReader source(argv[1]);
    const std::string folder = argv[2];
    SaveFile file(source);
    for (const Line& line : source.lines()) {
        if (line.tokens.empty()) {
            continue;
        }
        if (line.tokens[0].text == "output") {
            if (line.tokens.size() != 2) {
                source.fail(line, "usage: output NAME");
            }
            file.finish(folder);
            file.start(line.tokens[1].text);
        } else {
            file.read(line);
        }
    }
    file.finish(folder);
    return 0;
}
