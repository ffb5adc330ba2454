/*
 * Stacks modal dialogs in one shared mask window, with only the top one unhidden, and brings them
 * in and out with timed steps on the main run loop. Showing retains the dialog, sizes it to its
 * content, pushes it and starts the bounce; dismissing pops it, uncovers the one below and drops
 * that retain. The mask window, the stack and the status-bar orientation are shared by all
 * dialogs, and the mask window exists only while the stack needs it.
 */
#include "Commom_ios/platform/native/BYDialog.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <algorithm>

using namespace gx;

namespace {

std::unique_ptr<PlatformWindow> s_maskWindow;
PlatformWindow* s_firstWindow = nullptr;
std::vector<BYDialog*> s_dialogStack;
int s_statusBarOrientation = BYDialog::kPortrait;

}  // namespace

BYDialog::~BYDialog()
{
    removeFromSuperview();
}

bool BYDialog::initWithFrame(const GXRect& rect)
{
    frame = rect;
    PlatformView* content = contentView();
    if (!content)
        return false;
    // The content stays centred: the dialog's frame is its size.
    addSubview(content);
    return true;
}

PlatformView* BYDialog::contentView()
{
    // Asks again on every call while there is no view. The base loader only logs, so null comes
    // back and initWithFrame fails.
    if (!m_contentView)
        loadContentView();
    return m_contentView;
}

void BYDialog::setContentView(PlatformView* view)
{
    m_contentView = view;
}

void BYDialog::loadContentView()
{
    GXLog("BYDialog::loadContentView must override to provide a valide contentview.");
}

GXSize BYDialog::sizeThatFits() const
{
    return m_contentView ? m_contentView->frame.size : GXSize(0, 0);
}

void BYDialog::show()
{
    if (m_showing)
        return;
    m_showing = true;
    // Balanced by the release in cleanUp, or by releaseShownAtExit if the dialog is still up at
    // the end.
    retain();
    // Must come before bounce, which takes its rotation from the m_orientation set here.
    sizeToFitOrientation(false);
    willPresentDialog();
    if (s_dialogStack.empty())
        presentMaskWindow();
    if (getSuperview() != s_maskWindow.get()) {
        s_maskWindow->addSubview(this);
        hidden = false;
        // Hides the old top before the push, since afterwards back() is this dialog.
        if (!s_dialogStack.empty())
            s_dialogStack.back()->hidden = true;
        s_dialogStack.push_back(this);
    }
    bounce();
}

void BYDialog::bounce()
{
    const float turn = rotationFor(m_orientation);
    rotation = turn;
    // Each phase shows its end state from its start: 1.1, 0.9, then 1.
    scale = 1.1f;
    after(kBounceIn, &m_bounceGeneration, [this] {
        scale = 0.9f;
        after(kBounceOut, &m_bounceGeneration, [this] {
            scale = 1.0f;
            after(kBounceBack, &m_bounceGeneration, [this] {
                // A dialog that bounces again on being uncovered does not announce itself twice.
                // The first announcement comes 0.2 + 0.15 + 0.15 = 0.5 seconds after the bounce
                // starts.
                if (!m_presented) {
                    m_presented = true;
                    didPresentDialog();
                }
            });
        });
    });
}

void BYDialog::after(float seconds, unsigned int* generation, std::function<void()> then)
{
    // The newest number wins: if this call takes 5 and another bounce takes 6, the first callback
    // finds 6, skips its step and only releases.
    const unsigned int mine = ++*generation;
    retain();
    GXRunLoop::mainRunLoop()->postDelayed(
        [this, mine, generation, then] {
            if (*generation == mine)
                then();
            // Runs for outdated callbacks too, as each call made its own retain. That retain also
            // keeps `generation`, a member of the dialog, valid until here.
            release();
        },
        seconds);
}

void BYDialog::dismissAnimated(bool animated)
{
    if (!m_showing)
        return;
    // Cleared first, so a second dismissal returns early and cleanUp's release is not run twice.
    m_showing = false;
    willDismissDialog();
    if (!animated) {
        cleanUp();
        return;
    }
    alpha = 0;
    // The dialog stays on the stack while it fades.
    after(kFadeOut, &m_fadeGeneration, [this] { cleanUp(); });
}

