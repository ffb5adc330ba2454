/*
 * Finds texts that read like test data by matching them against a fixed list of patterns. reasonOf
 * judges a single text and is also what LayoutCheck asks about labels. checkReplies collects the
 * XML files under a folder, parses them in sorted order and hands each tree to checkElement, which
 * passes element texts and attribute values to reasonOf.
 */
#include "tools/bundlecheck/FillerText.h"

#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace bundlecheck {

namespace {

struct Pattern {
    std::regex expression;
    // Points at a string literal, so it needs no owner.
    const char* reason;
};

// Built on the first call and kept, as compiling the expressions for every text would be slow. The
// order matters, since reasonOf gives the reason of the first match. The patterns without icase
// look at lower case alone: "reward" is filler, "Reward" is not.
const std::vector<Pattern>& patterns()
{
    static const auto icase = std::regex::ECMAScript | std::regex::icase;
    static const std::vector<Pattern> list = {
        {std::regex("\\b(abc|xyz|asdf|qwerty|lorem|ipsum|foo|foobar|dummy|tbd|todo|xxx)\\b", icase),
         "a filler word"},
        {std::regex("^[a-z]+ [0-9]+\\.[0-9]+$"), "a table's generated value"},
        {std::regex("^(reward|name|text|label|title|value|desc|number|tip|caption|string|sample|content)$"),
         "a lone word standing for a text"},
        {std::regex("^(item|pack|package|rank|entry|tip|slot|rival|holder|stray|feature|option|player|chip)"
                    " ?[0-9]+$",
                    icase),
         "a numbered name"},
        {std::regex("^(rival|holder|stray|other)$", icase), "a placeholder for a name"},
        {std::regex("'s (use|contents)\\b", icase), "a numbered name"},
        {std::regex("\\bline (one|two|three|four|five)\\b", icase), "a line standing for a text"},
        {std::regex("\\btab [0-9]+\\b", icase), "a numbered name"},
        {std::regex("\\b(friend|rule) [0-9]+\\b", icase), "a numbered name"},
        {std::regex("\\bholds good things\\b", icase), "a text that says nothing"},
    };
    return list;
}

// Takes the first of a row of siblings and covers the whole row. An attribute is named after its
// element: desc="reward" on an element prize is reported at "prize desc".
void checkElement(const std::string& file, pugi::xml_node element, std::vector<Finding>& findings)
{
    for (pugi::xml_node node = element; node; node = gx::GXXmlReader::NextElement(node)) {
        const std::string name = node.name();
        // This is the element's first run of text; a run that follows a child element is not read.
        const std::string text = node.child_value();
        std::string reason = FillerText::reasonOf(text);
        if (!reason.empty())
            findings.push_back(Finding{file, name, "filler text", reason + ": \"" + text + "\""});
        for (pugi::xml_attribute attribute : node.attributes()) {
            reason = FillerText::reasonOf(attribute.value());
            if (!reason.empty())
                findings.push_back(Finding{file, name + " " + attribute.name(), "filler text",
                                           reason + ": \"" + attribute.value() + "\""});
        }
        // For an element without children this passes an empty node, and the loop ends at once.
        checkElement(file, gx::GXXmlReader::FirstElement(node), findings);
    }
}

}  // namespace

std::string FillerText::reasonOf(const std::string& text)
{
    for (const Pattern& pattern : patterns()) {
        // A search, not a full match: an expression without ^ and $ hits anywhere in the text. So
        // "Rank 4" is filler but "Rank 4 reward" is not, while "abc" is caught inside a sentence.
        // An empty text matches none of them.
        if (std::regex_search(text, pattern.expression))
            return pattern.reason;
    }
    return std::string();
}

void FillerText::checkReplies(const std::string& folder, std::vector<Finding>& findings)
{
    std::vector<std::filesystem::path> files;
    // With an error code the walk reports a missing or unreadable folder as a finding instead of
    // throwing.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".xml")
            files.push_back(it->path());
    }
    if (error) {
        findings.push_back(Finding{folder, "-", "unreadable replies", error.message()});
        // The files found before the error are not checked, so a half-read folder gives this one
        // finding.
        return;
    }
    // Directory order is unspecified; sorting keeps the findings in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
        const std::string name = std::filesystem::relative(path, folder, error).generic_string();
        std::ifstream input(path, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        // The nodes belong to this document, so it has to live until checkElement returns.
        pugi::xml_document document;
        const pugi::xml_node root =
            gx::GXXmlReader::Parse(document, data.data(), data.size(), gx::GXXmlReader::Mode::kReply, name.c_str());
        if (!root) {
            findings.push_back(Finding{name, "-", "unreadable reply", "not an XML document"});
            // One broken reply does not stop the others from being checked.
            continue;
        }
        checkElement(name, root, findings);
    }
}

}  // namespace bundlecheck
