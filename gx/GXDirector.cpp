/*
 * Drives the engine's main loop: it owns the scene stack, the scheduler and the input dispatchers,
 * and draws one frame per mainLoop call. Scene changes and end only record a wish; drawScene
 * carries out the switch between the scheduler step and the drawing, and mainLoop does the
 * teardown at the start of its next call. The base class holds the frame, the scenes, the
 * projection and the statistics, while the display-link class decides whether a frame runs and
 * passes the interval to the application. setOpenGLView must be called with a current GL context,
 * since it queries GL and sets the default state.
 */
#include "gx/GXDirector.h"

#include "gx/GXConfiguration.h"
#include "gx/GXScheduler.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/draw_nodes/GXDrawingPrimitives.h"
#include "gx/gxFPSImages.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/label_nodes/GXLabelAtlas.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"
#include "gx/platform/GXAccelerometer.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImage.h"
#include "gx/platform/linux/GXApplication.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/support/GXUserDefault.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>
#include <typeinfo>

namespace gx {

// Shared draw counter: showStats prints it and sets it back to 0.
unsigned long g_uNumberOfDraws = 0;

namespace {

GXDisplayLinkDirector* s_sharedDirector = nullptr;

// Seconds per frame while paused: 0.25, so the scene is still drawn, four times a second.
constexpr double kPausedInterval = 1.0 / 4;
constexpr double kDefaultFPS = 60;
constexpr float kZEyeDivisor = 1.1566f;
// Room for nine characters and the terminator; snprintf in showStats cuts off longer texts.
constexpr int kFPSTextLength = 10;
const char* const kFPSImagesKey = "gx_fps_images";

}  // namespace

const char* gxVersion()
{
    return "2.1rc0-x-2.1.4";
}

GXDirector* GXDirector::sharedDirector()
{
    if (!s_sharedDirector) {
        // Stored before init runs, so code reached from init that asks for the director gets this
        // object instead of creating a second one.
        s_sharedDirector = new GXDisplayLinkDirector();
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

GXDirector* GXDirector::currentDirector()
{
    return s_sharedDirector;
}

void GXDirector::setDefaultValues()
{
    // This may create the configuration. With no "gx.fps" stored, getNumber returns 60 and the
    // interval becomes 1/60, about 0.0167 seconds.
    GXConfiguration* conf = GXConfiguration::sharedConfiguration();
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / conf->getNumber("gx.fps", kDefaultFPS);
    m_bDisplayStats = conf->getBool("gx.display_fps", false);

    // The non-null default matters: a std::string must not be built from a null pointer, which
    // getCString would otherwise return for a missing key.
    const std::string projection = conf->getCString("gx.gl.projection", "3d");
    if (projection == "2d") {
        m_eProjection = kGXDirectorProjection2D;
    } else if (projection == "custom") {
        m_eProjection = kGXDirectorProjectionCustom;
    } else {
        if (projection != "3d")
            GXLog("ERROR: Invalid projection value \"%s\", using the 3d projection", projection.c_str());
        m_eProjection = kGXDirectorProjection3D;
    }

    // An unknown format name matches no branch and leaves the texture class's default as it was.
    const std::string pixelFormat = conf->getCString("gx.texture.pixel_format_for_png", "rgba8888");
    if (pixelFormat == "rgba8888")
        GXTexture2D::setDefaultAlphaPixelFormat(kGXTexture2DPixelFormat_RGBA8888);
    else if (pixelFormat == "rgba4444")
        GXTexture2D::setDefaultAlphaPixelFormat(kGXTexture2DPixelFormat_RGBA4444);
    else if (pixelFormat == "rgba5551")
        GXTexture2D::setDefaultAlphaPixelFormat(kGXTexture2DPixelFormat_RGB5A1);

    // Goes with the GL_ONE source factor in setGLDefaultValues, which expects colours already
    // multiplied by alpha.
    GXTexture2D::PVRImagesHavePremultipliedAlpha(true);
}

bool GXDirector::init()
{
    setDefaultValues();

    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pNotificationNode = nullptr;
    m_pobScenesStack = new GXArray();
    m_pobScenesStack->init();
    m_fAccumDt = m_fFrameRate = 0.0f;
    m_uTotalFrames = m_uFrames = 0;
    m_pFPSLabel = m_pSPFLabel = m_pDrawsLabel = nullptr;
    m_pszFPS = new char[kFPSTextLength];
    // A zero stamp is only a placeholder: startAnimation writes the real time before frames are
    // drawn.
    m_pLastUpdate = new gx_timeval{0, 0};
    m_bPaused = false;
    m_bPurgeDirecotorInNextLoop = false;
    m_obWinSizeInPoints = GXSizeZero;
    m_pobOpenGLView = nullptr;
    m_fContentScaleFactor = 1.0f;

    m_pScheduler = new GXScheduler();
    m_pActionManager = new GXActionManager();
    // Actions step before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kGXPrioritySystem, false);
    m_pTouchDispatcher = new GXTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new GXKeypadDispatcher();
    m_pAccelerometer = new GXAccelerometer();

    // Opens the autorelease pool that takes objects made before the first frame; the destructor
    // pops the manager's pool before purging it.
    GXPoolManager::sharedPoolManager()->push();
    return true;
}

GXDirector::~GXDirector()
{
    releaseStatsLabels();
    if (m_pRunningScene)
        m_pRunningScene->release();
    if (m_pNotificationNode)
        m_pNotificationNode->release();
    if (m_pobScenesStack)
        m_pobScenesStack->release();
    if (m_pScheduler)
        m_pScheduler->release();
    if (m_pActionManager)
        m_pActionManager->release();
    if (m_pTouchDispatcher)
        m_pTouchDispatcher->release();
    if (m_pKeypadDispatcher)
        m_pKeypadDispatcher->release();
    // The accelerometer is not reference counted here but owned outright, hence delete instead of
    // release.
    delete m_pAccelerometer;

    // Comes after the releases above, so that objects autoreleased while those parts are torn down
    // still find a pool.
    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::purgePoolManager();

    delete m_pLastUpdate;
    delete[] m_pszFPS;
    // The check keeps the destruction of another director instance from clearing the shared
    // pointer.
    if (s_sharedDirector == this)
        s_sharedDirector = nullptr;
}

long GXDirector::getClassTypeInfo()
{
    // Computed on the first call and kept, so later calls return the same id without hashing the
    // name again.
    static const long id = static_cast<long>(gxTypeNameHash(typeid(GXDirector).name()));
    return id;
}

// Scene stack

void GXDirector::runWithScene(GXScene* scene)
{
    // Only queues the scene; it is entered in the first drawScene after the animation starts.
    pushScene(scene);
    startAnimation();
}

void GXDirector::pushScene(GXScene* scene)
{
    // The covered scene stays on the stack and can come back, so the switch sends it exit messages
    // but no cleanup.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    // Not retained here: m_pNextScene is a borrowed pointer until setNextScene takes the
    // director's own reference.
    m_pNextScene = scene;
}

void GXDirector::replaceScene(GXScene* scene)
{
    const unsigned int depth = m_pobScenesStack->count();
    if (depth == 0) {
        pushScene(scene);
        return;
    }
    // The replaced scene leaves the stack for good, so the switch also cleans it up.
    m_bSendCleanupToScene = true;
    m_pobScenesStack->replaceObjectAtIndex(depth - 1, scene);
    m_pNextScene = scene;
}

void GXDirector::popScene()
{
    if (m_pobScenesStack->count() == 0)
        return;
    // The scene on screen survives this removal through the director's own reference, which
    // setNextScene gives up after the exit messages.
    m_pobScenesStack->removeLastObject();
    const unsigned int depth = m_pobScenesStack->count();
    if (depth == 0) {
        // Popping the last scene ends the director; no next scene is set, and mainLoop purges on
        // its next call.
        end();
    } else {
        m_bSendCleanupToScene = true;
        m_pNextScene = static_cast<GXScene*>(m_pobScenesStack->objectAtIndex(depth - 1));
    }
}

void GXDirector::popToRootScene()
{
    popToSceneStackLevel(1);
}

// Level counts the scenes to keep. With four scenes, level 1 removes three and returns to the
// first, level 0 ends the director, and level 4 or a negative level changes nothing.
void GXDirector::popToSceneStackLevel(int level)
{
    if (level == 0) {
        end();
        return;
    }
    int depth = static_cast<int>(m_pobScenesStack->count());
    if (level < 0 || level >= depth)
        return;
    while (depth > level) {
        GXScene* current = static_cast<GXScene*>(m_pobScenesStack->lastObject());
        if (current == m_pRunningScene) {
            current->onExitTransitionDidStart();
            current->onExit();
            // It has had its exit messages: the switch must not send them again.
            m_pRunningScene->release();
            m_pRunningScene = nullptr;
        }
        // Still valid after the release above, because the stack keeps its reference until
        // removeLastObject; cleanup must therefore come first.
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        --depth;
    }
    m_pNextScene = static_cast<GXScene*>(m_pobScenesStack->lastObject());
    // The removed scenes were cleaned up in the loop, so the switch must not do it again.
    m_bSendCleanupToScene = false;
}

unsigned int GXDirector::getSceneStackDepth() const
{
    return m_pobScenesStack->count();
}

// Only sets a flag, so it can be called from a scene's own callback: the teardown waits until that
// frame has unwound.
void GXDirector::end()
{
    m_bPurgeDirecotorInNextLoop = true;
}

void GXDirector::pause()
{
    // A second pause would save the slow paused interval as the old one, and resume could not
    // restore the real rate.
    if (m_bPaused)
        return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedInterval);
    m_bPaused = true;
}

void GXDirector::resume()
{
    if (!m_bPaused)
        return;
    setAnimationInterval(m_dOldAnimationInterval);
    // Needed even though setAnimationInterval can restart the clock: it does so only while the
    // animation runs. Without a fresh stamp, the first delta after a pause could include time
    // spent paused.
    GXTime::gettimeofdayGX(m_pLastUpdate, nullptr);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

// The frame

void GXDirector::drawScene()
{
    // The same clock reading ends the previous delta and starts this frame's duration, which
    // measureSecondsPerFrame closes after the buffer swap.
    const gx_timeval frameStart = calculateDeltaTime();
    updateScheduler();
    clearFrame();
    // Placed after the scheduler step, so a scene change asked for by an update takes effect in
    // the same frame.
    if (m_pNextScene)
        setNextScene();
    visitScenes();
    ++m_uTotalFrames;
    presentFrame();
    measureSecondsPerFrame(frameStart);
}

gx_timeval GXDirector::calculateDeltaTime()
{
    gx_timeval now;
    GXTime::gettimeofdayGX(&now, nullptr);
    // The microsecond part may be negative and still adds up: from 10 s 900000 µs to 11 s 100000
    // µs gives 1 - 0.8 = 0.2 seconds.
    m_fDeltaTime = static_cast<float>(now.tv_sec - m_pLastUpdate->tv_sec) +
                   static_cast<float>(now.tv_usec - m_pLastUpdate->tv_usec) / 1000000.0f;
    // The wall clock can be set back; without this limit the scheduler would be stepped by a
    // negative time.
    if (m_fDeltaTime < 0.0f)
        m_fDeltaTime = 0.0f;
    *m_pLastUpdate = now;
    return now;
}

void GXDirector::updateScheduler()
{
    // While paused, updates stop but calculateDeltaTime keeps moving the stamp and the scenes are
    // still drawn.
    if (!m_bPaused)
        m_pScheduler->update(m_fDeltaTime);
}

void GXDirector::clearFrame()
{
    // Flushed ahead of the clear so that quads left in the queue do not end up on the new frame.
    GXQuadQueue::flush();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The running scene, then the node drawn over every scene, then the statistics.
void GXDirector::visitScenes()
{
    // Saves the matrix that setProjection left current, the look-at in the 3D case. It is loaded
    // once and not per frame, so push and pop must stay paired or each frame would start from a
    // changed matrix.
    mxGLPushMatrix();
    if (m_pRunningScene)
        m_pRunningScene->visit();
    if (m_pNotificationNode)
        m_pNotificationNode->visit();
    if (m_bDisplayStats)
        showStats();
    mxGLPopMatrix();
}

void GXDirector::presentFrame()
{
    if (m_pobOpenGLView)
        m_pobOpenGLView->swapBuffers();
}

void GXDirector::measureSecondsPerFrame(const gx_timeval& frameStart)
{
    if (!m_bDisplayStats)
        return;
    // Runs after presentFrame, so the time includes the swap. showStats has already run by then
    // and prints the value of an earlier frame.
    gx_timeval end;
    GXTime::gettimeofdayGX(&end, nullptr);
    m_fSecondsPerFrame = static_cast<float>(end.tv_sec - frameStart.tv_sec) +
                         static_cast<float>(end.tv_usec - frameStart.tv_usec) / 1000000.0f;
}

// The outgoing scene hears its exit before the incoming one its entry; a
// transition on either side delivers those messages itself.
void GXDirector::setNextScene()
{
    // With no running scene the cast gives null, so this is false and the first scene gets its
    // entry messages.
    const bool runningIsTransition = dynamic_cast<GXTransitionScene*>(m_pRunningScene) != nullptr;
    const bool newIsTransition = dynamic_cast<GXTransitionScene*>(m_pNextScene) != nullptr;

    if (!newIsTransition && m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        // Set by replaceScene and popScene, cleared by pushScene and popToSceneStackLevel.
        if (m_bSendCleanupToScene)
            m_pRunningScene->cleanup();
    }
    // Outside the block above because the director's reference must also go when a transition
    // takes over and no exit messages are sent.
    if (m_pRunningScene)
        m_pRunningScene->release();
    m_pRunningScene = m_pNextScene;
    // The director's own reference, given back at the next switch, in popToSceneStackLevel, in
    // purgeDirector or in the destructor.
    m_pNextScene->retain();
    m_pNextScene = nullptr;

    if (!runningIsTransition && m_pRunningScene) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

// The texts change twice a second; the labels are drawn every frame.
void GXDirector::showStats()
{
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    if (m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel) {
        // At a steady 0.04 seconds a frame the sum is 0.48 after 12 frames and 0.52 after 13, so
        // the texts change on the 13th: 13 / 0.52 is shown as 25.0. The count and the sum must be
        // reset together to keep the ratio right.
        if (m_fAccumDt > 0.5f) {
            std::snprintf(m_pszFPS, kFPSTextLength, "%.3f", m_fSecondsPerFrame);
            m_pSPFLabel->setString(m_pszFPS);
            m_fFrameRate = static_cast<float>(m_uFrames) / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0.0f;
            std::snprintf(m_pszFPS, kFPSTextLength, "%.1f", m_fFrameRate);
            m_pFPSLabel->setString(m_pszFPS);
            std::snprintf(m_pszFPS, kFPSTextLength, "%4lu", g_uNumberOfDraws);
            m_pDrawsLabel->setString(m_pszFPS);
        }
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    // Reset on every call, even when the texts are not due or the labels are missing, so that the
    // printed number covers one frame and not a growing total.
    g_uNumberOfDraws = 0;
}

void GXDirector::releaseStatsLabels()
{
    // Goes through the addresses of the fields so that each is also set to null; a repeated call
    // then does nothing, and showStats skips the labels.
    for (GXLabelAtlas** label : {&m_pFPSLabel, &m_pSPFLabel, &m_pDrawsLabel}) {
        if (*label)
            (*label)->release();
        *label = nullptr;
    }
}

void GXDirector::createStatsLabel()
{
    // Rebuilding: the old texture leaves the cache before the image is added again under the same
    // key.
    if (m_pFPSLabel && m_pSPFLabel) {
        releaseStatsLabels();
        GXTextureCache::sharedTextureCache()->removeTextureForKey(kFPSImagesKey);
        GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Without a view there is no design size to scale by; the labels stay null, which showStats
    // accepts.
    if (!m_pobOpenGLView)
        return;

    // The default format is global, so it is saved here and put back on each path below. RGBA4444
    // takes 16 bits a pixel, half of RGBA8888.
    const GXTexture2DPixelFormat format = GXTexture2D::defaultAlphaPixelFormat();
    GXTexture2D::setDefaultAlphaPixelFormat(kGXTexture2DPixelFormat_RGBA4444);
    GXImage* image = new GXImage();
    GXTexture2D* texture = nullptr;
    if (image->initWithImageData(const_cast<unsigned char*>(kGXFPSImagesPng),
                                 static_cast<int>(kGXFPSImagesPngLength)))
        texture = GXTextureCache::sharedTextureCache()->addUIImage(image, kFPSImagesKey);
    image->release();
    if (!texture) {
        GXTexture2D::setDefaultAlphaPixelFormat(format);
        return;
    }

    // Glyphs of 12 × 32 pixels from '.', whatever the content scale.
    const float factor = m_pobOpenGLView->getDesignResolutionSize().height / 320.0f;
    // The factor scales with the design height: 320 gives 1, 640 gives 2. The returned label
    // carries the reference from new, which releaseStatsLabels gives back.
    auto label = [texture, factor](const char* text) {
        GXLabelAtlas* made = new GXLabelAtlas();
        made->setIgnoreContentScaleFactor(true);
        if (!made->initWithString(text, texture, 12, 32, '.')) {
            made->release();
            return static_cast<GXLabelAtlas*>(nullptr);
        }
        made->setScale(factor);
        return made;
    };
    m_pFPSLabel = label("00.0");
    m_pSPFLabel = label("0.000");
    m_pDrawsLabel = label("000");
    GXTexture2D::setDefaultAlphaPixelFormat(format);
    // All three or none: if one label failed, the others are released too.
    if (!m_pFPSLabel || !m_pSPFLabel || !m_pDrawsLabel) {
        releaseStatsLabels();
        return;
    }

    // Stacked upwards from the visible corner: at a design height of 640 the frame rate is at 0,
    // the seconds per frame at 34 and the draw count at 68 points above it.
    const GXPoint origin = getVisibleOrigin();
    m_pDrawsLabel->setPosition(GXPoint(origin.x, origin.y + 34 * factor));
    m_pSPFLabel->setPosition(GXPoint(origin.x, origin.y + 17 * factor));
    m_pFPSLabel->setPosition(origin);
}

// View, projection and coordinates

void GXDirector::setOpenGLView(GXEGLView* openGLView)
{
    // Setting the same view again changes nothing, so the GL facts and labels are not rebuilt.
    if (openGLView == m_pobOpenGLView)
        return;
    GXConfiguration* conf = GXConfiguration::sharedConfiguration();
    conf->gatherGPUInfo();
    conf->dumpInfo();
    // The view is the platform's singleton; the director only points at it.
    m_pobOpenGLView = openGLView;
    // The size must be known before setGLDefaultValues, whose setProjection builds the viewport
    // and matrices from it. A null view keeps the previous size.
    if (m_pobOpenGLView)
        m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    createStatsLabel();
    if (m_pobOpenGLView) {
        setGLDefaultValues();
        m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
        m_pTouchDispatcher->setDispatchEvents(true);
    }
}

void GXDirector::setViewport()
{
    if (m_pobOpenGLView)
        m_pobOpenGLView->setViewPortInPoints(0, 0, m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
}

float GXDirector::getZEye() const
{
    // For a height of 640 the eye is about 553.3 away. The 60 degree view in setProjection then
    // spans 2 × 553.3 × tan 30°, about 639 units, at z = 0, so one unit there covers nearly one
    // point.
    return m_obWinSizeInPoints.height / kZEyeDivisor;
}

void GXDirector::setProjection(gxDirectorProjection projection)
{
    const GXSize size = m_obWinSizeInPoints;
    setViewport();
    switch (projection) {
    case kGXDirectorProjection2D: {
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadIdentity();
        mxMat4 ortho;
        // Puts the origin at the bottom left with one unit per point, and accepts depths from
        // -1024 to 1024.
        mxMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
        mxGLMultMatrix(&ortho);
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
        break;
    }
    case kGXDirectorProjection3D: {
        const float zeye = getZEye();
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadIdentity();
        mxMat4 perspective;
        // The far plane is twice the eye distance, so nodes about as far behind z = 0 as the eye
        // is in front stay visible. If no matrix can be built, the projection remains the
        // identity.
        if (mxMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zeye * 2))
            mxGLMultMatrix(&perspective);
        // Both built-in projections end in modelview mode, which the matrix push in visitScenes
        // relies on.
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
        const mxVec3 eye = {size.width / 2, size.height / 2, zeye};
        const mxVec3 centre = {size.width / 2, size.height / 2, 0.0f};
        const mxVec3 up = {0.0f, 1.0f, 0.0f};
        mxMat4 lookAt;
        mxMat4LookAt(&lookAt, &eye, &centre, &up);
        mxGLMultMatrix(&lookAt);
        break;
    }
    case kGXDirectorProjectionCustom:
        // No projection delegate exists: nothing to load.
        break;
    }
    // Remembered so that setGLDefaultValues can apply the same projection to a new view.
    m_eProjection = projection;
    gxSetProjectionMatrixDirty();
}

void GXDirector::setDepthTest(bool on)
{
    if (on) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so nodes on the same plane still cover each other in drawing order.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void GXDirector::setGLDefaultValues()
{
    // Blending for premultiplied alpha: the source colour is added as it is and the background is
    // dimmed by the source's alpha.
    gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setDepthTest(false);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

GXSize GXDirector::getWinSizeInPixels() const
{
    // Points times scale: 480 × 320 points at a factor of 2 are 960 × 640 pixels.
    return GXSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                      m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

GXSize GXDirector::getVisibleSize() const
{
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : GXSizeZero;
}

GXPoint GXDirector::getVisibleOrigin() const
{
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : GXPointZero;
}

void GXDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_fContentScaleFactor)
        return;
    m_fContentScaleFactor = scaleFactor;
    createStatsLabel();
}

namespace {

mxMat4 currentTransform()
{
    mxMat4 projection, modelView, transform;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // Projection on the left, so a point goes through the modelview matrix first. Both are read as
    // the stacks stand, so a call in the middle of a visit includes the transforms pushed by then.
    mxMat4Multiply(&transform, &projection, &modelView);
    return transform;
}

}  // namespace

GXPoint GXDirector::convertToGL(const GXPoint& uiPoint) const
{
    const mxMat4 transform = currentTransform();
    mxMat4 inverse;
    // A transform that cannot be inverted has no answer; the point comes back unconverted.
    if (!mxMat4Inverse(&inverse, &transform))
        return uiPoint;
    const GXSize design = m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
    // The depth of the world origin after the perspective division. Using it for the touch puts
    // the result on the z = 0 plane, as the built-in projections look straight along z.
    const float z = transform.mat[14] / transform.mat[15];
    // UI y runs down and GL y up, hence the reversed sign. With a 480 × 320 design and window
    // size, touch (120, 80) becomes clip (-0.5, 0.5), which the 2D projection takes back to (120,
    // 240).
    const mxVec3 clip = {2.0f * uiPoint.x / design.width - 1.0f, 1.0f - 2.0f * uiPoint.y / design.height, z};
    mxVec3 glPoint;
    mxVec3TransformCoord(&glPoint, &clip, &inverse);
    return GXPoint(glPoint.x, glPoint.y);
}

GXPoint GXDirector::convertToUI(const GXPoint& glPoint) const
{
    const mxMat4 transform = currentTransform();
    const mxVec3 point = {glPoint.x, glPoint.y, 0.0f};
    mxVec3 clip;
    mxVec3TransformCoord(&clip, &point, &transform);
    const GXSize design = m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
    // The reverse mapping: in the same 480 × 320 case, (120, 240) has clip (-0.5, 0.5) and gives
    // 480 × 0.25 = 120 and 320 × 0.25 = 80.
    return GXPoint(design.width * (clip.x * 0.5f + 0.5f), design.height * (0.5f - clip.y * 0.5f));
}

// Owned parts

void GXDirector::setNotificationNode(GXNode* node)
{
    // Retained before the old node is released, so setting the current node again cannot destroy
    // it. Null just removes the node.
    if (node)
        node->retain();
    if (m_pNotificationNode)
        m_pNotificationNode->release();
    m_pNotificationNode = node;
}

void GXDirector::setScheduler(GXScheduler* scheduler)
{
    if (scheduler == m_pScheduler)
        return;
    // The director shares ownership: it takes its own reference and the caller keeps theirs.
    if (scheduler)
        scheduler->retain();
    if (m_pScheduler)
        m_pScheduler->release();
    m_pScheduler = scheduler;
}

void GXDirector::setActionManager(GXActionManager* actionManager)
{
    if (actionManager == m_pActionManager)
        return;
    if (actionManager)
        actionManager->retain();
    if (m_pActionManager)
        m_pActionManager->release();
    m_pActionManager = actionManager;
}

void GXDirector::setTouchDispatcher(GXTouchDispatcher* touchDispatcher)
{
    if (touchDispatcher == m_pTouchDispatcher)
        return;
    if (touchDispatcher)
        touchDispatcher->retain();
    if (m_pTouchDispatcher)
        m_pTouchDispatcher->release();
    m_pTouchDispatcher = touchDispatcher;
}

void GXDirector::setAccelerometer(GXAccelerometer* accelerometer)
{
    // Needed because the old object is deleted: passing the current one would otherwise leave a
    // dangling pointer. The director takes over the new object and deletes it in turn.
    if (accelerometer == m_pAccelerometer)
        return;
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

void GXDirector::setKeypadDispatcher(GXKeypadDispatcher* keypadDispatcher)
{
    // There is no test for the same object here, so the retain must come before the release.
    if (keypadDispatcher)
        keypadDispatcher->retain();
    if (m_pKeypadDispatcher)
        m_pKeypadDispatcher->release();
    m_pKeypadDispatcher = keypadDispatcher;
}

void GXDirector::purgeCachedData()
{
    GXLabelBMFont::purgeCachedData();
    // Textures are dropped only while a view is set; the font and file caches are emptied either
    // way.
    if (m_pobOpenGLView)
        GXTextureCache::sharedTextureCache()->removeUnusedTextures();
    GXFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void GXDirector::purgeDirector()
{
    // Stops timed callbacks and touches first, so that neither reaches a scene that is being torn
    // down.
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();

    // The scene leaves while the caches and the configuration still exist, since its exit and
    // cleanup callbacks may use them.
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = nullptr;
    // A borrowed pointer, cleared before the stack lets go of its scenes.
    m_pNextScene = nullptr;

    m_pobScenesStack->removeAllObjects();
    stopAnimation();
    releaseStatsLabels();

    GXLabelBMFont::purgeCachedData();
    gxDrawFree();
    GXAnimationCache::purgeSharedAnimationCache();
    GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    GXTextureCache::purgeSharedTextureCache();
    GXShaderCache::purgeSharedShaderCache();
    GXFileUtils::purgeFileUtils();
    GXConfiguration::purgeConfiguration();
    GXUserDefault::purgeSharedUserDefault();
    GXNotificationCenter::purgeNotificationCenter();
    gxGLInvalidateStateCache();

    // The view ends after the caches are purged, as deleting GL objects needs a current context.
    if (m_pobOpenGLView)
        m_pobOpenGLView->end();
    m_pobOpenGLView = nullptr;
    // Must be the last statement: it can destroy this object, so no member may be touched
    // afterwards.
    release();
}

// Display-link director

void GXDisplayLinkDirector::mainLoop()
{
    // Tested before m_bInvalid so that end also works while the animation is stopped. The flag is
    // cleared first because the object may be gone after purgeDirector.
    if (m_bPurgeDirecotorInNextLoop) {
        m_bPurgeDirecotorInNextLoop = false;
        purgeDirector();  // releases this director
        return;
    }
    if (m_bInvalid)
        return;
    drawScene();
    // Objects autoreleased during the frame die only after a drawn frame.
    GXPoolManager::sharedPoolManager()->pop();
}

void GXDisplayLinkDirector::setAnimationInterval(double interval)
{
    // A running loop is restarted to hand the new interval to the application. A stopped one just
    // keeps the value, and the next startAnimation passes it on.
    m_dAnimationInterval = interval;
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void GXDisplayLinkDirector::startAnimation()
{
    // Fresh stamp, so the time the loop stood still is not counted in the next delta.
    GXTime::gettimeofdayGX(m_pLastUpdate, nullptr);
    m_bInvalid = false;
    if (GXApplication* application = GXApplication::sharedApplication())
        application->setAnimationInterval(m_dAnimationInterval);
}

void GXDisplayLinkDirector::stopAnimation()
{
    // Only marks the loop as stopped: mainLoop may still be called and then returns without
    // drawing.
    m_bInvalid = true;
}

}  // namespace gx
