/*
 * Keeps a tree of views, draws it and finds the view under a point. Frames count from the top left
 * with y down, while GL counts y up: mapFor carries scale and offset down the tree, and draw flips
 * y once the pixel frame is known. draw paints a view's own layers first and its subviews after
 * them, later ones on top, and hitTest walks the subviews backwards so that the topmost wins. The
 * links between views are plain pointers that own nothing, so the destructor undoes them in both
 * directions.
 */
#include "Commom_ios/platform/native/PlatformView.h"

#include "Commom_ios/platform/native/PlatformWindow.h"

#include "gx/draw_nodes/GXDrawingPrimitives.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXTime.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gx;

namespace {

constexpr int kCornerSegments = 8;

// The rectangle's outline, counter-clockwise, each corner a quarter circle
// of `radius` (none for 0): a convex polygon, drawn as one fan.
std::vector<GXPoint> outline(float x, float y, float w, float h, float radius)
{
    // Half the shorter side is the limit, so that corners never overlap: a 100 x 40 rectangle
    // asking for 30 gets 20, and its short ends become half circles.
    radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    if (radius <= 0)
        return {GXPoint(x, y), GXPoint(x + w, y), GXPoint(x + w, y + h), GXPoint(x, y + h)};
    // The centres start at the bottom right and go counter-clockwise, in step with the angles
    // below.
    const GXPoint centres[4] = {GXPoint(x + w - radius, y + radius), GXPoint(x + w - radius, y + h - radius),
                                GXPoint(x + radius, y + h - radius), GXPoint(x + radius, y + radius)};
    std::vector<GXPoint> points;
    points.reserve(4 * (kCornerSegments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // From -90 degrees (the bottom right corner's start) a quarter turn each.
        for (int i = 0; i <= kCornerSegments; ++i) {
            // Corner 0 runs from -90 to 0 degrees and corner 1 from 0 to 90, so corner 1 with i =
            // 4 lies at 45.
            const float angle = (static_cast<float>(corner - 1) + static_cast<float>(i) / kCornerSegments) *
                                3.14159265f / 2;
            points.push_back(GXPoint(centres[corner].x + radius * std::cos(angle),
                                     centres[corner].y + radius * std::sin(angle)));
        }
    }
    return points;
}

// A colour of straight alpha over (x, y, w, h), blended premultiplied.
void fill(float x, float y, float w, float h, const float rgba[4], float radius = 0)
{
    gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL_ONE adds the source colour unscaled, so alpha has to be multiplied in here: white at
    // alpha 0.5 becomes 0.5 in all four components.
    const gxColor4F premultiplied = {rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3]};
    if (radius <= 0) {
        gxDrawSolidRect(GXPoint(x, y), GXPoint(x + w, y + h), premultiplied);
        return;
    }
    const std::vector<GXPoint> points = outline(x, y, w, h, radius);
    gxDrawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), premultiplied);
}

}  // namespace

PlatformView::~PlatformView()
{
    PlatformWindowHost::viewGone(this);
    removeFromSuperview();
    // Subviews outlive this view unless their owner deletes them, and must not keep a pointer to
    // it.
    for (PlatformView* child : m_subviews)
        child->m_superview = nullptr;
    if (m_pPicture)
        m_pPicture->release();
    if (m_pTitle)
        m_pTitle->release();
}

// The old picture goes before the new one is tried, so after a failed load the view has none and
// getImageSize gives 0 x 0, which NoticeDialog takes as a missing file.
void PlatformView::setImage(const std::string& file)
{
    m_image = file;
    if (m_pPicture)
        m_pPicture->release();
    m_pPicture = nullptr;
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(file.c_str());
    if (!texture)
        return;
    m_pPicture = new GXSprite();
    if (!m_pPicture->initWithTexture(texture)) {
        m_pPicture->release();
        m_pPicture = nullptr;
        return;
    }
    // Anchored at its lower left corner, the point where draw places it.
    m_pPicture->setAnchorPoint(GXPoint(0, 0));
}

GXSize PlatformView::getImageSize() const
{
    return m_pPicture ? m_pPicture->getTexture()->getContentSizeInPixels() : GXSize(0, 0);
}

