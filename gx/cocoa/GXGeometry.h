#ifndef GX_COCOA_GXGEOMETRY_H
#define GX_COCOA_GXGEOMETRY_H

namespace gx {

class GXSize;

// A position in points; also serves as a 2D vector.
class GXPoint {
public:
    float x;
    float y;

    constexpr GXPoint() : x(0), y(0) {}
    constexpr GXPoint(float px, float py) : x(px), y(py) {}
    constexpr GXPoint(const GXPoint& other) = default;
    GXPoint(const GXSize& size);

    GXPoint& operator=(const GXPoint& other) = default;
    GXPoint& operator=(const GXSize& size);

    GXPoint operator+(const GXPoint& right) const { return GXPoint(x + right.x, y + right.y); }
    GXPoint operator-(const GXPoint& right) const { return GXPoint(x - right.x, y - right.y); }
    GXPoint operator-() const { return GXPoint(-x, -y); }
    GXPoint operator*(float factor) const { return GXPoint(x * factor, y * factor); }
    // Division by 0 is left to IEEE arithmetic (infinities).
    GXPoint operator/(float divisor) const { return GXPoint(x / divisor, y / divisor); }

    // Both components closer than FLT_EPSILON.
    bool equals(const GXPoint& target) const;
    // Both components within var of target, bounds included.
    bool fuzzyEquals(const GXPoint& target, float var) const;

    float dot(const GXPoint& other) const { return x * other.x + y * other.y; }
    float cross(const GXPoint& other) const { return x * other.y - y * other.x; }
    GXPoint getPerp() const { return GXPoint(-y, x); }
    GXPoint getMidpoint(const GXPoint& other) const { return (*this + other) / 2; }
    // The unit vector of this direction; a zero vector gives (1, 0).
    GXPoint normalize() const;

    // Signed angle in radians from this vector to other; below FLT_EPSILON it is 0.
    float getAngle(const GXPoint& other) const;
    // This point turned counter-clockwise by angle radians about pivot.
    GXPoint rotateByAngle(const GXPoint& pivot, float angle) const;
};

class GXSize {
public:
    float width;
    float height;

    constexpr GXSize() : width(0), height(0) {}
    constexpr GXSize(float w, float h) : width(w), height(h) {}
    constexpr GXSize(const GXSize& other) = default;
    GXSize(const GXPoint& point);

    GXSize& operator=(const GXSize& other) = default;
    GXSize& operator=(const GXPoint& point);

    void setSize(float w, float h);
    bool equals(const GXSize& target) const;
};

// Origin and size in points. The size is kept as given: a negative width or
// height stays negative.
class GXRect {
public:
    GXPoint origin;
    GXSize size;

    constexpr GXRect() = default;
    constexpr GXRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr GXRect(const GXRect& other) = default;
    GXRect& operator=(const GXRect& other) = default;

    void setRect(float x, float y, float width, float height);
    bool equals(const GXRect& rect) const;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Points on the edges are inside.
    bool containsPoint(const GXPoint& point) const;
    // Rectangles that only touch along an edge or at a corner intersect.
    bool intersectsRect(const GXRect& rect) const;
};

constexpr GXPoint GXPointZero;
constexpr GXSize GXSizeZero;
constexpr GXRect GXRectZero;

}  // namespace gx

#endif
