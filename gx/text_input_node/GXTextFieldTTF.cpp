/*
 * Runs a label whose text can be typed: m_inputText holds what was entered, the base label what is
 * shown. Text arrives at insertText and backspaces at deleteBackward; both ask the delegate first
 * and then normally go through setString. That method cuts the input to the limit, counts its
 * characters and picks the placeholder, asterisks, bullets or plain text for the label. Attaching
 * and detaching go through the dispatcher, and the keyboard follows only when it agrees.
 */
#include "gx/text_input_node/GXTextFieldTTF.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXEGLView.h"

#include <algorithm>
#include <climits>

namespace gx {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. The other bytes start a character, so counting
// those counts characters.
bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int characterCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// The bytes of the first `count` characters.
size_t prefixLength(const std::string& text, int count)
{
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Stops at the start byte of the character after the prefix. For "aéb" and a count of 2,
        // start bytes sit at 0, 1 and 3, and the third one gives a length of 3.
        if (!isContinuationByte(text[i]) && seen++ == count)
            return i;
    }
    return text.size();
}

void setKeyboardOpen(bool open)
{
    // Does nothing while there is no director or no view.
    GXDirector* director = GXDirector::currentDirector();
    if (GXEGLView* view = director ? director->getOpenGLView() : nullptr)
        view->setIMEKeyboardState(open);
}

const char kBullet[] = "\xE2\x80\xA2";

}  // namespace

GXTextFieldTTF::GXTextFieldTTF() : m_nMaxCharCount(INT_MAX) {}

GXTextFieldTTF::~GXTextFieldTTF() = default;

GXTextFieldTTF* GXTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const GXSize& dimensions,
                                                         GXTextAlignment alignment, const char* fontName,
                                                         float fontSize)
{
    GXTextFieldTTF* field = new GXTextFieldTTF();
    if (!field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder)
        field->setPlaceHolder(placeholder);
    return field;
}

GXTextFieldTTF* GXTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize)
{
    GXTextFieldTTF* field = new GXTextFieldTTF();
    if (!field->GXLabelTTF::initWithString("", fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder)
        field->setPlaceHolder(placeholder);
    return field;
}

bool GXTextFieldTTF::initWithPlaceHolder(const char* placeholder, const GXSize& dimensions,
                                         GXTextAlignment alignment, const char* fontName, float fontSize)
{
    if (placeholder)
        m_placeHolder = placeholder;
    // The label's initialiser sets its text through setString, which would
    // take the placeholder for typed text: the input is emptied again after.
    if (!GXLabelTTF::initWithString(m_placeHolder.c_str(), fontName, fontSize, dimensions, alignment))
        return false;
    setString(nullptr);
    return true;
}

std::string GXTextFieldTTF::displayText() const
{
    if (!m_bSecureTextEntry)
        return m_inputText;
    std::string bullets;
    bullets.reserve(m_inputText.size() * (sizeof kBullet - 1));
    for (size_t i = 0; i < m_inputText.size(); ++i)
        bullets += kBullet;
    return bullets;
}

void GXTextFieldTTF::setString(const char* text)
{
    // A copy first: the text may be this field's own.
    std::string input = text ? text : "";
    m_inputText.swap(input);
    std::string display = displayText();
    m_nCharCount = characterCount(m_inputText);
    // The cut falls between characters: a limit of 2 turns "aéb" into the 3 bytes of "aé". A
    // negative limit counts as 0.
    if (m_nCharCount > m_nMaxCharCount) {
        const int kept = std::max(m_nMaxCharCount, 0);
        m_inputText.resize(prefixLength(m_inputText, kept));
        m_nCharCount = kept;
        // The first display text was built from the uncut input.
        display = displayText();
    }
    // An empty input shows the placeholder whatever the mode, and password mode wins when secure
    // entry is on as well.
    if (m_inputText.empty())
        GXLabelTTF::setString(m_placeHolder.c_str());
    else if (m_bPwdMode)
        GXLabelTTF::setString(std::string(static_cast<size_t>(m_nCharCount), '*').c_str());
    else
        GXLabelTTF::setString(display.c_str());
    m_nCharCount = characterCount(m_inputText);
}

void GXTextFieldTTF::draw()
{
    if (m_pDelegate && m_pDelegate->onDraw(this))
        return;
    if (!m_inputText.empty()) {
        GXLabelTTF::draw();
        return;
    }
    // Held by value, so the label's own colour survives the change and can be put back after
    // drawing.
    const gxColor3B own = getColor();
    setColor(m_ColorSpaceHolder);
    GXLabelTTF::draw();
    setColor(own);
}

bool GXTextFieldTTF::attachWithIME()
{
    // When another field was attached, the dispatcher detaches it without calling its
    // detachWithIME, so the keyboard is not closed and reopened in between.
    if (!GXIMEDelegate::attachWithIME())
        return false;
    setKeyboardOpen(true);
    return true;
}

bool GXTextFieldTTF::detachWithIME()
{
    if (!GXIMEDelegate::detachWithIME())
        return false;
    setKeyboardOpen(false);
    return true;
}

void GXTextFieldTTF::setPlaceHolder(const char* text)
{
    m_placeHolder = text ? text : "";
    if (m_inputText.empty())
        GXLabelTTF::setString(m_placeHolder.c_str());
}

void GXTextFieldTTF::setSecureTextEntry(bool on)
{
    if (on == m_bSecureTextEntry)
        return;
    m_bSecureTextEntry = on;
    // Sets the same input again to rebuild the label in the new mode; a maximum changed since the
    // last call takes effect here too.
    setString(m_inputText.c_str());
}

bool GXTextFieldTTF::canAttachWithIME()
{
    // The delegate answers true to veto while this method answers true to allow, hence the
    // negation. Without a delegate, attaching is allowed.
    return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool GXTextFieldTTF::canDetachWithIME()
{
    return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void GXTextFieldTTF::insertText(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    // The text need not end with a 0 byte, so it is copied by length. "ab\ncd" offers "ab" to the
    // delegate, then "\n", and drops "cd".
    std::string part(text, static_cast<size_t>(length));
    const size_t newline = part.find('\n');
    const bool hadNewline = newline != std::string::npos;
    if (hadNewline)
        part.resize(newline);
    if (!part.empty()) {
        // A veto of the text returns before the newline is looked at, so the keyboard stays open.
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, part.c_str(), static_cast<int>(part.size())))
            return;
        // Characters beyond the maximum are cut off by setString, from the end of the joined text.
        setString((m_inputText + part).c_str());
    }
    if (hadNewline && !(m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)))
        detachWithIME();
}

void GXTextFieldTTF::deleteBackward()
{
    const size_t length = m_inputText.size();
    if (length == 0)
        return;
    // Steps back over continuation bytes to the character's start byte. For "a€", 4 bytes long,
    // deleted goes from 1 to 3 and stops at the first byte of "€".
    size_t deleted = 1;
    while (deleted < length && isContinuationByte(m_inputText[length - deleted]))
        ++deleted;
    // The delegate receives a pointer into m_inputText, which is good only until the input
    // changes.
    if (m_pDelegate &&
        m_pDelegate->onTextFieldDeleteBackward(this, m_inputText.c_str() + length - deleted, static_cast<int>(deleted)))
        return;
    // With the last character gone, the input, the count and the label are reset here without
    // going through setString.
    if (deleted == length) {
        m_inputText.clear();
        m_nCharCount = 0;
        GXLabelTTF::setString(m_placeHolder.c_str());
        return;
    }
    setString(m_inputText.substr(0, length - deleted).c_str());
}

}  // namespace gx
