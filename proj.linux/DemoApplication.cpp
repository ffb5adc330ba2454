/*
 * Sets up the director and shows one static scene, then stops and restarts the animation as the
 * application leaves and enters the foreground. The view is given to the director and sized before
 * the scene is laid out, because the quad's size and position come from the director's window
 * size.
 */
#include "proj.linux/DemoApplication.h"

#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "proj.linux/ColourQuadNode.h"

#include <GLES2/gl2.h>

namespace velmora {

using namespace gx;


bool DemoApplication::applicationDidFinishLaunching()
{
    GXDirector* director = GXDirector::sharedDirector();
    GXEGLView* view = GXEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const GXSize frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, kResolutionShowAll);
    director->setProjection(kGXDirectorProjection2D);
    // The bytes become fractions of one: 51, 102 and 153 give 0.2, 0.4 and 0.6.
    glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
    director->setAnimationInterval(1.0 / 60);

    GXScene* scene = GXScene::create();
    ColourQuadNode* quad = ColourQuadNode::create(kQuad[0] / 255.0f, kQuad[1] / 255.0f, kQuad[2] / 255.0f);
    if (!scene || !quad)
        return false;
    const GXSize size = director->getWinSize();
    // Half the size, offset by a quarter: 960 x 640 gives 480 x 320 at (240, 160).
    quad->setContentSize(GXSize(size.width / 2, size.height / 2));
    quad->setPosition(GXPoint(size.width / 4, size.height / 4));
    scene->addChild(quad);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground()
{
    GXDirector::sharedDirector()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground()
{
    GXDirector::sharedDirector()->startAnimation();
}

}  // namespace velmora
