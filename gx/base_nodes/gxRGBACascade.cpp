/*
 * Computes cascaded colour and opacity and passes them on to coloured children. A node fetches its
 * parent's factor, scales its own value by it and pushes the result, and the children's update
 * methods may push again, which walks the tree.
 */
#include "gx/base_nodes/gxRGBACascade.h"

#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"

namespace gx {

namespace {

template <typename Push>
void forEachRGBAChild(GXArray* children, Push push)
{
    if (!children) {
        return;
    }
    for (unsigned int i = 0; i < children->count(); ++i) {
        // Children without the colour interface are skipped, so the push does not pass through
        // them to their own children.
        if (GXRGBAProtocol* item = dynamic_cast<GXRGBAProtocol*>(children->objectAtIndex(i))) {
            push(item);
        }
    }
}

}  // namespace

unsigned char gxCascadedParentOpacity(GXNode* parent)
{
    // A dynamic_cast of null yields null, so a node without a parent gets the neutral 255 too.
    GXRGBAProtocol* rgba = dynamic_cast<GXRGBAProtocol*>(parent);
    return rgba && rgba->isCascadeOpacityEnabled() ? rgba->getDisplayedOpacity() : 255;
}

gxColor3B gxCascadedParentColor(GXNode* parent)
{
    GXRGBAProtocol* rgba = dynamic_cast<GXRGBAProtocol*>(parent);
    return rgba && rgba->isCascadeColorEnabled() ? rgba->getDisplayedColor() : gxWHITE;
}

unsigned char gxCascadedValue(unsigned char own, unsigned char parent)
{
    // The product can reach 65025, far beyond a byte, hence the wider type. Own 128 under parent
    // 128 gives 64.25, stored as 64.
    return static_cast<unsigned char>(static_cast<double>(own) * parent / 255.0);
}

gxColor3B gxCascadedColor(const gxColor3B& own, const gxColor3B& parent)
{
    return gxColor3B{gxCascadedValue(own.r, parent.r), gxCascadedValue(own.g, parent.g),
                     gxCascadedValue(own.b, parent.b)};
}

void gxPushDisplayedOpacity(GXArray* children, unsigned char opacity)
{
    forEachRGBAChild(children, [opacity](GXRGBAProtocol* child) { child->updateDisplayedOpacity(opacity); });
}

void gxPushDisplayedColor(GXArray* children, const gxColor3B& color)
{
    // The lambda keeps its own copy, so every child gets the same colour even if the caller's
    // changes during the walk.
    forEachRGBAChild(children, [color](GXRGBAProtocol* child) { child->updateDisplayedColor(color); });
}

}  // namespace gx
