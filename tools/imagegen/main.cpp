// imagegen DESCRIPTION OUTPUT_DIR: writes the images a description names.
//
// A description is a list of lines ('#' starts a comment):
//   output NAME [OPTION...] starts an image, written to OUTPUT_DIR/NAME as PNG,
//                           JPEG, TIFF or WebP after NAME's extension (.png,
//                           .jpg, .tif, .webp); options:
//       rgb  grey  grey-alpha  palette   the samples stored (default RGBA;
//                                        JPEG takes rgb or grey, TIFF no
//                                        grey-alpha or palette)
//       deep  interlaced                 PNG: 16-bit samples, Adam7
//       progressive  quality N           JPEG (quality also for lossy WebP)
//       lzw  deflate                     TIFF compression (default none)
//       lossy                            WebP (default lossless)
//   size W H                its size in pixels (filled transparent)
//   fill R G B A            every pixel
//   rect X Y W H R G B A    a rectangle, X and Y from the top-left
//   frame X Y W H T R G B A the border, T pixels thick, of a rectangle
//   radial CX CY RADIUS R G B A  a disc fading from A at its centre to 0 at
//                           RADIUS (pixel centres measured)
//   panel X Y W H RADIUS TOP BOTTOM BORDER EDGE
//                           a rounded rectangle over what is drawn: its upper
//                           half in colour TOP, its lower half in BOTTOM (each
//                           R G B A), inside a border BORDER pixels wide in
//                           colour EDGE; edges smoothed
//   emoji X Y SIZE CODE     the colour emoji of the hexadecimal code point
//                           (Debian's fonts-noto-color-emoji) fitted into the
//                           square of SIZE pixels at X, Y: averaged down from
//                           the font's picture, smoothly interpolated above it
//   text CX CY SIZE R G B A TEXT   one line in DejaVu Sans Bold, SIZE pixels,
//                           centred on CX, CY (the rest of the line is TEXT)
//   gradient X Y W H down|across FROM TO   a rectangle shading from colour
//                           FROM (R G B A) at its top or left to TO
//   ellipse CX CY RX RY R G B A   a filled ellipse (a disc when RX = RY)
//   polygon R G B A X Y X Y X Y...  a polygon of three or more corners
//   path WIDTH R G B A X Y [X Y...]  a line WIDTH wide through the points,
//                           round at its ends and joins
//   tick X Y SIZE R G B A   a tick mark filling the square of SIZE at X, Y
//   cross X Y SIZE R G B A  a cross filling the square
//   arrow X Y SIZE left|right|up|down R G B A  an arrow filling the square
//   star CX CY RADIUS R G B A   a five-pointed star, its first point up
// Shapes blend over what is drawn, their edges smoothed; numbers of the
// shapes after "gradient" may have fractions.
//   cut FRAME X Y W H       names a frame of the image for its sheet
//   output NAME.plist       the sprite sheet of the image before it: its cut
//                           frames, or without any one frame, named as NAME's
//                           last component without ".plist", covering the
//                           whole image
// Folders in NAME are made as needed.
//   claim NAME KIND ...     a tiny file claiming a huge image (see Claims.h)
#include "tools/imagegen/Claims.h"
#include "tools/imagegen/Encoders.h"
#include "tools/imagegen/GlyphPainter.h"
#include "tools/imagegen/Painter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Format { Png, Jpeg, Tiff, Webp };

struct Frame {
    std::string name;
    int x, y, w, h;
};

struct Image {
    std::string name;
    std::vector<Frame> frames;  // cut for its sheet
    Format format = Format::Png;
    imagegen::Encoding encoding;
    imagegen::Pixels pixels;

    void rect(int x, int y, int w, int h, const unsigned char rgba[4])
    {
        for (int row = std::max(y, 0); row < std::min(y + h, pixels.height); ++row)
            for (int column = std::max(x, 0); column < std::min(x + w, pixels.width); ++column)
                for (int c = 0; c < 4; ++c)
                    pixels.rgba[(static_cast<size_t>(row) * pixels.width + column) * 4 + c] = rgba[c];
    }

