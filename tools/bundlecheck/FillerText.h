#ifndef TOOLS_BUNDLECHECK_FILLERTEXT_H
#define TOOLS_BUNDLECHECK_FILLERTEXT_H

#include "tools/bundlecheck/Finding.h"

#include <string>
#include <vector>

namespace bundlecheck {

// Texts a player would read as a test fixture rather than a game: "abc",
// "Item 1's use", "Line two of slot 1", "Tip of backpack tab 3", "Rival" or
// "Rank 4" as a name, a lone "reward", a table's column left at its
// generated value ("ninjainfo 1.17").
class FillerText {
public:
    // What makes the text filler; empty when it reads as real words.
    static std::string reasonOf(const std::string& text);

    // Every element text and attribute value of the replies (*.xml) under
    // the folder, named by their path under it and the element.
    static void checkReplies(const std::string& folder, std::vector<Finding>& findings);
};

}  // namespace bundlecheck

#endif
