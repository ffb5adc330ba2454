/*
 * Reads and checks nested UI files before building starts, and keeps the bytes that pass. The
 * visitor given to each format check calls visit again, so the recursion follows the inclusions,
 * while m_chain and m_childHeights grow and shrink together. Results stay in m_entries by full
 * path for dataFor to look up.
 */
#include "extensions/GXBReader/GXBNestedDocuments.h"

#include "extensions/GXBReader/GXBDataCursor.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBFormatCheck.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"

#include <algorithm>

namespace gx {
namespace extension {

// Both vectors start with one element for the top-level file, so back() in visit is valid from the
// first call.
GXBNestedDocuments::GXBNestedDocuments(const std::string& outermost) : m_chain{outermost}, m_childHeights{0} {}

GXBNestedDocuments::~GXBNestedDocuments()
{
    for (auto& entry : m_entries) {
        if (entry.second.data) {
            entry.second.data->release();
        }
    }
}

// The data is not retained for the caller; this object releases it when destroyed.
GXData* GXBNestedDocuments::dataFor(const std::string& fullPath, bool* visited) const
{
    auto found = m_entries.find(fullPath);
    *visited = found != m_entries.end();
    return *visited ? found->second.data : nullptr;
}

std::string GXBNestedDocuments::visit(const std::string& fullPath)
{
    if (!m_sFatal.empty()) {
        return m_sFatal;
    }
    // Must precede the lookup: a file still being checked has no entry yet and would be read again
    // without end.
    if (std::find(m_chain.begin(), m_chain.end(), fullPath) != m_chain.end()) {
        m_sFatal = "\"" + fullPath + "\" includes itself";
        return m_sFatal;
    }
    const int depth = static_cast<int>(m_chain.size());  // of the including file
    auto found = m_entries.find(fullPath);
    if (found == m_entries.end()) {
        if (depth + 1 > kGXBMaxDocumentDepth) {
            m_sFatal = "files nested more than " + std::to_string(kGXBMaxDocumentDepth) + " deep";
            return m_sFatal;
        }
        // Starts as unusable with height 1, and stays so if the header or body fails, so the
        // failure is remembered.
        Entry entry{nullptr, 1};
        unsigned long size = 0;
        unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
        GXData* data = new GXData(bytes, size);
        delete[] bytes;

        GXBDataCursor cursor;
        cursor.attach(data->getBytes(), data->getSize());
        bool jsControlled = false;
        if (GXBFormatCheck::readHeader(cursor, fullPath, &jsControlled)) {
            m_chain.push_back(fullPath);
            m_childHeights.push_back(0);
            std::vector<std::string> strings;
            GXBFormatCheck check(cursor, strings, jsControlled,
                                 [this](const std::string& name) { return visit(GXBReader::nestedDocumentPath("", name)); });
            const bool ok = check.checkBody();
            const int childHeight = m_childHeights.back();
            m_chain.pop_back();
            m_childHeights.pop_back();
            // A fatal fault below also makes checkBody fail, so it is tested before ok.
            if (!m_sFatal.empty()) {
                data->release();
                return m_sFatal;
            }
            if (ok) {
                entry.data = data;
                entry.height = 1 + childHeight;
                data = nullptr;
            } else {
                GXLog("%s is malformed: %s at byte %lu", GXBFormatCheck::describe(fullPath).c_str(),
                      cursor.fault().c_str(), cursor.faultOffset());
            }
        }
        if (data) {
            data->release();
        }
        found = m_entries.emplace(fullPath, entry).first;
    }
    const Entry& entry = found->second;
    // A file met again is not walked again, so its stored height is used. Height 3 fits below
    // depth 5, making 8, but not below 6.
    if (entry.data && depth + entry.height > kGXBMaxDocumentDepth) {
        m_sFatal = "files nested more than " + std::to_string(kGXBMaxDocumentDepth) + " deep";
        return m_sFatal;
    }
    m_childHeights.back() = std::max(m_childHeights.back(), entry.height);
    return std::string();
}

}  // namespace extension
}  // namespace gx
