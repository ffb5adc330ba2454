/*
 * Keeps the latest picture in one texture and draws it through a sprite centred in the view.
 * showPicture packs padded rows, then builds a texture and sprite for a new size or overwrites the
 * pixels of the present texture. PlatformView::draw calls drawContents after filling the
 * background, so the picture lies over it, and until a first picture arrives only the background
 * shows.
 */
#include "Commom_ios/platform/native/FilmView.h"

#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"

#include <algorithm>
#include <cstring>

using namespace gx;

FilmView::FilmView(Scaling scaling) : m_scaling(scaling)
{
    // draw skips a background whose alpha is 0; at 1 the bars beside a fitted picture are opaque.
    background[3] = 1;
}

FilmView::~FilmView()
{
    if (m_pSprite)
        m_pSprite->release();
    if (m_pTexture)
        m_pTexture->release();
}

void FilmView::showPicture(const unsigned char* pixels, int stride, int width, int height)
{
    if (width <= 0 || height <= 0 || stride < width * 4)
        return;
    const size_t row = static_cast<size_t>(width) * 4;
    // The upload expects rows back to back. A picture 100 wide has rows of 400 bytes; with a
    // stride of 416, the 16 spare bytes would shift each row further along.
    if (stride != static_cast<int>(row)) {
        m_rows.resize(row * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&m_rows[row * static_cast<size_t>(y)], pixels + static_cast<size_t>(stride) * y, row);
        pixels = m_rows.data();
    }
    if (!m_pTexture || width != m_width || height != m_height) {
        if (m_pSprite)
            m_pSprite->release();
        if (m_pTexture)
            m_pTexture->release();
        m_pSprite = nullptr;
        m_pTexture = new GXTexture2D();
        m_pTexture->initWithData(pixels, kGXTexture2DPixelFormat_RGBA8888, static_cast<unsigned int>(width),
                                 static_cast<unsigned int>(height),
                                 GXSize(static_cast<float>(width), static_cast<float>(height)));
        m_pSprite = new GXSprite();
        if (!m_pSprite->initWithTexture(m_pTexture)) {
            m_pSprite->release();
            m_pSprite = nullptr;
            return;
        }
        m_pSprite->setAnchorPoint(GXPoint(0.5f, 0.5f));
        m_width = width;
        m_height = height;
        return;
    }
    gxGLBindTexture2D(m_pTexture->getName());
    // Rows of 4-byte pixels are multiples of 4 long, so this alignment makes GL skip nothing
    // between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void FilmView::drawContents(float x, float y, float w, float h, float opacity)
{
    if (!m_pSprite || w <= 0 || h <= 0)
        return;
    const GXSize size = m_pSprite->getContentSize();
    const float across = w / size.width, down = h / size.height;
    // A 1280 x 720 picture in a 960 x 640 view gives 0.75 across and 0.889 down. Filling takes
    // 0.889 and cuts a width of 1138 to 960; fitting takes 0.75 and shows 960 x 540.
    const float scale = m_scaling == Scaling::AspectFill ? std::max(across, down) : std::min(across, down);
    m_pSprite->setPosition(GXPoint(x + w / 2, y + h / 2));
    m_pSprite->setScale(scale);
    m_pSprite->setOpacity(static_cast<unsigned char>(opacity * 255 + 0.5f));
    // What overflows the view is cut at its edges.
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts from the bottom left, as x and y already do: draw has flipped them.
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w + 0.5f),
              static_cast<GLsizei>(h + 0.5f));
    m_pSprite->visit();
    glDisable(GL_SCISSOR_TEST);
}
