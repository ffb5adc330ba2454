#ifndef EXTENSIONS_GXBREADER_GXBANIMATIONMANAGERDELEGATE_H
#define EXTENSIONS_GXBREADER_GXBANIMATIONMANAGERDELEGATE_H

namespace gx {
namespace extension {

// Hears that a timeline of a UI file has run to its end.
class GXBAnimationManagerDelegate {
public:
    virtual void completedAnimationSequenceNamed(const char* name) = 0;

protected:
    // Not deleted through this interface.
    ~GXBAnimationManagerDelegate() = default;
};

}  // namespace extension
}  // namespace gx

#endif
