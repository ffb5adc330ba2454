// fontgen DESCRIPTION OUTPUT_DIR: writes the bitmap fonts and character maps
// a description names.
//
// A description is a list of lines ('#' starts a comment outside quotes;
// "repeat N WORDS..." stands for N lines with {n} replaced by 1 to N):
//   font                        starts a bitmap font
//     output NAME.fnt           its ".fnt" text
//     output NAME.png           its page, in the same folder
//     face "TEXT"  size N  line-height N  base N  padding TOP RIGHT BOTTOM LEFT
//     page-width N (256)  spacing N (1, empty pixels between packed glyphs)
//     glyph CODE W H XOFFSET YOFFSET ADVANCE fill R G B A
//     glyph CODE W H XOFFSET YOFFSET ADVANCE art   then H row lines
//     kerning FIRST SECOND AMOUNT
//     truetype FILE             rasterise glyphs from this face at "size"
//                               pixels (line height and base from the face
//                               unless given), after the drawn ones
//     characters "TEXT"         the face's characters, UTF-8
//     range FIRST LAST          and these code points
//   charmap cell W H first CODE columns N
//                               starts a grid of W × H cells, N a row, the
//                               first cell showing CODE; cells not described
//                               stay transparent
//     output NAME.png           the grid
//     output NAME.plist         the property list describing it (optional)
//     cell CODE fill R G B A
//     cell CODE art             then H row lines
//   colour C R G B A            what the character C stands for in rows;
//                               '.' and ' ' are transparent
//   row "PIXELS"                one row of a picture, one character a pixel
// A CODE is a number or one quoted character. Folders in names are made.
#include "tools/fontgen/FontDescription.h"
#include "tools/fontgen/FontWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen DESCRIPTION OUTPUT_DIR\n");
        return 2;
    }
    const fontgen::Description description = fontgen::readDescription(argv[1]);
    for (const fontgen::Font& font : description.fonts)
        fontgen::writeFont(font, argv[2]);
    for (const fontgen::CharMap& map : description.charMaps)
        fontgen::writeCharMap(map, argv[2]);
    return 0;
}
