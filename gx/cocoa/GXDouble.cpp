/*
 * Boxes a double as a reference-counted object that a visitor can tell apart by type; create
 * returns it autoreleased.
 */
#include "gx/cocoa/GXDouble.h"

#include "gx/cocoa/GXDataVisitor.h"

namespace gx {

GXDouble::GXDouble(double value) : m_value(value) {}

GXDouble* GXDouble::create(double value)
{
    GXDouble* boxed = new GXDouble(value);
    boxed->autorelease();
    return boxed;
}

double GXDouble::getValue() const
{
    return m_value;
}

void GXDouble::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace gx
