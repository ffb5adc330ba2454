/*
 * Runs every check over one bundle and gathers the results in a single list of findings. Setup
 * comes first: the path is made absolute, the rules are read with the tables at hand, and the
 * engine session is opened. A failure there ends the run with false and a reason, while problems
 * in the bundle become findings and the run still returns true. References and replies are checked
 * before the layouts, and repeated findings are dropped at the end.
 */
#include "tools/bundlecheck/BundleCheck.h"

#include "tools/bundlecheck/CheckRules.h"
#include "tools/bundlecheck/EngineSession.h"
#include "tools/bundlecheck/FillerText.h"
#include "tools/bundlecheck/LayoutCheck.h"
#include "tools/bundlecheck/ReferenceCheck.h"
#include "tools/bundlecheck/TableTexts.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace bundlecheck {

BundleCheck::BundleCheck(std::string bundle, std::string rules, std::string tables)
    : m_bundle(std::move(bundle)), m_rules(std::move(rules)), m_tables(std::move(tables))
{
}

std::vector<std::string> BundleCheck::uiFiles() const
{
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads report failures without throwing, so a folder that cannot be opened
    // gives an empty list.
    for (std::filesystem::recursive_directory_iterator it(m_bundle, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".ccbi")
            files.push_back(std::filesystem::relative(it->path(), m_bundle, error).generic_string());
    }
    // Directory iteration has no fixed order, so sorting keeps the findings in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool BundleCheck::run(std::vector<Finding>& findings, std::string* error)
{
    std::error_code missing;
    if (!std::filesystem::is_directory(m_bundle, missing)) {
        *error = "no bundle folder " + m_bundle;
        return false;
    }
    // The engine finds files through absolute search paths only.
    m_bundle = std::filesystem::absolute(m_bundle, missing).lexically_normal().generic_string();
    // Normalising keeps a trailing slash, so out/bundle/ would still end in one. The size test
    // leaves the root folder / alone.
    while (m_bundle.size() > 1 && m_bundle.back() == '/')
        m_bundle.pop_back();
    TableTexts tables(m_tables);
    CheckRules rules;
    if (!rules.read(m_rules, tables, error))
        return false;
    EngineSession session;
    if (!session.open(m_bundle, error))
        return false;
    ReferenceCheck references(m_bundle);
    references.checkNeeded(rules, findings);
    references.checkTables(rules, tables, findings);
    for (const std::string& folder : rules.replyFolders())
        FillerText::checkReplies(folder, findings);
    LayoutCheck layout(rules, gx::GXSize(EngineSession::kWidth, EngineSession::kHeight));
    layout.findHubArea(findings);
    for (const std::string& file : uiFiles()) {
        // The layout is checked only if the reference check returns true for the file. The session
        // is drained after each file in either case.
        if (references.checkUIFile(file, findings))
            layout.check(file, findings);
        session.drain();
    }
    // A file named twice is one finding.
    std::set<std::string> seen;
    std::vector<Finding> once;
    // The first finding with a given line() stays and later ones are dropped, which keeps the
    // order.
    for (const Finding& finding : findings) {
        if (seen.insert(finding.line()).second)
            once.push_back(finding);
    }
    findings.swap(once);
    return true;
}

}  // namespace bundlecheck
