#ifndef GX_GXTYPES_H
#define GX_GXTYPES_H

namespace gx {

// An RGB colour, one byte per channel.
typedef struct _gxColor3B {
    unsigned char r;
    unsigned char g;
    unsigned char b;
} gxColor3B;

inline gxColor3B gxc3(unsigned char r, unsigned char g, unsigned char b)
{
    return gxColor3B{r, g, b};
}

constexpr gxColor3B gxWHITE = {255, 255, 255};

}  // namespace gx

#endif
