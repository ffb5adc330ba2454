#ifndef GX_GXDIRECTOR_H
#define GX_GXDIRECTOR_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"
#include "gx/platform/GXTime.h"
#include "gx/support/TypeInfo.h"

namespace gx {

class GXAccelerometer;
class GXActionManager;
class GXArray;
class GXEGLView;
class GXKeypadDispatcher;
class GXLabelAtlas;
class GXNode;
class GXScene;
class GXScheduler;
class GXTouchDispatcher;

// Draw calls since the statistics last counted them; every drawing routine
// adds 1 per GL draw call.
extern unsigned long g_uNumberOfDraws;

// The engine's version text.
const char* gxVersion();

enum gxDirectorProjection {
    kGXDirectorProjection2D = 0,
    kGXDirectorProjection3D = 1,
    kGXDirectorProjectionCustom = 2,
    kGXDirectorProjectionDefault = kGXDirectorProjection3D,
};

// The one director: owns the scheduler, the action manager and the input
// dispatchers, keeps the scene stack, loads the projection and steps the
// frame loop. The display-link driver calls mainLoop once per tick.
class GXDirector : public GXObject, public TypeInfo {
public:
    // The first call creates the director.
    static GXDirector* sharedDirector();
    // The director if one exists; never creates one.
    static GXDirector* currentDirector();

    ~GXDirector() override;

    virtual bool init();
    long getClassTypeInfo() override;

    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual GXScheduler* getScheduler() { return m_pScheduler; }
    virtual void setScheduler(GXScheduler* scheduler);
    virtual GXActionManager* getActionManager() { return m_pActionManager; }
    virtual void setActionManager(GXActionManager* actionManager);
    virtual GXTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    virtual void setTouchDispatcher(GXTouchDispatcher* touchDispatcher);
    virtual GXKeypadDispatcher* getKeypadDispatcher() { return m_pKeypadDispatcher; }
    virtual void setKeypadDispatcher(GXKeypadDispatcher* keypadDispatcher);
    virtual GXAccelerometer* getAccelerometer() { return m_pAccelerometer; }
    // Takes ownership; the one held before is deleted.
    virtual void setAccelerometer(GXAccelerometer* accelerometer);
    virtual float getDeltaTime() { return m_fDeltaTime; }

    // Scene stack. A scene given to any of these becomes the running scene
    // at the next drawn frame.
    void runWithScene(GXScene* scene);
    void pushScene(GXScene* scene);
    // On an empty stack this acts as pushScene.
    void replaceScene(GXScene* scene);
    // Ends the director when the last scene goes; nothing on an empty stack.
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    // The next tick purges the director.
    void end();

    // Frames slow to four a second and the scheduler stops until resume.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    void drawScene();

    GXEGLView* getOpenGLView() { return m_pobOpenGLView; }
    void setOpenGLView(GXEGLView* openGLView);

    gxDirectorProjection getProjection() const { return m_eProjection; }
    void setProjection(gxDirectorProjection projection);
    float getZEye() const;
    void setDepthTest(bool on);
    void setGLDefaultValues();
    void setViewport();

    GXSize getWinSize() const { return m_obWinSizeInPoints; }
    GXSize getWinSizeInPixels() const;
    GXSize getVisibleSize() const;
    GXPoint getVisibleOrigin() const;
    // Only the view sets it, from its design resolution.
    void setWinSize(const GXSize& size) { m_obWinSizeInPoints = size; }
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scaleFactor);

    // UI coordinates (top-left origin, design points) to GL coordinates of
    // the current projection, and back.
    GXPoint convertToGL(const GXPoint& uiPoint) const;
    GXPoint convertToUI(const GXPoint& glPoint) const;

    GXNode* getNotificationNode() { return m_pNotificationNode; }
    void setNotificationNode(GXNode* node);

    GXScene* getRunningScene() { return m_pRunningScene; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    // The statistics labels; null while there are none.
    GXLabelAtlas* getFPSLabel() const { return m_pFPSLabel; }
    GXLabelAtlas* getSPFLabel() const { return m_pSPFLabel; }
    GXLabelAtlas* getDrawsLabel() const { return m_pDrawsLabel; }
    void setDisplayStats(bool displayStats) { m_bDisplayStats = displayStats; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    unsigned int getSceneStackDepth() const;

    void purgeCachedData();
    // Rebuilds the statistics labels for the current view: frames per
    // second, seconds per frame and draw calls, scaled by the view's design
    // height / 320, stacked from the visible origin up. None without a view.
    void createStatsLabel();

protected:
    GXDirector() = default;

    void purgeDirector();
    void setNextScene();
    void showStats();
    void releaseStatsLabels();
    void setDefaultValues();

    // The phases of drawScene, in their order. The delta time is the time
    // since the last frame (never negative); the answer is this frame's start.
    gx_timeval calculateDeltaTime();
    void updateScheduler();
    void clearFrame();
    void visitScenes();
    void presentFrame();
    void measureSecondsPerFrame(const gx_timeval& frameStart);

    GXScheduler* m_pScheduler = nullptr;
    GXActionManager* m_pActionManager = nullptr;
    GXTouchDispatcher* m_pTouchDispatcher = nullptr;
    GXKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    GXAccelerometer* m_pAccelerometer = nullptr;
    float m_fDeltaTime = 0.0f;
    bool m_bPurgeDirecotorInNextLoop = false;
    GXEGLView* m_pobOpenGLView = nullptr;
    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    bool m_bDisplayStats = false;
    float m_fAccumDt = 0.0f;
    float m_fFrameRate = 0.0f;
    GXLabelAtlas* m_pFPSLabel = nullptr;
    GXLabelAtlas* m_pSPFLabel = nullptr;
    GXLabelAtlas* m_pDrawsLabel = nullptr;
    bool m_bPaused = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uFrames = 0;
    float m_fSecondsPerFrame = 0.0f;
    GXScene* m_pRunningScene = nullptr;
    GXScene* m_pNextScene = nullptr;
    bool m_bSendCleanupToScene = false;
    GXArray* m_pobScenesStack = nullptr;
    gx_timeval* m_pLastUpdate = nullptr;
    gxDirectorProjection m_eProjection = kGXDirectorProjectionDefault;
    GXSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.0f;
    char* m_pszFPS = nullptr;
    GXNode* m_pNotificationNode = nullptr;
};

// The director the display link drives: stopping the animation makes ticks
// draw nothing until it starts again.
class GXDisplayLinkDirector : public GXDirector {
public:
    GXDisplayLinkDirector() = default;

    void mainLoop() override;
    void setAnimationInterval(double interval) override;
    void startAnimation() override;
    void stopAnimation() override;

protected:
    bool m_bInvalid = false;
};

}  // namespace gx

#endif