void BYDialog::cleanUp()
{
    // A pending bounce must not finish on a dismissed dialog.
    ++m_bounceGeneration;
    removeFromMaskWindow();
    if (s_dialogStack.empty())
        dismissMaskWindow();
    didDismissDialog();
    // Last, because it may destroy the dialog.
    release();
}

void BYDialog::releaseShownAtExit()
{
    // A copy, because dismissMaskWindow empties the stack before the releases below.
    const std::vector<BYDialog*> shown = s_dialogStack;
    for (BYDialog* dialog : shown) {
        ++dialog->m_bounceGeneration;
        // Stops a pending fade from reaching cleanUp and releasing the same retain again.
        ++dialog->m_fadeGeneration;
        dialog->m_showing = false;
        dialog->removeFromSuperview();
    }
    dismissMaskWindow();
    for (BYDialog* dialog : shown)
        dialog->release();
}

void BYDialog::removeFromMaskWindow()
{
    removeFromSuperview();
    hidden = true;
    s_dialogStack.erase(std::remove(s_dialogStack.begin(), s_dialogStack.end(), this), s_dialogStack.end());
    if (!s_dialogStack.empty()) {
        BYDialog* top = s_dialogStack.back();
        top->hidden = false;
        top->alpha = 1;
        top->bounce();
    }
}

void BYDialog::presentMaskWindow()
{
    if (!s_maskWindow) {
        s_maskWindow.reset(new PlatformWindow(PlatformWindow::kStatusBarLevel + 1));
        s_maskWindow->modal = true;
    }
    s_firstWindow = PlatformWindow::mainWindow();
    s_maskWindow->makeKeyAndVisible();
    s_maskWindow->alpha = 1;
}

void BYDialog::dismissMaskWindow()
{
    if (s_firstWindow)
        s_firstWindow->makeKeyAndVisible();
    s_firstWindow = nullptr;
    s_maskWindow.reset();
    std::vector<BYDialog*>().swap(s_dialogStack);
}

void BYDialog::sizeToFitOrientation(bool transform)
{
    if (transform)
        rotation = 0;
    m_orientation = s_statusBarOrientation;
    const GXSize size = sizeThatFits();
    const GXSize screen = PlatformWindow::screenSize();
    // Centred by halves: a 200 x 100 content on a 320 x 480 screen gets the origin (60, 190).
    frame = GXRect(screen.width / 2 - size.width / 2, screen.height / 2 - size.height / 2, size.width, size.height);
    if (m_contentView)
        m_contentView->frame.origin = GXPoint(0, 0);
    if (transform)
        rotation = rotationFor(m_orientation);
}

void BYDialog::orientationDidChange()
{
    const int orientation = s_statusBarOrientation;
    // Values outside 1 to 4 leave the layout as it is.
    if (orientation == m_orientation || orientation < kPortrait || orientation > kLandscapeLeft)
        return;
    ++m_rotationAnimations;
    sizeToFitOrientation(true);
}

void BYDialog::setStatusBarOrientation(int orientation)
{
    s_statusBarOrientation = orientation;
    for (BYDialog* dialog : std::vector<BYDialog*>(s_dialogStack)) {
        // A dialog that is fading out is still on the stack but is not laid out again.
        if (dialog->m_showing)
            dialog->orientationDidChange();
    }
}

int BYDialog::statusBarOrientation()
{
    return s_statusBarOrientation;
}

float BYDialog::rotationFor(int orientation)
{
    const float pi = 3.14159265358979f;
    switch (orientation) {
    case kPortraitUpsideDown:
        return -pi;
    case kLandscapeRight:
        return pi / 2;
    case kLandscapeLeft:
        return 3 * pi / 2;
    default:
        return 0;
    }
}

PlatformWindow* BYDialog::maskWindow()
{
    return s_maskWindow.get();
}

const std::vector<BYDialog*>& BYDialog::dialogStack()
{
    return s_dialogStack;
}
