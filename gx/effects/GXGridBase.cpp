/*
 * Captures what a node draws in a texture and draws that texture back through a mesh supplied by a
 * subclass. initWithSize() sets the texture, flip flag and cell step before it calls
 * calculateVertexPoints(), since the mesh is built from them. Around the node's drawing,
 * beforeDraw() saves the director's projection and redirects output, and afterDraw() undoes both
 * before it calls blit(). The two must therefore run as a pair.
 */
#include "gx/effects/GXGridBase.h"

#include "gx/base_nodes/GXCamera.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXGrabber.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/GXUtils.h"
#include "gx/textures/GXTexture2D.h"

#include <cstdlib>

namespace gx {

GXGridBase::~GXGridBase()
{
    if (m_pTexture)
        m_pTexture->release();
    if (m_pGrabber)
        m_pGrabber->release();
}

bool GXGridBase::sizeFits(const GXSize& gridSize) const
{
    return gridSize.width >= 1 && gridSize.height >= 1;
}

bool GXGridBase::initWithSize(const GXSize& gridSize)
{
    if (!sizeFits(gridSize))
        return false;
    const GXSize size = GXDirector::sharedDirector()->getWinSizeInPixels();
    const unsigned int potWide = gxNextPOT(static_cast<unsigned int>(size.width));
    const unsigned int potHigh = gxNextPOT(static_cast<unsigned int>(size.height));
    if (!gxImageSizeAllowed(potWide, potHigh))
        return false;
    // Four bytes per texel match RGBA8888, and the zeros make the texture start out transparent. A
    // 640 × 960 window needs 1024 × 1024 texels, or 4 MiB.
    void* zeros = std::calloc(static_cast<size_t>(potWide) * potHigh, 4);
    if (!zeros)
        return false;
    GXTexture2D* texture = new GXTexture2D();
    texture->initWithData(zeros, kGXTexture2DPixelFormat_RGBA8888, potWide, potHigh, size);
    std::free(zeros);
    const bool made = initWithSize(gridSize, texture, false);
    // The other overload retains the texture when it takes it, so only the reference from new is
    // given up here.
    texture->release();
    return made;
}

bool GXGridBase::initWithSize(const GXSize& gridSize, GXTexture2D* texture, bool flipped)
{
    // An existing grabber marks a grid that was already set up. Running again would overwrite the
    // retained texture and the grabber and leak both.
    if (!texture || m_pGrabber || !sizeFits(gridSize))
        return false;
    m_bActive = false;
    m_nReuseGrid = 0;
    m_sGridSize = gridSize;
    texture->retain();
    m_pTexture = texture;
    m_bIsTextureFlipped = flipped;
    const GXSize contentSize = texture->getContentSize();
    // Content of 480 × 320 points on a 12 × 8 grid gives cells of 40 × 40.
    m_obStep = GXPoint(contentSize.width / gridSize.width, contentSize.height / gridSize.height);
    m_pGrabber = new GXGrabber();
    // A texture GL cannot draw into would capture nothing while the mesh
    // shows garbage: refuse it.
    if (!m_pGrabber->grab(texture))
        return false;
    m_pShaderProgram = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTexture);
    calculateVertexPoints();
    return true;
}

void GXGridBase::setActive(bool active)
{
    m_bActive = active;
    if (!active) {
        GXDirector* director = GXDirector::sharedDirector();
        director->setProjection(director->getProjection());
    }
}

void GXGridBase::set2DProjection()
{
    const GXSize size = GXDirector::sharedDirector()->getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLLoadIdentity();
    mxMat4 ortho;
    mxMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1, 1);
    mxGLMultMatrix(&ortho);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLLoadIdentity();
    gxSetProjectionMatrixDirty();
}

void GXGridBase::beforeDraw()
{
    GXQuadQueue::flush();
    // set2DProjection() loads matrices without changing the director's setting, so the value kept
    // here is what afterDraw() can set again.
    m_directorProjection = GXDirector::sharedDirector()->getProjection();
    set2DProjection();
    m_pGrabber->beforeRender(m_pTexture);
}

void GXGridBase::afterDraw(GXNode* target)
{
    m_pGrabber->afterRender(m_pTexture);
    GXDirector::sharedDirector()->setProjection(m_directorProjection);
    GXCamera* camera = target->getCamera();
    if (camera->isDirty()) {
        const GXPoint& offset = target->getAnchorPointInPoints();
        // Moving to the anchor point and back makes the camera's transform act about the anchor
        // instead of the origin.
        mxGLTranslatef(offset.x, offset.y, 0);
        camera->locate();
        mxGLTranslatef(-offset.x, -offset.y, 0);
    }
    gxGLBindTexture2D(m_pTexture->getName());
    blit();
}

}  // namespace gx
