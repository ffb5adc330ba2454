#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLBUTTON_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLBUTTON_H

#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <string>

namespace gx {

class GXSpriteFrame;
class GXString;

namespace extension {

class GXScale9Sprite;

// The action that zooms a pressed button.
constexpr int kGXZoomActionTag = static_cast<int>(0xCCCB0001);

// A control showing, for its state, a title label and a nine-slice
// background; it grows slightly while pressed and can repeat TouchUpInside
// while held. Titles, colours, labels and backgrounds are kept per state;
// a state without its own falls back to the normal one.
class GXControlButton : public GXControl {
public:
    GXControlButton();
    ~GXControlButton() override;

    // Each autoreleased; null when the initialiser fails.
    static GXControlButton* create();
    static GXControlButton* create(GXNode* label, GXScale9Sprite* backgroundSprite);
    static GXControlButton* create(GXScale9Sprite* backgroundSprite);
    static GXControlButton* create(std::string title, const char* fontName, float fontSize);

    // An empty "Helvetica" 12 label on an empty background.
    bool init() override;
    // The label must show text and have a colour (GXLabelProtocol and
    // GXRGBAProtocol); false for a null or unfit label or a null background.
    virtual bool initWithLabelAndBackgroundSprite(GXNode* label, GXScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    // An empty "Arial" 30 label.
    virtual bool initWithBackgroundSprite(GXScale9Sprite* backgroundSprite);

    virtual GXString* getCurrentTitle() { return m_currentTitle; }
    virtual gxColor3B getCurrentTitleColor() { return m_currentTitleColor; }
    virtual GXNode* getTitleLabel() { return m_titleLabel; }
    // Only keeps the node; the per-state tables decide what is shown.
    virtual void setTitleLabel(GXNode* titleLabel);
    virtual GXScale9Sprite* getBackgroundSprite() { return m_backgroundSprite; }
    virtual void setBackgroundSprite(GXScale9Sprite* backgroundSprite);
    virtual GXSize getPreferredSize() { return m_preferredSize; }
    // (0, 0) sizes the background to the title; any other size is given to
    // every background.
    virtual void setPreferredSize(GXSize size);
    virtual bool getZoomOnTouchDown() { return m_zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoomOnTouchDown) { m_zoomOnTouchDown = zoomOnTouchDown; }
    virtual GXPoint getLabelAnchorPoint() { return m_labelAnchorPoint; }
    virtual void setLabelAnchorPoint(GXPoint labelAnchorPoint);

    virtual GXDictionary* getTitleDispatchTable() { return m_titleDispatchTable; }
    virtual void setTitleDispatchTable(GXDictionary* table);
    virtual GXDictionary* getTitleColorDispatchTable() { return m_titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(GXDictionary* table);
    virtual GXDictionary* getTitleLabelDispatchTable() { return m_titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(GXDictionary* table);
    virtual GXDictionary* getBackgroundSpriteDispatchTable() { return m_backgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(GXDictionary* table);

    virtual int getVerticalMargin() { return m_marginV; }
    virtual int getHorizontalOrigin() { return m_marginH; }
    virtual void setMargins(int marginH, int marginV);

    // Press-and-hold repeat; a change reaches the next touch.
    virtual bool getLongClick() { return m_bLongClick; }
    virtual void setLongClick(bool longClick) { m_bLongClick = longClick; }
    virtual float getClickFrequency() { return m_fClickFrequency; }
    virtual void setClickFrequency(float seconds) { m_fClickFrequency = seconds; }
    void initLongClick(float seconds);
    // The repeat step: TouchUpInside while pushed and highlighted.
    void LongClickHandle(float dt);

    void setAdjustBackgroundImage(bool adjustBackgroundImage);
    bool doesAdjustBackgroundImage() { return m_doesAdjustBackgroundImage; }
    bool isPushed() { return m_isPushed; }

    // Per-state content; each setter that changes the current state's entry
    // lays the button out again. Null labels and backgrounds are refused.
    virtual GXString* getTitleForState(GXControlState state);
    virtual void setTitleForState(GXString* title, GXControlState state);
    virtual gxColor3B getTitleColorForState(GXControlState state);
    virtual void setTitleColorForState(gxColor3B color, GXControlState state);
    virtual GXNode* getTitleLabelForState(GXControlState state);
    virtual void setTitleLabelForState(GXNode* label, GXControlState state);
    virtual void setTitleTTFForState(const char* fontName, GXControlState state);
    virtual const char* getTitleTTFForState(GXControlState state);
    virtual void setTitleTTFSizeForState(float size, GXControlState state);
    virtual float getTitleTTFSizeForState(GXControlState state);
    // A font file that does not load changes nothing.
    virtual void setTitleBMFontForState(const char* fntFile, GXControlState state);
    virtual const char* getTitleBMFontForState(GXControlState state);
    virtual GXScale9Sprite* getBackgroundSpriteForState(GXControlState state);
    virtual void setBackgroundSpriteForState(GXScale9Sprite* sprite, GXControlState state);
    virtual void setBackgroundSpriteFrameForState(GXSpriteFrame* spriteFrame, GXControlState state);

    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    const gxColor3B& getColor() override;
    void setColor(const gxColor3B& color) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    // The state becomes highlighted or normal (also when disabled); a
    // zooming button scales towards 1.1 or back to 1.0 in 0.05 s.
    void setHighlighted(bool highlighted) override;
    // Shows the current state's title and background, sized by the margins
    // or the preferred size; the button takes the union of the two.
    void needsLayout() override;

protected:
    GXString* m_currentTitle;  // retained
    gxColor3B m_currentTitleColor;
    bool m_doesAdjustBackgroundImage;
    GXNode* m_titleLabel;                // retained
    GXScale9Sprite* m_backgroundSprite;  // retained
    GXSize m_preferredSize;
    bool m_zoomOnTouchDown;
    GXPoint m_labelAnchorPoint;
    bool m_isPushed;
    bool m_parentInited;
    GXDictionary* m_titleDispatchTable;             // retained
    GXDictionary* m_titleColorDispatchTable;        // retained
    GXDictionary* m_titleLabelDispatchTable;        // retained
    GXDictionary* m_backgroundSpriteDispatchTable;  // retained
    int m_marginV;
    int m_marginH;
    bool m_bLongClick;
    float m_fClickFrequency;

private:
    // False, logged, for a node that belongs to another parent.
    bool adopt(GXNode* node, const char* what);
};

}  // namespace extension
}  // namespace gx

#endif
