/*
 * Holds the GLSL text of the built-in programs as constant strings. The bodies use GX_MVPMatrix
 * without declaring it, so they compile only with the declarations put in front of them. Programs
 * with the same stage share one string through several exported pointers, so editing a shared
 * string changes every program that points at it. Vertex and fragment sources of a pair are tied
 * by the names of their varyings, which must match.
 */
#include "gx/shaders/gxShaders.h"

namespace gx {

namespace {

// Colour and texture coordinate passed on; shared by the textured colour
// programs, the alpha-test one and the A8 one.
const GLchar kPositionTextureColorVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = GX_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Texture coordinate passed on; shared by the two texture-only programs.
const GLchar kPositionTextureVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = GX_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// The interpolated colour as it is; shared by the two untextured programs.
const GLchar kColorFrag[] = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace

const GLchar* const gxPositionTextureColor_vert = kPositionTextureColorVert;

// The vertex colour scales all four channels. Whether its red, green and blue already include the
// alpha is up to the code that fills the vertices.
const GLchar* const gxPositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;

void main()
{
    gl_FragColor = v_fragmentColor * texture2D(GX_Texture0, v_texCoord);
}
)";

// Compares the texel's own alpha, before the vertex colour is applied, so fading through the
// vertex colour does not change which texels are dropped. With a threshold of 0.5, alpha 0.5 is
// dropped and 0.6 is kept.
const GLchar* const gxPositionTextureColorAlphaTest_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;
uniform float GX_alpha_value;

void main()
{
    vec4 texColor = texture2D(GX_Texture0, v_texCoord);
    // Texels at or below the threshold leave the depth and colour untouched.
    if (texColor.a <= GX_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const GLchar* const gxPositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = GX_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const GLchar* const gxPositionColor_frag = kColorFrag;

const GLchar* const gxPositionTexture_vert = kPositionTextureVert;

const GLchar* const gxPositionTexture_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;

void main()
{
    gl_FragColor = texture2D(GX_Texture0, v_texCoord);
}
)";

const GLchar* const gxPositionTexture_uColor_vert = kPositionTextureVert;

// The tint is one uniform for the whole draw, so no colour attribute is needed and the
// texture-only vertex source serves here too.
const GLchar* const gxPositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;

void main()
{
    gl_FragColor = texture2D(GX_Texture0, v_texCoord) * u_color;
}
)";

const GLchar* const gxPositionTextureA8Color_vert = kPositionTextureColorVert;

const GLchar* const gxPositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D GX_Texture0;

void main()
{
    // The texture gives only coverage.
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(GX_Texture0, v_texCoord).a);
}
)";

// The uniform colour goes out through the same varying as a vertex colour would, which lets
// kColorFrag finish this program as well. gl_PointSize matters only when points are drawn.
const GLchar* const gxPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = GX_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const GLchar* const gxPosition_uColor_frag = kColorFrag;

// Premultiplies the colour: (1, 0.5, 0, 0.5) leaves as (0.5, 0.25, 0, 0.5). The attribute is
// spelled a_texcoord here, not a_texCoord as in the other sources, and lookups by name must follow
// that.
const GLchar* const gxPositionColorLengthTexture_vert = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;

varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;

varying vec4 v_color;
varying vec2 v_texcoord;
#endif

void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = GX_MVPMatrix * a_position;
}
)";

// Scaling all four channels by the same 0 or 1 keeps the colour premultiplied. At (0.6, 0.6) the
// length is about 0.85 and the pixel is drawn; at (0.8, 0.8) it is about 1.13 and the result is
// zero. A length of exactly 1 still counts as inside.
const GLchar* const gxPositionColorLengthTexture_frag = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif

void main()
{
    // Opaque inside the unit circle of the coordinate, transparent outside.
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

}  // namespace gx
