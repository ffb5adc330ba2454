#ifndef GX_COCOA_GXBOOL_H
#define GX_COCOA_GXBOOL_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// A boxed bool value; copy() gives null.
class GXBool : public GXObject {
public:
    explicit GXBool(bool value);

    static GXBool* create(bool value);
    bool getValue() const;

    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    bool m_value;
};

}  // namespace gx

#endif
