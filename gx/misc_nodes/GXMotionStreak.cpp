/*
 * Keeps a list of ageing points, oldest first, and draws it as a textured triangle strip.
 * setPosition stores where the head is; the scheduled update ages and compacts the points, then
 * samples that position, and draw sends the arrays to GL. The five heap arrays are allocated
 * together by initWithFade and share one index per point: one state, one position, two vertices,
 * two texture coordinates and eight colour bytes. Nothing is recorded until the starting position
 * is marked as set, which setPosition does.
 */
#include "gx/misc_nodes/GXMotionStreak.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

namespace gx {

namespace {

// Left squared to avoid a root: update compares it with m_fMinSeg, which initWithFade squares too.
float squaredDistance(const GXPoint& a, const GXPoint& b)
{
    const GXPoint d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

GXMotionStreak::~GXMotionStreak()
{
    if (m_pTexture)
        m_pTexture->release();
    freeArrays();
}

GXMotionStreak* GXMotionStreak::create(float fade, float minSeg, float stroke, const gxColor3B& color,
                                       const char* path)
{
    GXMotionStreak* streak = new GXMotionStreak();
    // The new object holds one reference: a refused init drops it, while success hands it to the
    // autorelease pool.
    if (!streak->initWithFade(fade, minSeg, stroke, color, path)) {
        streak->release();
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

GXMotionStreak* GXMotionStreak::create(float fade, float minSeg, float stroke, const gxColor3B& color,
                                       GXTexture2D* texture)
{
    GXMotionStreak* streak = new GXMotionStreak();
    if (!streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        streak->release();
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool GXMotionStreak::initWithFade(float fade, float minSeg, float stroke, const gxColor3B& color, const char* path)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(path);
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool GXMotionStreak::initWithFade(float fade, float minSeg, float stroke, const gxColor3B& color,
                                  GXTexture2D* texture)
{
    // The arrays are sized from the fade: it must give a sane number of points.
    if (!(fade > 0) || !std::isfinite(fade) ||
        std::floor(static_cast<double>(fade) * 60) + 2 > kGXMotionStreakMaxPoints) {
        // NaN ends up here too, because the test is written as !(fade > 0). The longest fade is
        // 65534 / 60, about 1092 seconds; testing in double comes before the cast to unsigned int,
        // which would be undefined for a huge value.
        GXLog("a motion streak fades over more than 0 and at most %u / 60 seconds, not %g",
              kGXMotionStreakMaxPoints - 2, static_cast<double>(fade));
        return false;
    }
    freeArrays();
    // Calls the base class because the override here would record a point and mark the starting
    // position as set.
    GXNode::setPosition(GXPointZero);
    setAnchorPoint(GXPointZero);
    ignoreAnchorPointForPosition(true);
    m_bStartingPositionInitialized = false;
    m_tPositionR = GXPointZero;
    m_bFastMode = true;
    // Stroke 20 with minSeg -1 gives 4, which the next line turns into 16.
    m_fMinSeg = minSeg == -1.0f ? stroke / 5.0f : minSeg;
    m_fMinSeg *= m_fMinSeg;
    m_fStroke = stroke;
    m_fFadeDelta = 1.0f / fade;
    // A fade of 0.5 seconds gets 30 + 2 = 32 points, enough for 60 steps a second. With faster
    // steps the array can fill up, and update then skips appending until a point dies.
    m_uMaxPoints = static_cast<unsigned int>(fade * 60.0f) + 2;
    m_uNuPoints = 0;
    m_uPreviousNuPoints = 0;

    m_pPointState = static_cast<float*>(std::malloc(sizeof(float) * m_uMaxPoints));
    m_pPointVertexes = static_cast<GXPoint*>(std::malloc(sizeof(GXPoint) * m_uMaxPoints));
    m_pVertices = static_cast<_gxVertex2F*>(std::malloc(sizeof(_gxVertex2F) * m_uMaxPoints * 2));
    m_pTexCoords = static_cast<gxTex2F*>(std::malloc(sizeof(gxTex2F) * m_uMaxPoints * 2));
    m_pColorPointer = static_cast<unsigned char*>(std::malloc(sizeof(unsigned char) * m_uMaxPoints * 2 * 4));
    // One failed allocation frees the others, and the null m_pPointState then makes update return
    // at once.
    if (!m_pPointState || !m_pPointVertexes || !m_pVertices || !m_pTexCoords || !m_pColorPointer) {
        GXLog("out of memory for a motion streak of %u points", m_uMaxPoints);
        freeArrays();
        return false;
    }

    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

// Nulling the pointers and zeroing the counts lets this run twice and keeps update, draw and
// tintWithColor off the freed memory.
void GXMotionStreak::freeArrays()
{
    std::free(m_pPointState);
    std::free(m_pPointVertexes);
    std::free(m_pVertices);
    std::free(m_pTexCoords);
    std::free(m_pColorPointer);
    m_pPointState = nullptr;
    m_pPointVertexes = nullptr;
    m_pVertices = nullptr;
    m_pTexCoords = nullptr;
    m_pColorPointer = nullptr;
    m_uMaxPoints = 0;
    m_uNuPoints = 0;
}

void GXMotionStreak::setPosition(const GXPoint& position)
{
    m_bStartingPositionInitialized = true;
    m_tPositionR = position;
}

void GXMotionStreak::tintWithColor(const gxColor3B& color)
{
    setColor(color);
    // Two RGBA colours per point, so 3 points take 6 rounds. Byte 3 is left alone because update
    // derives it from the point's age.
    for (unsigned int i = 0; i < m_uNuPoints * 2; ++i) {
        m_pColorPointer[i * 4] = color.r;
        m_pColorPointer[i * 4 + 1] = color.g;
        m_pColorPointer[i * 4 + 2] = color.b;
    }
}

void GXMotionStreak::reset()
{
    // m_uPreviousNuPoints can keep its value, because the texture coordinates depend on the count
    // alone.
    m_uNuPoints = 0;
}

void GXMotionStreak::setTexture(GXTexture2D* texture)
{
    if (m_pTexture == texture)
        return;
    // Retaining first keeps the new texture alive even if releasing the old one would drop its
    // last other reference.
    if (texture)
        texture->retain();
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
}

// One step: the points age (dead ones leave, the living move down), then the
// position is appended when it is far enough from the last points.
void GXMotionStreak::update(float delta)
{
    if (!m_bStartingPositionInitialized || !m_pPointState)
        return;
    // Turns seconds into a share of the fade: with a fade of 2 seconds, a step of 0.1 takes 0.05
    // off each state.
    delta *= m_fFadeDelta;

    // Survivors move down by the number of dead points met so far. States 0.02 and 0.5 aged by
    // 0.05: the first dies, the second lands in slot 0 with 0.45 and an opacity of 114. Working in
    // place is possible because the target slot is never above the source.
    unsigned int mov = 0;
    for (unsigned int i = 0; i < m_uNuPoints; ++i) {
        m_pPointState[i] -= delta;
        if (m_pPointState[i] <= 0) {
            ++mov;
            continue;
        }
        const unsigned int newIndex = i - mov;
        if (mov > 0) {
            m_pPointState[newIndex] = m_pPointState[i];
            m_pPointVertexes[newIndex] = m_pPointVertexes[i];
            m_pVertices[newIndex * 2] = m_pVertices[i * 2];
            m_pVertices[newIndex * 2 + 1] = m_pVertices[i * 2 + 1];
            for (unsigned int c = 0; c < 3; ++c) {
                m_pColorPointer[newIndex * 8 + c] = m_pColorPointer[i * 8 + c];
                m_pColorPointer[newIndex * 8 + 4 + c] = m_pColorPointer[i * 8 + 4 + c];
            }
        }
        const unsigned char opacity = static_cast<unsigned char>(m_pPointState[newIndex] * 255.0f);
        m_pColorPointer[newIndex * 8 + 3] = opacity;
        m_pColorPointer[newIndex * 8 + 7] = opacity;
    }
    m_uNuPoints -= mov;

    bool append = true;
    if (m_uNuPoints >= m_uMaxPoints) {
        append = false;
    } else if (m_uNuPoints > 0) {
        // Doubling a squared length multiplies the length by about 1.41, so the second last point
        // must be that much farther away than the last. A head standing still adds nothing while
        // its last point lives.
        const bool nearLast = squaredDistance(m_pPointVertexes[m_uNuPoints - 1], m_tPositionR) < m_fMinSeg;
        const bool nearSecondLast =
            m_uNuPoints > 1 && squaredDistance(m_pPointVertexes[m_uNuPoints - 2], m_tPositionR) < m_fMinSeg * 2;
        append = !nearLast && !nearSecondLast;
    }

    if (append) {
        m_pPointVertexes[m_uNuPoints] = m_tPositionR;
        m_pPointState[m_uNuPoints] = 1.0f;
        unsigned char* colour = &m_pColorPointer[m_uNuPoints * 8];
        colour[0] = colour[4] = m_tDisplayedColor.r;
        colour[1] = colour[5] = m_tDisplayedColor.g;
        colour[2] = colour[6] = m_tDisplayedColor.b;
        colour[3] = colour[7] = 255;
        // A lone point has no direction and gets no vertices yet. The second point's arrival
        // computes both (offset 0, count 2); later calls cover the new point alone.
        if (m_uNuPoints > 0 && m_bFastMode) {
            if (m_uNuPoints > 1)
                gxVertexLineToPolygon(m_pPointVertexes, m_fStroke, m_pVertices, m_uNuPoints, 1);
            else
                gxVertexLineToPolygon(m_pPointVertexes, m_fStroke, m_pVertices, 0, 2);
        }
        ++m_uNuPoints;
    }

    if (!m_bFastMode)
        gxVertexLineToPolygon(m_pPointVertexes, m_fStroke, m_pVertices, 0, m_uNuPoints);

    // v runs from 0 at the oldest point towards 1 at the newest: 4 points get 0, 0.25, 0.5 and
    // 0.75. An unchanged count would give the same values.
    if (m_uNuPoints > 0 && m_uPreviousNuPoints != m_uNuPoints) {
        const float texDelta = 1.0f / static_cast<float>(m_uNuPoints);
        for (unsigned int i = 0; i < m_uNuPoints; ++i) {
            m_pTexCoords[i * 2] = {0, texDelta * static_cast<float>(i)};
            m_pTexCoords[i * 2 + 1] = {1, texDelta * static_cast<float>(i)};
        }
        m_uPreviousNuPoints = m_uNuPoints;
    }
}

void GXMotionStreak::draw()
{
    // One point is just two vertices, too few for a triangle; n points give 2n - 2 triangles.
    if (m_uNuPoints <= 1)
        return;
    gxGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    gxGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    gxGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);
    // The arrays live in client memory: a buffer left bound would be read instead.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoords);
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, m_pColorPointer);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_uNuPoints * 2));
    ++g_uNumberOfDraws;
}

}  // namespace gx
