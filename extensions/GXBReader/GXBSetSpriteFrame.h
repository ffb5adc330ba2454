#ifndef EXTENSIONS_GXBREADER_GXBSETSPRITEFRAME_H
#define EXTENSIONS_GXBREADER_GXBSETSPRITEFRAME_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

class GXSpriteFrame;

namespace extension {

// Shows a sprite frame on the target sprite; a target that is no sprite is left alone.
class GXBSetSpriteFrame : public GXActionInstant {
public:
    ~GXBSetSpriteFrame() override;

    // Autoreleased; the frame is retained.
    static GXBSetSpriteFrame* create(GXSpriteFrame* spriteFrame);
    bool initWithSpriteFrame(GXSpriteFrame* spriteFrame);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    GXSpriteFrame* m_pSpriteFrame = nullptr;
};

}  // namespace extension
}  // namespace gx

#endif
