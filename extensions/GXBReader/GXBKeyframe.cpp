/*
 * Manages the reference a keyframe holds on its value.
 */
#include "extensions/GXBReader/GXBKeyframe.h"

namespace gx {
namespace extension {

GXBKeyframe::~GXBKeyframe()
{
    if (m_pValue) {
        m_pValue->release();
    }
}

GXBKeyframe* GXBKeyframe::create()
{
    GXBKeyframe* keyframe = new GXBKeyframe();
    keyframe->autorelease();
    return keyframe;
}

void GXBKeyframe::setValue(GXObject* value)
{
    // Retaining first keeps the object alive when the value being set is the one already held.
    if (value) {
        value->retain();
    }
    if (m_pValue) {
        m_pValue->release();
    }
    m_pValue = value;
}

}  // namespace extension
}  // namespace gx
