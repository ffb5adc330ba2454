/*
 * Keeps one owned reference to a nested root node, replaced through setGXBFileNode, which the
 * destructor calls with null to let it go.
 */
#include "extensions/GXBReader/GXBFile.h"

namespace gx {
namespace extension {

GXBFile::~GXBFile()
{
    setGXBFileNode(nullptr);
}

GXBFile* GXBFile::create()
{
    GXBFile* file = new GXBFile();
    if (!file->init()) {
        file->release();
        return nullptr;
    }
    file->autorelease();
    return file;
}

void GXBFile::setGXBFileNode(GXNode* node)
{
    // Retaining first keeps the node alive when it replaces itself.
    if (node) {
        node->retain();
    }
    if (m_pGXBFileNode) {
        m_pGXBFileNode->release();
    }
    m_pGXBFileNode = node;
}

}  // namespace extension
}  // namespace gx
