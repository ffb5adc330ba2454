#ifndef EXTENSIONS_GXBREADER_GXBFORMAT_H
#define EXTENSIONS_GXBREADER_GXBFORMAT_H

namespace gx {
namespace extension {

// The first four bytes of a UI file, "ibcc", read as a little-endian word.
constexpr unsigned int kGXBMagic = 0x63636269;
// The only version the reader accepts.
constexpr int kGXBVersion = 5;

// Limits of what a file may ask for. Real files stay far below them.
constexpr int kGXBMaxLeadingZeroBits = 32;  // of one integer code
constexpr int kGXBMaxRecordDepth = 64;      // node records inside node records, per file
constexpr int kGXBMaxDocumentDepth = 8;     // files nested inside files, the outermost counted

// Property types: the type code of each property record.
enum {
    kGXBPropTypePosition = 0,
    kGXBPropTypeSize = 1,
    kGXBPropTypePoint = 2,
    kGXBPropTypePointLock = 3,
    kGXBPropTypeScaleLock = 4,
    kGXBPropTypeDegrees = 5,
    kGXBPropTypeInteger = 6,
    kGXBPropTypeFloat = 7,
    kGXBPropTypeFloatVar = 8,
    kGXBPropTypeCheck = 9,
    kGXBPropTypeSpriteFrame = 10,
    kGXBPropTypeTexture = 11,
    kGXBPropTypeByte = 12,
    kGXBPropTypeColor3 = 13,
    kGXBPropTypeColor4FVar = 14,
    kGXBPropTypeFlip = 15,
    kGXBPropTypeBlendFunc = 16,
    kGXBPropTypeFntFile = 17,
    kGXBPropTypeText = 18,
    kGXBPropTypeFontTTF = 19,
    kGXBPropTypeIntegerLabeled = 20,
    kGXBPropTypeBlock = 21,
    kGXBPropTypeAnimation = 22,
    kGXBPropTypeGXBFile = 23,
    kGXBPropTypeString = 24,
    kGXBPropTypeBlockGXControl = 25,
    kGXBPropTypeFloatScale = 26,
    kGXBPropTypeFloatXY = 27,
    kGXBPropTypeCount
};

// Float encodings: the type byte in front of each float.
enum {
    kGXBFloat0 = 0,
    kGXBFloat1 = 1,
    kGXBFloatMinus1 = 2,
    kGXBFloat05 = 3,
    kGXBFloatInteger = 4,
    kGXBFloatFull = 5,
};

// Where a property's platform byte lets it apply.
enum {
    kGXBPlatformAll = 0,
    kGXBPlatformThis = 1,
};

// Who receives a named node or handler.
enum {
    kGXBTargetTypeNone = 0,
    kGXBTargetTypeDocumentRoot = 1,
    kGXBTargetTypeOwner = 2,
};

// Where a position is measured from, against the container.
enum {
    kGXBPositionTypeRelativeBottomLeft = 0,
    kGXBPositionTypeRelativeTopLeft = 1,
    kGXBPositionTypeRelativeTopRight = 2,
    kGXBPositionTypeRelativeBottomRight = 3,
    kGXBPositionTypePercent = 4,
    kGXBPositionTypeMultiplyResolution = 5,
};

// How a size is given, against the container.
enum {
    kGXBSizeTypeAbsolute = 0,
    kGXBSizeTypePercent = 1,
    kGXBSizeTypeRelativeContainer = 2,
    kGXBSizeTypeHorizontalPercent = 3,
    kGXBSizeTypeVerticalPercent = 4,
    kGXBSizeTypeMultiplyResolution = 5,
};

// How a scale is given.
enum {
    kGXBScaleTypeAbsolute = 0,
    kGXBScaleTypeMultiplyResolution = 1,
};

// Easing from one keyframe to the next.
enum {
    kGXBKeyframeEasingInstant = 0,
    kGXBKeyframeEasingLinear = 1,
    kGXBKeyframeEasingIn = 2,
    kGXBKeyframeEasingOut = 3,
    kGXBKeyframeEasingInOut = 4,
    kGXBKeyframeEasingElasticIn = 5,
    kGXBKeyframeEasingElasticOut = 6,
    kGXBKeyframeEasingElasticInOut = 7,
    kGXBKeyframeEasingBounceIn = 8,
    kGXBKeyframeEasingBounceOut = 9,
    kGXBKeyframeEasingBounceInOut = 10,
    kGXBKeyframeEasingBackIn = 11,
    kGXBKeyframeEasingBackOut = 12,
    kGXBKeyframeEasingBackInOut = 13,
};

// Whether a keyframe of this easing carries an option (rate or period).
inline bool gxbEasingHasOption(int easingType)
{
    return easingType >= kGXBKeyframeEasingIn && easingType <= kGXBKeyframeEasingElasticInOut;
}

}  // namespace extension
}  // namespace gx

#endif
