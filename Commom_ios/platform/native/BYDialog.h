#ifndef COMMOM_IOS_PLATFORM_NATIVE_BYDIALOG_H
#define COMMOM_IOS_PLATFORM_NATIVE_BYDIALOG_H

#include "Commom_ios/platform/native/PlatformWindow.h"
#include "gx/cocoa/GXObject.h"

#include <functional>
#include <memory>
#include <vector>

// The base of the platform dialogs: shown in a transparent mask window above
// everything, one at a time (a stack: the top one is visible), bounced in
// and faded out. A shown dialog keeps itself alive until it is dismissed.
class BYDialog : public gx::GXObject, public PlatformView {
public:
    // Status-bar orientations.
    enum Orientation { kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeRight = 3, kLandscapeLeft = 4 };
    static constexpr float kBounceIn = 0.2f;
    static constexpr float kBounceOut = 0.15f;
    static constexpr float kBounceBack = 0.15f;
    static constexpr float kFadeOut = 0.3f;
    static constexpr float kMaskFadeIn = 0.2f;
    static constexpr float kRotation = 0.3f;

    ~BYDialog() override;

    // Loads the content view and centres it; false when there is none.
    virtual bool initWithFrame(const gx::GXRect& frame);
    // Loaded on first use.
    PlatformView* contentView();
    // The dialog keeps the view (it owns nothing it did not make).
    void setContentView(PlatformView* view);
    gx::GXSize sizeThatFits() const;
    bool visible() const { return getSuperview() && !hidden; }
    bool isShowing() const { return m_showing; }
    bool isPresented() const { return m_presented; }

    void show();
    void dismissAnimated(bool animated);

    // The status bar's orientation as the platform reports it; a change
    // posts the orientation notification to the dialogs that are showing.
    static void setStatusBarOrientation(int orientation);
    static int statusBarOrientation();
    // The orientation transform's rotation, in radians.
    static float rotationFor(int orientation);
    // The mask window while a dialog is up, and the stack, the top last.
    static PlatformWindow* maskWindow();
    static const std::vector<BYDialog*>& dialogStack();
    // At the program's end: the dialogs still shown let go of themselves,
    // unannounced, as nobody is left to hear of it.
    static void releaseShownAtExit();
    // How often the layout was animated for a new orientation.
    int rotationAnimations() const { return m_rotationAnimations; }

protected:
    BYDialog() = default;
    // Must set the content view; the base has none to give.
    virtual void loadContentView();
    virtual void willPresentDialog() {}
    virtual void didPresentDialog() {}
    virtual void willDismissDialog() {}
    virtual void didDismissDialog() {}

private:
    void sizeToFitOrientation(bool transform);
    void orientationDidChange();
    void bounce();
    // Runs `then` after `seconds` unless a later animation of the same kind
    // replaced it; keeps the dialog alive meanwhile.
    void after(float seconds, unsigned int* generation, std::function<void()> then);
    void cleanUp();
    void removeFromMaskWindow();
    static void presentMaskWindow();
    static void dismissMaskWindow();

    int m_orientation = 0;
    bool m_presented = false;
    bool m_showing = false;
    PlatformView* m_contentView = nullptr;
    unsigned int m_bounceGeneration = 0;
    unsigned int m_fadeGeneration = 0;
    int m_rotationAnimations = 0;
};

#endif
