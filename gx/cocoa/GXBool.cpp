/*
 * Boxes a bool as a reference-counted object that a visitor can tell apart by type; create returns
 * it autoreleased.
 */
#include "gx/cocoa/GXBool.h"

#include "gx/cocoa/GXDataVisitor.h"

namespace gx {

GXBool::GXBool(bool value) : m_value(value) {}

GXBool* GXBool::create(bool value)
{
    GXBool* boxed = new GXBool(value);
    boxed->autorelease();
    return boxed;
}

bool GXBool::getValue() const
{
    return m_value;
}

void GXBool::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace gx
