#ifndef GX_KEYPAD_DISPATCHER_GXKEYPADDELEGATE_H
#define GX_KEYPAD_DISPATCHER_GXKEYPADDELEGATE_H

namespace gx {

// What a keypad receiver implements; every receiver is also a GXObject.
class GXKeypadDelegate {
public:
    virtual ~GXKeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace gx

#endif
