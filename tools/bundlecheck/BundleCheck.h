#ifndef TOOLS_BUNDLECHECK_BUNDLECHECK_H
#define TOOLS_BUNDLECHECK_BUNDLECHECK_H

#include "tools/bundlecheck/Finding.h"

#include <string>
#include <vector>

namespace bundlecheck {

// The whole check over one built bundle: the files named, then the layout
// of every UI file in it, in the order of their paths.
class BundleCheck {
public:
    BundleCheck(std::string bundle, std::string rules, std::string tables);

    // False, with the reason, when the check cannot run at all.
    bool run(std::vector<Finding>& findings, std::string* error);

private:
    std::vector<std::string> uiFiles() const;

    std::string m_bundle;
    std::string m_rules;
    std::string m_tables;
};

}  // namespace bundlecheck

#endif
