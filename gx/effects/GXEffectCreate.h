#ifndef GX_EFFECTS_GXEFFECTCREATE_H
#define GX_EFFECTS_GXEFFECTCREATE_H

namespace gx {

// The factories of the effects: constructs T, runs init on it and returns it
// autoreleased, or releases it and returns null when init fails.
template <typename T, typename Init>
T* gxCreateEffect(Init init)
{
    T* effect = new T();
    if (!init(effect)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

}  // namespace gx

#endif
