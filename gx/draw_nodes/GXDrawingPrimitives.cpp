/*
 * Draws points, lines, polygons, circles and curves in immediate style, each call sending its
 * vertices straight to OpenGL ES from client memory. Outlines and points use a shared current
 * color and point size that stay set between calls, while the solid shapes take their color as an
 * argument. Everything ends in drawVertices(), which fetches the shader on first use. The calls
 * need a current GL context, and the shared state has no locking, so they belong on the GL thread.
 */
#include "gx/draw_nodes/GXDrawingPrimitives.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXPointArray.h"
#include "gx/draw_nodes/gxPrimitiveVertices.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"

#include <GLES2/gl2.h>

#include <memory>
#include <new>

namespace gx {

static_assert(sizeof(GXPoint) == 2 * sizeof(GLfloat), "points go to GL as two packed floats");

namespace {

bool s_bInitialized = false;
// Holds one reference between lazyInit() and gxDrawFree().
GXGLProgram* s_pShader = nullptr;
GLint s_nColorLocation = -1;
GLint s_nPointSizeLocation = -1;
gxColor4F s_tColor = {1.0f, 1.0f, 1.0f, 1.0f};
// Already multiplied by the content scale factor.
GLfloat s_fPointSize = 1.0f;

// The uniform locations belong to this program, so they are looked up together with it and again
// after gxDrawFree().
void lazyInit()
{
    if (s_bInitialized)
        return;
    s_pShader = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_Position_uColor);
    s_pShader->retain();
    s_nColorLocation = s_pShader->getUniformLocationForName(kGXUniformColor_s);
    s_nPointSizeLocation = s_pShader->getUniformLocationForName(kGXUniformPointSize_s);
    s_bInitialized = true;
}

void drawVertices(GLenum mode, const GXPoint* vertices, GLsizei count, const gxColor4F& color, bool sendPointSize)
{
    lazyInit();
    // GL sets uniforms on the program in use, so this has to come before the uniform calls.
    s_pShader->use();
    s_pShader->setUniformsForBuiltins();
    // Passes four floats starting at r, which relies on r, g, b and a lying next to each other in
    // gxColor4F.
    s_pShader->setUniformLocationWith4fv(s_nColorLocation, &color.r, 1);
    if (sendPointSize)
        s_pShader->setUniformLocationWith1f(s_nPointSizeLocation, s_fPointSize);
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position);
    // The vertices live in client memory: a buffer left bound would be read instead.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Stride 0 means tightly packed points. GL reads client memory during glDrawArrays, so the
    // vertices need to live only until that call returns.
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, count);
    ++g_uNumberOfDraws;
}

// Zeroed; null when it cannot be had.
std::unique_ptr<GXPoint[]> vertexBuffer(unsigned long count)
{
    return std::unique_ptr<GXPoint[]>(new (std::nothrow) GXPoint[count]);
}

}  // namespace

void gxDrawPoint(const GXPoint& point)
{
    drawVertices(GL_POINTS, &point, 1, s_tColor, true);
}

void gxDrawPoints(const GXPoint* points, unsigned int numberOfPoints)
{
    drawVertices(GL_POINTS, points, static_cast<GLsizei>(numberOfPoints), s_tColor, true);
}

void gxDrawLine(const GXPoint& origin, const GXPoint& destination)
{
    const GXPoint vertices[] = {origin, destination};
    drawVertices(GL_LINES, vertices, 2, s_tColor, false);
}

// Four separate lines, so one rectangle adds four to the draw count.
void gxDrawRect(GXPoint origin, GXPoint destination)
{
    gxDrawLine(GXPoint(origin.x, origin.y), GXPoint(destination.x, origin.y));
    gxDrawLine(GXPoint(destination.x, origin.y), GXPoint(destination.x, destination.y));
    gxDrawLine(GXPoint(destination.x, destination.y), GXPoint(origin.x, destination.y));
    gxDrawLine(GXPoint(origin.x, destination.y), GXPoint(origin.x, origin.y));
}

void gxDrawSolidRect(GXPoint origin, GXPoint destination, gxColor4F color)
{
    // The corners run around the edge, since the fan makes triangles 0-1-2 and 0-2-3. Listing them
    // in row order would leave part of the rectangle uncovered.
    const GXPoint vertices[] = {
        origin,
        GXPoint(destination.x, origin.y),
        destination,
        GXPoint(origin.x, destination.y),
    };
    gxDrawSolidPoly(vertices, 4, color);
}

