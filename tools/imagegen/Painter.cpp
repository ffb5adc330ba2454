/*
 * Rasterises shapes into the caller's RGBA pixels, with blend() as the single place that writes
 * them. Polygons, paths and ellipses each give cover() a bounding box and a test for one point; it
 * counts the samples that pass and blends by their share. Panels measure their coverage with
 * roundedCoverage(), while gradients need no samples because their edges lie on whole pixels.
 * Shapes blend in call order, so a later one lies over an earlier one.
 */
#include "tools/imagegen/Painter.h"

#include <algorithm>
#include <cmath>

namespace imagegen {

namespace {

// Samples per pixel side: 16 in all, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

bool insideRounded(double sx, double sy, double x, double y, double w, double h, double radius)
{
    if (sx < x || sy < y || sx >= x + w || sy >= y + h)
        return false;
    // Capping the radius at half the shorter side keeps the clamp bounds below in order. The clamp
    // finds the nearest point of the rectangle shrunk by r; samples within r of it are inside,
    // which rounds just the corners. A width or height of zero or less has already returned false
    // above.
    const double r = std::min(radius, std::min(w, h) / 2);
    const double cx = std::clamp(sx, x + r, x + w - r);
    const double cy = std::clamp(sy, y + r, y + h - r);
    return (sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) <= r * r;
}

}  // namespace

void Painter::blend(int x, int y, const Colour& colour, double coverage)
{
    if (x < 0 || y < 0 || x >= m_pixels.width || y >= m_pixels.height || coverage <= 0)
        return;
    unsigned char* pixel = &m_pixels.rgba[(static_cast<size_t>(y) * m_pixels.width + x) * 4];
    const double sa = colour.a / 255.0 * std::min(coverage, 1.0);
    const double da = pixel[3] / 255.0;
    // Source-over for straight alpha. Dividing by the resulting alpha keeps a faint colour over a
    // transparent pixel undarkened: with da 0 the pixel takes the source colour as it is. Opaque
    // white at coverage 0.5 over opaque black gives 127.5, stored as 128.
    const double oa = sa + da * (1 - sa);
    if (oa <= 0)
        return;
    const unsigned char source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<unsigned char>(std::lround((source[c] * sa + pixel[c] * da * (1 - sa)) / oa));
    pixel[3] = static_cast<unsigned char>(std::lround(oa * 255));
}

double Painter::roundedCoverage(double px, double py, double x, double y, double w, double h, double radius)
{
    int inside = 0;
    for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
            if (insideRounded(px + (i + 0.5) / kSamples, py + (j + 0.5) / kSamples, x, y, w, h, radius))
                ++inside;
        }
    }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

void Painter::panel(int x, int y, int w, int h, int radius, const Colour& top, const Colour& bottom, int border,
                    const Colour& edge)
{
    const double innerRadius = std::max(0, radius - border);
    for (int py = std::max(y, 0); py < std::min(y + h, m_pixels.height); ++py) {
        for (int px = std::max(x, 0); px < std::min(x + w, m_pixels.width); ++px) {
            const double outer = roundedCoverage(px, py, x, y, w, h, radius);
            if (outer <= 0)
                continue;
            // The fill is the same shape shrunk by the border on each side: 20 x 10 with border 2
            // leaves 16 x 6. A border too thick for the panel makes the inner size zero or
            // negative, so inner is 0 and the edge colour fills everything.
            const double inner = border > 0 ? roundedCoverage(px, py, x + border, y + border, w - 2.0 * border,
                                                              h - 2.0 * border, innerRadius)
                                             : outer;
            if (inner > 0)
                blend(px, py, py - y < h / 2 ? top : bottom, inner);
            // The border takes the share of the samples between the two outlines. Without a border
            // inner equals outer, so nothing is blended here.
            if (outer > inner)
                blend(px, py, edge, outer - inner);
        }
    }
}

// The box must enclose the whole shape, since pixels outside it are not tested. It is rounded
// outwards to whole pixels and cut to the image. Each pixel is blended once, so a translucent
// shape that overlaps itself does not darken there.
template <typename Inside>
void Painter::cover(double left, double top, double right, double bottom, const Colour& colour, Inside inside)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(m_pixels.width, static_cast<int>(std::ceil(right)));
    const int y1 = std::min(m_pixels.height, static_cast<int>(std::ceil(bottom)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            int hits = 0;
            for (int j = 0; j < kSamples; ++j) {
                for (int i = 0; i < kSamples; ++i) {
                    if (inside(px + (i + 0.5) / kSamples, py + (j + 0.5) / kSamples))
                        ++hits;
                }
            }
            blend(px, py, colour, static_cast<double>(hits) / (kSamples * kSamples));
        }
    }
}

