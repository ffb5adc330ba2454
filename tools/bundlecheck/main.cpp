// Checks the built sample bundle for what a player would see as broken:
//   bundlecheck BUNDLE_DIR RULES TABLES_DIR [FINDINGS_FILE]
//
// Every UI file of the bundle is read with the engine's reader at the
// 768 x 1024 design size and placed as the game places it (RULES, see
// CheckRules.h); the tables' readable sources in TABLES_DIR give the texts
// the code fills in and the files tables name. Each finding is one line on
// standard error, "FILE: NODE: RULE (DETAIL)", and in FINDINGS_FILE when
// given. Exit status: 0 clean, 1 findings, 2 the check could not run.
#include "tools/bundlecheck/BundleCheck.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: bundlecheck BUNDLE_DIR RULES TABLES_DIR [FINDINGS_FILE]\n";
        return 2;
    }
    std::vector<bundlecheck::Finding> findings;
    std::string error;
    if (!bundlecheck::BundleCheck(argv[1], argv[2], argv[3]).run(findings, &error)) {
        std::cerr << "bundlecheck: " << error << "\n";
        return 2;
    }
    std::ofstream out;
    if (argc == 5) {
        out.open(argv[4], std::ios::trunc);
        if (!out) {
            std::cerr << "bundlecheck: cannot write " << argv[4] << "\n";
            return 2;
        }
    }
    for (const bundlecheck::Finding& finding : findings) {
        std::cerr << finding.line() << "\n";
        if (out.is_open())
            out << finding.line() << "\n";
    }
    std::cerr << "bundlecheck: " << findings.size() << (findings.size() == 1 ? " finding" : " findings") << "\n";
    return findings.empty() ? 0 : 1;
}
