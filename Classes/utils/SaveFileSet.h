#ifndef CLASSES_UTILS_SAVEFILESET_H
#define CLASSES_UTILS_SAVEFILESET_H

#include <string>
#include <utility>
#include <vector>

// Save files that are written and read as one set. A write puts each
// changed file into a temporary file, renames them in the set's order and
// then writes the set file, which names every file of the set with the MD5
// digest of its bytes ("-" for a file that does not exist). A kill at any
// point leaves the old set or a set whose files disagree with the set file.
class SaveFileSet {
public:
    using Contents = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

    // The set file and the paths of the files it covers, in write order.
    SaveFileSet(std::string setFile, std::vector<std::string> files);

    // True when there is no set file (files saved before sets were written)
    // or every file is as the set file says; otherwise one log line names
    // the file that differs (or the damaged set file).
    bool Matches() const;
    // Replaces the given files (paths of the set) with their new bytes, then
    // writes the set file. False when anything could not be written; a file
    // not yet renamed keeps its old bytes and no temporary file is left.
    bool Write(const Contents& files) const;

private:
    // The set file's text for the files as they are now.
    std::string Describe() const;
    bool WriteSetFile() const;

    std::string m_setFile;
    std::vector<std::string> m_files;
};

#endif
