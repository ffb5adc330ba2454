/*
 * Creates a property's key list along with the property and releases it with it.
 */
#include "extensions/GXBReader/GXBSequenceProperty.h"

#include "gx/cocoa/GXArray.h"

namespace gx {
namespace extension {

GXBSequenceProperty::~GXBSequenceProperty()
{
    if (m_pKeyframes) {
        m_pKeyframes->release();
    }
}

GXBSequenceProperty* GXBSequenceProperty::create()
{
    GXBSequenceProperty* property = new GXBSequenceProperty();
    if (!property->init()) {
        property->release();
        return nullptr;
    }
    property->autorelease();
    return property;
}

bool GXBSequenceProperty::init()
{
    // A repeated init keeps the existing array and its keys. The reference from new is the one the
    // destructor releases.
    if (!m_pKeyframes) {
        m_pKeyframes = new GXArray();
        m_pKeyframes->init();
    }
    return true;
}

}  // namespace extension
}  // namespace gx