void PlatformView::addSubview(PlatformView* view, PlatformView* below)
{
    if (!view || view == this)
        return;
    // Leaving the old superview first keeps a view in one list only, and adding it again moves it
    // to the top. It must also come before the search below, since erasing from the same list
    // would invalidate the iterator.
    view->removeFromSuperview();
    auto at = std::find(m_subviews.begin(), m_subviews.end(), below);
    // Inserting at the position of `below` puts the new view just under it; a `below` that is null
    // or not a subview here puts it on top.
    m_subviews.insert(below ? at : m_subviews.end(), view);
    view->m_superview = this;
}

void PlatformView::removeFromSuperview()
{
    if (!m_superview)
        return;
    std::vector<PlatformView*>& siblings = m_superview->m_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_superview = nullptr;
}

// Searches depth first, each subview before its own subviews, and does not compare this view's own
// tag.
PlatformView* PlatformView::viewWithTag(int wanted) const
{
    for (PlatformView* child : m_subviews) {
        if (child->tag == wanted)
            return child;
        if (PlatformView* found = child->viewWithTag(wanted))
            return found;
    }
    return nullptr;
}

PlatformView::Map PlatformView::mapFor(const Map& parent) const
{
    // Local point p goes to origin + centre + (p - centre) * scale, then through the parent.
    const float cx = frame.size.width / 2, cy = frame.size.height / 2;
    // Scaling keeps the centre in place: a 200 x 100 frame at (100, 50) with scale 0.5 gets the
    // offset (150, 75) and covers 100 x 50, still centred on (200, 100).
    Map local;
    local.s = scale;
    local.tx = frame.origin.x + cx - cx * scale;
    local.ty = frame.origin.y + cy - cy * scale;
    Map out;
    out.s = parent.s * local.s;
    out.tx = parent.s * local.tx + parent.tx;
    out.ty = parent.s * local.ty + parent.ty;
    return out;
}

void PlatformView::draw(const Map& parent, float parentAlpha, int screenHeight)
{
    const float opacity = parentAlpha * alpha;
    // Returning here leaves out the subviews too, so hiding a view hides everything under it.
    if (hidden || opacity <= 0)
        return;
    const Map map = mapFor(parent);
    const float w = frame.size.width * map.s, h = frame.size.height * map.s;
    // y becomes the lower edge, measured from the bottom: on a screen 640 high, a view with its
    // top at 100 and a height of 50 gets 640 - 150 = 490.
    const float x = map.tx, y = static_cast<float>(screenHeight) - (map.ty + h);
    if (background[3] > 0) {
        const float colour[4] = {background[0], background[1], background[2], background[3] * opacity};
        fill(x, y, w, h, colour, cornerRadiusFor(w));
    }
    drawContents(x, y, w, h, opacity);
    if (m_pPicture) {
        // The picture stretched over the frame.
        const GXSize size = m_pPicture->getContentSize();
        m_pPicture->setPosition(GXPoint(x, y));
        m_pPicture->setScaleX(size.width > 0 ? w / size.width : 0);
        m_pPicture->setScaleY(size.height > 0 ? h / size.height : 0);
        m_pPicture->setOpacity(static_cast<unsigned char>(opacity * 255 + 0.5f));
        m_pPicture->visit();
    }
    drawContent(x, y, w, h, opacity);
    if (!title.empty() && titleSize > 0)
        drawTitle(x + w / 2, y + h / 2, map.s, opacity);
    if (spinning) {
        // One bright spoke going round eight places a second.
        const int step = static_cast<int>(GXTime::nowMicroseconds() / 125000 % 8);
        // Each step is an eighth of a turn, 45 degrees, and lasts 125000 microseconds.
        const float angle = static_cast<float>(step) * 3.14159265f / 4;
        const float r = std::min(w, h) * 0.35f, dot = std::max(2.0f, std::min(w, h) * 0.2f);
        const float colour[4] = {1, 1, 1, opacity};
        fill(x + w / 2 + r * std::cos(angle) - dot / 2, y + h / 2 + r * std::sin(angle) - dot / 2, dot, dot, colour);
    }
    // Goes over a copy, so that a subview added or removed while another draws does not upset the
    // loop.
    for (PlatformView* child : std::vector<PlatformView*>(m_subviews))
        child->draw(map, opacity, screenHeight);
}

