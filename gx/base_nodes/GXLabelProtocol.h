#ifndef GX_BASE_NODES_GXLABELPROTOCOL_H
#define GX_BASE_NODES_GXLABELPROTOCOL_H

namespace gx {

// Nodes that show a text, whatever the kind of label.
class GXLabelProtocol {
public:
    virtual ~GXLabelProtocol() = default;
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace gx

#endif
