#ifndef TESTS_PROJ_LINUX_CAPTURE_H
#define TESTS_PROJ_LINUX_CAPTURE_H

#include <string>
#include <vector>

namespace velmoratest {

// A PNG capture of a window `scale` times the 768 x 1024 design, read at
// design points (origin bottom left). An unreadable file reads as nothing.
class Capture {
public:
    Capture(std::string file, float scale);

    bool at(int x, int y, unsigned char rgb[3]) const;
    // The pixel at the point is within 3 of `expected` in every channel.
    bool is(int x, int y, const unsigned char expected[3]) const;
    // Some pixel of the rectangle from (x0, y0) to (x1, y1) is.
    bool shows(int x0, int y0, int x1, int y1, const unsigned char expected[3]) const;
    // The design columns, from x0 to x1, with a pixel in the rows y0 to y1
    // that has a channel over `over` (the background's brightest and more).
    std::vector<int> brightColumns(int x0, int x1, int y0, int y1, int over) const;
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
    float m_scale;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

}  // namespace velmoratest

#endif
