/*
 * Boxes a float fixed at construction: create() leaves the new object to the autorelease pool, and
 * acceptVisitor() dispatches on its type.
 */
#include "gx/cocoa/GXFloat.h"

#include "gx/cocoa/GXDataVisitor.h"

namespace gx {

GXFloat::GXFloat(float value) : m_value(value) {}

GXFloat* GXFloat::create(float value)
{
    GXFloat* boxed = new GXFloat(value);
    boxed->autorelease();
    return boxed;
}

float GXFloat::getValue() const
{
    return m_value;
}

void GXFloat::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace gx
