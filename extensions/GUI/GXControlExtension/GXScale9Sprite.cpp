/*
 * Cuts one image rectangle into nine sprites and lays them out to fill the content size. Every
 * creation path ends in initWithBatchNode, and first builds, new frames and new insets all go
 * through updateWithBatchNode, which drops the old pieces and cuts new ones. Cutting and layout
 * are separate steps: a rebuild or a resize sets m_positionsAreDirty, and the next visit calls
 * updatePositions to scale and place the pieces. An empty sprite has no batch node and null piece
 * pointers until setSpriteFrame gives it an image.
 */
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"

#include "gx/cocoa/GXAffineTransform.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"

#include <algorithm>

namespace gx {
namespace extension {

namespace {

// Pieces in the batch node: z order and tag.
struct Placement {
    int z;
    int tag;
};
// The centre lies lowest at z 0, the edges at 1 and the corners at 2, so a corner is drawn after
// the edges it meets. The tags 0 to 8 are distinct, one for each piece.
constexpr Placement kCentre{0, 0};
constexpr Placement kTop{1, 1};
constexpr Placement kLeft{1, 2};
constexpr Placement kRight{1, 3};
constexpr Placement kBottom{1, 4};
constexpr Placement kTopRight{2, 5};
constexpr Placement kTopLeft{2, 6};
constexpr Placement kBottomRight{2, 7};
constexpr Placement kBottomLeft{2, 8};

// Insets that reach outside the image rectangle are moved into it.
GXRect clampedInsets(const GXRect& insets, float width, float height)
{
    // The origin is clamped before the size, because the room left for the size depends on it. In
    // an image 90 wide, an inset at x 80 with width 30 keeps x 80 and is cut to width 10.
    const float x = std::min(std::max(insets.origin.x, 0.0f), width);
    const float y = std::min(std::max(insets.origin.y, 0.0f), height);
    const float w = std::min(std::max(insets.size.width, 0.0f), width - x);
    const float h = std::min(std::max(insets.size.height, 0.0f), height - y);
    return GXRect(x, y, w, h);
}

// A stretched axis whose centre has no length does not grow.
float stretch(float length, float centre)
{
    // Returning 0 avoids a division by zero and collapses the edges along that axis, so the two
    // corners there end up side by side.
    return centre == 0 ? 0 : length / centre;
}

// Runs one init on a new sprite and shares the ownership rule among the create forms. A failed
// init deletes the sprite at once, which the destructor allows because the constructor nulls its
// pointers; only a good one is handed to the autorelease pool.
template <typename Factory>
GXScale9Sprite* made(Factory init)
{
    GXScale9Sprite* sprite = new GXScale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

GXScale9Sprite::GXScale9Sprite()
    : m_insetLeft(0),
      m_insetTop(0),
      m_insetRight(0),
      m_insetBottom(0),
      m_bSpritesGenerated(false),
      m_bSpriteFrameRotated(false),
      m_positionsAreDirty(false),
      m_pScale9Image(nullptr),
      m_pTopLeft(nullptr),
      m_pTop(nullptr),
      m_pTopRight(nullptr),
      m_pLeft(nullptr),
      m_pCentre(nullptr),
      m_pRight(nullptr),
      m_pBottomLeft(nullptr),
      m_pBottom(nullptr),
      m_pBottomRight(nullptr),
      m_bOpacityModifyRGB(false),
      m_cOpacity(255),
      m_tColorUnmodified(gxWHITE)
{
}

// Gives back the references this sprite owns: one for each piece from its new in
// updateWithBatchNode, and one for the batch node from the retain there.
GXScale9Sprite::~GXScale9Sprite()
{
    releasePieces();
    if (m_pScale9Image) {
        m_pScale9Image->release();
    }
}

// Visits the pieces that exist and skips null slots, so it also works on a sprite that was never
// built.
template <typename Apply>
void GXScale9Sprite::forEachPiece(Apply apply)
{
    for (GXSprite* piece : {m_pTopLeft, m_pTop, m_pTopRight, m_pLeft, m_pCentre, m_pRight, m_pBottomLeft, m_pBottom,
                            m_pBottomRight}) {
        if (piece) {
            apply(piece);
        }
    }
}

void GXScale9Sprite::releasePieces()
{
    forEachPiece([](GXSprite* piece) { piece->release(); });
    // The pointers are nulled so that a later release or layout cannot reach the old pieces.
    m_pTopLeft = m_pTop = m_pTopRight = m_pLeft = m_pCentre = m_pRight = m_pBottomLeft = m_pBottom =
        m_pBottomRight = nullptr;
}

// Creation

GXScale9Sprite* GXScale9Sprite::create()
{
    return made([](GXScale9Sprite* s) { return s->init(); });
}

GXScale9Sprite* GXScale9Sprite::create(const char* file, GXRect rect, GXRect capInsets)
{
    return made([&](GXScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

GXScale9Sprite* GXScale9Sprite::create(const char* file, GXRect rect)
{
    return made([&](GXScale9Sprite* s) { return s->initWithFile(file, rect); });
}

// The argument order picks the meaning of the rectangle: after the file name it is the part of the
// image to use, before the file name it is the cap insets of the whole image.
GXScale9Sprite* GXScale9Sprite::create(GXRect capInsets, const char* file)
{
    return made([&](GXScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

GXScale9Sprite* GXScale9Sprite::create(const char* file)
{
    return made([&](GXScale9Sprite* s) { return s->initWithFile(file); });
}

GXScale9Sprite* GXScale9Sprite::createWithSpriteFrame(GXSpriteFrame* spriteFrame, GXRect capInsets)
{
    return made([&](GXScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

GXScale9Sprite* GXScale9Sprite::createWithSpriteFrame(GXSpriteFrame* spriteFrame)
{
    return made([&](GXScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

GXScale9Sprite* GXScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, GXRect capInsets)
{
    return made([&](GXScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName, capInsets); });
}

GXScale9Sprite* GXScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName)
{
    return made([&](GXScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
}

bool GXScale9Sprite::init()
{
    return initWithBatchNode(nullptr, GXRectZero, GXRectZero);
}

bool GXScale9Sprite::initWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, bool rotated, GXRect capInsets)
{
    if (batchNode) {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        // Set only when an image is given at creation. A later setSpriteFrame calls
        // updateWithBatchNode directly and leaves the anchor point as it is.
        setAnchorPoint(GXPoint(0.5f, 0.5f));
    }
    m_positionsAreDirty = true;
    return true;
}

bool GXScale9Sprite::initWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, GXRect capInsets)
{
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

bool GXScale9Sprite::initWithFile(const char* file, GXRect rect, GXRect capInsets)
{
    // The capacity of 9 leaves room for one quad for each piece. If no batch node comes back, the
    // sprite stays empty and the init still succeeds.
    return initWithBatchNode(GXSpriteBatchNode::create(file, 9), rect, false, capInsets);
}

bool GXScale9Sprite::initWithFile(const char* file, GXRect rect)
{
    return initWithFile(file, rect, GXRectZero);
}

bool GXScale9Sprite::initWithFile(GXRect capInsets, const char* file)
{
    return initWithFile(file, GXRectZero, capInsets);
}

bool GXScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, GXRectZero, GXRectZero);
}

bool GXScale9Sprite::initWithSpriteFrame(GXSpriteFrame* spriteFrame, GXRect capInsets)
{
    if (!spriteFrame) {
        return false;
    }
    // Frames usually share a texture, so the frame's rectangle and its rotated flag must travel
    // with the texture to find the right part of it.
    GXSpriteBatchNode* batchNode = GXSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), 9);
    return initWithBatchNode(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool GXScale9Sprite::initWithSpriteFrame(GXSpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, GXRectZero);
}

bool GXScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, GXRect capInsets)
{
    GXSpriteFrame* frame = spriteFrameName ? GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName)
                                           : nullptr;
    // A null name and a name without a frame both give false here, which makes the create form
    // return null instead of an empty sprite.
    return frame && initWithSpriteFrame(frame, capInsets);
}

bool GXScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    return initWithSpriteFrameName(spriteFrameName, GXRectZero);
}

// The rebuild

bool GXScale9Sprite::updateWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, bool rotated, GXRect capInsets)
{
    const unsigned char opacity = m_cOpacity;
    const gxColor3B colour = m_tColorUnmodified;

    // The batch node is itself a child of this sprite and is taken out here too. When it is being
    // reused, the reference held through m_pScale9Image keeps it alive until it is added again
    // below.
    removeAllChildrenWithCleanup(true);
    releasePieces();
    if (batchNode != m_pScale9Image) {
        // The new node is retained before the old one is released, and the test above skips both
        // when the node stays the same.
        batchNode->retain();
        if (m_pScale9Image) {
            m_pScale9Image->release();
        }
        m_pScale9Image = batchNode;
    }
    // A reused batch node still holds the previous nine pieces, which would be drawn along with
    // the new ones.
    m_pScale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    GXTexture2D* texture = m_pScale9Image->getTexture();
    // The rectangle is filled in before it is stored, so later rebuilds from m_spriteRect work
    // with the real size of the texture.
    if (rect.equals(GXRectZero)) {
        const GXSize size = texture->getContentSize();
        rect = GXRect(0, 0, size.width, size.height);
    }
    m_spriteRect = rect;
    m_bSpriteFrameRotated = rotated;
    m_originalSize = rect.size;
    m_preferredSize = m_originalSize;
    // Two versions are kept: m_capInsets stays as given, while this one receives the thirds and
    // the clamping below and is the one used for cutting.
    m_capInsetsInternal = capInsets;

    const float w = rect.size.width;
    const float h = rect.size.height;
    if (m_capInsetsInternal.equals(GXRectZero)) {
        m_capInsetsInternal = GXRect(w / 3, h / 3, w / 3, h / 3);
    }
    m_capInsetsInternal = clampedInsets(m_capInsetsInternal, w, h);

    // The insets name the centre cell, and the outer columns and rows are what remains. For a 90 x
    // 60 image with insets (10, 5, 60, 50), left is 10 and right 20, top 5 and bottom 5. The
    // clamping above keeps right and bottom from going below zero.
    const float left = m_capInsetsInternal.origin.x;
    const float centreWidth = m_capInsetsInternal.size.width;
    const float right = w - (left + centreWidth);
    const float top = m_capInsetsInternal.origin.y;
    const float centreHeight = m_capInsetsInternal.size.height;
    const float bottom = h - (top + centreHeight);

    // In the image rectangle, from its top-left corner, y down.
    GXRect centreRect(left, top, centreWidth, centreHeight);
    GXRect topRect(left, 0, centreWidth, top);
    GXRect bottomRect(left, top + centreHeight, centreWidth, bottom);
    GXRect leftRect(0, top, left, centreHeight);
    GXRect rightRect(left + centreWidth, top, right, centreHeight);
    GXRect topLeftRect(0, 0, left, top);
    GXRect topRightRect(left + centreWidth, 0, right, top);
    GXRect bottomLeftRect(0, top + centreHeight, left, bottom);
    GXRect bottomRightRect(left + centreWidth, top + centreHeight, right, bottom);

    GXRect* pieces[] = {&centreRect, &topRect, &bottomRect, &leftRect, &rightRect,
                        &topLeftRect, &topRightRect, &bottomLeftRect, &bottomRightRect};
    if (!rotated) {
        // An upright image only needs its cells moved from the image rectangle to where that
        // rectangle lies in the texture.
        const GXAffineTransform t = GXAffineTransformTranslate(GXAffineTransformMakeIdentity(), rect.origin.x,
                                                               rect.origin.y);
        for (GXRect* piece : pieces) {
            *piece = GXRectApplyAffineTransform(*piece, t);
        }
    } else {
        // The rectangle is stored a quarter turn round in the texture.
        GXAffineTransform t = GXAffineTransformTranslate(GXAffineTransformMakeIdentity(), rect.origin.x + h,
                                                         rect.origin.y);
        // A point (px, py) of the upright image lands at (x + h - py, y + px). With the rectangle
        // at (10, 20), size 30 x 60, and thirds, the centre cell starts at (10, 20) and is 10 x
        // 20; its turned origin is (70 - 40, 20 + 10), which is (30, 30).
        t = GXAffineTransformRotate(t, 1.57079633f);
        for (GXRect* piece : pieces) {
            const GXRect turned = GXRectApplyAffineTransform(*piece, t);
            // Only the origin is taken over. Width and height stay those of the upright image, and
            // the piece is told about the turn by the rotated flag in makePiece.
            piece->origin = turned.origin;
        }
    }

    // Each piece comes back with the reference from new, which its member pointer owns until
    // releasePieces. The batch node's hold on its children is separate from it.
    auto makePiece = [&](const GXRect& pieceRect) {
        GXSprite* piece = new GXSprite();
        if (rotated) {
            piece->initWithTexture(texture, pieceRect, true);
        } else {
            piece->initWithTexture(texture, pieceRect);
        }
        return piece;
    };
    m_pCentre = makePiece(centreRect);
    m_pTop = makePiece(topRect);
    m_pBottom = makePiece(bottomRect);
    m_pLeft = makePiece(leftRect);
    m_pRight = makePiece(rightRect);
    m_pTopLeft = makePiece(topLeftRect);
    m_pTopRight = makePiece(topRightRect);
    m_pBottomLeft = makePiece(bottomLeftRect);
    m_pBottomRight = makePiece(bottomRightRect);

    m_pScale9Image->addChild(m_pCentre, kCentre.z, kCentre.tag);
    m_pScale9Image->addChild(m_pTop, kTop.z, kTop.tag);
    m_pScale9Image->addChild(m_pBottom, kBottom.z, kBottom.tag);
    m_pScale9Image->addChild(m_pLeft, kLeft.z, kLeft.tag);
    m_pScale9Image->addChild(m_pRight, kRight.z, kRight.tag);
    m_pScale9Image->addChild(m_pTopLeft, kTopLeft.z, kTopLeft.tag);
    m_pScale9Image->addChild(m_pTopRight, kTopRight.z, kTopRight.tag);
    m_pScale9Image->addChild(m_pBottomLeft, kBottomLeft.z, kBottomLeft.tag);
    m_pScale9Image->addChild(m_pBottomRight, kBottomRight.z, kBottomRight.tag);

    // The sprite goes back to the natural size of the image. Callers that want to keep a stretched
    // size must set it again afterwards, as setCapInsets does.
    setContentSize(rect.size);
    m_positionsAreDirty = true;  // new pieces, even when the size is the same
    addChild(m_pScale9Image, m_pScale9Image->getZOrder(), m_pScale9Image->getTag());

    // New sprites start with their own colour and opacity, so a rebuild has to hand them the
    // values that were in use before.
    if (m_bSpritesGenerated) {
        setOpacity(opacity);
        setColor(colour);
    }
    m_bSpritesGenerated = true;
    return true;
}

// Corners keep their size and the centre's scale fills the rest. A 90 x 60 image in thirds at
// content size 150 x 100 gives sx = (150 - 60) / 30 = 3 and sy = (100 - 40) / 20 = 3. The
// top-right corner then goes to (30 + 90, 20 + 60) = (120, 80), and its 30 x 20 reaches exactly
// (150, 100).
void GXScale9Sprite::updatePositions()
{
    // The corners and the centre supply the measurements, so nothing can be laid out without them.
    // The edges only follow and are tested one by one below.
    if (!(m_pTopLeft && m_pTopRight && m_pBottomRight && m_pBottomLeft && m_pCentre)) {
        return;
    }
    const GXSize size = m_obContentSize;
    const GXSize topLeft = m_pTopLeft->getContentSize();
    const GXSize topRight = m_pTopRight->getContentSize();
    const GXSize bottomRight = m_pBottomRight->getContentSize();
    const GXSize bottomLeft = m_pBottomLeft->getContentSize();
    const GXSize centre = m_pCentre->getContentSize();

    const float sx = stretch(size.width - topLeft.width - topRight.width, centre.width);
    // One piece from the top row and one from the bottom row are enough, since the pieces of a row
    // are cut to the same height.
    const float sy = stretch(size.height - topLeft.height - bottomRight.height, centre.height);
    m_pCentre->setScaleX(sx);
    m_pCentre->setScaleY(sy);

    const float stretchedWidth = centre.width * sx;
    const float stretchedHeight = centre.height * sy;
    const float leftWidth = bottomLeft.width;
    const float bottomHeight = bottomLeft.height;

    // Set once: each resize moves every piece anyway.
    forEachPiece([](GXSprite* piece) {
        const GXPoint& anchor = piece->getAnchorPoint();
        if (anchor.x != 0 || anchor.y != 0) {
            piece->setAnchorPoint(GXPointZero);
        }
    });

    // Node coordinates run upwards, so the bottom row sits at y 0, although the cells were cut
    // with y running down. With the anchors at zero, each position is the lower left corner of its
    // piece.
    m_pBottomLeft->setPosition(GXPoint(0, 0));
    m_pBottomRight->setPosition(GXPoint(leftWidth + stretchedWidth, 0));
    m_pTopLeft->setPosition(GXPoint(0, bottomHeight + stretchedHeight));
    m_pTopRight->setPosition(GXPoint(leftWidth + stretchedWidth, bottomHeight + stretchedHeight));
    if (m_pLeft) {
        m_pLeft->setPosition(GXPoint(0, bottomHeight));
        // The side edges stretch in height only and keep the width of the corners above and below
        // them; the top and bottom edges do the opposite.
        m_pLeft->setScaleY(sy);
    }
    if (m_pRight) {
        m_pRight->setPosition(GXPoint(leftWidth + stretchedWidth, bottomHeight));
        m_pRight->setScaleY(sy);
    }
    if (m_pBottom) {
        m_pBottom->setPosition(GXPoint(leftWidth, 0));
        m_pBottom->setScaleX(sx);
    }
    if (m_pTop) {
        m_pTop->setPosition(GXPoint(leftWidth, bottomHeight + stretchedHeight));
        m_pTop->setScaleX(sx);
    }
    m_pCentre->setPosition(GXPoint(leftWidth, bottomHeight));
}

// Sizes and insets

void GXScale9Sprite::setContentSize(const GXSize& size)
{
    // The comparison must come before the base call, which replaces the size it is compared with.
    if (!size.equals(m_obContentSize)) {
        m_positionsAreDirty = true;
    }
    GXNode::setContentSize(size);
}

void GXScale9Sprite::setPreferredSize(GXSize size)
{
    setContentSize(size);
    m_preferredSize = size;
}

void GXScale9Sprite::setCapInsets(GXRect capInsets)
{
    if (!m_pScale9Image) {
        return;
    }
    // The rebuild resets the content size to that of the image, so the current one is saved here
    // and put back afterwards.
    const GXSize contentSize = m_obContentSize;
    updateWithBatchNode(m_pScale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

// Turns the four border widths into the centre rectangle that setCapInsets expects. For an upright
// 90 x 60 image with left 10, right 20, top 5 and bottom 5, that is (10, 5, 60, 50). Four zeros
// become the zero rect, which selects thirds and not a centre covering the whole image.
void GXScale9Sprite::updateCapInset()
{
    GXRect insets;
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0) {
        insets = GXRectZero;
    } else {
        const float w = m_spriteRect.size.width;
        const float h = m_spriteRect.size.height;
        if (m_bSpriteFrameRotated) {
            insets = GXRect(m_insetBottom, m_insetLeft, w - m_insetRight - m_insetLeft, h - m_insetTop - m_insetBottom);
        } else {
            insets = GXRect(m_insetLeft, m_insetTop, w - m_insetLeft - m_insetRight, h - m_insetTop - m_insetBottom);
        }
    }
    setCapInsets(insets);
}

// Each of the four inset setters rebuilds all nine pieces straight away, so setting four insets
// costs four rebuilds; setCapInsets does it in one. On an empty sprite the value is only stored.
void GXScale9Sprite::setInsetLeft(float insetLeft)
{
    m_insetLeft = insetLeft;
    updateCapInset();
}

void GXScale9Sprite::setInsetTop(float insetTop)
{
    m_insetTop = insetTop;
    updateCapInset();
}

void GXScale9Sprite::setInsetRight(float insetRight)
{
    m_insetRight = insetRight;
    updateCapInset();
}

void GXScale9Sprite::setInsetBottom(float insetBottom)
{
    m_insetBottom = insetBottom;
    updateCapInset();
}

void GXScale9Sprite::setSpriteFrame(GXSpriteFrame* spriteFrame)
{
    if (!spriteFrame) {
        return;
    }
    // A frame on the texture already drawn keeps the batch node, whose
    // buffers are made once, and draws as a new one would.
    GXSpriteBatchNode* batchNode = m_pScale9Image;
    if (batchNode && batchNode->getTexture() == spriteFrame->getTexture()) {
        batchNode->useDefaultDrawing();
    } else {
        batchNode = GXSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), 9);
    }
    if (!batchNode) {
        return;
    }
    // Unlike setCapInsets, this does not restore the earlier content size: the sprite takes on the
    // size of the new frame.
    updateWithBatchNode(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), GXRectZero);
    // Cleared directly, because going through the setters would rebuild the pieces again for each
    // value.
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

GXScale9Sprite* GXScale9Sprite::resizableSpriteWithCapInsets(GXRect capInsets)
{
    if (!m_pScale9Image) {
        return nullptr;
    }
    // The copy gets a batch node of its own, because the present one is already a child of this
    // sprite. It starts at the size of the image with default colour and opacity, not with this
    // sprite's current ones.
    GXSpriteBatchNode* batchNode = GXSpriteBatchNode::createWithTexture(m_pScale9Image->getTexture(), 9);
    const GXRect rect = m_spriteRect;
    const bool rotated = m_bSpriteFrameRotated;
    return made([&](GXScale9Sprite* s) { return s->initWithBatchNode(batchNode, rect, rotated, capInsets); });
}

// Drawing and colour

void GXScale9Sprite::visit()
{
    // Waiting until here lets several size changes between two frames cost a single layout.
    if (m_positionsAreDirty) {
        updatePositions();
        m_positionsAreDirty = false;
    }
    GXNode::visit();
}

void GXScale9Sprite::setShaderProgram(GXGLProgram* program)
{
    // The batch node does the drawing for the pieces, so the program goes to it and not to this
    // node.
    if (m_pScale9Image) {
        m_pScale9Image->setShaderProgram(program);
    }
}

namespace {

template <typename Apply>
void forEachColouredChild(GXSpriteBatchNode* image, Apply apply)
{
    // The batch node is null for an empty sprite, and the list of children may be null as well.
    if (!image || !image->getChildren()) {
        return;
    }
    GXArray* children = image->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (GXRGBAProtocol* child = dynamic_cast<GXRGBAProtocol*>(children->objectAtIndex(i))) {
            apply(child);
        }
    }
}

}  // namespace

// The value is kept in this sprite's own field, so it can be read back and passed to new pieces on
// a rebuild even when there is nothing to colour yet.
void GXScale9Sprite::setOpacity(unsigned char opacity)
{
    m_cOpacity = opacity;
    forEachColouredChild(m_pScale9Image, [&](GXRGBAProtocol* child) { child->setOpacity(opacity); });
}

void GXScale9Sprite::setColor(const gxColor3B& color)
{
    m_tColorUnmodified = color;
    forEachColouredChild(m_pScale9Image, [&](GXRGBAProtocol* child) { child->setColor(color); });
}

void GXScale9Sprite::setOpacityModifyRGB(bool opacityModifyRGB)
{
    m_bOpacityModifyRGB = opacityModifyRGB;
    forEachColouredChild(m_pScale9Image, [&](GXRGBAProtocol* child) { child->setOpacityModifyRGB(opacityModifyRGB); });
}

}  // namespace extension
}  // namespace gx
