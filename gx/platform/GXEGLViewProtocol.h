#ifndef GX_PLATFORM_GXEGLVIEWPROTOCOL_H
#define GX_PLATFORM_GXEGLVIEWPROTOCOL_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

class EGLTouchDelegate;
class GXDictionary;
class GXSet;
class GXTouch;

// How the design area is mapped onto the frame. sx0 = frame width / design
// width, sy0 = frame height / design height.
enum ResolutionPolicy {
    kResolutionExactFit,    // sx = sx0, sy = sy0 (stretch)
    kResolutionNoBorder,    // sx = sy = max: fills the frame, the overflow is cut off
    kResolutionShowAll,     // sx = sy = min: all of it shows, with borders
    kResolutionFitHeight,   // sx = sy = sy0; the design width follows the frame
    kResolutionFitWidth,    // sx = sy = sx0; the design height follows the frame
    kResolutionUnKnown,     // before any design resolution; acts as a stretch
};

// At most this many fingers are tracked at a time.
constexpr int kGXMaxTouches = 5;

// The platform-neutral GL view: frame size in pixels, the design resolution in
// points with the scale and viewport it yields, and the conversion of the
// platform's touches (pixels, platform ids) into engine touches (design points,
// slot ids) handed to the touch delegate.
class GXEGLViewProtocol {
public:
    GXEGLViewProtocol();
    virtual ~GXEGLViewProtocol();
    GXEGLViewProtocol(const GXEGLViewProtocol&) = delete;
    GXEGLViewProtocol& operator=(const GXEGLViewProtocol&) = delete;

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const GXSize& getFrameSize() const;
    // Sets the design resolution to the same size.
    virtual void setFrameSize(float width, float height);
    virtual GXSize getVisibleSize() const;
    virtual GXPoint getVisibleOrigin() const;
    // A zero width or height changes nothing.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const GXSize& getDesignResolutionSize() const;
    // Not owned.
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);
    // GL viewport and scissor box from a rectangle in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // The GL scissor box in design points.
    virtual GXRect getScissorRect();
    // Keeps at most 49 characters; null or empty is ignored.
    virtual void setViewName(const char* viewName);

    // Platform touches: count entries of ids and pixel positions.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // Every tracked touch goes to the delegate as cancelled and its slot is
    // freed, as when the window loses the input focus mid-gesture.
    void cancelAllTouches();

    const GXRect& getViewPortRect() const { return m_obViewPortRect; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    const char* getViewName() const { return m_szViewName; }

    // The touch in a slot (0 to kGXMaxTouches - 1), or null when free.
    GXTouch* getTouchInSlot(int slot) const;

protected:
    // Collects the touches of an end or cancel event and frees their slots;
    // the set keeps each touch alive until it is delivered.
    void getSetOfTouchesEndOrCancel(GXSet& set, int num, int ids[], float xs[], float ys[]);

    EGLTouchDelegate* m_pDelegate;
    GXSize m_obScreenSize;
    GXSize m_obDesignResolutionSize;
    GXRect m_obViewPortRect;
    char m_szViewName[50];
    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;

private:
    GXPoint toDesignPoints(float x, float y) const;
    // The slot a platform id is mapped to, or -1.
    int slotOf(int id);
    void releaseSlot(int id, int slot);

    // Tracked touches: slot table (the table holds one reference to each
    // touch), the mask of taken slots and platform id -> slot number.
    GXTouch* m_pTouches[kGXMaxTouches];
    unsigned int m_uIndexBitsUsed;
    GXDictionary* m_pTouchesIntegerDict;
};

}  // namespace gx

#endif
