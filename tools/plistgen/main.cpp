// Writes XML property lists (a root dictionary of plain values) from readable
// descriptions at build time:
//   plistgen DESCRIPTION INPUT_FOLDER OUTPUT_FOLDER
//
// A description is a list of lines ('#' starts a comment, texts are quoted):
//   output NAME                    starts a property list written to OUTPUT_FOLDER/NAME
//                                  (folders made as needed)
//   real KEY VALUE                 <real>, the value as written
//   integer KEY VALUE              <integer>, the value as written
//   string KEY "TEXT"              <string>
//   true KEY | false KEY           <true/> or <false/>
//   embed KEY FILE gzip|zlib [keep N]
//                                  <string> holding the Base64 text of the bytes
//                                  of INPUT_FOLDER/FILE deflated into a gzip or
//                                  zlib stream, of which keep N keeps only the
//                                  first N bytes
//   embed-text KEY "TEXT" gzip|zlib [keep N]   the same for the bytes of TEXT
// Keys are written in the order given.
#include "tools/tablegen/SourceReader.h"
#include "tools/texgen/Encoding.h"

#include <cstdio>
#include <string>

namespace {

using tablegen::Line;
using tablegen::SourceReader;

struct PropertyList {
    std::string name;
    std::string entries;

    void add(const std::string& key, const std::string& valueElement)
    {
        entries += "    <key>" + texgen::xmlEscaped(key) + "</key>\n    " + valueElement + "\n";
    }

    std::string text() const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
               entries + "</dict>\n</plist>\n";
    }
};

// The Base64 text of the bytes deflated as the line asks (its words from index 3).
std::string embedded(const SourceReader& source, const Line& line, const std::string& bytes)
{
    const size_t count = line.tokens.size();
    if (count != 4 && !(count == 6 && line.tokens[4].text == "keep")) {
        source.fail(line, "usage: " + line.tokens[0].text + " KEY SOURCE gzip|zlib [keep N]");
    }
    const std::string& kind = line.tokens[3].text;
    if (kind != "gzip" && kind != "zlib") {
        source.fail(line, "the stream is gzip or zlib, not " + kind);
    }
    std::string stream =
        texgen::deflateBytes(bytes, 9, kind == "gzip" ? texgen::kGZipWindowBits : texgen::kZlibWindowBits);
    if (count == 6) {
        const uint64_t keep = source.unsignedInteger(line, line.tokens[5]);
        if (keep < stream.size()) {
            stream.resize(keep);
        }
    }
    return texgen::base64Text(stream);
}

void write(const PropertyList& list, const std::string& folder)
{
    if (!list.name.empty()) {
        tablegen::writeFile(folder + "/" + list.name, list.text());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: plistgen DESCRIPTION INPUT_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const SourceReader source(argv[1]);
    const std::string inputs = argv[2];
    const std::string folder = argv[3];
    PropertyList list;
    for (const Line& line : source.lines()) {
        const std::string& word = line.tokens[0].text;
        if (word == "output") {
            if (line.tokens.size() != 2 || line.tokens[1].text.find("..") != std::string::npos ||
                line.tokens[1].text[0] == '/') {
                source.fail(line, "usage: output NAME, relative to the output folder");
            }
            write(list, folder);
            list = PropertyList();
            list.name = line.tokens[1].text;
            continue;
        }
        if (list.name.empty()) {
            source.fail(line, "no output line before " + word);
        }
        if (line.tokens.size() < 2) {
            source.fail(line, word + " needs a KEY");
        }
        const std::string& key = line.tokens[1].text;
        if ((word == "true" || word == "false") && line.tokens.size() == 2) {
            list.add(key, "<" + word + "/>");
        } else if ((word == "real" || word == "integer" || word == "string") && line.tokens.size() == 3) {
            list.add(key, "<" + word + ">" + texgen::xmlEscaped(line.tokens[2].text) + "</" + word + ">");
        } else if (word == "embed" && line.tokens.size() >= 3) {
            const std::string bytes = tablegen::readFile(inputs + "/" + line.tokens[2].text);
            list.add(key, "<string>" + embedded(source, line, bytes) + "</string>");
        } else if (word == "embed-text" && line.tokens.size() >= 3) {
            list.add(key, "<string>" + embedded(source, line, line.tokens[2].text) + "</string>");
        } else {
            source.fail(line, "unknown or malformed line " + word);
        }
    }
    write(list, folder);
    return 0;
}
