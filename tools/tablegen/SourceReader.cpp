/*
 * Splits a text description into numbered lines of tokens and offers the checks its users need to
 * read them. All parsing happens in the constructor, which reads the file whole, resolves quotes
 * and escapes, and expands repeat lines before anything is stored. Numbers stay as text until a
 * caller asks integer or unsignedInteger for them. Errors print a message and end the process with
 * status 1, so callers have no failure result to handle.
 */
#include "tools/tablegen/SourceReader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tablegen {

namespace {

// Returns -1 for anything but a hexadecimal digit, which the \x escape uses to detect bad or
// absent digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tablegen: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A failure to make the folders is not reported here, because opening the file below then
    // fails and is reported with its path.
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "tablegen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

SourceReader::SourceReader(const std::string& path)
    : m_path(path)
{
    std::istringstream text(readFile(path));
    std::string raw;
    Line line;
    while (std::getline(text, raw)) {
        // Counts blank and comment lines too, so messages match the line numbers of an editor.
        ++line.number;
        line.tokens.clear();
        size_t pos = 0;
        while (pos < raw.size()) {
            char c = raw[pos];
            // Treating \r as a blank lets files with CRLF line ends parse like the others.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                // A quoted token may be empty and may hold blanks and '#'. The quoted flag lets
                // callers tell "5" in quotes from a bare 5.
                Token token;
                token.quoted = true;
                ++pos;
                while (true) {
                    if (pos >= raw.size()) {
                        fail(line, "unterminated text");
                    }
                    c = raw[pos++];
                    if (c == '"') {
                        break;
                    }
                    if (c != '\\') {
                        token.text += c;
                        continue;
                    }
                    if (pos >= raw.size()) {
                        fail(line, "escape at the end of the line");
                    }
                    c = raw[pos++];
                    switch (c) {
                    case '\\': token.text += '\\'; break;
                    case '"': token.text += '"'; break;
                    case 'n': token.text += '\n'; break;
                    case 'r': token.text += '\r'; break;
                    case 't': token.text += '\t'; break;
                    case '0': token.text += '\0'; break;
                    case 'x': {
                        // Both positions are checked against the end of the line before reading.
                        // For example, \x41 gives 4 * 16 + 1 = 65, the letter A.
                        int high = pos < raw.size() ? hexDigit(raw[pos]) : -1;
                        int low = pos + 1 < raw.size() ? hexDigit(raw[pos + 1]) : -1;
                        if (high < 0 || low < 0) {
                            fail(line, "\\x needs two hexadecimal digits");
                        }
                        token.text += static_cast<char>(high * 16 + low);
                        pos += 2;
                        break;
                    }
                    default: fail(line, std::string("unknown escape \\") + c);
                    }
                }
                line.tokens.push_back(token);
            } else {
                Token token;
                // A '#' ends a bare word even without a blank before it, but a quote inside the
                // word is kept as an ordinary character.
                while (pos < raw.size() && raw[pos] != ' ' && raw[pos] != '\t' && raw[pos] != '\r' && raw[pos] != '#') {
                    token.text += raw[pos++];
                }
                line.tokens.push_back(token);
            }
        }
        // Only a bare word counts as the keyword. Lines without tokens are dropped, so users can
        // read tokens[0] unchecked.
        if (!line.tokens.empty() && !line.tokens[0].quoted && line.tokens[0].text == "repeat") {
            expandRepeat(line);
        } else if (!line.tokens.empty()) {
            m_lines.push_back(line);
        }
    }
}

// Stores one copy of the rest of the line per count, with {n} replaced by 1 up to the count:
// "repeat 2 many A{n} 5" becomes "many A1 5" and "many A2 5". A count of 0 stores nothing. The
// copies are not examined again, so a repeat inside a repeat is not expanded.
void SourceReader::expandRepeat(const Line& line)
{
    if (line.tokens.size() < 3) {
        fail(line, "repeat needs a count and a line");
    }
    const uint64_t count = unsignedInteger(line, line.tokens[1]);
    const std::string marker = "{n}";
    for (uint64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        Line copy;
        // Copies keep the number of the source line, so errors in them point at the repeat line.
        copy.number = line.number;
        for (size_t t = 2; t < line.tokens.size(); ++t) {
            Token token = line.tokens[t];
            for (size_t at = token.text.find(marker); at != std::string::npos;
                 at = token.text.find(marker, at + number.size())) {
                token.text.replace(at, marker.size(), number);
            }
            copy.tokens.push_back(token);
        }
        m_lines.push_back(copy);
    }
}

// Does not return; the parsing and number checks rely on this and carry on without a return after
// calling it.
void SourceReader::fail(const Line& line, const std::string& message) const
{
    std::fprintf(stderr, "%s:%d: %s\n", m_path.c_str(), line.number, message.c_str());
    std::exit(1);
}

int64_t SourceReader::integer(const Line& line, const Token& token) const
{
    if (token.quoted || token.text.empty()) {
        fail(line, "expected a number, got \"" + token.text + "\"");
    }
    // strtoll sets errno on overflow but never clears it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 picks the base from the prefix: 0x10 is 16, and a leading zero means octal, so 010 is
    // 8.
    long long value = std::strtoll(token.text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') {
        fail(line, "expected a number, got " + token.text);
    }
    return value;
}

uint64_t SourceReader::unsignedInteger(const Line& line, const Token& token) const
{
    // The minus sign must be refused here, since strtoull accepts it and wraps: "-1" would become
    // the largest 64-bit value.
    if (token.quoted || token.text.empty() || token.text[0] == '-') {
        fail(line, "expected a number of at least 0, got " + token.text);
    }
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(token.text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') {
        fail(line, "expected a number, got " + token.text);
    }
    return value;
}

}  // namespace tablegen
