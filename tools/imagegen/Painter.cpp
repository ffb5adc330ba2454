#include "tools/imagegen/Painter.h"

#include <algorithm>
#include <cmath>

namespace imagegen {

namespace {

constexpr int kSamples = 4;

bool insideRounded(double sx, double sy, double x, double y, double w, double h, double radius)
{
    if (sx < x || sy < y || sx >= x + w || sy >= y + h)
        return false;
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
            const double inner = border > 0 ? roundedCoverage(px, py, x + border, y + border, w - 2.0 * border,
                                                              h - 2.0 * border, innerRadius)
                                             : outer;
            if (inner > 0)
                blend(px, py, py - y < h / 2 ? top : bottom, inner);
            if (outer > inner)
                blend(px, py, edge, outer - inner);
        }
    }
}

}  // namespace imagegen
