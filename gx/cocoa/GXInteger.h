#ifndef GX_COCOA_GXINTEGER_H
#define GX_COCOA_GXINTEGER_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// A boxed int value; copy() gives null.
class GXInteger : public GXObject {
public:
    explicit GXInteger(int value);

    static GXInteger* create(int value);
    int getValue() const;

    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    int m_value;
};

}  // namespace gx

#endif
