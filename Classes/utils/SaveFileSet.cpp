/*
 * Keeps several save files consistent by recording their digests in one set file. Describe
 * produces that text from the files on disk, Matches compares the same lines one by one, and Write
 * replaces files and then records the new state. Matches is meant to run before the files are
 * trusted, and a change made to a covered file outside Write makes it fail until the set file is
 * written again.
 */
#include "Classes/utils/SaveFileSet.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/md5/Md5Helper.h"

#include <cstdio>  // Required for: rename(), remove()
#include <fstream>
#include <sstream>

namespace {

const char* const kHeader = "velmora-save-set 1";
// The digest of a file that does not exist.
const char* const kAbsent = "-";

std::string baseName(const std::string& path)
{
    // Only the last part of the path is recorded, "a/b.dat" as "b.dat", so a set still matches
    // after its folder moves.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's digest, kAbsent when it cannot be opened.
std::string digestOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return kAbsent;
    }
    std::ostringstream bytes;
    // An empty file adds nothing here and gets the digest of no bytes, which differs from kAbsent.
    bytes << in.rdbuf();
    return Md5Helper(bytes.str());
}

void removeAll(const std::vector<std::string>& temporaries)
{
    for (const std::string& temporary : temporaries) {
        std::remove(temporary.c_str());
    }
}

}  // namespace

SaveFileSet::SaveFileSet(std::string setFile, std::vector<std::string> files)
    : m_setFile(std::move(setFile)), m_files(std::move(files))
{
}

std::string SaveFileSet::Describe() const
{
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& file : m_files) {
        text += baseName(file) + " " + digestOf(file) + "\n";
    }
    return text;
}

bool SaveFileSet::WriteSetFile() const
{
    const std::string text = Describe();
    if (!gx::FileUtil::writeFileAtomically(m_setFile, text.data(), text.size())) {
        gx::GXLog("save set file not written: %s", m_setFile.c_str());
        return false;
    }
    return true;
}

bool SaveFileSet::Matches() const
{
    std::ifstream in(m_setFile, std::ios::binary);
    if (!in) {
        return true;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        gx::GXLog("save files refused: the set file %s is damaged", m_setFile.c_str());
        return false;
    }
    for (const std::string& file : m_files) {
        // The names are compared along with the digests, so the files must be listed in the order
        // of m_files.
        if (!std::getline(in, line) || line != baseName(file) + " " + digestOf(file)) {
            gx::GXLog("save file %s refused: it does not match the set file %s", file.c_str(), m_setFile.c_str());
            return false;
        }
    }
    // A line left over means the set file covers more files than this set.
    if (std::getline(in, line)) {
        gx::GXLog("save files refused: the set file %s is damaged", m_setFile.c_str());
        return false;
    }
    return true;
}

bool SaveFileSet::Write(const Contents& files) const
{
    std::vector<std::string> temporaries;
    for (const auto& file : files) {
        std::string temporary;
        gx::FileUtil::removeLeftTemporaries(file.first);
        if (!gx::FileUtil::writeTemporaryFile(file.first, file.second.data(), file.second.size(), &temporary)) {
            gx::GXLog("save file not written: %s", file.first.c_str());
            removeAll(temporaries);
            return false;
        }
        // Remembered so that a later failure can remove it; until the renames, no file of the set
        // has changed.
        temporaries.push_back(temporary);
    }
    // Files saved before sets existed get a set file for what they are now:
    // a kill among the renames below is then seen as a mismatch too.
    std::ifstream existing(m_setFile);
    if (!existing && !WriteSetFile()) {
        removeAll(temporaries);
        return false;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), files[i].first.c_str()) != 0) {
            gx::GXLog("save file not written: %s", files[i].first.c_str());
            // The temporaries before i have already been renamed. If the second of three fails,
            // the second and third are removed and the first file keeps its new bytes.
            removeAll(std::vector<std::string>(temporaries.begin() + static_cast<long>(i), temporaries.end()));
            return false;
        }
    }
    // Must come last, because the digests are taken from the files now in place.
    return WriteSetFile();
}
