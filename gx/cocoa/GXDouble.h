#ifndef GX_COCOA_GXDOUBLE_H
#define GX_COCOA_GXDOUBLE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// A boxed double value; copy() gives null.
class GXDouble : public GXObject {
public:
    explicit GXDouble(double value);

    static GXDouble* create(double value);
    double getValue() const;

    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    double m_value;
};

}  // namespace gx

#endif
