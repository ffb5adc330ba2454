/*
 * Draws a rectangle of one colour from four corner positions and four corner colours kept in the
 * node. Positions follow the content size, colours the displayed colour and opacity; the size,
 * colour and opacity setters refresh the matching array at once, so draw only reads what they
 * left. The initialisers all lead to the overload that takes a size.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"

#include "gx/GXDirector.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"

#include <GLES2/gl2.h>

namespace gx {

// These blend factors last only until initWithColor replaces them.
GXLayerColor::GXLayerColor() : m_pSquareVertices{}, m_pSquareColors{}, m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

GXLayerColor* GXLayerColor::create()
{
    GXLayerColor* layer = new GXLayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GXLayerColor* GXLayerColor::create(const gxColor4B& color)
{
    GXLayerColor* layer = new GXLayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

GXLayerColor* GXLayerColor::create(const gxColor4B& color, float width, float height)
{
    GXLayerColor* layer = new GXLayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GXLayerColor::init()
{
    GXDirector* director = GXDirector::currentDirector();
    GXSize size = director ? director->getWinSize() : GXSize();
    return initWithColor(gxColor4B{0, 0, 0, 0}, size.width, size.height);
}

bool GXLayerColor::initWithColor(const gxColor4B& color)
{
    GXDirector* director = GXDirector::currentDirector();
    GXSize size = director ? director->getWinSize() : GXSize();
    initWithColor(color, size.width, size.height);
    return true;
}

bool GXLayerColor::initWithColor(const gxColor4B& color, float width, float height)
{
    // Goes past GXLayerRGBA::init, so colour and opacity are set below and the cascade flags stay
    // as they were.
    if (!GXLayer::init()) {
        return true;
    }
    // updateColor does not scale red, green and blue by the opacity, so the source factor must be
    // the alpha. A blend function set before this call is lost.
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_tDisplayedColor = m_tRealColor = gxColor3B{color.r, color.g, color.b};
    m_cDisplayedOpacity = m_cRealOpacity = color.a;
    // setContentSize never writes the coordinates that must stay 0, such as both of corner 0.
    for (gxVertex2F& vertex : m_pSquareVertices) {
        vertex = {0, 0};
    }
    updateColor();
    setContentSize(GXSize(width, height));
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionColor));
    return true;
}

gxBlendFunc GXLayerColor::getBlendFunc()
{
    return m_tBlendFunc;
}

void GXLayerColor::setBlendFunc(gxBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

// The change methods end here too, which keeps corners and content size in step: 200 by 100 puts
// the last corner at (200, 100).
void GXLayerColor::setContentSize(const GXSize& size)
{
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    GXLayerRGBA::setContentSize(size);
}

void GXLayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(GXSize(width, height));
}

void GXLayerColor::changeWidth(float width)
{
    setContentSize(GXSize(width, m_obContentSize.height));
}

void GXLayerColor::changeHeight(float height)
{
    setContentSize(GXSize(m_obContentSize.width, height));
}

// Maps bytes to the range 0 to 1, so 51 becomes 0.2. Equal corners interpolate to a flat fill.
void GXLayerColor::updateColor()
{
    const gxColor4F corner = {m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f,
                              m_tDisplayedColor.b / 255.0f, m_cDisplayedOpacity / 255.0f};
    for (gxColor4F& colour : m_pSquareColors) {
        colour = corner;
    }
}

void GXLayerColor::draw()
{
    if (!m_pShaderProgram) {
        return;
    }
    gxGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_Color);

    // The corners live in the node: a buffer left bound would be read instead.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound the pointer is a plain memory address that glDrawArrays reads; stride 0
    // means the elements are tightly packed.
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    gxGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDraws;
}

// The base runs first because updateColor reads the displayed opacity it sets. updateColor is
// virtual, so a gradient recomputes its own mix here.
void GXLayerColor::setOpacity(unsigned char opacity)
{
    GXLayerRGBA::setOpacity(opacity);
    updateColor();
}

void GXLayerColor::setColor(const gxColor3B& color)
{
    GXLayerRGBA::setColor(color);
    updateColor();
}

}  // namespace gx
