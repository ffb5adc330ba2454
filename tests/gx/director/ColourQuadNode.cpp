/*
 * Draws a node's content rectangle in one colour with a small GL program built per node. Creation
 * compiles and links the program and looks up the colour uniform once; each draw then sets the
 * matrix and colour and issues a four-vertex strip.
 */
#include "tests/gx/director/ColourQuadNode.h"

#include "gx/GXDirector.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"

namespace velmora {

using namespace gx;

namespace {

// GX_MVPMatrix is not declared here, so the program class has to supply it; setUniformsForBuiltins
// fills it before each draw.
const char kVertexShader[] =
    "attribute vec4 a_position;\n"
    "void main() { gl_Position = GX_MVPMatrix * a_position; }\n";
const char kFragmentShader[] =
    "uniform vec4 u_colour;\n"
    "void main() { gl_FragColor = u_colour; }\n";

}  // namespace

ColourQuadNode* ColourQuadNode::create(float red, float green, float blue)
{
    ColourQuadNode* node = new ColourQuadNode();
    if (node->initWithColour(red, green, blue)) {
        node->autorelease();
        return node;
    }
    // The node was never autoreleased on this path, so it is deleted directly.
    delete node;
    return nullptr;
}

bool ColourQuadNode::initWithColour(float red, float green, float blue)
{
    if (!GXNode::init())
        return false;
    GXGLProgram* program = new GXGLProgram();
    program->initWithVertexShaderByteArray(kVertexShader, kFragmentShader);
    // An attribute's slot is fixed at link time, so the binding has to come before link().
    program->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    const bool linked = program->link();
    program->updateUniforms();
    setShaderProgram(program);
    // Gives up the creator's reference. The lookup on the next line relies on the node holding its
    // own.
    program->release();
    m_colourLocation = program->getUniformLocationForName("u_colour");
    m_colour[0] = red;
    m_colour[1] = green;
    m_colour[2] = blue;
    return linked;
}

void ColourQuadNode::draw()
{
    const GXSize size = getContentSize();
    // Corners in strip order: bottom left, bottom right, top left, top right. The two triangles
    // share the middle pair.
    const GLfloat vertices[] = {0, 0, size.width, 0, 0, size.height, size.width, size.height};
    GXGLProgram* program = getShaderProgram();
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();
    // Uniforms go to the program in use, so use() must come first.
    program->setUniformLocationWith4fv(m_colourLocation, m_colour, 1);
    gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position);
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDraws;
}

}  // namespace velmora
