#ifndef EXTENSIONS_GXBREADER_GXBNESTEDDOCUMENTS_H
#define EXTENSIONS_GXBREADER_GXBNESTEDDOCUMENTS_H

#include <map>
#include <string>
#include <vector>

namespace gx {
namespace extension {

class GXData;

// The nested files of one top-level read, each read from storage and
// checked once, before anything is built. A nested file that cannot be read
// or is malformed only empties its own record; a file that includes itself,
// or files nested deeper than kGXBMaxDocumentDepth, stop the whole read.
class GXBNestedDocuments {
public:
    // outermost: the full path of the top-level file, empty for bare bytes.
    explicit GXBNestedDocuments(const std::string& outermost);
    ~GXBNestedDocuments();
    GXBNestedDocuments(const GXBNestedDocuments&) = delete;
    GXBNestedDocuments& operator=(const GXBNestedDocuments&) = delete;

    // Reads and checks the nested file at fullPath (once), included by the
    // file being checked now. Returns the fault that stops the whole read,
    // or an empty text.
    std::string visit(const std::string& fullPath);
    // The full path given at construction.
    const std::string& outermost() const { return m_chain.front(); }
    // The checked bytes of a visited file, or null when it cannot be read or
    // is malformed; *visited tells whether it was visited at all.
    GXData* dataFor(const std::string& fullPath, bool* visited) const;

private:
    struct Entry {
        GXData* data;  // retained; null when unusable
        int height;    // files in the deepest chain it starts, itself included
    };

    std::map<std::string, Entry> m_entries;
    std::vector<std::string> m_chain;  // the files being checked, outermost first
    std::vector<int> m_childHeights;   // per chain entry, the highest nested file seen
    std::string m_sFatal;
};

}  // namespace extension
}  // namespace gx

#endif
