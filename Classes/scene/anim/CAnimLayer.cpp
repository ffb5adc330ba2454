#include "Classes/scene/anim/CAnimLayer.h"

bool CAnimLayer::init(bool mirror)
{
    if (!GXLayer::init())
        return false;
    m_mirror = mirror;
    return true;
}
