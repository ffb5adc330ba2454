/*
 * Measures how many screen points one pixel of a sprite's frame takes up when its timelines scale
 * it most. stretchOf climbs from the sprite to the top of the tree, asks largestKeyedScale for the
 * keyed scale of each node, sets it for a moment, reads the world transform and puts the old
 * scales back. The keyed scales come from the animation manager kept on the root of the file a
 * node was read from.
 */
#include "tools/bundlecheck/DrawnSize.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBKeyframe.h"
#include "extensions/GXBReader/GXBSequenceProperty.h"
#include "extensions/GXBReader/GXBValue.h"
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace bundlecheck {

namespace {

using gx::extension::GXBAnimationManager;

// The timelines of the file the node was read from: those of the nearest
// file root at or above it.
GXBAnimationManager* managerOf(gx::GXNode* node)
{
    for (; node; node = node->getParent()) {
        // A node without a user object, or with one of another type, is passed over and the climb
        // goes on.
        if (auto* manager = dynamic_cast<GXBAnimationManager*>(node->getUserObject()))
            return manager;
    }
    return nullptr;
}

// Leaves the value untouched when it returns false, so a caller can skip a malformed key.
bool floatOf(gx::GXObject* object, float* value)
{
    auto* number = dynamic_cast<gx::extension::GXBValue*>(object);
    if (!number || number->getType() != gx::extension::GXBValue::kFloatValue)
        return false;
    *value = number->getFloatValue();
    return true;
}

}  // namespace

bool DrawnSize::largestKeyedScale(gx::GXNode* node, float* x, float* y)
{
    GXBAnimationManager* manager = managerOf(node);
    gx::GXDictionary* timelines = manager ? manager->getSequencesOfNode(node) : nullptr;
    if (!timelines)
        return false;
    bool keyed = false;
    for (const gx::GXDictElement& timeline : *timelines) {
        auto* properties = dynamic_cast<gx::GXDictionary*>(timeline.getObject());
        if (!properties)
            continue;
        for (const gx::GXDictElement& entry : *properties) {
            auto* property = dynamic_cast<gx::extension::GXBSequenceProperty*>(entry.getObject());
            if (!property || std::strcmp(property->getName(), "scale") != 0 || !property->getKeyframes())
                continue;
            gx::GXArray* keys = property->getKeyframes();
            for (unsigned int k = 0; k < keys->count(); ++k) {
                auto* key = dynamic_cast<gx::extension::GXBKeyframe*>(keys->objectAtIndex(k));
                auto* pair = key ? dynamic_cast<gx::GXArray*>(key->getValue()) : nullptr;
                float kx = 0, ky = 0;
                // A key that is no pair of floats is skipped without spoiling the others.
                if (!pair || pair->count() < 2 || !floatOf(pair->objectAtIndex(0), &kx) ||
                    !floatOf(pair->objectAtIndex(1), &ky))
                    continue;
                *x = keyed ? std::max(*x, std::fabs(kx)) : std::fabs(kx);
                *y = keyed ? std::max(*y, std::fabs(ky)) : std::fabs(ky);
                // Until this is set, a pair replaces what the caller passed in instead of being
                // compared with it.
                keyed = true;
            }
        }
    }
    return keyed;
}

bool DrawnSize::stretchOf(gx::GXSprite* sprite, float grown, float* across, float* down)
{
    const gx::GXSize points = sprite->getTextureRect().size;
    // Nothing is written to across and down here, so a caller must look at the result first.
    if (!sprite->getTexture() || points.width <= 0 || points.height <= 0)
        return false;
    // Each node on the way up at the largest scale its timelines key, for
    // the measure only.
    std::vector<std::pair<gx::GXNode*, std::pair<float, float>>> kept;
    for (gx::GXNode* node = sprite; node; node = node->getParent()) {
        float x = 0, y = 0;
        if (!largestKeyedScale(node, &x, &y))
            continue;
        // The scales must be noted before they are changed, since they are restored from this
        // list.
        kept.push_back({node, {node->getScaleX(), node->getScaleY()}});
        // The file's own scale still counts when it is the larger one. Signs are dropped because a
        // mirrored picture is stretched just as far.
        node->setScaleX(std::max(std::fabs(node->getScaleX()), x));
        node->setScaleY(std::max(std::fabs(node->getScaleY()), y));
    }
    // Taken while the enlarged scales are set. A sprite keyed to 1.2 in a holder of scale 1.5
    // comes to 1.8 at one pixel per point, past kLargestStretch.
    const gx::GXAffineTransform t = sprite->nodeToWorldTransform();
    // The same nodes are measured again by later checks, which must find the scales of the file.
    for (const auto& node : kept) {
        node.first->setScaleX(node.second.first);
        node.first->setScaleY(node.second.second);
    }
    // A frame of W pixels is W / factor points wide before any scale.
    const float pixelsPerPoint = gx::GXDirector::sharedDirector()->getContentScaleFactor();
    *across = std::hypot(t.a, t.b) * grown / pixelsPerPoint;
    *down = std::hypot(t.c, t.d) * grown / pixelsPerPoint;
    return true;
}

}  // namespace bundlecheck
