/*
 * Decodes a PNG once into packed RGB rows and answers colour questions about it in design points.
 * The pixel queries all go through at(), which scales the point, flips y and refuses what falls
 * outside; is() adds the tolerance, and shows() and brightColumns() scan rectangles point by
 * point. A failed decode leaves width and height at 0, so these queries then find nothing.
 */
#include "tests/proj.linux/Capture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velmoratest {

Capture::Capture(std::string file, float scale) : m_file(std::move(file)), m_scale(scale)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, m_file.c_str()))
        return;
    image.format = PNG_FORMAT_RGB;
    m_pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, m_pixels.data(), 0, nullptr)) {
        m_pixels.clear();
        return;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
}

bool Capture::at(int x, int y, unsigned char rgb[3]) const
{
    const int px = static_cast<int>(x * m_scale);
    // Design y counts up from the bottom and PNG rows count down. At scale 0.3125, y = 308 gives
    // (1024 - 308) * 0.3125 = 223.75, so row 223; y = 0 gives row 320, just outside a picture of
    // 320 rows.
    const int py = static_cast<int>((1024 - y) * m_scale);
    if (px < 0 || py < 0 || px >= m_width || py >= m_height)
        return false;
    const size_t index = (static_cast<size_t>(py) * static_cast<size_t>(m_width) + static_cast<size_t>(px)) * 3;
    for (int c = 0; c < 3; ++c)
        rgb[c] = m_pixels[index + static_cast<size_t>(c)];
    return true;
}

bool Capture::is(int x, int y, const unsigned char expected[3]) const
{
    unsigned char rgb[3] = {};
    if (!at(x, y, rgb))
        return false;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(rgb[c] - expected[c]) > 3)
            return false;
    }
    return true;
}

bool Capture::shows(int x0, int y0, int x1, int y1, const unsigned char expected[3]) const
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (is(x, y, expected))
                return true;
        }
    }
    return false;
}

std::vector<int> Capture::brightColumns(int x0, int x1, int y0, int y1, int over) const
{
    std::vector<int> columns;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            unsigned char rgb[3] = {};
            if (at(x, y, rgb) && std::max({rgb[0], rgb[1], rgb[2]}) > over) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

}  // namespace velmoratest