void gxDrawPoly(const GXPoint* vertices, unsigned int numberOfPoints, bool closePolygon)
{
    drawVertices(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, static_cast<GLsizei>(numberOfPoints),
                 s_tColor, false);
}

// A triangle fan from the first vertex fills convex polygons correctly; a concave outline may be
// filled outside its edges.
void gxDrawSolidPoly(const GXPoint* vertices, unsigned int numberOfPoints, gxColor4F color)
{
    drawVertices(GL_TRIANGLE_FAN, vertices, static_cast<GLsizei>(numberOfPoints), color, false);
}

void gxDrawCircle(const GXPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY)
{
    if (segments == 0)
        return;
    // One slot more than the segments + 1 outline points, for the center. With 32 segments there
    // are 34 slots: 33 points are drawn for the outline alone, 34 with the line to the center.
    // Widening first keeps the sum from wrapping where long has 64 bits.
    const unsigned long count = static_cast<unsigned long>(segments) + 2;
    std::unique_ptr<GXPoint[]> vertices = vertexBuffer(count);
    if (!vertices)
        return;
    gxCircleVertices(center, radius, angle, segments, scaleX, scaleY, vertices.get());
    vertices[segments + 1] = center;
    drawVertices(GL_LINE_STRIP, vertices.get(), static_cast<GLsizei>(drawLineToCenter ? count : count - 1),
                 s_tColor, false);
}

void gxDrawQuadBezier(const GXPoint& origin, const GXPoint& control, const GXPoint& destination,
                      unsigned int segments)
{
    if (segments == 0)
        return;
    // A strip of n segments needs n + 1 points, so 16 segments take 17.
    const unsigned long count = static_cast<unsigned long>(segments) + 1;
    std::unique_ptr<GXPoint[]> vertices = vertexBuffer(count);
    if (!vertices)
        return;
    gxQuadBezierVertices(origin, control, destination, segments, vertices.get());
    drawVertices(GL_LINE_STRIP, vertices.get(), static_cast<GLsizei>(count), s_tColor, false);
}

void gxDrawCubicBezier(const GXPoint& origin, const GXPoint& control1, const GXPoint& control2,
                       const GXPoint& destination, unsigned int segments)
{
    if (segments == 0)
        return;
    const unsigned long count = static_cast<unsigned long>(segments) + 1;
    std::unique_ptr<GXPoint[]> vertices = vertexBuffer(count);
    if (!vertices)
        return;
    gxCubicBezierVertices(origin, control1, control2, destination, segments, vertices.get());
    drawVertices(GL_LINE_STRIP, vertices.get(), static_cast<GLsizei>(count), s_tColor, false);
}

void gxDrawCardinalSpline(GXPointArray* config, float tension, unsigned int segments)
{
    // An empty control point list has no curve to sample, so nothing is drawn.
    if (segments == 0 || !config || config->count() == 0)
        return;
    const unsigned long count = static_cast<unsigned long>(segments) + 1;
    std::unique_ptr<GXPoint[]> vertices = vertexBuffer(count);
    if (!vertices)
        return;
    gxCardinalSplineVertices(config, tension, segments, vertices.get());
    drawVertices(GL_LINE_STRIP, vertices.get(), static_cast<GLsizei>(count), s_tColor, false);
}

void gxDrawCatmullRom(GXPointArray* points, unsigned int segments)
{
    gxDrawCardinalSpline(points, 0.5f, segments);
}

void gxDrawColor4F(float r, float g, float b, float a)
{
    s_tColor = gxColor4F{r, g, b, a};
}

// Maps 0 to 255 onto 0 to 1, so 255 gives 1.0 and 128 about 0.502.
void gxDrawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    s_tColor = gxColor4F{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The scale factor is applied now, not when drawing, so the size has to be set again after the
// factor changes. A size of 3 at factor 2 is stored as 6.
void gxPointSize(float pointSize)
{
    s_fPointSize = pointSize * GXDirector::sharedDirector()->getContentScaleFactor();
}

// Clearing the flag makes the next draw fetch the shader again. The current color and point size
// are kept, and a second call in a row does nothing.
void gxDrawFree()
{
    if (s_pShader)
        s_pShader->release();
    s_pShader = nullptr;
    s_bInitialized = false;
}

}  // namespace gx
