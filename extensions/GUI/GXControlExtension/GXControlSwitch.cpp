/*
 * Draws and drives an on/off switch whose face slides under a mask. GXControlSwitch turns touches
 * into a slider position and an on/off state; GXControlSwitchSprite places its parts from that
 * position, renders the halves and labels into a texture, and draws this texture with the mask's
 * alpha. The position is 0 when on and negative when off, and a change of it shows only after
 * needsLayout. Animated changes reach the same layout through a tween that calls
 * updateTweenAction.
 */
#include "extensions/GUI/GXControlExtension/GXControlSwitch.h"

#include "gx/GXDirector.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/misc_nodes/GXRenderTexture.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/shaders/gxShaders.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <algorithm>
#include <cstddef>

namespace gx {
namespace extension {

namespace {

// The face's colour with the mask's alpha, over the engine's
// position-texture-colour vertex shader.
const GLchar* const gxExSwitchMask_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;

void main()
{
    vec4 textureColor = texture2D(u_texture, v_texCoord);
    vec4 maskColor = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(textureColor.rgb, maskColor.a * textureColor.a);
}
)";

constexpr gxColor3B kPressed = {166, 166, 166};
constexpr gxColor3B kReleased = {255, 255, 255};
constexpr float kSlideSeconds = 0.2f;

// Swaps a retained pointer. Retaining first keeps an object alive when it is assigned to the field
// that already holds its last reference.
template <typename T>
void replace(T*& field, T* object)
{
    if (object)
        object->retain();
    if (field)
        field->release();
    field = object;
}

}  // namespace

GXControlSwitchSprite::~GXControlSwitchSprite()
{
    replace(m_pMaskTexture, static_cast<GXTexture2D*>(nullptr));
    replace(m_pOnSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pOffSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pThumbSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pOnLabel, static_cast<GXLabelTTF*>(nullptr));
    replace(m_pOffLabel, static_cast<GXLabelTTF*>(nullptr));
}

bool GXControlSwitchSprite::initWithMaskSprite(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                               GXSprite* thumbSprite, GXLabelTTF* onLabel, GXLabelTTF* offLabel)
{
    // The sprites are checked before their sizes are read below. The mask's texture serves as the
    // sprite's own until the first layout puts the rendered face in its place.
    if (!maskSprite || !onSprite || !offSprite || !thumbSprite || !maskSprite->getTexture() ||
        !initWithTexture(maskSprite->getTexture()))
        return false;
    m_fOnPosition = 0;
    // The shift that brings the thumb's centre half a thumb from the left edge: with an on half 60
    // wide and a thumb 20 wide it is 10 - 60 = -50.
    m_fOffPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    m_fSliderXPosition = m_fOnPosition;
    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    // Only the thumb becomes a child. The halves and labels are drawn by hand in needsLayout, so
    // they appear only through the masked texture.
    addChild(m_pThumbSprite);
    setMaskTexture(maskSprite->getTexture());

    GXGLProgram* program = new GXGLProgram();
    if (!program->initWithVertexShaderByteArray(gxPositionTextureColor_vert, gxExSwitchMask_frag)) {
        program->release();
        return false;
    }
    // Attribute locations take effect at link time, so they are bound before link; uniform
    // locations can be asked for only after it.
    program->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    program->addAttribute(kGXAttributeNameColor, kGXVertexAttrib_Color);
    program->addAttribute(kGXAttributeNameTexCoord, kGXVertexAttrib_TexCoords);
    if (!program->link()) {
        program->release();
        return false;
    }
    program->updateUniforms();
    m_uTextureLocation = program->getUniformLocationForName("u_texture");
    m_uMaskLocation = program->getUniformLocationForName("u_mask");
    setShaderProgram(program);
    // Drops the reference from new; the sprite keeps the program through setShaderProgram.
    program->release();

    setContentSize(m_pMaskTexture->getContentSize());
    // Has to come last: the layout reads the halves, the thumb and the mask texture, and carries
    // over the program set above.
    needsLayout();
    return true;
}

void GXControlSwitchSprite::setMaskTexture(GXTexture2D* texture)
{
    replace(m_pMaskTexture, texture);
}

void GXControlSwitchSprite::setOnSprite(GXSprite* sprite)
{
    replace(m_pOnSprite, sprite);
}

void GXControlSwitchSprite::setOffSprite(GXSprite* sprite)
{
    replace(m_pOffSprite, sprite);
}

void GXControlSwitchSprite::setThumbSprite(GXSprite* sprite)
{
    replace(m_pThumbSprite, sprite);
}

void GXControlSwitchSprite::setOnLabel(GXLabelTTF* label)
{
    replace(m_pOnLabel, label);
}

void GXControlSwitchSprite::setOffLabel(GXLabelTTF* label)
{
    replace(m_pOffLabel, label);
}

void GXControlSwitchSprite::setSliderXPosition(float position)
{
    // With limits of -50 and 0, a position of -70 becomes -50 and 12 becomes 0. The off position
    // must not exceed the on position for both limits to hold.
    m_fSliderXPosition = std::min(std::max(position, m_fOffPosition), m_fOnPosition);
}

void GXControlSwitchSprite::updateTweenAction(float value, const char*)
{
    setSliderXPosition(value);
    needsLayout();
}

void GXControlSwitchSprite::needsLayout()
{
    // One offset moves everything together. With an on half 60 wide, the thumb's centre, which
    // marks the seam between the halves, is at 60 for x = 0 and at 10 for x = -50.
    const float x = m_fSliderXPosition;
    const GXSize on = m_pOnSprite->getContentSize();
    const GXSize off = m_pOffSprite->getContentSize();
    const float thumbWidth = m_pThumbSprite->getContentSize().width;
    m_pOnSprite->setPosition(GXPoint(on.width / 2 + x, on.height / 2));
    m_pOffSprite->setPosition(GXPoint(on.width + off.width / 2 + x, off.height / 2));
    m_pThumbSprite->setPosition(GXPoint(on.width + x, m_pMaskTexture->getContentSize().height / 2));
    // Labels sit a sixth of the thumb's width away from the seam, so the thumb covers less of
    // them.
    if (m_pOnLabel)
        m_pOnLabel->setPosition(GXPoint(m_pOnSprite->getPosition().x - thumbWidth / 6, on.height / 2));
    if (m_pOffLabel)
        m_pOffLabel->setPosition(GXPoint(m_pOffSprite->getPosition().x + thumbWidth / 6, off.height / 2));

    const GXSize mask = m_pMaskTexture->getContentSize();
    GXRenderTexture* face = GXRenderTexture::create(static_cast<int>(mask.width), static_cast<int>(mask.height));
    // Without a render target the sprite keeps its previous texture, although the parts have
    // already been moved.
    if (!face)
        return;
    face->begin();
    // Drawing order matters: the labels go over the halves. The thumb is left out because it is
    // drawn as a child.
    m_pOnSprite->visit();
    m_pOffSprite->visit();
    if (m_pOnLabel)
        m_pOnLabel->visit();
    if (m_pOffLabel)
        m_pOffLabel->visit();
    face->end();
    // Setting a texture puts the sprite's plain program back: keep the mask's.
    GXGLProgram* program = m_pShaderProgram;
    // Holds the program across setTexture, which may drop the sprite's own reference to it.
    if (program)
        program->retain();
    setTexture(face->getSprite()->getTexture());
    setShaderProgram(program);
    if (program)
        program->release();
    // OpenGL renders with the origin at the bottom, so the texture has to be flipped to appear
    // upright.
    setFlipY(true);
}

void GXControlSwitchSprite::draw()
{
    if (!m_pShaderProgram || !m_pobTexture)
        return;
    // The program must be current before its uniforms are set, since OpenGL writes them to the
    // program in use.
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gxGLBindTexture2D(m_pobTexture->getName());
    m_pShaderProgram->setUniformLocationWith1i(m_uTextureLocation, 0);
    // The mask goes to texture unit 1, matching the sampler value 1 set below, while the face
    // stays on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_pMaskTexture->getName());
    m_pShaderProgram->setUniformLocationWith1i(m_uMaskLocation, 1);

    // The vertex pointers below are addresses in client memory. With a buffer bound, OpenGL would
    // read them as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(gxV3F_C4B_T2F);
    const char* corner = reinterpret_cast<const char*>(&m_sQuad.tl);
    glVertexAttribPointer(kGXVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          corner + offsetof(gxV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          corner + offsetof(gxV3F_C4B_T2F, colors));
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          corner + offsetof(gxV3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDraws;
    // Later texture binds act on the active unit, so unit 0 is made active again for whatever
    // draws next.
    glActiveTexture(GL_TEXTURE0);
}

GXControlSwitch::~GXControlSwitch()
{
    if (m_pSwitchSprite)
        m_pSwitchSprite->release();
}

GXControlSwitch* GXControlSwitch::create(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                         GXSprite* thumbSprite)
{
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

GXControlSwitch* GXControlSwitch::create(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                         GXSprite* thumbSprite, GXLabelTTF* onLabel, GXLabelTTF* offLabel)
{
    GXControlSwitch* control = new GXControlSwitch();
    if (!control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        // A failed init may leave a face sprite behind; the destructor releases it.
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool GXControlSwitch::initWithMaskSprite(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                         GXSprite* thumbSprite, GXLabelTTF* onLabel, GXLabelTTF* offLabel)
{
    if (!GXControl::init())
        return false;
    setTouchEnabled(true);
    // Matches the face, whose slider starts at the on position. Set directly, so creation sends no
    // ValueChanged.
    m_bOn = true;
    m_pSwitchSprite = new GXControlSwitchSprite();
    if (!m_pSwitchSprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel))
        return false;
    const GXSize size = m_pSwitchSprite->getContentSize();
    m_pSwitchSprite->setPosition(GXPoint(size.width / 2, size.height / 2));
    addChild(m_pSwitchSprite);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(GXPoint(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void GXControlSwitch::setOn(bool on)
{
    // State and face are updated before the event, so a listener that asks isOn gets the new
    // answer.
    m_bOn = on;
    m_pSwitchSprite->setSliderXPosition(on ? m_pSwitchSprite->getOnPosition() : m_pSwitchSprite->getOffPosition());
    m_pSwitchSprite->needsLayout();
    sendActionsForControlEvents(GXControlEventValueChanged);
}

void GXControlSwitch::setOn(bool on, bool animated)
{
    if (!animated) {
        setOn(on);
        return;
    }
    // The state changes at once while the face is still sliding, so isOn may be ahead of what is
    // shown.
    m_bOn = on;
    const float to = on ? m_pSwitchSprite->getOnPosition() : m_pSwitchSprite->getOffPosition();
    // Starts from the current position, so a face released in mid-drag glides on from there
    // without a jump.
    m_pSwitchSprite->runAction(
        GXActionTween::create(kSlideSeconds, "sliderXPosition", m_pSwitchSprite->getSliderXPosition(), to));
    sendActionsForControlEvents(GXControlEventValueChanged);
}

void GXControlSwitch::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // The base initialiser enables the switch before its face exists.
    if (m_pSwitchSprite)
        m_pSwitchSprite->setOpacity(enabled ? 255 : 128);
}

GXPoint GXControlSwitch::locationFromTouch(GXTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool GXControlSwitch::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    m_bMoved = false;
    // Remembers the gap between finger and slider so that the face does not jump to the finger.
    // Touching at x = 30 with the slider at -50 stores 80; moving to x = 50 then gives 50 - 80 =
    // -30.
    m_fInitialTouchXPosition = locationFromTouch(touch).x - m_pSwitchSprite->getSliderXPosition();
    m_pSwitchSprite->getThumbSprite()->setColor(kPressed);
    m_pSwitchSprite->needsLayout();
    return true;
}

void GXControlSwitch::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    // A single move event, however small, makes the touch a drag, and its release is then judged
    // by position.
    m_bMoved = true;
    m_pSwitchSprite->setSliderXPosition(locationFromTouch(touch).x - m_fInitialTouchXPosition);
    m_pSwitchSprite->needsLayout();
}

void GXControlSwitch::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    m_pSwitchSprite->getThumbSprite()->setColor(kReleased);
    // After a drag, the right half including the exact middle means on: with a width of 70,
    // lifting at x = 35 turns it on. The earlier state plays no part.
    if (m_bMoved)
        setOn(locationFromTouch(touch).x >= m_pSwitchSprite->getContentSize().width / 2, true);
    else
        setOn(!m_bOn, true);
}

void GXControlSwitch::gxTouchCancelled(GXTouch* touch, GXEvent* event)
{
    // Takes the release path so that the thumb loses its pressed tint and the face does not stop
    // halfway; the state may change.
    gxTouchEnded(touch, event);
}

}  // namespace extension
}  // namespace gx
