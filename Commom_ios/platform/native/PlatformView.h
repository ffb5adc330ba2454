#ifndef COMMOM_IOS_PLATFORM_NATIVE_PLATFORMVIEW_H
#define COMMOM_IOS_PLATFORM_NATIVE_PLATFORMVIEW_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXPlatformEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gx {
class GXLabelTTF;
class GXSprite;
class GXTexture2D;
}

// A rectangle of the platform's view layer over the GL frame: a colour, an
// image or a spinner, with children. Frames are in screen pixels from the
// parent's top-left. A view does not own its children: their owners keep
// them and take them out before they go.
class PlatformView {
public:
    PlatformView() = default;
    virtual ~PlatformView();
    PlatformView(const PlatformView&) = delete;
    PlatformView& operator=(const PlatformView&) = delete;

    gx::GXRect frame;
    bool hidden = false;
    float alpha = 1;
    // Scale about the view's centre, with its children.
    float scale = 1;
    // The platform's rotation of the view; the desktop screen never turns, so
    // it is kept and not drawn.
    float rotation = 0;
    int tag = 0;
    float background[4] = {0, 0, 0, 0};
    // Rounds the background's and the content's corners by this many of the
    // view's points and clips them to that outline; children are not clipped.
    float cornerRadius = 0;
    bool spinning = false;
    std::string title;
    // The title's font size in screen pixels; 0 draws no title.
    float titleSize = 0;
    // Called when a touch that began on the view ends on it.
    std::function<void()> action;

    // Sets the image file (with a GL context current); its size comes from
    // the image itself, in pixels, 0 x 0 when it cannot be read.
    void setImage(const std::string& file);
    const std::string& getImage() const { return m_image; }
    gx::GXSize getImageSize() const;

    // Adds at the top, or right below `below` when that is a child.
    void addSubview(PlatformView* view, PlatformView* below = nullptr);
    void removeFromSuperview();
    PlatformView* getSuperview() const { return m_superview; }
    const std::vector<PlatformView*>& getSubviews() const { return m_subviews; }
    PlatformView* viewWithTag(int tag) const;

    // Draws the view and its children in a projection of screen pixels from
    // the bottom-left; `map` takes the parent's points to screen pixels
    // (x * s + tx, y * s + ty).
    struct Map {
        float s = 1, tx = 0, ty = 0;
    };
    void draw(const Map& parent, float parentAlpha, int screenHeight);
    // The frontmost visible view with an action, or that takes touches,
    // under the point (screen pixels), or null; `inside` tells whether the point is on any visible view.
    PlatformView* hitTest(const Map& parent, float x, float y, bool* inside);
    // The map of the view's own points to screen pixels (from the top-left), through its parents.
    Map screenMap() const;

    // A view that takes touches itself (a web page) rather than an action:
    // each phase of a touch that began on it, in its own points; then the
    // keys and wheel turns until another view is pressed.
    virtual bool takesTouches() const { return false; }
    virtual void touchEvent(gx::GXNativeView::TouchPhase, float, float) {}
    // A finger, by its touch id, rather than a press; by default the same.
    virtual void fingerEvent(gx::GXNativeView::TouchPhase phase, long finger, float x, float y)
    {
        (void)finger;
        touchEvent(phase, x, y);
    }
    virtual void wheelEvent(float, float, int, int) {}
    virtual void keyEvent(const gx::GXPlatformEvent&) {}

protected:
    // What the view draws of its own over its picture and title: its
    // rectangle in screen pixels from the bottom-left.
    virtual void drawContent(float, float, float, float, float) {}
    // The corner radius in screen pixels for a frame drawn `w` pixels wide.
    float cornerRadiusFor(float w) const;
    // A texture (premultiplied, its top row first) stretched over the
    // rectangle in screen pixels from the bottom-left, clipped to its
    // outline with corners of `radius` pixels.
    static void drawTexture(gx::GXTexture2D* texture, float x, float y, float w, float h, float radius,
                            float opacity);

protected:
    // What a kind of view draws over its background, in screen pixels from
    // the bottom-left.
    virtual void drawContents(float, float, float, float, float) {}

private:
    Map mapFor(const Map& parent) const;
    // The title centred on (x, y), in screen pixels.
    void drawTitle(float x, float y, float scale, float opacity);

    PlatformView* m_superview = nullptr;
    std::vector<PlatformView*> m_subviews;
    std::string m_image;
    gx::GXSprite* m_pPicture = nullptr;  // owned
    // The title as last drawn, made again when the text or size changes.
    gx::GXLabelTTF* m_pTitle = nullptr;  // owned
    std::string m_drawnTitle;
    float m_drawnTitleSize = 0;
};

#endif
