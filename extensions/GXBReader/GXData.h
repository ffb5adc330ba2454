#ifndef EXTENSIONS_GXBREADER_GXDATA_H
#define EXTENSIONS_GXBREADER_GXDATA_H

#include "gx/cocoa/GXObject.h"

namespace gx {
namespace extension {

// An owned copy of a byte buffer; the caller keeps its own buffer.
class GXData : public GXObject {
public:
    GXData(const unsigned char* bytes, unsigned long size);
    ~GXData() override;

    unsigned char* getBytes() const { return m_pBytes; }
    unsigned long getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes;
    unsigned long m_nSize;
};

}  // namespace extension
}  // namespace gx

#endif
