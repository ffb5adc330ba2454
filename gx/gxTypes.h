#ifndef GX_GXTYPES_H
#define GX_GXTYPES_H

namespace gx {

// An RGBA colour, one byte per channel.
typedef struct _gxColor4B {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
} gxColor4B;

// A point of two floats, as vertex arrays hold it.
typedef struct _gxVertex2F {
    float x;
    float y;
} gxVertex2F;

typedef struct _gxVertex3F {
    float x;
    float y;
    float z;
} gxVertex3F;

typedef struct _gxTex2F {
    float u;
    float v;
} gxTex2F;

// One corner of a textured quad: 24 bytes, the layout of the vertex buffers.
typedef struct _gxV3F_C4B_T2F {
    gxVertex3F vertices;
    gxColor4B colors;
    gxTex2F texCoords;
} gxV3F_C4B_T2F;

// A flat textured vertex: 20 bytes, position at 0, colour at 8, texture
// coordinates at 12.
typedef struct _gxV2F_C4B_T2F {
    gxVertex2F vertices;
    gxColor4B colors;
    gxTex2F texCoords;
} gxV2F_C4B_T2F;

static_assert(sizeof(gxV2F_C4B_T2F) == 20, "a flat vertex is 20 bytes");

// Four corners: top left, bottom left, top right, bottom right.
typedef struct _gxV3F_C4B_T2F_Quad {
    gxV3F_C4B_T2F tl;
    gxV3F_C4B_T2F bl;
    gxV3F_C4B_T2F tr;
    gxV3F_C4B_T2F br;
} gxV3F_C4B_T2F_Quad;

static_assert(sizeof(gxV3F_C4B_T2F_Quad) == 96, "a quad is 96 bytes");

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

// Source and destination factors of glBlendFunc (GL enums).
typedef struct _gxBlendFunc {
    unsigned int src;
    unsigned int dst;
} gxBlendFunc;

}  // namespace gx

#endif
