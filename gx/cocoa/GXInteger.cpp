/*
 * Boxes an int fixed at construction: create() leaves the new object to the autorelease pool, and
 * acceptVisitor() dispatches on its type.
 */
#include "gx/cocoa/GXInteger.h"

#include "gx/cocoa/GXDataVisitor.h"

namespace gx {

GXInteger::GXInteger(int value) : m_value(value) {}

GXInteger* GXInteger::create(int value)
{
    GXInteger* boxed = new GXInteger(value);
    boxed->autorelease();
    return boxed;
}

int GXInteger::getValue() const
{
    return m_value;
}

void GXInteger::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace gx
