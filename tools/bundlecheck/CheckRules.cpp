/*
 * Turns the rules file into lists and answers questions about a UI file or one of its nodes from
 * them. read() splits each line into words and readLine() stores it by its first word; later
 * queries compare the file with the stored patterns. Texts from tables are looked up while
 * reading, so the queries need no tables. The order of lines matters: placementOf() and coverOf()
 * take the first match and widestNumberOf() the last, while growthOf() takes the largest factor.
 */
#include "tools/bundlecheck/CheckRules.h"

#include "tools/bundlecheck/TableTexts.h"
#include "tools/bundlecheck/Words.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bundlecheck {

namespace {

// Accepts a word only if strtod uses all of it, so 12px fails at the p. An empty word also leaves
// end at the terminator, hence the separate test. The value is written even when the result is
// false.
bool number(const std::string& word, double* value)
{
    char* end = nullptr;
    *value = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0';
}

}  // namespace

bool CheckRules::matches(const std::string& pattern, const std::string& text)
{
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return pattern == text;
    const std::string head = pattern.substr(0, star);
    if (text.compare(0, head.size(), head) != 0)
        return false;
    const std::string rest = pattern.substr(star + 1);
    // The last round, with from equal to the size, passes an empty text. A pattern ending in a
    // star needs it, since its empty rest matches nothing else.
    for (size_t from = head.size(); from <= text.size(); ++from) {
        if (matches(rest, text.substr(from)))
            return true;
    }
    return false;
}

bool CheckRules::read(const std::string& path, TableTexts& tables, std::string* error)
{
    std::ifstream input(path);
    if (!input) {
        *error = "cannot read " + path;
        return false;
    }
    // The rules file's folder is kept because replyFolders() resolves relative folders against it.
    m_folder = std::filesystem::path(path).parent_path().generic_string();
    std::string line;
    std::vector<std::string> words;
    int count = 0;
    while (std::getline(input, line)) {
        ++count;
        std::string fault;
        // A line without words is skipped. When readLine() fails, a reason it has set is kept,
        // such as one from a table lookup; otherwise the line itself is quoted.
        if (!SplitWords(line, &words))
            fault = "a quote left open";
        else if (!words.empty() && !readLine(words, tables, &fault) && fault.empty())
            fault = "cannot read \"" + line + "\"";
        // The first bad line ends the read with its path and number. Rules from earlier lines stay
        // stored.
        if (!fault.empty()) {
            *error = path + ":" + std::to_string(count) + ": " + fault;
            return false;
        }
    }
    return true;
}

// Each form tests the verb together with its word count, and some test their numbers too. A line
// that fits none of them falls through to the fill test and is refused there. The words must not
// be empty, because the first is read at once.
bool CheckRules::readLine(const std::vector<std::string>& words, TableTexts& tables, std::string* error)
{
    const std::string& verb = words[0];
    double width = 0, height = 0;
    if (verb == "hub" && words.size() == 3) {
        // A later hub line replaces an earlier one, unlike the other verbs, which add to lists.
        m_hubFile = words[1];
        m_hubContentNode = words[2];
        return true;
    }
    if ((verb == "content" || verb == "between" || verb == "over" || verb == "free") && words.size() == 2) {
        Placement placement;
        placement.kind = verb == "content"   ? Placement::kContent
                         : verb == "between" ? Placement::kBetween
                         : verb == "over"    ? Placement::kOver
                                             : Placement::kFree;
        m_placements.emplace_back(words[1], placement);
        return true;
    }
    if (verb == "cell" && words.size() == 4) {
        Placement placement;
        placement.kind = Placement::kCell;
        // Two numbers are a size, and both must be above 0. If either word is not a number, the
        // pair is taken as a file and a node to get the size from: 120 80 is a size, b.ccbi box is
        // not.
        if (number(words[2], &width) && number(words[3], &height)) {
            if (width <= 0 || height <= 0)
                return false;
            placement.width = static_cast<float>(width);
            placement.height = static_cast<float>(height);
        } else {
            placement.sizeFile = words[2];
            placement.sizeNode = words[3];
        }
        m_placements.emplace_back(words[1], placement);
        return true;
    }
    if (verb == "show" && words.size() == 5) {
        m_shown.push_back(Shown{words[1], words[2], words[3], words[4]});
        return true;
    }
    if (verb == "tap" && words.size() > 2) {
        // One line can name several nodes, and each becomes its own pair with the file pattern.
        for (size_t i = 2; i < words.size(); ++i)
            m_tapped.emplace_back(words[1], words[i]);
        return true;
    }
    double factor = 0;
    if (verb == "grows" && words.size() == 4 && number(words[3], &factor) && factor > 0) {
        m_growths.push_back({Filler{words[1], words[2], {}}, static_cast<float>(factor)});
        return true;
    }
    if (verb == "replies" && words.size() == 2) {
        m_replies.push_back(words[1]);
        return true;
    }
    if (verb == "needs" && words.size() > 1) {
        m_needed.insert(m_needed.end(), words.begin() + 1, words.end());
        return true;
    }
    // The value may not be empty, because widestNumberOf() returns an empty string when no line
    // applies.
    if (verb == "number" && words.size() == 4 && !words[3].empty()) {
        m_numbers.push_back(Filler{words[1], words[2], {words[3]}});
        return true;
    }
    double opacity = 0;
    // 0 is refused because coverOf() returns 0 for a file without a cover. The cast drops any
    // fraction.
    if (verb == "covers" && words.size() == 3 && number(words[2], &opacity) && opacity >= 1 && opacity <= 255) {
        m_covers.emplace_back(words[1], static_cast<int>(opacity));
        return true;
    }
    double column = 0;
    // Columns count from 0, and the pattern needs a %s where the table's text goes.
    if (verb == "names" && words.size() == 4 && number(words[2], &column) && column >= 0 &&
        words[3].find("%s") != std::string::npos) {
        m_tableNames.push_back(TableNames{words[1], static_cast<int>(column), words[3]});
        return true;
    }
    if (verb != "fill" || words.size() < 5)
        return false;
    Filler filler{words[1], words[2], {}};
    const std::string& kind = words[3];
    if (kind == "text") {
        filler.texts.assign(words.begin() + 4, words.end());
    } else if (kind == "menu") {
        for (size_t i = 4; i < words.size(); ++i) {
            double id = 0;
            std::string text;
            if (!number(words[i], &id))
                return false;
            // A failed lookup returns at once with the reason set by the table, and read() puts
            // the path and line number in front.
            if (!tables.menuString(static_cast<int>(id), &text, error))
                return false;
            filler.texts.push_back(text);
        }
    } else if (kind == "table" && words.size() == 6 && number(words[5], &column)) {
        if (!tables.column(words[4], static_cast<int>(column), &filler.texts, error))
            return false;
    } else {
        return false;
    }
    // The filler is stored only after all its texts were found, so a refused line leaves nothing
    // behind.
    m_fillers.push_back(filler);
    return true;
}

