#ifndef TOOLS_BUNDLECHECK_CHECKRULES_H
#define TOOLS_BUNDLECHECK_CHECKRULES_H

#include <string>
#include <vector>

namespace bundlecheck {

class TableTexts;

// How the game places a UI file: centred on the window, in the hub's
// content node, at the origin of a cell of a given size, read at the
// window's size at its origin over the hub but kept between the hub's bars,
// centred over the whole window, bars included, by design (the door), or
// somewhere the code chooses (no place to check).
struct Placement {
    enum Kind { kWindow, kContent, kCell, kBetween, kOver, kFree };
    Kind kind = kWindow;
    float width = 0;
    float height = 0;
    // Or the cell takes the size of a node of another file.
    std::string sizeFile;
    std::string sizeNode;
};

// Texts the game's code puts into a label of a file.
struct Filler {
    std::string file;  // a pattern: "*" matches any run of characters
    std::string node;
    std::vector<std::string> texts;
};

// A picture the game's code shows in a sprite of a file.
struct Shown {
    std::string file;  // a pattern, as for fillers
    std::string node;
    std::string sheet;
    std::string frame;
};

// A table column whose values name bundle files through a pattern ("%s"
// is the value).
struct TableNames {
    std::string table;
    int column = 0;
    std::string pattern;
};

// The readable description of what the code does with the bundle: where it
// places each UI file, what it fills in, which files tables and code name.
// Lines (a "#" starts a comment):
//   hub FILE NODE                 the hub's file and its content node
//   content|between|over|free FILE  FILE may be a pattern
//   cell FILE WIDTH HEIGHT
//   cell FILE SIZEFILE SIZENODE   the size of a node of another file
//   fill FILE NODE text "TEXT"...
//   fill FILE NODE menu ID...     menu strings of the loaded language
//   fill FILE NODE table TABLE COLUMN
//   number FILE NODE "TEXT"       a number's widest value; every number of a
//                                 file is put in at once
//   covers FILE OPACITY           a colour layer of at least OPACITY (1 to 255)
//                                 covers the area between the hub's bars
//   show FILE NODE SHEET FRAME    a frame the code puts into a sprite
//   tap FILE NODE...              nodes the code's handlers take taps on (a
//                                 label or a picture), held as controls
//   grows FILE NODE FACTOR        the code's actions scale the node up to
//                                 FACTOR times its size in the file
//   names TABLE COLUMN PATTERN
//   needs FILE...
//   replies FOLDER                the sample world's replies (relative to
//                                 the rules file), read for filler texts
// A file no placement line names is a whole-window screen.
class CheckRules {
public:
    // False, with "FILE:LINE: reason", on a line it cannot use.
    bool read(const std::string& path, TableTexts& tables, std::string* error);

    Placement placementOf(const std::string& file) const;
    // Every text the code may put into the node of the file.
    std::vector<std::string> fillsOf(const std::string& file, const std::string& node) const;
    // The widest value of the number the code puts into the node of the file;
    // empty when the node holds no number.
    std::string widestNumberOf(const std::string& file, const std::string& node) const;
    // The opacity of the layer that must cover the area between the bars; 0: none asked.
    int coverOf(const std::string& file) const;
    // Every picture the code may show in a sprite of the file.
    std::vector<Shown> shownIn(const std::string& file) const;
    // Whether a handler of the code takes taps on the node of the file.
    bool isTapped(const std::string& file, const std::string& node) const;
    // The largest factor the code's actions scale the node by; 1 for none.
    float growthOf(const std::string& file, const std::string& node) const;

    const std::string& hubFile() const { return m_hubFile; }
    const std::string& hubContentNode() const { return m_hubContentNode; }
    const std::vector<TableNames>& tableNames() const { return m_tableNames; }
    const std::vector<std::string>& needed() const { return m_needed; }
    // The reply folders, as paths the check can open.
    std::vector<std::string> replyFolders() const;

    static bool matches(const std::string& pattern, const std::string& text);

private:
    bool readLine(const std::vector<std::string>& words, TableTexts& tables, std::string* error);

    std::string m_hubFile;
    std::string m_hubContentNode;
    std::vector<std::pair<std::string, Placement>> m_placements;
    std::vector<Filler> m_fillers;
    std::vector<Filler> m_numbers;  // one text each
    std::vector<std::pair<std::string, int>> m_covers;
    std::vector<Shown> m_shown;
    std::vector<std::pair<std::string, std::string>> m_tapped;  // file pattern, node
    std::vector<std::pair<Filler, float>> m_growths;  // file and node, no texts
    std::vector<TableNames> m_tableNames;
    std::vector<std::string> m_needed;
    std::vector<std::string> m_replies;
    std::string m_folder;  // the rules file's
};

}  // namespace bundlecheck

#endif
