#ifndef TOOLS_BUNDLECHECK_TABLETEXTS_H
#define TOOLS_BUNDLECHECK_TABLETEXTS_H

#include <map>
#include <string>
#include <vector>

namespace bundlecheck {

// The readable sources the bundle's table pack is written from: the rows
// of each "NAME.table" and the menu strings of "strings.strings", read
// when first asked for.
class TableTexts {
public:
    explicit TableTexts(std::string folder) : m_folder(std::move(folder)) {}

    // Column `column` (the row's id is column 0) of every row of the table;
    // false, with the reason, when the table cannot be read or a row is
    // shorter.
    bool column(const std::string& table, int column, std::vector<std::string>* values, std::string* error);
    // The menu string of `id` in the language the game loads; false when
    // there is none.
    bool menuString(int id, std::string* text, std::string* error);

private:
    typedef std::vector<std::vector<std::string>> Rows;
    const Rows* rowsOf(const std::string& file, std::string* error);

    std::string m_folder;
    std::map<std::string, Rows> m_rows;
};

}  // namespace bundlecheck

#endif
