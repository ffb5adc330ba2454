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

// An RGBA colour, one float from 0 to 1 per channel.
typedef struct _gxColor4F {
    float r;
    float g;
    float b;
    float a;
} gxColor4F;

inline gxColor4F gxc4f(float r, float g, float b, float a)
{
    return gxColor4F{r, g, b, a};
}

}  // namespace gx

#endif