Placement CheckRules::placementOf(const std::string& file) const
{
    // The first matching line decides, so a rule for one file has to stand above a wider pattern
    // that also covers it. Without a match the default Placement is returned.
    for (const auto& placement : m_placements) {
        if (matches(placement.first, file))
            return placement.second;
    }
    return Placement();
}

std::vector<std::string> CheckRules::replyFolders() const
{
    std::vector<std::string> folders;
    // Absolute folders stay as written. Relative ones are taken from the rules file's folder,
    // unless that is empty because the rules path had no folder part.
    for (const std::string& folder : m_replies)
        folders.push_back(std::filesystem::path(folder).is_absolute() || m_folder.empty() ? folder
                                                                                          : m_folder + "/" + folder);
    return folders;
}

std::vector<std::string> CheckRules::fillsOf(const std::string& file, const std::string& node) const
{
    std::vector<std::string> texts;
    // Texts of all matching lines are joined in the order of the file, so several fill lines for
    // one node add up.
    for (const Filler& filler : m_fillers) {
        if (filler.node == node && matches(filler.file, file))
            texts.insert(texts.end(), filler.texts.begin(), filler.texts.end());
    }
    return texts;
}

std::string CheckRules::widestNumberOf(const std::string& file, const std::string& node) const
{
    // The last line that names the node wins, so a file can narrow a pattern's value.
    std::string widest;
    for (const Filler& number : m_numbers) {
        if (number.node == node && matches(number.file, file))
            widest = number.texts.front();
    }
    return widest;
}

int CheckRules::coverOf(const std::string& file) const
{
    for (const auto& cover : m_covers) {
        if (matches(cover.first, file))
            return cover.second;
    }
    return 0;
}

std::vector<Shown> CheckRules::shownIn(const std::string& file) const
{
    std::vector<Shown> shown;
    for (const Shown& picture : m_shown) {
        if (matches(picture.file, file))
            shown.push_back(picture);
    }
    return shown;
}

bool CheckRules::isTapped(const std::string& file, const std::string& node) const
{
    for (const auto& tapped : m_tapped) {
        if (tapped.second == node && matches(tapped.first, file))
            return true;
    }
    return false;
}

float CheckRules::growthOf(const std::string& file, const std::string& node) const
{
    // Starting at 1 makes that the answer for a node without a rule, and a factor below 1 does not
    // lower it. With 1.5 and 2 both matching, the result is 2.
    float largest = 1;
    for (const auto& growth : m_growths) {
        if (growth.first.node == node && matches(growth.first.file, file))
            largest = std::max(largest, growth.second);
    }
    return largest;
}

}  // namespace bundlecheck
