/*
 * Creates control buttons and applies their properties from a UI file. Each handler checks that
 * the node really is a GXControlButton and that the name is one it knows; otherwise the call goes
 * on unchanged to GXControlLoader. Names that carry a button state are split by stateProperty,
 * which yields the state to pass to the setter. A known name whose value is turned down ends here
 * and is not offered to the base loader.
 */
#include "extensions/GXBReader/GXControlButtonLoader.h"

#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/cocoa/GXString.h"

#include <cstring>

namespace gx {
namespace extension {

namespace {

// The state a name of the form "<base>|1", "|2" or "|3" selects.
bool stateProperty(const char* name, const char* base, GXControlState* state)
{
    // For base "title", the name "title|2" has '|' at index 5, '2' at 6 and the terminator at 7,
    // and selects the highlighted state. "titleTTF|2" fails because index 5 holds 'T', so a base
    // that is a prefix of another is not confused with it. "title|12" fails on its extra
    // character.
    const size_t length = std::strlen(base);
    // The order of the tests matters: each one shows that the name reaches far enough for the next
    // index to be read, so a short name stops the chain before its end is passed.
    if (std::strncmp(name, base, length) != 0 || name[length] != '|' || name[length + 1] == '\0' ||
        name[length + 2] != '\0') {
        return false;
    }
    switch (name[length + 1]) {
    case '1':
        *state = GXControlStateNormal;
        return true;
    case '2':
        *state = GXControlStateHighlighted;
        return true;
    case '3':
        *state = GXControlStateDisabled;
        return true;
    default:
        // A digit outside 1 to 3 is no match and leaves *state unwritten, so callers may read it
        // only after a true result.
        return false;
    }
}

}  // namespace

GXControlButtonLoader* GXControlButtonLoader::create()
{
    GXControlButtonLoader* loader = new GXControlButtonLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXControlButtonLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXControlButton::create();
}

void GXControlButtonLoader::onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                                  GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    if (button && propertyIs(propertyName, "zoomOnTouchDown")) {
        button->setZoomOnTouchDown(check);
    } else {
        GXControlLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeString(GXNode* node, GXNode* parent, const char* propertyName,
                                                   const char* text, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    // Left unset on purpose of the check below: it is read only in the branch where stateProperty
    // returned true.
    GXControlState state;
    if (button && stateProperty(propertyName, "title", &state)) {
        button->setTitleForState(GXString::create(text), state);
    } else {
        GXControlLoader::onHandlePropTypeString(node, parent, propertyName, text, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeFontTTF(GXNode* node, GXNode* parent, const char* propertyName,
                                                    const char* fontTTF, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    GXControlState state;
    if (button && stateProperty(propertyName, "titleTTF", &state)) {
        button->setTitleTTFForState(fontTTF, state);
    } else {
        GXControlLoader::onHandlePropTypeFontTTF(node, parent, propertyName, fontTTF, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeFloatScale(GXNode* node, GXNode* parent, const char* propertyName,
                                                       float floatScale, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    GXControlState state;
    if (button && stateProperty(propertyName, "titleTTFSize", &state)) {
        // The size check sits inside the matched branch, so a refused size leaves the button's
        // current one in place and does not reach the base loader as an unknown property.
        if (acceptsTextExtent(propertyName, {floatScale})) {
            button->setTitleTTFSizeForState(floatScale, state);
        }
    } else {
        GXControlLoader::onHandlePropTypeFloatScale(node, parent, propertyName, floatScale, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                                   gxColor3B color, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    GXControlState state;
    if (button && stateProperty(propertyName, "titleColor", &state)) {
        button->setTitleColorForState(color, state);
    } else {
        GXControlLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                                        GXSpriteFrame* spriteFrame, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    GXControlState state;
    if (button && stateProperty(propertyName, "backgroundSpriteFrame", &state)) {
        // The null test is kept apart from the name test; joined to it, a missing frame would fall
        // through to the base loader under a name that belongs to the button.
        if (spriteFrame) {
            button->setBackgroundSpriteFrameForState(spriteFrame, state);
        }
    } else {
        GXControlLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName,
                                                  GXPoint point, GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    if (button && propertyIs(propertyName, "labelAnchorPoint")) {
        // Both coordinates are checked together, so one refused coordinate keeps the whole old
        // anchor point.
        if (acceptsFinite(propertyName, {point.x, point.y})) {
            button->setLabelAnchorPoint(point);
        }
    } else {
        GXControlLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

void GXControlButtonLoader::onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                                                 GXBReader* reader)
{
    GXControlButton* button = dynamic_cast<GXControlButton*>(node);
    // The key is spelled with a single r before the e, unlike the setter. It has to match the name
    // passed in, so correcting the spelling here would stop the property from being recognised.
    if (button && propertyIs(propertyName, "preferedSize")) {
        if (acceptsFinite(propertyName, {size.width, size.height})) {
            button->setPreferredSize(size);
        }
    } else {
        GXControlLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

}  // namespace extension
}  // namespace gx
