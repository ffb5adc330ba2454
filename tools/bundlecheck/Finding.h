#ifndef TOOLS_BUNDLECHECK_FINDING_H
#define TOOLS_BUNDLECHECK_FINDING_H

#include <string>

namespace bundlecheck {

// One thing a player would see as broken: where, and which rule it breaks.
struct Finding {
    std::string file;
    std::string node;  // "-" when the finding is about the whole file
    std::string rule;
    std::string detail;

    // "FILE: NODE: RULE (DETAIL)", one line.
    std::string line() const { return file + ": " + node + ": " + rule + (detail.empty() ? "" : " (" + detail + ")"); }
};

}  // namespace bundlecheck

#endif
