#ifndef GX_PLATFORM_LINUX_GXNATIVETEXTFIELD_H
#define GX_PLATFORM_LINUX_GXNATIVETEXTFIELD_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/platform/linux/GXNativeOverlay.h"
#include "gx/platform/linux/GXNativeView.h"

#include <cstddef>
#include <memory>
#include <string>

namespace gx {

class GXNativeTextField;
class GXTexture2D;

// What a text field asks and tells its owner. Ranges are in UTF-16 units,
// the platform string's own; texts are UTF-8.
class GXNativeTextFieldDelegate {
public:
    virtual ~GXNativeTextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(GXNativeTextField* field) = 0;
    virtual bool textFieldShouldChangeCharacters(GXNativeTextField* field, size_t location, size_t length,
                                                 const std::string& replacement) = 0;
    // After every change made by editing.
    virtual void textFieldEditingChanged(GXNativeTextField* field) = 0;
    virtual bool textFieldShouldReturn(GXNativeTextField* field) = 0;
    virtual bool textFieldShouldEndEditing(GXNativeTextField* field) = 0;
};

// The settings of the platform's keyboard. A desktop keyboard has none of
// them; the field keeps them for whoever asks.
enum class GXKeyboardType { Default, EmailAddress, NumbersAndPunctuation, PhonePad, URL, DecimalPad };
enum class GXReturnKeyType { Default, Done, Send, Search, Go };
enum class GXAutocapitalization { None, Words, Sentences, AllCharacters };
enum class GXAutocorrection { Default, No };

// The platform's one-line text field: a rectangle of the native view (in
// its points, from the top-left) drawn over the GL frame, moved with the
// view's shift. Its text is drawn with the system-font renderer inside the
// text inset, vertically centred, and, while it is first responder, with a
// caret after it; a text too long for the field shows its end. As first
// responder it takes the keys: typed and composed text, Backspace (one
// character) and Return, each change asked of the delegate first.
class GXNativeTextField : public GXNativeTextFieldView, public GXNativeOverlay {
public:
    explicit GXNativeTextField(const GXRect& frame);
    // Resigns and leaves the view; the delegate hears nothing more.
    ~GXNativeTextField() override;
    GXNativeTextField(const GXNativeTextField&) = delete;
    GXNativeTextField& operator=(const GXNativeTextField&) = delete;

    // Not owned; null for none.
    void setDelegate(GXNativeTextFieldDelegate* delegate) { m_delegate = delegate; }

    const GXRect& getFrame() const { return m_frame; }
    void setFrame(const GXRect& frame) { m_frame = frame; }
    // Points on every side between the frame and the text.
    float getTextInset() const { return m_inset; }
    void setTextInset(float inset) { m_inset = inset; }

    // UTF-8; bytes that are not UTF-8 become U+FFFD. The delegate is not asked.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceholder() const { return m_placeholder; }
    const std::string& getMarkedText() const { return m_markedText; }

    // The system font when the name is empty or unknown; size in points.
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    // Channels 0 to 1.
    void setTextColor(float red, float green, float blue);
    const float* getTextColor() const { return m_colour; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    GXKeyboardType keyboardType = GXKeyboardType::Default;
    GXReturnKeyType returnKeyType = GXReturnKeyType::Default;
    GXAutocapitalization autocapitalizationType = GXAutocapitalization::None;
    GXAutocorrection autocorrectionType = GXAutocorrection::Default;
    // Draws one "●" per character.
    bool secureTextEntry = false;

    // Over the view, drawn by it (the view does not own the field).
    void addToView(GXNativeView* view);
    void removeFromSuperview();
    GXNativeView* getSuperview() const { return m_view; }

    // Only while in a view and when the delegate lets it; the keyboard opens.
    bool becomeFirstResponder();
    // Asks the delegate, which may keep the field editing.
    bool resignFirstResponder() override;
    bool isFirstResponder() const override { return m_firstResponder; }
    void keyEvent(const GXPlatformEvent& event) override;

    void drawOverlay(int width, int height) override;
    bool overlayTouch(GXNativeView::TouchPhase phase, float x, float y) override;

    // The length of a UTF-8 text in UTF-16 units.
    static size_t utf16Length(const std::string& text);

private:
    void insertText(const std::string& text);
    void deleteBackward();
    // The frame in pixels from the top-left, with the view's shift.
    GXRect pixelFrame() const;
    // The field's own text (with the caret while editing) or the placeholder.
    void drawText(const std::string& text, const GXRect& area, int height, bool ownText);

    GXNativeTextFieldDelegate* m_delegate = nullptr;
    GXNativeView* m_view = nullptr;
    GXRect m_frame;
    float m_inset = 0;
    std::string m_text;
    std::string m_placeholder;
    std::string m_markedText;
    std::string m_fontName;
    float m_fontSize = 12;
    float m_colour[3] = {1, 1, 1};
    bool m_hidden = false;
    bool m_firstResponder = false;
    bool m_ending = false;
    // Gone when the field is: a delegate may free it from a callback.
    std::shared_ptr<bool> m_alive;

    // The texture of the last text drawn, and what it shows.
    GXTexture2D* m_texture = nullptr;
    std::string m_textureKey;
};

}  // namespace gx

#endif
