#ifndef GX_DRAW_NODES_GXDRAWINGPRIMITIVES_H
#define GX_DRAW_NODES_GXDRAWINGPRIMITIVES_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/gxTypes.h"

// Immediate-mode drawing in the current model-view and projection, with the
// "ShaderPosition_uColor" program, one current colour and one point size.
// Each call makes one draw call (gxDrawRect four) and counts it. Point
// arrays hold at least the count given; segments are at least 1 (0 draws
// nothing). Main thread only.

namespace gx {

class GXPointArray;

void gxDrawPoint(const GXPoint& point);
void gxDrawPoints(const GXPoint* points, unsigned int numberOfPoints);
void gxDrawLine(const GXPoint& origin, const GXPoint& destination);
void gxDrawRect(GXPoint origin, GXPoint destination);
// Filled in the given colour; the current colour stays as it is.
void gxDrawSolidRect(GXPoint origin, GXPoint destination, gxColor4F color);
// A line loop when closed, else a line strip.
void gxDrawPoly(const GXPoint* vertices, unsigned int numberOfPoints, bool closePolygon);
// A triangle fan in the given colour; the current colour stays as it is.
void gxDrawSolidPoly(const GXPoint* vertices, unsigned int numberOfPoints, gxColor4F color);
// The arc from angle (radians) round the full circle in the given number of
// segments, optionally ending with a line back to the centre.
void gxDrawCircle(const GXPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY);
void gxDrawQuadBezier(const GXPoint& origin, const GXPoint& control, const GXPoint& destination,
                      unsigned int segments);
void gxDrawCubicBezier(const GXPoint& origin, const GXPoint& control1, const GXPoint& control2,
                       const GXPoint& destination, unsigned int segments);
// Nothing is drawn for a null or empty array.
void gxDrawCardinalSpline(GXPointArray* config, float tension, unsigned int segments);
// A cardinal spline of tension 0.5.
void gxDrawCatmullRom(GXPointArray* points, unsigned int segments);

void gxDrawColor4F(float r, float g, float b, float a);
void gxDrawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
// In points; the next point drawing sends it in pixels.
void gxPointSize(float pointSize);

// Releases the program; the next drawing fetches it from the shader cache
// again. The colour and point size are kept.
void gxDrawFree();

}  // namespace gx

#endif
