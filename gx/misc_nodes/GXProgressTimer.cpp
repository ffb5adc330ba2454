/*
 * Cuts a sector or a bar out of a sprite's quad and draws it with the sprite's own texture and
 * blend function. setPercentage is what triggers a rebuild: updateProgress picks updateRadial or
 * updateBar, which work in the unit square and pass each point through vertexAt to get a position,
 * a colour and texture coordinates. The result stays in m_vertexData, and draw chooses the GL
 * primitive from the type and direction. Those two therefore have to match the stored vertices, so
 * changing either empties the list.
 */
#include "gx/misc_nodes/GXProgressTimer.h"

#include "gx/GXDirector.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXPointExtension.h"
#include "gx/textures/GXTexture2D.h"

#include <cfloat>
#include <cstddef>
#include <utility>

namespace gx {

namespace {

// Corners of the unit square packed two bits each: x then y.
constexpr unsigned int kProgressTextureCoords = 0x4b;
constexpr unsigned int kProgressTextureCoordsCount = 4;
constexpr float kTwoPi = 6.2831855f;

// Yields 0 or 1 as a float, ready to be used as a coordinate of a corner.
float bit(unsigned int n)
{
    return static_cast<float>((kProgressTextureCoords >> n) & 1);
}

}  // namespace

GXProgressTimer::~GXProgressTimer()
{
    if (m_pSprite)
        m_pSprite->release();
}

GXProgressTimer* GXProgressTimer::create(GXSprite* sprite)
{
    GXProgressTimer* timer = new GXProgressTimer();
    // The result needs no check, since initWithSprite has no failing path.
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

bool GXProgressTimer::initWithSprite(GXSprite* sprite)
{
    setPercentage(0);
    // Needed when the timer is initialised again with the sprite it already has: setSprite then
    // returns early and would leave the old vertices in place.
    m_vertexData.clear();
    setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_eType = kGXProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(GXPoint(0.5f, 0.5f));
    setBarChangeRate(GXPoint(1, 1));
    setSprite(sprite);
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    return true;
}

void GXProgressTimer::setSprite(GXSprite* sprite)
{
    if (sprite == m_pSprite)
        return;
    // The new sprite is retained before the old one is released, so it survives even if the old
    // one held its last other reference.
    if (sprite)
        sprite->retain();
    if (m_pSprite)
        m_pSprite->release();
    m_pSprite = sprite;
    // Taking over the sprite's size makes the timer's anchor point refer to the same area as the
    // image.
    setContentSize(sprite ? sprite->getContentSize() : GXSize(0, 0));
    m_vertexData.clear();
}

void GXProgressTimer::setType(GXProgressTimerType type)
{
    if (type == m_eType)
        return;
    // The stored vertices were laid out for the old type: a radial fan drawn as a strip would join
    // the wrong points.
    m_vertexData.clear();
    m_eType = type;
}

void GXProgressTimer::setReverseProgress(bool reverse)
{
    if (reverse == m_bReverseDirection)
        return;
    m_bReverseDirection = reverse;
    // Direction changes the layout as well: a bar has 4 vertices forwards and 8 in reverse, and
    // draw splits the list in two in the second case.
    m_vertexData.clear();
}

void GXProgressTimer::setPercentage(float percentage)
{
    if (percentage == m_fPercentage)
        return;
    // The comparison above uses the raw argument, so 150 on a timer already at 100 is clamped to
    // 100 and still rebuilds the geometry. That can serve to apply a new midpoint at full
    // progress.
    m_fPercentage = clampf(percentage, 0, 100);
    updateProgress();
}

void GXProgressTimer::setMidpoint(GXPoint midpoint)
{
    // updateRadial relies on the midpoint lying within the square when it takes the nearest edge
    // line as the one the ray leaves through.
    m_tMidpoint = gxpClamp(midpoint, GXPoint(0, 0), GXPoint(1, 1));
}

void GXProgressTimer::updateProgress()
{
    if (m_eType == kGXProgressTimerTypeRadial)
        updateRadial();
    else if (m_eType == kGXProgressTimerTypeBar)
        updateBar();
}

gxTex2F GXProgressTimer::textureCoordFromAlphaPoint(GXPoint alpha)
{
    if (!m_pSprite)
        return gxTex2F{0, 0};
    const gxV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    const gxTex2F& min = quad.bl.texCoords;
    const gxTex2F& max = quad.tr.texCoords;
    // A rotated texture rect has the image's x axis running along the texture's v axis, so the
    // axes trade places here. Positions need no such swap, which is why vertexFromAlphaPoint has
    // none.
    if (m_pSprite->isTextureRectRotated())
        std::swap(alpha.x, alpha.y);
    // Linear blend between the quad's lower-left and upper-right corners: alpha (0, 0) gives the
    // first, (1, 1) the second and (0.5, 0.5) the centre.
    return gxTex2F{min.u * (1 - alpha.x) + max.u * alpha.x, min.v * (1 - alpha.y) + max.v * alpha.y};
}

gxVertex2F GXProgressTimer::vertexFromAlphaPoint(GXPoint alpha)
{
    if (!m_pSprite)
        return gxVertex2F{0, 0};
    const gxV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    const gxVertex3F& min = quad.bl.vertices;
    const gxVertex3F& max = quad.tr.vertices;
    return gxVertex2F{min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

gxV2F_C4B_T2F GXProgressTimer::vertexAt(GXPoint alpha, const gxColor4B& colour)
{
    return gxV2F_C4B_T2F{vertexFromAlphaPoint(alpha), colour, textureCoordFromAlphaPoint(alpha)};
}

GXPoint GXProgressTimer::boundaryTexCoord(unsigned int index)
{
    if (index >= kProgressTextureCoordsCount)
        return GXPoint(0, 0);
    if (m_bReverseDirection)
        return GXPoint(bit(7 - (index << 1)), bit(7 - ((index << 1) + 1)));
    // The x bit sits above the y bit. Index 1 reads bits 3 and 2, giving (1, 0), the lower-right
    // corner; in reverse it reads bits 5 and 4, giving (0, 0), the lower-left one.
    return GXPoint(bit((index << 1) + 1), bit(index << 1));
}

void GXProgressTimer::updateRadial()
{
    if (!m_pSprite)
        return;
    const float alpha = m_fPercentage / 100.0f;
    // Positive angles turn counter-clockwise, so the clockwise sweep takes the rest of the circle:
    // 25 percent becomes three quarters of a turn to the left, which points at 3 o'clock.
    const float angle = kTwoPi * (m_bReverseDirection ? alpha : 1.0f - alpha);

    // The sweep starts at 12 o'clock above the midpoint.
    const GXPoint topMid(m_tMidpoint.x, 1.0f);
    const GXPoint percentagePt = gxpRotateByAngle(topMid, m_tMidpoint, angle);

    unsigned int index = 0;
    GXPoint hit;
    // At 0 and 100 percent the ray points the same way, so the angle cannot tell empty from full.
    // Index 0 gives a sector without area, index 4 passes all four corners.
    if (alpha == 0.0f) {
        hit = topMid;
        index = 0;
    } else if (alpha == 1.0f) {
        hit = topMid;
        index = 4;
    } else {
        // The edge the sweep's ray leaves the square through; the top edge
        // is split at 12 o'clock into its first (i = 0) and last (i = 4) part.
        float minT = FLT_MAX;
        for (unsigned int i = 0; i <= kProgressTextureCoordsCount; ++i) {
            const unsigned int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            GXPoint edgePtA = boundaryTexCoord(i % kProgressTextureCoordsCount);
            GXPoint edgePtB = boundaryTexCoord(pIndex);
            // Clockwise with a midpoint x of 0.25, the edge from (1, 1) to (0, 1) is cut by the
            // factor 0.75 at (0.25, 1), right above the midpoint.
            if (i == 0)
                edgePtB = gxpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            else if (i == 4)
                edgePtA = gxpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);

            float s = 0;
            float t = 0;
            if (gxpLineIntersect(edgePtA, edgePtB, m_tMidpoint, percentagePt, &s, &t)) {
                // Both parts of the top edge lie on one line and give the same t, so s has to
                // decide between them. The other edges need no such test: the nearest line ahead
                // of a point inside the square is met on the square itself.
                if ((i == 0 || i == 4) && !(0 <= s && s <= 1))
                    continue;
                // A negative t lies behind the midpoint, on the far side from the sweep.
                if (t >= 0 && t < minT) {
                    minT = t;
                    index = i;
                }
            }
        }
        hit = m_tMidpoint + (percentagePt - m_tMidpoint) * minT;
    }

    // Midpoint, 12 o'clock, the corners passed and the hit point, all
    // rewritten: a new midpoint moves them even when the count stays.
    const gxColor4B colour = m_pSprite->getQuad().tl.colors;
    // At 25 percent with a centred midpoint the ray meets edge 1 at (1, 0.5), so there are 4
    // vertices: midpoint, 12 o'clock, the upper-right corner and the hit.
    m_vertexData.resize(index + 3);
    m_vertexData[0] = vertexAt(m_tMidpoint, colour);
    m_vertexData[1] = vertexAt(topMid, colour);
    for (unsigned int i = 0; i < index; ++i)
        m_vertexData[i + 2] = vertexAt(boundaryTexCoord(i), colour);
    m_vertexData[index + 2] = vertexAt(hit, colour);
}

void GXProgressTimer::updateBar()
{
    if (!m_pSprite)
        return;
    const float alpha = m_fPercentage / 100.0f;
    // Half the bar's size per axis. At 25 percent with rate (1, 0) this is (0.125, 0.5): x follows
    // the percentage while y keeps its full height.
    const GXPoint alphaOffset = GXPoint(1.0f * (1.0f - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                        1.0f * (1.0f - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y) *
                                0.5f;
    GXPoint min = m_tMidpoint - alphaOffset;
    GXPoint max = m_tMidpoint + alphaOffset;

    // Shifted back into the square, keeping its size.
    if (min.x < 0.f) {
        max.x += -min.x;
        min.x = 0.f;
    }
    if (max.x > 1.f) {
        min.x -= max.x - 1.f;
        max.x = 1.f;
    }
    if (min.y < 0.f) {
        max.y += -min.y;
        min.y = 0.f;
    }
    if (max.y > 1.f) {
        min.y -= max.y - 1.f;
        max.y = 1.f;
    }

    const gxColor4B colour = m_pSprite->getQuad().tl.colors;
    if (!m_bReverseDirection) {
        m_vertexData.resize(4);
        // Upper then lower point, left before right, is the order a triangle strip needs to fill
        // the rectangle.
        m_vertexData[0] = vertexAt(GXPoint(min.x, max.y), colour);
        m_vertexData[1] = vertexAt(GXPoint(min.x, min.y), colour);
        m_vertexData[2] = vertexAt(GXPoint(max.x, max.y), colour);
        m_vertexData[3] = vertexAt(GXPoint(max.x, min.y), colour);
    } else {
        // Two strips: left of the bar (0 to 3) and right of it (4 to 7).
        m_vertexData.resize(8);
        m_vertexData[0] = vertexAt(GXPoint(0, 1), colour);
        m_vertexData[1] = vertexAt(GXPoint(0, 0), colour);
        m_vertexData[2] = vertexAt(GXPoint(min.x, max.y), colour);
        m_vertexData[3] = vertexAt(GXPoint(min.x, min.y), colour);
        m_vertexData[4] = vertexAt(GXPoint(max.x, max.y), colour);
        m_vertexData[5] = vertexAt(GXPoint(max.x, min.y), colour);
        m_vertexData[6] = vertexAt(GXPoint(1, 1), colour);
        m_vertexData[7] = vertexAt(GXPoint(1, 0), colour);
    }
}

void GXProgressTimer::draw()
{
    // The list is empty on a fresh timer and after a change of sprite, type or direction, until
    // the percentage next changes.
    if (m_vertexData.empty() || !m_pSprite || !m_pShaderProgram)
        return;

    gxGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // Blend function and texture are read from the sprite on each draw, so changes to them show at
    // once, unlike the colours, which were copied at the last rebuild.
    const gxBlendFunc blend = m_pSprite->getBlendFunc();
    gxGLBlendFunc(blend.src, blend.dst);
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    GXTexture2D* texture = m_pSprite->getTexture();
    gxGLBindTexture2D(texture ? texture->getName() : 0);

    // The vertices live in client memory: a buffer left bound would be read instead.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(gxV2F_C4B_T2F);
    const char* first = reinterpret_cast<const char*>(m_vertexData.data());
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(gxV2F_C4B_T2F, vertices));
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          first + offsetof(gxV2F_C4B_T2F, texCoords));
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          first + offsetof(gxV2F_C4B_T2F, colors));

    const GLsizei count = static_cast<GLsizei>(m_vertexData.size());
    if (m_eType == kGXProgressTimerTypeRadial) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, count);
    } else if (!m_bReverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    } else {
        // Two separate calls, since one strip over all 8 vertices would also fill the bar between
        // the halves. The extra count keeps the draw statistics right.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, count / 2);
        ++g_uNumberOfDraws;
    }
    ++g_uNumberOfDraws;
}

}  // namespace gx
