#ifndef TOOLS_TABLEGEN_SOURCEREADER_H
#define TOOLS_TABLEGEN_SOURCEREADER_H

#include <cstdint>
#include <string>
#include <vector>

namespace tablegen {

// One word of a source line: a bare word, or a quoted text with its escapes
// already turned into bytes.
struct Token {
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Reads a readable source file into lines of tokens. Words are separated by
// blanks, '#' starts a comment outside quotes, and quoted texts take the
// escapes \\ \" \n \r \t \0 and \xHH. "repeat N WORDS..." stands for N
// lines of WORDS in which "{n}" is replaced by 1 to N. Exits with a message
// on a bad file.
class SourceReader {
public:
    explicit SourceReader(const std::string& path);

    const std::vector<Line>& lines() const { return m_lines; }
    const std::string& path() const { return m_path; }

    // Prints "path:line: message" and ends the program with status 1.
    [[noreturn]] void fail(const Line& line, const std::string& message) const;

    // Numbers in decimal or 0x-hexadecimal, optionally negative.
    int64_t integer(const Line& line, const Token& token) const;
    uint64_t unsignedInteger(const Line& line, const Token& token) const;

private:
    void expandRepeat(const Line& line);

    std::string m_path;
    std::vector<Line> m_lines;
};

// The whole contents of a file; exits with a message when it cannot be read.
std::string readFile(const std::string& path);
// Makes the folders of the path as needed.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace tablegen

#endif
