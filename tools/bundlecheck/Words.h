#ifndef TOOLS_BUNDLECHECK_WORDS_H
#define TOOLS_BUNDLECHECK_WORDS_H

#include <string>
#include <vector>

namespace bundlecheck {

// Splits a line of a readable source into words: runs of non-blanks, or
// texts in double quotes (with \" and \\ inside). A "#" outside quotes
// starts a comment. False when a quote is left open.
bool SplitWords(const std::string& line, std::vector<std::string>* words);

// The code points of a UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<unsigned int> CodePoints(const std::string& text);

}  // namespace bundlecheck

#endif
