#ifndef TOOLS_IMAGEGEN_PAINTER_H
#define TOOLS_IMAGEGEN_PAINTER_H

#include "tools/imagegen/Encoders.h"

#include <string>
#include <vector>

namespace imagegen {

struct Colour {
    unsigned char r = 0, g = 0, b = 0, a = 0;
};

// Draws over straight RGBA pixels, each shape blended over what is there,
// its edges smoothed by 4 x 4 samples a pixel. Pure arithmetic: the same
// calls give the same bytes.
class Painter {
public:
    explicit Painter(Pixels& pixels) : m_pixels(pixels) {}

    // Blends a colour over one pixel with the given coverage (0 to 1); pixels
    // off the image are left alone.
    void blend(int x, int y, const Colour& colour, double coverage);
    // A rounded rectangle, X and Y from the top-left: its upper half in `top`,
    // its lower half in `bottom` (a one-step gradient), inside a border
    // `border` pixels wide (0 for none) in `edge`.
    void panel(int x, int y, int w, int h, int radius, const Colour& top, const Colour& bottom, int border,
               const Colour& edge);

    // A polygon of the points (x0, y0, x1, y1, ...), filled by the non-zero
    // rule.
    void polygon(const std::vector<double>& points, const Colour& colour);
    // A line through the points, `width` wide, with round ends and joins.
    void path(const std::vector<double>& points, double width, const Colour& colour);
    // A filled ellipse about CX, CY.
    void ellipse(double cx, double cy, double rx, double ry, const Colour& colour);
    // A rectangle shading from `from` to `to`, downwards or across.
    void gradient(int x, int y, int w, int h, bool across, const Colour& from, const Colour& to);

private:
    // Blends `colour` over the pixels of the box by the share of each
    // pixel's samples that `inside` takes.
    template <typename Inside>
    void cover(double left, double top, double right, double bottom, const Colour& colour, Inside inside);
    // Share of the pixel's samples inside the rounded rectangle.
    static double roundedCoverage(double px, double py, double x, double y, double w, double h, double radius);

    Pixels& m_pixels;
};

}  // namespace imagegen

#endif
