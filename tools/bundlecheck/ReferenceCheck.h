#ifndef TOOLS_BUNDLECHECK_REFERENCECHECK_H
#define TOOLS_BUNDLECHECK_REFERENCECHECK_H

#include "tools/bundlecheck/Finding.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bundlecheck {

class CheckRules;
class TableTexts;

// Every file a UI file, a table or the code names must be in the bundle: a
// sheet and its frame, an image, a bitmap font and its page, a sound, a
// nested UI file, a script.
class ReferenceCheck {
public:
    explicit ReferenceCheck(std::string bundle) : m_bundle(std::move(bundle)) {}

    // The fields of the UI file (a path inside the bundle), walked without
    // building anything; false when the file does not read as a UI file.
    bool checkUIFile(const std::string& file, std::vector<Finding>& findings);
    void checkTables(const CheckRules& rules, TableTexts& tables, std::vector<Finding>& findings);
    void checkNeeded(const CheckRules& rules, std::vector<Finding>& findings);

private:
    bool exists(const std::string& file) const;
    // The frame names of a sheet; null when it does not read.
    const std::set<std::string>* framesOf(const std::string& sheet);
    void need(const std::string& from, const std::string& kind, const std::string& file,
              std::vector<Finding>& findings);

    std::string m_bundle;
    std::map<std::string, std::set<std::string>> m_sheets;
    std::set<std::string> m_unreadableSheets;
    std::map<std::string, std::string> m_missingImages;  // sheet: its picture
};

}  // namespace bundlecheck

#endif