void Painter::polygon(const std::vector<double>& points, const Colour& colour)
{
    const size_t corners = points.size() / 2;
    if (corners < 3)
        return;
    double left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (size_t k = 0; k < corners; ++k) {
        left = std::min(left, points[2 * k]);
        right = std::max(right, points[2 * k]);
        top = std::min(top, points[2 * k + 1]);
        bottom = std::max(bottom, points[2 * k + 1]);
    }
    cover(left, top, right, bottom, colour, [&](double sx, double sy) {
        int winding = 0;
        for (size_t k = 0; k < corners; ++k) {
            const double ax = points[2 * k], ay = points[2 * k + 1];
            // The remainder joins the last corner to the first: for a triangle of 6 numbers, k = 2
            // reads indices 0 and 1. This needs the numbers to come in pairs.
            const double bx = points[(2 * k + 2) % points.size()], by = points[(2 * k + 3) % points.size()];
            const double side = (bx - ax) * (sy - ay) - (sx - ax) * (by - ay);
            // Counts the edges that cross the sample's row to its right, down as +1 and up as -1.
            // One end of each edge is inclusive and the other exclusive, so a corner shared by two
            // edges is not counted twice.
            if (ay <= sy && by > sy && side > 0)
                ++winding;
            else if (ay > sy && by <= sy && side < 0)
                --winding;
        }
        return winding != 0;
    });
}

void Painter::path(const std::vector<double>& points, double width, const Colour& colour)
{
    const size_t count = points.size() / 2;
    if (count < 1 || width <= 0)
        return;
    const double half = width / 2;
    double left = points[0], right = points[0], top = points[1], bottom = points[1];
    for (size_t k = 0; k < count; ++k) {
        left = std::min(left, points[2 * k]);
        right = std::max(right, points[2 * k]);
        top = std::min(top, points[2 * k + 1]);
        bottom = std::max(bottom, points[2 * k + 1]);
    }
    cover(left - half, top - half, right + half, bottom + half, colour, [&](double sx, double sy) {
        for (size_t k = 0; k < count; ++k) {
            const double ax = points[2 * k], ay = points[2 * k + 1];
            // The last point is paired with itself, a segment of length zero, so a path of a
            // single point draws a disc.
            const double bx = k + 1 < count ? points[2 * k + 2] : ax, by = k + 1 < count ? points[2 * k + 3] : ay;
            const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
            // Position of the nearest point along the segment; `length` is the squared length.
            // Clamping makes the ends round: from (0, 0) to (10, 0), the sample (12, 1) gives 1.2,
            // held at 1, so its squared distance to the end is 5 and a width of 6 (limit 9) takes
            // it.
            const double t = length > 0 ? std::clamp(((sx - ax) * dx + (sy - ay) * dy) / length, 0.0, 1.0) : 0.0;
            const double ex = sx - (ax + t * dx), ey = sy - (ay + t * dy);
            if (ex * ex + ey * ey <= half * half)
                return true;
        }
        return false;
    });
}

void Painter::ellipse(double cx, double cy, double rx, double ry, const Colour& colour)
{
    if (rx <= 0 || ry <= 0)
        return;
    cover(cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double sx, double sy) {
        const double u = (sx - cx) / rx, v = (sy - cy) / ry;
        return u * u + v * v <= 1;
    });
}

void Painter::gradient(int x, int y, int w, int h, bool across, const Colour& from, const Colour& to)
{
    // Counts steps, not pixels, so the last pixel gets exactly `to`: with w 5 the middle column
    // has t = 2 / 4. The minimum of 1 avoids dividing by zero for a single pixel.
    const int span = std::max(1, (across ? w : h) - 1);
    for (int py = std::max(y, 0); py < std::min(y + h, m_pixels.height); ++py) {
        for (int px = std::max(x, 0); px < std::min(x + w, m_pixels.width); ++px) {
            // Measured from the rectangle's own corner, so a part cut off by the image does not
            // shift the shading.
            const double t = static_cast<double>(across ? px - x : py - y) / span;
            auto mix = [t](unsigned char a, unsigned char b) {
                return static_cast<unsigned char>(std::lround(a + (b - a) * t));
            };
            // The mixed alpha goes in as coverage, which spares it a rounding to a whole byte.
            blend(px, py, Colour{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255},
                  (from.a + (to.a - from.a) * t) / 255.0);
        }
    }
}

}  // namespace imagegen
