#ifndef TOOLS_BUNDLECHECK_DRAWNSIZE_H
#define TOOLS_BUNDLECHECK_DRAWNSIZE_H

namespace gx {
class GXNode;
class GXSprite;
}

namespace bundlecheck {

// How far a sprite's picture is stretched on screen: its shown size in
// design points over its frame's size in pixels, at the largest scale the
// timelines of its files give it and the nodes that hold it. Small frames
// stretched further read as blurred squares.
class DrawnSize {
public:
    static constexpr float kLargestStretch = 1.5f;

    // The stretch across and down, with `grown` the largest factor the
    // code's own actions scale the sprite by (1 for none). False when the
    // sprite shows no picture.
    static bool stretchOf(gx::GXSprite* sprite, float grown, float* across, float* down);

private:
    // The largest scale the node's timelines key, across and down; false
    // when none keys its scale.
    static bool largestKeyedScale(gx::GXNode* node, float* x, float* y);
};

}  // namespace bundlecheck

#endif
