#ifndef EXTENSIONS_GXBREADER_GXBFILE_H
#define EXTENSIONS_GXBREADER_GXBFILE_H

#include "gx/base_nodes/GXNode.h"

namespace gx {
namespace extension {

// Stands for a nested UI file while its record is read; holds the nested
// file's root node until the reader puts that root in its place.
class GXBFile : public GXNode {
public:
    GXBFile() = default;
    ~GXBFile() override;

    // Autoreleased; null when init fails.
    static GXBFile* create();

    GXNode* getGXBFileNode() const { return m_pGXBFileNode; }
    // Retains the new node, releases the old one.
    void setGXBFileNode(GXNode* node);

private:
    GXNode* m_pGXBFileNode = nullptr;
};

}  // namespace extension
}  // namespace gx

#endif
