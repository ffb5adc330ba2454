/*
 * Holds and edits one line of UTF-8 text and draws it over the GL frame. Key events reach
 * keyEvent(), which changes either the marked text of a composition or, once the delegate agrees,
 * the text itself; drawOverlay() then shows both on the next frame. Stored and inserted text
 * passes through wellFormed() first, and the character counting and deletion rely on that. A
 * delegate may delete the field from inside a callback, so the methods that go on after one hold a
 * weak pointer to m_alive and check it before touching a member.
 */
#include "gx/platform/linux/GXNativeTextField.h"

#include "gx/draw_nodes/GXDrawingPrimitives.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace gx {

namespace {

const char* const kBullet = "\xE2\x97\x8F";
const char* const kReplacement = "\xEF\xBF\xBD";
constexpr float kPlaceholderGrey = 0.7f;
constexpr float kCaretWidth = 2;

// The length of the well-formed UTF-8 character at `at`, or 0.
size_t characterLength(const std::string& text, size_t at)
{
    // `at` must lie inside the text, since the lead byte is read before any length check.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned int min = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms, and leads above
    // 0xF4 would pass 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    // The mask strips the length bits from the lead. For the bytes C3 A9 the length is 2 and the
    // mask 0x1F, giving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    unsigned int code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past the end of Unicode and surrogate halves. E0 80 80, for
    // one, decodes to 0, which is below the 0x800 that three bytes must reach.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Only one byte is skipped after a bad one, so a good character right behind it survives. A
// three-byte character cut after its second byte gives two replacements.
std::string wellFormed(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterLength(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

// One line: line breaks become spaces.
std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// Counts the bytes that are not continuation bytes, which equals the number of characters only in
// well-formed text.
size_t characterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}  // namespace

GXNativeTextField::GXNativeTextField(const GXRect& frame) : m_frame(frame), m_alive(std::make_shared<bool>(true)) {}

GXNativeTextField::~GXNativeTextField()
{
    // Cleared first, so that nothing the view does while the field leaves can call back into the
    // delegate.
    m_delegate = nullptr;
    if (m_firstResponder) {
        m_firstResponder = false;
        if (m_view)
            m_view->textFieldDidResignFirstResponder(this);
    }
    removeFromSuperview();
    if (m_texture)
        m_texture->release();
}

void GXNativeTextField::setText(const std::string& text)
{
    m_text = wellFormed(text);
}

void GXNativeTextField::setFont(const std::string& name, float size)
{
    m_fontName = name;
    // A size of zero or less keeps the current one, while the name changes regardless.
    if (size > 0)
        m_fontSize = size;
}

void GXNativeTextField::setTextColor(float red, float green, float blue)
{
    m_colour[0] = red;
    m_colour[1] = green;
    m_colour[2] = blue;
}

void GXNativeTextField::addToView(GXNativeView* view)
{
    // Adding to the same view again returns here, so the field is not registered twice; a
    // different view is joined only after leaving the old one.
    if (!view || view == m_view)
        return;
    removeFromSuperview();
    m_view = view;
    view->addTextFieldView(this);
    view->addOverlay(this);
}

void GXNativeTextField::removeFromSuperview()
{
    if (!m_view)
        return;
    // A view that is gone took its overlays with it.
    if (GXNativeView::sharedNativeView() == m_view) {
        m_view->removeOverlay(this);
        m_view->removeTextFieldView(this);
    }
    m_firstResponder = false;
    m_view = nullptr;
}

bool GXNativeTextField::becomeFirstResponder()
{
    if (m_firstResponder)
        return true;
    if (!m_view || GXNativeView::sharedNativeView() != m_view)
        return false;
    // A local copy, because it must still be readable once the field itself is gone.
    const std::weak_ptr<bool> alive = m_alive;
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this))
        return false;
    // The delegate may also have taken the field out of its view, which leaves nothing to edit in.
    if (alive.expired() || !m_view)
        return false;
    m_firstResponder = true;
    m_view->textFieldDidBecomeFirstResponder(this);
    // Telling the view may run code that ends the editing or deletes the field, so the flag is
    // read again, and only after the check for life.
    return !alive.expired() && m_firstResponder;
}

bool GXNativeTextField::resignFirstResponder()
{
    // Asked again from the delegate's own answer: it is ending already.
    if (!m_firstResponder || m_ending)
        return true;
    const std::weak_ptr<bool> alive = m_alive;
    m_ending = true;
    const bool end = !m_delegate || m_delegate->textFieldShouldEndEditing(this);
    // Returns before m_ending is reset, as the member no longer exists.
    if (alive.expired())
        return true;
    m_ending = false;
    if (!end)
        return false;
    // If the delegate removed the field from its view meanwhile, the flag is already false and the
    // view is not told again.
    if (m_firstResponder) {
        m_firstResponder = false;
        m_markedText.clear();
        if (m_view)
            m_view->textFieldDidResignFirstResponder(this);
    }
    return true;
}

void GXNativeTextField::keyEvent(const GXPlatformEvent& event)
{
    if (!m_firstResponder)
        return;
    switch (event.type) {
    case GXPlatformEvent::Type::Text:
        insertText(event.text);
        break;
    case GXPlatformEvent::Type::Composition:
        // Each composition event replaces the whole marked text. The delegate is not asked,
        // because m_text stays as it is until a Text event arrives.
        m_markedText = oneLine(wellFormed(event.text));
        break;
    case GXPlatformEvent::Type::Backspace:
        // During a composition Backspace drops all of the marked text and leaves m_text alone.
        if (!m_markedText.empty())
            m_markedText.clear();
        else
            deleteBackward();
        break;
    case GXPlatformEvent::Type::Return:
        // A one-line field breaks no line; its delegate decides whether
        // Return ends the editing.
        m_markedText.clear();
        if (m_delegate)
            m_delegate->textFieldShouldReturn(this);
        else
            resignFirstResponder();
        break;
    default:
        break;
    }
}

void GXNativeTextField::insertText(const std::string& text)
{
    // Typed text ends the composition, even when it is empty or the delegate then refuses it.
    m_markedText.clear();
    const std::string inserted = oneLine(wellFormed(text));
    if (inserted.empty())
        return;
    const std::weak_ptr<bool> alive = m_alive;
    // Insertion is at the end of the text, so the range is its whole UTF-16 length with nothing
    // replaced.
    if (m_delegate && !m_delegate->textFieldShouldChangeCharacters(this, utf16Length(m_text), 0, inserted))
        return;
    if (alive.expired())
        return;
    m_text += inserted;
    if (m_delegate)
        m_delegate->textFieldEditingChanged(this);
}

void GXNativeTextField::deleteBackward()
{
    if (m_text.empty())
        return;
    // Steps back over continuation bytes to the lead of the last character. In the bytes 61 C3 A9
    // it starts at 2, passes A9 and stops at 1, so both bytes of the last character go together.
    size_t start = m_text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(m_text[start]) & 0xC0) == 0x80)
        --start;
    const std::string last = m_text.substr(start);
    const size_t units = utf16Length(last);
    const std::weak_ptr<bool> alive = m_alive;
    // The range covers the last character in UTF-16 units: for the bytes 61 C3 A9 that is location
    // 1, length 1. A four-byte character has length 2.
    if (m_delegate && !m_delegate->textFieldShouldChangeCharacters(this, utf16Length(m_text) - units, units, ""))
        return;
    if (alive.expired())
        return;
    m_text.erase(start);
    if (m_delegate)
        m_delegate->textFieldEditingChanged(this);
}

