// Writes TMX tile maps and external tilesets (XML) from readable descriptions
// at build time:
//   tmxgen DESCRIPTION OUTPUT_FOLDER
//
// A description is a list of lines ('#' starts a comment, texts are quoted):
//   output NAME                      starts a document written to OUTPUT_FOLDER/NAME
//                                    (folders made as needed)
//   open ELEMENT [ATTR VALUE]...     an element that stays open until its close
//   close                            closes the innermost open element
//   element ELEMENT [ATTR VALUE]...  an empty element
//   text "TEXT"                      character data inside the open element
//   data ENCODING [COMPRESSION] [keep N] [wrap N]
//                                    starts the GIDs of a <data> element.
//                                    ENCODING: base64, csv or xml (a <tile gid>
//                                    element per GID); COMPRESSION: gzip, zlib
//                                    or none; keep N keeps the first N bytes of
//                                    the (compressed) stream; wrap N breaks the
//                                    Base64 text every N characters
//   gids GID...                      GIDs in order; a GID may end in h, v and d,
//                                    its horizontal, vertical and diagonal flip flags
//   cycle COUNT FIRST LAST           COUNT GIDs running FIRST, FIRST + 1 .. LAST, FIRST ..
//   end                              writes the data element
// Elements still open at the end of a document are closed. GIDs are stored
// as little-endian 32-bit values.
#include "tools/tablegen/SourceReader.h"
#include "tools/texgen/Encoding.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tablegen::Line;
using tablegen::SourceReader;

struct Data {
    bool open = false;
    std::string encoding;
    std::string compression = "none";
    bool hasKeep = false;
    uint64_t keep = 0;
    uint64_t wrap = 0;
    std::vector<uint32_t> gids;
};

class Document {
public:
    explicit Document(const SourceReader& source) : m_source(source) {}

    bool named() const { return !m_name.empty(); }

    void start(const std::string& name)
    {
        m_name = name;
        m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        m_open.clear();
    }

    void finish(const std::string& folder)
    {
        if (m_name.empty()) {
            return;
        }
        while (!m_open.empty()) {
            close();
        }
        tablegen::writeFile(folder + "/" + m_name, m_text);
        m_name.clear();
    }

    // ELEMENT [ATTR VALUE]... from the line's second word on.
    void element(const Line& line, bool stayOpen)
    {
        if (line.tokens.size() < 2 || line.tokens.size() % 2 != 0) {
            m_source.fail(line, "usage: " + line.tokens[0].text + " ELEMENT [ATTR VALUE]...");
        }
        std::string tag = "<" + line.tokens[1].text;
        for (size_t i = 2; i < line.tokens.size(); i += 2) {
            tag += " " + line.tokens[i].text + "=\"" + texgen::xmlEscaped(line.tokens[i + 1].text) + "\"";
        }
        put(tag + (stayOpen ? ">" : "/>"));
        if (stayOpen) {
            m_open.push_back(line.tokens[1].text);
        }
    }

    void close()
    {
        const std::string name = m_open.back();
        m_open.pop_back();
        put("</" + name + ">");
    }

    bool anyOpen() const { return !m_open.empty(); }

    void text(const std::string& characters) { put(texgen::xmlEscaped(characters)); }

    void data(const Data& data)
    {
        std::string bytes;
        for (uint32_t gid : data.gids) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes += static_cast<char>((gid >> shift) & 0xFF);
            }
        }
        if (data.encoding == "xml") {
            put("<data>");
            for (uint32_t gid : data.gids) {
                put("  <tile gid=\"" + std::to_string(gid) + "\"/>");
            }
            put("</data>");
            return;
        }
        if (data.encoding == "csv") {
            std::string values;
            for (size_t i = 0; i < data.gids.size(); ++i) {
                values += (i ? "," : "") + std::to_string(data.gids[i]);
            }
            put("<data encoding=\"csv\">" + values + "</data>");
            return;
        }
        if (data.compression != "none") {
            bytes = texgen::deflateBytes(bytes, 9,
                                         data.compression == "gzip" ? texgen::kGZipWindowBits
                                                                    : texgen::kZlibWindowBits);
        }
        if (data.hasKeep && data.keep < bytes.size()) {
            bytes.resize(data.keep);
        }
        std::string head = "<data encoding=\"base64\"";
        if (data.compression != "none") {
            head += " compression=\"" + data.compression + "\"";
        }
        put(head + ">\n" + texgen::base64Text(bytes, data.wrap) + "\n" + indent() + "</data>");
    }

