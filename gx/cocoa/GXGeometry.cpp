/*
 * Implements the float arithmetic behind points, sizes and rectangles, which are plain values with
 * no shared state. Rectangle tests are built from the min and max edges, and angles are taken
 * between normalized vectors.
 */
#include "gx/cocoa/GXGeometry.h"

#include <cfloat>
#include <cmath>

namespace gx {

// Defined here because GXSize is only forward declared where GXPoint is.
GXPoint::GXPoint(const GXSize& size) : x(size.width), y(size.height) {}

GXPoint& GXPoint::operator=(const GXSize& size)
{
    x = size.width;
    y = size.height;
    return *this;
}

// The tolerance is absolute. From magnitude 1 up, neighbouring floats are at least FLT_EPSILON
// apart, so there only identical values match.
bool GXPoint::equals(const GXPoint& target) const
{
    return std::fabs(x - target.x) < FLT_EPSILON && std::fabs(y - target.y) < FLT_EPSILON;
}

bool GXPoint::fuzzyEquals(const GXPoint& target, float var) const
{
    return x - var <= target.x && target.x <= x + var && y - var <= target.y && target.y <= y + var;
}

GXPoint GXPoint::normalize() const
{
    float length = std::sqrt(x * x + y * y);
    if (length == 0.0f) {
        return GXPoint(1.0f, 0.0f);
    }
    return GXPoint(x / length, y / length);
}

// The sine (cross) and cosine (dot) go to atan2, which keeps the sign: from (1, 0) to (0, 1) they
// are 1 and 0, giving about 1.5708.
float GXPoint::getAngle(const GXPoint& other) const
{
    GXPoint a = normalize();
    GXPoint b = other.normalize();
    float angle = std::atan2(a.cross(b), a.dot(b));
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

// Turning (3, 1) about (1, 1) by a quarter turn has dx 2 and dy 0, and gives about (1, 3).
GXPoint GXPoint::rotateByAngle(const GXPoint& pivot, float angle) const
{
    float cosine = std::cos(angle);
    float sine = std::sin(angle);
    float dx = x - pivot.x;
    float dy = y - pivot.y;
    return GXPoint(pivot.x + dx * cosine - dy * sine, pivot.y + dx * sine + dy * cosine);
}

GXSize::GXSize(const GXPoint& point) : width(point.x), height(point.y) {}

GXSize& GXSize::operator=(const GXPoint& point)
{
    width = point.x;
    height = point.y;
    return *this;
}

void GXSize::setSize(float w, float h)
{
    width = w;
    height = h;
}

bool GXSize::equals(const GXSize& target) const
{
    return std::fabs(width - target.width) < FLT_EPSILON && std::fabs(height - target.height) < FLT_EPSILON;
}

void GXRect::setRect(float x, float y, float width, float height)
{
    origin.x = x;
    origin.y = y;
    size.width = width;
    size.height = height;
}

bool GXRect::equals(const GXRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

// With a negative width or height the minimum lies above the maximum, so no point is inside.
bool GXRect::containsPoint(const GXPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool GXRect::intersectsRect(const GXRect& rect) const
{
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

}  // namespace gx
