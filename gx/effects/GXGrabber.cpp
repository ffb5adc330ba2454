/*
 * Lets a texture stand in for the bound framebuffer. grab() attaches the texture once, then a
 * beforeRender() and afterRender() pair brackets the drawing that should land in it. The pair
 * shares the saved framebuffer and clear colour, so pairs on one grabber must not nest.
 */
#include "gx/effects/GXGrabber.h"
#include "gx/shaders/GXQuadQueue.h"

#include "gx/textures/GXTexture2D.h"

namespace gx {

GXGrabber::GXGrabber()
{
    glGenFramebuffers(1, &m_fbo);
}

GXGrabber::~GXGrabber()
{
    glDeleteFramebuffers(1, &m_fbo);
}

bool GXGrabber::grab(GXTexture2D* texture)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    return complete;
}

void GXGrabber::beforeRender(GXTexture2D*)
{
    // Quads queued so far belong to the framebuffer still bound, so they go out before the switch.
    GXQuadQueue::flush();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    // Transparent black: what the node does not cover stays see-through.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GXGrabber::afterRender(GXTexture2D*)
{
    // The node's last queued quads must reach the texture before the old framebuffer returns.
    GXQuadQueue::flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace gx