size_t GXNativeTextField::utf16Length(const std::string& text)
{
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        // Four-byte characters lie above U+FFFF and take a surrogate pair, hence two units;
        // shorter ones take one.
        const size_t length = characterLength(text, at);
        // A stray byte reads as one U+FFFD.
        units += length == 4 ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

GXRect GXNativeTextField::pixelFrame() const
{
    // The shift is how far the view has moved from its original frame. With a scale of 2 and a
    // view moved up by 100 points, a field at y 150 lands at pixel (150 - 100) * 2 = 100. Outside
    // a view the scale is 1 and the shift zero.
    const float scale = m_view ? m_view->getContentScaleFactor() : 1;
    GXPoint shift;
    if (m_view) {
        shift.x = m_view->getFrame().origin.x - m_view->getOriginalFrame().origin.x;
        shift.y = m_view->getFrame().origin.y - m_view->getOriginalFrame().origin.y;
    }
    return GXRect((m_frame.origin.x + shift.x) * scale, (m_frame.origin.y + shift.y) * scale,
                  m_frame.size.width * scale, m_frame.size.height * scale);
}

void GXNativeTextField::drawOverlay(int width, int height)
{
    if (m_hidden || !m_view)
        return;
    const float scale = m_view->getContentScaleFactor();
    const GXRect frame = pixelFrame();
    const float inset = m_inset * scale;
    const GXRect area(frame.origin.x + inset, frame.origin.y + inset, frame.size.width - 2 * inset,
                      frame.size.height - 2 * inset);
    // The inset counts on both sides, so a field 20 points wide with an inset of 10 has no room
    // left and draws nothing.
    if (area.size.width <= 0 || area.size.height <= 0)
        return;

    std::string shown;
    if (secureTextEntry) {
        for (size_t i = characterCount(m_text); i > 0; --i)
            shown += kBullet;
    } else {
        shown = m_text;
    }
    shown += m_markedText;

    mxMat4 pixels;
    // One unit is one pixel, with y growing upwards from the bottom, so positions measured from
    // the top are flipped below.
    mxMat4OrthographicProjection(&pixels, 0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPushMatrix();
    mxGLLoadMatrix(&pixels);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLPushMatrix();
    mxGLLoadIdentity();
    // The scissor box and switch are kept and put back after drawing, since later drawing shares
    // this GL state.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // GL measures the box from the bottom: in a framebuffer 640 high, an area at y 100 with height
    // 60 starts at 640 - 160 = 480.
    glScissor(static_cast<GLint>(std::floor(area.origin.x)),
              static_cast<GLint>(std::floor(static_cast<float>(height) - (area.origin.y + area.size.height))),
              static_cast<GLsizei>(std::ceil(area.size.width)), static_cast<GLsizei>(std::ceil(area.size.height)));

    // With no text and no placeholder the second branch still runs, because it is what draws the
    // caret.
    if (shown.empty() && !m_placeholder.empty())
        drawText(m_placeholder, area, height, false);
    else
        drawText(shown, area, height, true);

    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
    // Undoes the pushes in reverse order and leaves the modelview matrix current.
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_MODELVIEW);
}

void GXNativeTextField::drawText(const std::string& text, const GXRect& area, int height, bool ownText)
{
    const float scale = m_view->getContentScaleFactor();
    // Rounded to whole pixels and kept at 1 or more, so a tiny font still has a size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize * scale)));
    const float grey = ownText ? 1.0f : kPlaceholderGrey;
    const float red = m_colour[0] * grey, green = m_colour[1] * grey, blue = m_colour[2] * grey;
    float textWidth = 0;
    float textHeight = static_cast<float>(pixelSize);
    if (!text.empty()) {
        char colour[64];
        std::snprintf(colour, sizeof colour, "|%d|%.3f|%.3f|%.3f|", pixelSize, red, green, blue);
        // The key names everything that affects the texture, so it is rebuilt only when the font,
        // size, colour or text differs from the last one drawn.
        const std::string key = m_fontName + colour + text;
        if (key != m_textureKey) {
            if (m_texture)
                m_texture->release();
            m_texture = new GXTexture2D();
            gxFontDefinition definition;
            definition.m_fontName = m_fontName;
            definition.m_fontSize = pixelSize;
            definition.m_alignment = kGXTextAlignmentLeft;
            definition.m_fontFillColor[0] = static_cast<unsigned char>(std::lround(red * 255));
            definition.m_fontFillColor[1] = static_cast<unsigned char>(std::lround(green * 255));
            definition.m_fontFillColor[2] = static_cast<unsigned char>(std::lround(blue * 255));
            if (!m_texture->initWithString(text.c_str(), &definition)) {
                m_texture->release();
                m_texture = nullptr;
            }
            // Stored even when the rendering failed, so the same text is not tried again on every
            // frame.
            m_textureKey = key;
        }
        if (m_texture) {
            // The text may fill only part of the texture, and the maximum S and T give that share:
            // 128 pixels at 0.75 are 96 of text.
            textWidth = static_cast<float>(m_texture->getPixelsWide()) * m_texture->getMaxS();
            textHeight = static_cast<float>(m_texture->getPixelsHigh()) * m_texture->getMaxT();
        }
    }
    const bool caret = ownText && m_firstResponder;
    // Too long: the end shows, where the caret is.
    const float room = area.size.width - (caret ? kCaretWidth : 0);
    // With an area 100 wide and a caret of 2 the room is 98. Text 130 wide then starts 32 to the
    // left of the area, where the scissor cuts it, and ends at 98 with the caret right after it.
    const float x = textWidth > room ? area.origin.x + room - textWidth : area.origin.x;
    // Centres the text and flips it to measure from the bottom: for a height of 640, an area at y
    // 100 and 60 high, and text 20 high, it is 640 - 130 - 10 = 500.
    const float bottom = static_cast<float>(height) - (area.origin.y + area.size.height / 2) - textHeight / 2;
    if (textWidth > 0 && m_texture) {
        gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        m_texture->drawAtPoint(GXPoint(std::floor(x), std::floor(bottom)));
    }
    if (caret) {
        gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const gxColor4F colour = {m_colour[0], m_colour[1], m_colour[2], 1};
        const float caretX = std::floor(x + textWidth);
        gxDrawSolidRect(GXPoint(caretX, std::floor(bottom)), GXPoint(caretX + kCaretWidth, std::floor(bottom + textHeight)),
                        colour);
    }
}

bool GXNativeTextField::overlayTouch(GXNativeView::TouchPhase phase, float x, float y)
{
    (void)phase;
    // The editing field takes the touches on it; hidden or idle, it is not there.
    if (m_hidden || !m_firstResponder)
        return false;
    // The whole frame counts, inset included. The right and bottom edges are outside, so two
    // fields side by side never both claim a touch.
    const GXRect frame = pixelFrame();
    return x >= frame.origin.x && x < frame.origin.x + frame.size.width && y >= frame.origin.y &&
           y < frame.origin.y + frame.size.height;
}

}  // namespace gx
