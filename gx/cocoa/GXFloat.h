#ifndef GX_COCOA_GXFLOAT_H
#define GX_COCOA_GXFLOAT_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// A boxed float value; copy() gives null.
class GXFloat : public GXObject {
public:
    explicit GXFloat(float value);

    static GXFloat* create(float value);
    float getValue() const;

    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    float m_value;
};

}  // namespace gx

#endif