    void radial(int cx, int cy, int radius, const unsigned char rgba[4])
    {
        for (int row = 0; row < pixels.height; ++row) {
            for (int column = 0; column < pixels.width; ++column) {
                const double d = std::hypot(column + 0.5 - cx, row + 0.5 - cy);
                if (d >= radius)
                    continue;
                unsigned char* pixel = &pixels.rgba[(static_cast<size_t>(row) * pixels.width + column) * 4];
                pixel[0] = rgba[0];
                pixel[1] = rgba[1];
                pixel[2] = rgba[2];
                pixel[3] = static_cast<unsigned char>(std::lround(rgba[3] * (1.0 - d / radius)));
            }
        }
    }
};

[[noreturn]] void fail(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "imagegen: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

bool readColour(std::istringstream& in, unsigned char rgba[4])
{
    for (int c = 0; c < 4; ++c) {
        int value = -1;
        if (!(in >> value) || value < 0 || value > 255)
            return false;
        rgba[c] = static_cast<unsigned char>(value);
    }
    return true;
}

bool readColour(std::istringstream& in, imagegen::Colour* colour)
{
    unsigned char rgba[4];
    if (!readColour(in, rgba))
        return false;
    *colour = imagegen::Colour{rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

// The rest of the line as numbers, in pairs: at least `least` of them.
bool readPoints(std::istringstream& in, size_t least, std::vector<double>* points)
{
    double value = 0;
    while (in >> value)
        points->push_back(value);
    return in.eof() && points->size() >= least && points->size() % 2 == 0;
}

// The points of a named mark in the square of `size` at X, Y; empty for a
// name that is none: the tick's line and the arrows' outlines.
std::vector<double> markPoints(const std::string& mark, double x, double y, double size)
{
    static const std::map<std::string, std::vector<double>> kUnitMarks = {
        {"tick", {0.14, 0.54, 0.40, 0.80, 0.86, 0.22}},
        {"left", {0.06, 0.5, 0.5, 0.08, 0.5, 0.32, 0.94, 0.32, 0.94, 0.68, 0.5, 0.68, 0.5, 0.92}},
        {"right", {0.94, 0.5, 0.5, 0.92, 0.5, 0.68, 0.06, 0.68, 0.06, 0.32, 0.5, 0.32, 0.5, 0.08}},
        {"up", {0.5, 0.06, 0.92, 0.5, 0.68, 0.5, 0.68, 0.94, 0.32, 0.94, 0.32, 0.5, 0.08, 0.5}},
        {"down", {0.5, 0.94, 0.08, 0.5, 0.32, 0.5, 0.32, 0.06, 0.68, 0.06, 0.68, 0.5, 0.92, 0.5}},
    };
    const auto unit = kUnitMarks.find(mark);
    std::vector<double> points;
    if (unit == kUnitMarks.end())
        return points;
    for (size_t k = 0; k < unit->second.size(); k += 2) {
        points.push_back(x + unit->second[k] * size);
        points.push_back(y + unit->second[k + 1] * size);
    }
    return points;
}

void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The format from the name's extension and the options after it.
void readOutput(std::istringstream& in, const std::string& where, Image& image)
{
    if (!(in >> image.name) || image.name.find("..") != std::string::npos || image.name[0] == '/')
        fail(where, "output wants a relative NAME");
    if (endsWith(image.name, ".png"))
        image.format = Format::Png;
    else if (endsWith(image.name, ".jpg"))
        image.format = Format::Jpeg;
    else if (endsWith(image.name, ".tif"))
        image.format = Format::Tiff;
    else if (endsWith(image.name, ".webp"))
        image.format = Format::Webp;
    else
        fail(where, "NAME ends in .png, .jpg, .tif or .webp");
    imagegen::Encoding& encoding = image.encoding;
    std::string option;
    while (in >> option) {
        if (option == "rgb")
            encoding.colour = imagegen::Encoding::Rgb;
        else if (option == "grey")
            encoding.colour = imagegen::Encoding::Grey;
        else if (option == "grey-alpha" && image.format == Format::Png)
            encoding.colour = imagegen::Encoding::GreyAlpha;
        else if (option == "palette" && image.format == Format::Png)
            encoding.colour = imagegen::Encoding::Palette;
        else if (option == "deep" && image.format == Format::Png)
            encoding.deep = true;
        else if (option == "interlaced" && image.format == Format::Png)
            encoding.interlaced = true;
        else if (option == "progressive" && image.format == Format::Jpeg)
            encoding.progressive = true;
        else if (option == "quality") {
            if (!(in >> encoding.quality) || encoding.quality < 1 || encoding.quality > 100)
                fail(where, "quality wants N from 1 to 100");
        } else if (option == "lzw" && image.format == Format::Tiff)
            encoding.compression = imagegen::Encoding::Lzw;
        else if (option == "deflate" && image.format == Format::Tiff)
            encoding.compression = imagegen::Encoding::Deflate;
        else if (option == "lossy" && image.format == Format::Webp)
            encoding.lossy = true;
        else
            fail(where, "unknown option " + option + " for " + image.name);
    }
    if (image.format == Format::Jpeg && encoding.colour == imagegen::Encoding::Rgba)
        encoding.colour = imagegen::Encoding::Rgb;
}

// The property list of a sheet: the frames cut from `image`, or the whole of it.
void writeSheet(const std::string& where, const std::string& name, const Image& image, const std::string& folder)
{
    if (image.name.empty() || image.pixels.width == 0)
        fail(where, "a sheet needs an image before it");
    auto lastComponent = [](const std::string& path) {
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    const std::string base = lastComponent(name);
    std::vector<Frame> frames = image.frames;
    if (frames.empty())
        frames.push_back(Frame{base.substr(0, base.size() - std::string(".plist").size()), 0, 0, image.pixels.width,
                               image.pixels.height});
    const std::string texture = lastComponent(image.name);
    const std::string path = folder + "/" + name;
    makeFolders(path);
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const Frame& frame : frames) {
        const std::string w = std::to_string(frame.w), h = std::to_string(frame.h);
        out << "    <key>" << frame.name << "</key>\n    <dict>\n"
            << "      <key>x</key><real>" << frame.x << "</real>\n      <key>y</key><real>" << frame.y << "</real>\n"
            << "      <key>width</key><real>" << w << "</real>\n      <key>height</key><real>" << h << "</real>\n"
            << "      <key>offsetX</key><real>0</real>\n      <key>offsetY</key><real>0</real>\n"
            << "      <key>originalWidth</key><integer>" << w << "</integer>\n"
            << "      <key>originalHeight</key><integer>" << h << "</integer>\n    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>textureFileName</key><string>" << texture
        << "</string>\n  </dict>\n</dict>\n</plist>\n";
    if (!out)
        fail(path, "cannot write");
}

void write(const Image& image, const std::string& folder)
{
    if (image.name.empty())
        return;
    if (image.pixels.width == 0)
        fail(image.name, "no size");
    const std::string path = folder + "/" + image.name;
    makeFolders(path);
    std::string error;
    bool written = false;
    switch (image.format) {
    case Format::Png: written = imagegen::writePng(path, image.pixels, image.encoding, &error); break;
    case Format::Jpeg: written = imagegen::writeJpeg(path, image.pixels, image.encoding, &error); break;
    case Format::Tiff: written = imagegen::writeTiff(path, image.pixels, image.encoding, &error); break;
    case Format::Webp: written = imagegen::writeWebp(path, image.pixels, image.encoding, &error); break;
    }
    if (!written)
        fail(path, error);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: imagegen DESCRIPTION OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file)
        fail(argv[1], "cannot read");
    Image image;
    imagegen::GlyphPainter glyphs;
    bool written = false;  // the image's file is out: a sheet line came after it
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string word;
        if (!(in >> word))
            continue;
        unsigned char rgba[4];
        int x = 0, y = 0, w = 0, h = 0, t = 0;
        std::string error;
        if (word == "claim") {
            if (!imagegen::writeClaim(in, argv[2], &error))
                fail(where, error);
        } else if (word == "output") {
            std::string name;
            if (in >> name && endsWith(name, ".plist") && name.find("..") == std::string::npos && name[0] != '/') {
                // The sheet of the image just described, which is written first.
                if (!written)
                    write(image, argv[2]);
                writeSheet(where, name, image, argv[2]);
                written = true;
                continue;
            }
            if (!written)
                write(image, argv[2]);
            written = false;
            image = Image();
            std::istringstream again(line.substr(line.find("output") + 6));
            readOutput(again, where, image);
        } else if (image.name.empty() || written) {
            fail(where, "no output line before " + word);
        } else if (word == "size") {
            if (!(in >> w >> h) || w < 1 || h < 1 || w > 4096 || h > 4096)
                fail(where, "size wants W H from 1 to 4096");
            image.pixels.width = w;
            image.pixels.height = h;
            image.pixels.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        } else if (word == "fill") {
            if (!readColour(in, rgba))
                fail(where, "fill wants R G B A");
            image.rect(0, 0, image.pixels.width, image.pixels.height, rgba);
        } else if (word == "rect") {
            if (!(in >> x >> y >> w >> h) || !readColour(in, rgba))
                fail(where, "rect wants X Y W H R G B A");
            image.rect(x, y, w, h, rgba);
        } else if (word == "frame") {
            if (!(in >> x >> y >> w >> h >> t) || !readColour(in, rgba))
                fail(where, "frame wants X Y W H T R G B A");
            image.rect(x, y, w, t, rgba);
            image.rect(x, y + h - t, w, t, rgba);
            image.rect(x, y, t, h, rgba);
            image.rect(x + w - t, y, t, h, rgba);
        } else if (word == "panel") {
            int radius = 0;
            imagegen::Colour top, bottom, edge;
            if (!(in >> x >> y >> w >> h >> radius) || w < 1 || h < 1 || radius < 0 || !readColour(in, &top) ||
                !readColour(in, &bottom) || !(in >> t) || t < 0 || !readColour(in, &edge))
                fail(where, "panel wants X Y W H RADIUS TOP(R G B A) BOTTOM(R G B A) BORDER EDGE(R G B A)");
            imagegen::Painter(image.pixels).panel(x, y, w, h, radius, top, bottom, t, edge);
        } else if (word == "emoji") {
            std::string code;
            if (!(in >> x >> y >> t >> code) || t < 1 || t > 4096 || code.empty() ||
                code.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || code.size() > 6)
                fail(where, "emoji wants X Y SIZE CODE (hexadecimal)");
            imagegen::Painter painter(image.pixels);
            std::string error;
            if (!glyphs.emoji(painter, x, y, t, static_cast<unsigned int>(std::stoul(code, nullptr, 16)), &error))
                fail(where, error);
        } else if (word == "text") {
            imagegen::Colour colour;
            std::string text;
            if (!(in >> x >> y >> t) || t < 1 || t > 1024 || !readColour(in, &colour) || !std::getline(in >> std::ws, text))
                fail(where, "text wants CX CY SIZE R G B A TEXT");
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
                text.pop_back();
            imagegen::Painter painter(image.pixels);
            std::string error;
            if (!glyphs.text(painter, x, y, t, colour, text, &error))
                fail(where, error);
        } else if (word == "cut") {
            std::string frame;
            if (!(in >> frame >> x >> y >> w >> h) || frame.find_first_of("<>&") != std::string::npos || w < 1 ||
                h < 1 || x < 0 || y < 0 || x + w > image.pixels.width || y + h > image.pixels.height)
                fail(where, "cut wants FRAME X Y W H inside the image");
            for (const Frame& other : image.frames) {
                if (other.name == frame)
                    fail(where, "the frame " + frame + " is cut twice");
            }
            image.frames.push_back(Frame{frame, x, y, w, h});
        } else if (word == "gradient") {
            std::string way;
            imagegen::Colour from, to;
            if (!(in >> x >> y >> w >> h >> way) || (way != "down" && way != "across") || !readColour(in, &from) ||
                !readColour(in, &to))
                fail(where, "gradient wants X Y W H down|across FROM(R G B A) TO(R G B A)");
            imagegen::Painter(image.pixels).gradient(x, y, w, h, way == "across", from, to);
        } else if (word == "ellipse") {
            double cx = 0, cy = 0, rx = 0, ry = 0;
            imagegen::Colour colour;
            if (!(in >> cx >> cy >> rx >> ry) || rx <= 0 || ry <= 0 || !readColour(in, &colour))
                fail(where, "ellipse wants CX CY RX RY R G B A");
            imagegen::Painter(image.pixels).ellipse(cx, cy, rx, ry, colour);
        } else if (word == "polygon") {
            imagegen::Colour colour;
            std::vector<double> points;
            if (!readColour(in, &colour) || !readPoints(in, 6, &points))
                fail(where, "polygon wants R G B A and three or more corners X Y");
            imagegen::Painter(image.pixels).polygon(points, colour);
        } else if (word == "path") {
            double width = 0;
            imagegen::Colour colour;
            std::vector<double> points;
            if (!(in >> width) || width <= 0 || !readColour(in, &colour) || !readPoints(in, 2, &points))
                fail(where, "path wants WIDTH R G B A and one or more points X Y");
            imagegen::Painter(image.pixels).path(points, width, colour);
        } else if (word == "tick" || word == "cross" || word == "arrow") {
            double size = 0, px = 0, py = 0;
            std::string way = word;
            imagegen::Colour colour;
            if (!(in >> px >> py >> size) || size <= 0 || (word == "arrow" && !(in >> way)) ||
                !readColour(in, &colour) || (word == "arrow" && markPoints(way, 0, 0, 1).empty()))
                fail(where, word + (word == "arrow" ? " wants X Y SIZE left|right|up|down R G B A"
                                                    : " wants X Y SIZE R G B A"));
            imagegen::Painter painter(image.pixels);
            if (word == "tick") {
                painter.path(markPoints("tick", px, py, size), size / 6, colour);
            } else if (word == "cross") {
                const double near = size * 0.16, far = size * 0.84;
                painter.path({px + near, py + near, px + far, py + far}, size / 6, colour);
                painter.path({px + far, py + near, px + near, py + far}, size / 6, colour);
            } else {
                painter.polygon(markPoints(way, px, py, size), colour);
            }
        } else if (word == "star") {
            double cx = 0, cy = 0, radius = 0;
            imagegen::Colour colour;
            if (!(in >> cx >> cy >> radius) || radius <= 0 || !readColour(in, &colour))
                fail(where, "star wants CX CY RADIUS R G B A");
            std::vector<double> points;
            for (int k = 0; k < 10; ++k) {
                const double angle = -M_PI / 2 + k * M_PI / 5;
                const double r = k % 2 == 0 ? radius : radius * 0.42;
                points.push_back(cx + r * std::cos(angle));
                points.push_back(cy + r * std::sin(angle));
            }
            imagegen::Painter(image.pixels).polygon(points, colour);
        } else if (word == "radial") {
            if (!(in >> x >> y >> t) || t < 1 || !readColour(in, rgba))
                fail(where, "radial wants CX CY RADIUS R G B A");
            image.radial(x, y, t, rgba);
        } else {
            fail(where, "unknown word " + word);
        }
    }
    if (!written)
        write(image, argv[2]);
    return 0;
}
