/*
 * Redirects drawing into a texture through a GL framebuffer and shows that texture with a child
 * sprite. Drawing goes between begin, which saves the matrices and the bound framebuffer, and end,
 * which restores them; the clears with a colour, the automatic drawing and the pixel readback are
 * built on that pair. Queued quads are flushed before each change of target, or they would land in
 * the wrong one. The bound framebuffer is kept in a member, so begin and end of one object have to
 * alternate, while different objects can be nested.
 */
#include "gx/misc_nodes/GXRenderTexture.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImage.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXUtils.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace gx {

namespace {

// GL_DEPTH24_STENCIL8_OES: one render buffer serves as depth and stencil.
constexpr GLuint kPackedDepthStencil = 0x88F0;

GLint glInteger(GLenum name)
{
    // Preset because glGetIntegerv leaves the variable untouched when it raises an error.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GXTexture2D* newZeroTexture(const void* zeros, GXTexture2DPixelFormat format, unsigned int width,
                            unsigned int height, const GXSize& contentSizeInPixels)
{
    GXTexture2D* texture = new (std::nothrow) GXTexture2D();
    if (texture)
        texture->initWithData(zeros, format, width, height, contentSizeInPixels);
    return texture;
}

}  // namespace

GXRenderTexture::~GXRenderTexture()
{
    if (m_pSprite)
        m_pSprite->release();
    releaseGL();
}

// Each handle is cleared once freed, so this can run again from the destructor after a failed
// init. A zero m_uFBO also lets initWithWidthAndHeight be tried again.
void GXRenderTexture::releaseGL()
{
    if (m_pTextureCopy) {
        m_pTextureCopy->release();
        m_pTextureCopy = nullptr;
    }
    if (m_pTexture) {
        m_pTexture->release();
        m_pTexture = nullptr;
    }
    if (m_uFBO) {
        glDeleteFramebuffers(1, &m_uFBO);
        m_uFBO = 0;
    }
    if (m_uDepthRenderBuffer) {
        glDeleteRenderbuffers(1, &m_uDepthRenderBuffer);
        m_uDepthRenderBuffer = 0;
    }
}

GXRenderTexture* GXRenderTexture::create(int w, int h)
{
    // A depth format of 0 means that no render buffer is attached, so depth and stencil tests have
    // nothing to work on in this target.
    return create(w, h, kGXTexture2DPixelFormat_RGBA8888, 0);
}

GXRenderTexture* GXRenderTexture::create(int w, int h, GXTexture2DPixelFormat format)
{
    return create(w, h, format, 0);
}