float PlatformView::cornerRadiusFor(float w) const
{
    // The radius grows with the view: 8 on a frame 300 wide that is drawn 600 wide becomes 16.
    return frame.size.width > 0 ? cornerRadius * w / frame.size.width : 0;
}

void PlatformView::drawTexture(GXTexture2D* texture, float x, float y, float w, float h, float radius, float opacity)
{
    if (!texture || w <= 0 || h <= 0)
        return;
    const std::vector<GXPoint> points = outline(x, y, w, h, radius);
    struct Vertex {
        GLfloat position[3];
        GLubyte colour[4];
        GLfloat texCoords[2];
    };
    // Goes into all four components below, because under premultiplied blending the colour has to
    // fade together with alpha.
    const GLubyte shade = static_cast<GLubyte>(std::max(0.0f, std::min(1.0f, opacity)) * 255 + 0.5f);
    const float maxS = texture->getMaxS(), maxT = texture->getMaxT();
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const GXPoint& p : points) {
        // t runs against y, because the picture's first row is at t = 0: the top edge gets 0 and
        // the bottom edge maxT. maxS and maxT limit the coordinates to the part of the texture
        // that the picture fills.
        vertices.push_back({{p.x, p.y, 0},
                            {shade, shade, shade, shade},
                            {(p.x - x) / w * maxS, (1 - (p.y - y) / h) * maxT}});
    }
    GXGLProgram* program = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor);
    program->use();
    program->setUniformsForBuiltins();
    gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gxGLBindTexture2D(texture->getName());
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    // With no buffer bound, GL takes the pointers below as addresses in memory, so `vertices` has
    // to live until glDrawArrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(kGXVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride, vertices.data()->position);
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, vertices.data()->colour);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride, vertices.data()->texCoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(vertices.size()));
}

void PlatformView::drawTitle(float x, float y, float scale, float opacity)
{
    // The label is made again only when the text or its size has changed. After a failed create
    // m_pTitle is null, so the next draw tries again.
    if (!m_pTitle || m_drawnTitle != title || m_drawnTitleSize != titleSize) {
        if (m_pTitle)
            m_pTitle->release();
        m_pTitle = GXLabelTTF::create(title.c_str(), "", titleSize);
        if (!m_pTitle)
            return;
        // The view's own reference keeps the label from one frame to the next; it is released when
        // the title changes or the view is destroyed.
        m_pTitle->retain();
        m_drawnTitle = title;
        m_drawnTitleSize = titleSize;
    }
    m_pTitle->setPosition(GXPoint(x, y));
    m_pTitle->setScale(scale);
    m_pTitle->setOpacity(static_cast<unsigned char>(opacity * 255 + 0.5f));
    m_pTitle->visit();
}

// Takes a point in screen pixels with y down and returns the topmost view there that has an action
// or takes touches. *inside turns true when the point lies on a visible view, even one that
// ignores touches; it is never set to false here, so the caller must do that first.
PlatformView* PlatformView::hitTest(const Map& parent, float x, float y, bool* inside)
{
    if (hidden || alpha <= 0)
        return nullptr;
    const Map map = mapFor(parent);
    // Subviews are asked before this view's own bounds are checked, so one that sticks out of its
    // superview can still be hit.
    for (auto child = m_subviews.rbegin(); child != m_subviews.rend(); ++child) {
        if (PlatformView* hit = (*child)->hitTest(map, x, y, inside))
            return hit;
    }
    const float w = frame.size.width * map.s, h = frame.size.height * map.s;
    // The left and top edges belong to the view and the right and bottom ones do not, so
    // neighbours sharing an edge never both claim a point.
    const bool onThis = x >= map.tx && x < map.tx + w && y >= map.ty && y < map.ty + h;
    if (onThis)
        *inside = true;
    return onThis && (action || takesTouches()) ? this : nullptr;
}

PlatformView::Map PlatformView::screenMap() const
{
    // Climbs to the view without a superview and applies each mapFor on the way back. Nothing is
    // cached, so a changed frame or scale counts at the next call.
    return mapFor(m_superview ? m_superview->screenMap() : Map());
}