private:
    std::string indent() const { return std::string(m_open.size() * 2, ' '); }
    void put(const std::string& line) { m_text += indent() + line + "\n"; }

    const SourceReader& m_source;
    std::string m_name;
    std::string m_text;
    std::vector<std::string> m_open;
};

uint32_t gidOf(const SourceReader& source, const Line& line, const tablegen::Token& token)
{
    static const uint32_t kFlags[] = {0x80000000u, 0x40000000u, 0x20000000u};
    std::string digits = token.text;
    uint32_t flags = 0;
    while (!digits.empty()) {
        const size_t flag = std::string("hvd").find(digits.back());
        if (flag == std::string::npos) {
            break;
        }
        flags |= kFlags[flag];
        digits.pop_back();
    }
    const uint64_t gid = source.unsignedInteger(line, tablegen::Token{digits, false});
    if (gid > 0xFFFFFFFFu) {
        source.fail(line, "a GID has 32 bits");
    }
    return static_cast<uint32_t>(gid) | flags;
}

void readDataLine(const SourceReader& source, const Line& line, Data& data)
{
    data = Data();
    data.open = true;
    if (line.tokens.size() < 2) {
        source.fail(line, "usage: data ENCODING [COMPRESSION] [keep N] [wrap N]");
    }
    data.encoding = line.tokens[1].text;
    if (data.encoding != "base64" && data.encoding != "csv" && data.encoding != "xml") {
        source.fail(line, "the encoding is base64, csv or xml");
    }
    size_t i = 2;
    if (i < line.tokens.size() && line.tokens[i].text != "keep" && line.tokens[i].text != "wrap") {
        data.compression = line.tokens[i++].text;
        if (data.compression != "gzip" && data.compression != "zlib" && data.compression != "none") {
            source.fail(line, "the compression is gzip, zlib or none");
        }
    }
    for (; i + 1 < line.tokens.size(); i += 2) {
        const uint64_t value = source.unsignedInteger(line, line.tokens[i + 1]);
        if (line.tokens[i].text == "keep") {
            data.hasKeep = true;
            data.keep = value;
        } else if (line.tokens[i].text == "wrap") {
            data.wrap = value;
        } else {
            source.fail(line, "unknown data option " + line.tokens[i].text);
        }
    }
    if (i != line.tokens.size()) {
        source.fail(line, "an option without a value");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tmxgen DESCRIPTION OUTPUT_FOLDER\n");
        return 2;
    }
    const SourceReader source(argv[1]);
    const std::string folder = argv[2];
    Document document(source);
    Data data;
    for (const Line& line : source.lines()) {
        const std::string& word = line.tokens[0].text;
        if (data.open) {
            if (word == "gids") {
                for (size_t i = 1; i < line.tokens.size(); ++i) {
                    data.gids.push_back(gidOf(source, line, line.tokens[i]));
                }
            } else if (word == "cycle" && line.tokens.size() == 4) {
                const uint64_t count = source.unsignedInteger(line, line.tokens[1]);
                const uint32_t first = gidOf(source, line, line.tokens[2]);
                const uint32_t last = gidOf(source, line, line.tokens[3]);
                if (last < first || count > (1u << 24)) {
                    source.fail(line, "usage: cycle COUNT FIRST LAST with FIRST <= LAST");
                }
                for (uint64_t i = 0; i < count; ++i) {
                    data.gids.push_back(first + static_cast<uint32_t>(i % (last - first + 1)));
                }
            } else if (word == "end" && line.tokens.size() == 1) {
                document.data(data);
                data.open = false;
            } else {
                source.fail(line, "inside data only gids, cycle and end");
            }
            continue;
        }
        if (word == "output" && line.tokens.size() == 2) {
            if (line.tokens[1].text.find("..") != std::string::npos || line.tokens[1].text[0] == '/') {
                source.fail(line, "output names a file relative to the output folder");
            }
            document.finish(folder);
            document.start(line.tokens[1].text);
        } else if (!document.named()) {
            source.fail(line, "no output line before " + word);
        } else if (word == "open" || word == "element") {
            document.element(line, word == "open");
        } else if (word == "close" && line.tokens.size() == 1) {
            if (!document.anyOpen()) {
                source.fail(line, "nothing to close");
            }
            document.close();
        } else if (word == "text" && line.tokens.size() == 2) {
            document.text(line.tokens[1].text);
        } else if (word == "data") {
            readDataLine(source, line, data);
        } else {
            source.fail(line, "unknown or malformed line " + word);
        }
    }
    if (data.open) {
        std::fprintf(stderr, "%s: a data block has no end\n", source.path().c_str());
        return 1;
    }
    document.finish(folder);
    return 0;
}
