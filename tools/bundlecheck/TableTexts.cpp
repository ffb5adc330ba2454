/*
 * Reads table sources from one folder and hands out a whole column or a single text by its id.
 * Both lookups go through rowsOf, which parses a file on first use and keeps its rows for later
 * calls; a failure comes back as false with a message in error.
 */
#include "tools/bundlecheck/TableTexts.h"

#include "tools/bundlecheck/Words.h"

#include <fstream>

namespace bundlecheck {

namespace {

// The game loads the UI texts of language 8; the file's columns are the id,
// then one text per language.
constexpr int kLoadedLanguageColumn = 1 + 8;

}  // namespace

const TableTexts::Rows* TableTexts::rowsOf(const std::string& file, std::string* error)
{
    const auto found = m_rows.find(file);
    if (found != m_rows.end())
        return &found->second;
    std::ifstream input(m_folder + "/" + file);
    if (!input) {
        *error = "cannot read table source " + file;
        return nullptr;
    }
    // Rows are stored only after the whole file is read, so an open quote leaves no half-filled
    // entry behind.
    Rows rows;
    std::string line;
    std::vector<std::string> words;
    int number = 0;
    while (std::getline(input, line)) {
        ++number;
        if (!SplitWords(line, &words)) {
            *error = file + ":" + std::to_string(number) + ": a quote left open";
            return nullptr;
        }
        // The leading word is dropped: "row 7 shop" is kept as "7", "shop", so column 0 is "7".
        // Requiring a second word means a kept row has a row[0], which the lookups read untested.
        if (words.size() > 1 && words[0] == "row")
            rows.emplace_back(words.begin() + 1, words.end());
    }
    return &m_rows.emplace(file, std::move(rows)).first->second;
}

bool TableTexts::column(const std::string& table, int column, std::vector<std::string>* values, std::string* error)
{
    const Rows* rows = rowsOf(table + ".table", error);
    if (!rows)
        return false;
    values->clear();
    for (const std::vector<std::string>& row : *rows) {
        if (column < 0 || static_cast<size_t>(column) >= row.size()) {
            *error = "table " + table + " has no column " + std::to_string(column) + " in row " + row[0];
            return false;
        }
        values->push_back(row[column]);
    }
    return true;
}

bool TableTexts::menuString(int id, std::string* text, std::string* error)
{
    const Rows* rows = rowsOf("strings.strings", error);
    if (!rows)
        return false;
    for (const std::vector<std::string>& row : *rows) {
        // Ids are compared as text, so "07" does not match 7. The text is at index 9, so shorter
        // rows are passed over.
        if (row[0] == std::to_string(id) && row.size() > static_cast<size_t>(kLoadedLanguageColumn)) {
            *text = row[kLoadedLanguageColumn];
            return true;
        }
    }
    *error = "no menu string " + std::to_string(id);
    return false;
}

}  // namespace bundlecheck
