/*
 * Shades the rectangle of the colour layer by giving its four corners different mixes of a start
 * and an end colour, which OpenGL then interpolates. The start colour is the layer's own colour,
 * while the end colour, both end opacities and the vector are kept here. Each setter leads to
 * updateColor, which rewrites the corner colours that the inherited draw reads.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerGradient.h"

#include "gx/GXDirector.h"
#include "gx/support/GXPointExtension.h"

#include <cmath>

namespace gx {

GXLayerGradient::GXLayerGradient()
    : m_endColor{0, 0, 0},
      m_cStartOpacity(255),
      m_cEndOpacity(255),
      m_AlongVector(0, -1),
      m_bCompressedInterpolation(true)
{
}

namespace {

// Shares the allocate, initialise, delete on failure and autorelease steps between the create
// overloads. The callable runs before this returns, so the lambdas may capture their arguments by
// reference.
template <typename Init>
GXLayerGradient* made(Init init)
{
    GXLayerGradient* layer = new GXLayerGradient();
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

GXLayerGradient* GXLayerGradient::create()
{
    return made([](GXLayerGradient* layer) { return layer->init(); });
}

GXLayerGradient* GXLayerGradient::create(const gxColor4B& start, const gxColor4B& end)
{
    return made([&](GXLayerGradient* layer) { return layer->initWithColor(start, end); });
}

GXLayerGradient* GXLayerGradient::create(const gxColor4B& start, const gxColor4B& end, const GXPoint& vector)
{
    return made([&](GXLayerGradient* layer) { return layer->initWithColor(start, end, vector); });
}

bool GXLayerGradient::init()
{
    return initWithColor(gxColor4B{0, 0, 0, 255}, gxColor4B{0, 0, 0, 255});
}

bool GXLayerGradient::initWithColor(const gxColor4B& start, const gxColor4B& end)
{
    return initWithColor(start, end, GXPoint(0, -1));
}

bool GXLayerGradient::initWithColor(const gxColor4B& start, const gxColor4B& end, const GXPoint& vector)
{
    // The gradient's fields must be set before the base initialiser at the end, because that one
    // calls the virtual updateColor, which reads them.
    m_endColor = gxColor3B{end.r, end.g, end.b};
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = vector;
    m_bCompressedInterpolation = true;
    GXDirector* director = GXDirector::currentDirector();
    GXSize size = director ? director->getWinSize() : GXSize();
    // The layer's own opacity starts at 255 since the start alpha is already in m_cStartOpacity;
    // passing it here as well would apply it twice.
    return initWithColor(gxColor4B{start.r, start.g, start.b, 255}, size.width, size.height);
}

void GXLayerGradient::updateColor()
{
    // Fills all corners evenly first, which is the result that stays when the vector has no
    // direction and the division by its length must be skipped.
    GXLayerColor::updateColor();
    const float h = gxpLength(m_AlongVector);
    if (h == 0) {
        return;
    }
    const float c = std::sqrt(2.0f);
    GXPoint u(m_AlongVector.x / h, m_AlongVector.y / h);
    if (m_bCompressedInterpolation) {
        // Stretches u until |u.x| + |u.y| equals c, so the shares below reach exactly 0 and 1. For
        // (0, -1), u becomes (0, -1.414): the bottom corners get share 0 and the top ones 1.
        // Without the stretch they would get about 0.15 and 0.85.
        u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    }
    // The layer's opacity scales both ends: a start opacity of 128 under a layer opacity of 128
    // gives an alpha of about 0.25.
    const float opacity = m_cDisplayedOpacity / 255.0f;
    const gxColor4F s = {m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f, m_tDisplayedColor.b / 255.0f,
                         m_cStartOpacity * opacity / 255.0f};
    const gxColor4F e = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                         m_cEndOpacity * opacity / 255.0f};
    // The share of the start colour at each corner, in strip order.
    const float t[4] = {(c + u.x + u.y) / (2 * c), (c - u.x + u.y) / (2 * c), (c + u.x - u.y) / (2 * c),
                        (c - u.x - u.y) / (2 * c)};
    for (int i = 0; i < 4; ++i) {
        m_pSquareColors[i] = {e.r + (s.r - e.r) * t[i], e.g + (s.g - e.g) * t[i], e.b + (s.b - e.b) * t[i],
                              e.a + (s.a - e.a) * t[i]};
    }
}

const gxColor3B& GXLayerGradient::getStartColor()
{
    return m_tRealColor;
}

void GXLayerGradient::setStartColor(const gxColor3B& color)
{
    // Reaches updateColor through GXLayerColor::setColor, so no extra call is needed.
    setColor(color);
}

const gxColor3B& GXLayerGradient::getEndColor()
{
    return m_endColor;
}

void GXLayerGradient::setEndColor(const gxColor3B& color)
{
    m_endColor = color;
    updateColor();
}

unsigned char GXLayerGradient::getStartOpacity()
{
    return m_cStartOpacity;
}

void GXLayerGradient::setStartOpacity(unsigned char opacity)
{
    m_cStartOpacity = opacity;
    updateColor();
}

unsigned char GXLayerGradient::getEndOpacity()
{
    return m_cEndOpacity;
}

void GXLayerGradient::setEndOpacity(unsigned char opacity)
{
    m_cEndOpacity = opacity;
    updateColor();
}

const GXPoint& GXLayerGradient::getVector()
{
    return m_AlongVector;
}

void GXLayerGradient::setVector(const GXPoint& vector)
{
    m_AlongVector = vector;
    updateColor();
}

void GXLayerGradient::setCompressedInterpolation(bool compressed)
{
    m_bCompressedInterpolation = compressed;
    updateColor();
}

bool GXLayerGradient::isCompressedInterpolation()
{
    return m_bCompressedInterpolation;
}

}  // namespace gx