GXRenderTexture* GXRenderTexture::create(int w, int h, GXTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    GXRenderTexture* node = new GXRenderTexture();
    // On failure the sole reference is dropped, which runs the destructor; otherwise the
    // autorelease pool takes it over.
    if (!node->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GXRenderTexture::initWithWidthAndHeight(int w, int h, GXTexture2DPixelFormat format, GLuint depthStencilFormat)
{
    // A framebuffer that already exists means an earlier init succeeded; running again would
    // overwrite its handles and leak them.
    if (w <= 0 || h <= 0 || m_uFBO)
        return false;
    m_nOldFBO = glInteger(GL_FRAMEBUFFER_BINDING);

    const float scale = GXDirector::sharedDirector()->getContentScaleFactor();
    const float scaledWidth = static_cast<float>(w) * scale;
    const float scaledHeight = static_cast<float>(h) * scale;
    // Checked as floats before the casts, and negated so that NaN is refused as well.
    if (!(scaledWidth >= 1 && scaledHeight >= 1 && scaledWidth <= float(gxMaxImageSize()) &&
          scaledHeight <= float(gxMaxImageSize())))
        return false;
    const unsigned int pixelsWide = static_cast<unsigned int>(scaledWidth);
    const unsigned int pixelsHigh = static_cast<unsigned int>(scaledHeight);
    // With a scale of 2, a width of 100 becomes 200 pixels, and 256 where textures must be powers
    // of two. The content size stays 200, so the padding is neither drawn into nor shown.
    unsigned int powW = pixelsWide;
    unsigned int powH = pixelsHigh;
    if (!GXConfiguration::sharedConfiguration()->supportsNPOT()) {
        powW = gxNextPOT(pixelsWide);
        powH = gxNextPOT(pixelsHigh);
    }
    // Tested again after the rounding, which can nearly double each side and so exceed a limit the
    // plain size met.
    if (!gxImageSizeAllowed(powW, powH))
        return false;

    // Four bytes per pixel match RGBA8888. Starting from zeros makes the texture transparent
    // instead of showing whatever the memory held; size_t keeps the product from overflowing an
    // unsigned int.
    void* zeros = std::calloc(static_cast<size_t>(powW) * powH, 4);
    if (!zeros)
        return false;

    m_ePixelFormat = format;
    const GXSize contentSizeInPixels(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_pTexture = newZeroTexture(zeros, format, powW, powH, contentSizeInPixels);
    // Saved along with the framebuffer, so that setting up the depth buffer does not disturb the
    // caller's bindings.
    const GLint oldRBO = glInteger(GL_RENDERBUFFER_BINDING);
    if (m_pTexture && GXConfiguration::sharedConfiguration()->checkForGLExtension("GL_QCOM"))
        m_pTextureCopy = newZeroTexture(zeros, format, powW, powH, contentSizeInPixels);
    // Where the extension is present the second texture is mandatory, because begin uses it to
    // clear the target.
    const bool texturesMade =
        m_pTexture && (m_pTextureCopy || !GXConfiguration::sharedConfiguration()->checkForGLExtension("GL_QCOM"));

    bool complete = false;
    if (texturesMade) {
        glGenFramebuffers(1, &m_uFBO);
        glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
        if (depthStencilFormat != 0) {
            glGenRenderbuffers(1, &m_uDepthRenderBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, static_cast<GLsizei>(powW),
                                  static_cast<GLsizei>(powH));
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
            // A packed buffer has to be attached at both points to serve as stencil too; with
            // other formats there is no stencil.
            if (depthStencilFormat == kPackedDepthStencil)
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                          m_uDepthRenderBuffer);
        }
        // A framebuffer GL cannot draw into (a format that is no colour
        // target, a depth format it does not know) would take every drawing
        // silently: refuse it.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Restored on success and failure alike, before the outcome is looked at.
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    std::free(zeros);
    if (!complete) {
        releaseGL();
        return false;
    }

    // Nearest-pixel sampling keeps the image sharp when one texture pixel covers one screen pixel.
    m_pTexture->setAliasTexParameters();
    GXSprite* sprite = GXSprite::createWithTexture(m_pTexture);
    setSprite(sprite);
    // GL fills the texture from the bottom row up, while a sprite takes the first row as the top,
    // so it is mirrored to appear upright.
    m_pSprite->setScaleY(-1);
    // Treats the texture's colours as already multiplied by alpha, so the source factor is one and
    // alpha is not applied a second time.
    m_pSprite->setBlendFunc(gxBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    m_bAutoDraw = false;
    addChild(m_pSprite);
    return true;
}

void GXRenderTexture::setSprite(GXSprite* sprite)
{
    // Retaining first also covers being given the current sprite, whose count could otherwise
    // reach zero in between. The child list is not touched: visit goes through m_pSprite.
    if (sprite)
        sprite->retain();
    if (m_pSprite)
        m_pSprite->release();
    m_pSprite = sprite;
}

// Needs a successful init, since the texture and framebuffer are used unchecked.
void GXRenderTexture::begin()
{
    GXQuadQueue::flush();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPushMatrix();
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLPushMatrix();

    GXDirector* director = GXDirector::sharedDirector();
    // Set before the matrix is read back below, so that the remapping starts from the director's
    // projection and not from one left by an enclosing render texture.
    director->setProjection(director->getProjection());

    const GXSize texSize = m_pTexture->getContentSizeInPixels();
    const GXSize winSize = director->getWinSizeInPixels();
    const float widthRatio = winSize.width / texSize.width;
    const float heightRatio = winSize.height / texSize.height;
    // Covers the content size alone, leaving out any padding up to a power of two.
    glViewport(0, 0, static_cast<GLsizei>(texSize.width), static_cast<GLsizei>(texSize.height));
    // One window pixel lands on one texture pixel, counted from the lower-left
    // corner: x' = wr x + (wr - 1) w in clip space. Taken after the projection,
    // the map keeps the depth it made, so content under the perspective
    // projection stays in front of the eye.
    mxMat4 projection;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxMat4 toTexture;
    mxMat4Identity(&toTexture);
    // For a window 800 wide and a texture 200 wide the ratio is 4. Window pixel 0 is x = -1 and
    // stays at 4 * -1 + 3 = -1; pixel 200 is x = -0.5 and becomes 1, the texture's right edge.
    toTexture.mat[0] = widthRatio;
    toTexture.mat[5] = heightRatio;
    toTexture.mat[12] = widthRatio - 1;
    toTexture.mat[13] = heightRatio - 1;
    mxGLMatrixMode(KM_GL_PROJECTION);
    // Loading the map and then multiplying by the projection applies the projection to a vertex
    // first and the map second.
    mxGLLoadMatrix(&toTexture);
    mxGLMultMatrix(&projection);
    mxGLMatrixMode(KM_GL_MODELVIEW);

    // Read on each call, as the target in use may be the screen or another render texture; end
    // returns to this one.
    m_nOldFBO = glInteger(GL_FRAMEBUFFER_BINDING);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);

    if (m_pTextureCopy) {
        // These GPUs keep the old contents unless the target is swapped
        // and cleared first.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTextureCopy->getName(), 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    }
}

void GXRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // The flags decide what is cleared, so the zeros for depth and stencil are ignored here.
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void GXRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GXRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GXRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                     GLbitfield flags)
{
    // The target has to be bound first, because clearBuffers acts on the current framebuffer. The
    // caller still owes an end.
    begin();
    clearBuffers(flags, gxc4f(r, g, b, a), depthValue, stencilValue);
}

void GXRenderTexture::clearBuffers(GLbitfield flags, const gxColor4F& color, float depthValue, int stencilValue)
{
    // Quads queued before the clear must be drawn before it; flushed later, they would appear on
    // top of the cleared buffer.
    GXQuadQueue::flush();
    GLfloat oldColor[4] = {0, 0, 0, 0};
    GLfloat oldDepth = 0;
    GLint oldStencil = 0;
    if (flags & GL_COLOR_BUFFER_BIT) {
        // Clear values are global GL state, so each one changed here is saved first and put back
        // after the glClear.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
        glClearColor(color.r, color.g, color.b, color.a);
    }
    if (flags & GL_DEPTH_BUFFER_BIT) {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
        glClearDepthf(depthValue);
    }
    if (flags & GL_STENCIL_BUFFER_BIT) {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
        glClearStencil(stencilValue);
    }
    glClear(flags);
    if (flags & GL_COLOR_BUFFER_BIT)
        glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    if (flags & GL_DEPTH_BUFFER_BIT)
        glClearDepthf(oldDepth);
    if (flags & GL_STENCIL_BUFFER_BIT)
        glClearStencil(oldStencil);
}

void GXRenderTexture::end()
{
    // The last quads still belong to the texture, so they go out before the old framebuffer
    // returns.
    GXQuadQueue::flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
    GXDirector::sharedDirector()->setViewport();
    mxGLMatrixMode(KM_GL_PROJECTION);
    // Undoes both pushes made by begin and leaves the model-view stack selected, as the drawing
    // code around it expects.
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLPopMatrix();
}

void GXRenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void GXRenderTexture::clearDepth(float depthValue)
{
    // Opens and closes the target itself, so it must not be called between begin and end of the
    // same object: the inner begin would save this framebuffer as the one to return to. The colour
    // passed is ignored, as its flag is not set.
    begin();
    clearBuffers(GL_DEPTH_BUFFER_BIT, m_sClearColor, depthValue, 0);
    end();
}

void GXRenderTexture::clearStencil(int stencilValue)
{
    clearBuffers(GL_STENCIL_BUFFER_BIT, m_sClearColor, 0, stencilValue);
}

void GXRenderTexture::visit()
{
    if (!m_bVisible)
        return;
    mxGLPushMatrix();
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    // Just the sprite is visited here; the other children are drawn into the texture by draw, not
    // onto the screen. As the sprite comes first, it shows what an earlier pass put into the
    // texture.
    if (m_pSprite)
        m_pSprite->visit();
    draw();
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(this);
    mxGLPopMatrix();
    m_uOrderOfArrival = 0;
}

void GXRenderTexture::draw()
{
    // Without automatic drawing the texture changes only through explicit calls, and other
    // children stay undrawn.
    if (!m_bAutoDraw)
        return;
    begin();
    // Zero flags keep the earlier contents, so successive frames build up on each other.
    if (m_uClearFlags)
        clearBuffers(m_uClearFlags, m_sClearColor, m_fClearDepth, m_nClearStencil);
    sortAllChildren();
    if (m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
            // Drawing the sprite here would sample the texture that is being rendered to, which GL
            // leaves undefined.
            if (child != m_pSprite)
                child->visit();
        }
    }
    end();
}

// The caller owns the returned image and has to release it; null means no texture, no memory or an
// image that could not be made.
GXImage* GXRenderTexture::newGXImage(bool flipImage)
{
    GXQuadQueue::flush();
    if (!m_pTexture)
        return nullptr;
    const GXSize size = m_pTexture->getContentSizeInPixels();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    // Widened to size_t before multiplying, so a large target does not overflow an int.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const size_t bytes = rowBytes * static_cast<size_t>(h);
    unsigned char* read = new (std::nothrow) unsigned char[bytes];
    unsigned char* flipped = new (std::nothrow) unsigned char[bytes];
    // Deleting null is allowed, so one path serves whichever allocation failed.
    if (!read || !flipped) {
        delete[] read;
        delete[] flipped;
        return nullptr;
    }

    begin();
    // Rows must be packed tightly to fit the buffer: an alignment of 8 would pad a row of 3 pixels
    // from 12 to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read);
    end();

    const unsigned char* pixels = read;
    if (flipImage) {
        // glReadPixels delivers the bottom row first. With a height of 3, output row 0 takes row
        // 2, row 1 stays and row 2 takes row 0, which puts the top row first.
        for (int row = 0; row < h; ++row)
            std::memcpy(flipped + static_cast<size_t>(row) * rowBytes,
                        read + static_cast<size_t>(h - 1 - row) * rowBytes, rowBytes);
        pixels = flipped;
    }
    GXImage* image = new GXImage();
    const bool made = image->initWithImageData(const_cast<unsigned char*>(pixels), static_cast<int>(bytes),
                                               GXImage::kFmtRawData, w, h, 8);
    // Both buffers are freed whatever the outcome, including the flipped one when it was not used.
    delete[] read;
    delete[] flipped;
    if (!made) {
        image->release();
        return nullptr;
    }
    return image;
}

bool GXRenderTexture::saveToFile(const char* path)
{
    if (!path)
        return false;
    // Flipped so that the file starts with the top row. The path is used as given, unlike in the
    // overload below, which puts the writable directory in front of the name.
    GXImage* image = newGXImage(true);
    if (!image)
        return false;
    const bool saved = image->saveToFile(path, false);
    image->release();
    return saved;
}

bool GXRenderTexture::saveToFile(const char* fileName, eImageFormat)
{
    if (!fileName)
        return false;
    GXImage* image = newGXImage(true);
    if (!image)
        return false;
    const std::string fullPath = GXFileUtils::sharedFileUtils()->getWritablePath() + fileName;
    const bool saved = image->saveToFile(fullPath.c_str(), true);
    // newGXImage gave out an owned reference, so it is dropped here whether or not the save
    // worked.
    image->release();
    return saved;
}

}  // namespace gx
