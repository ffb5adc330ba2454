/*
 * Puts a control into a running scene and feeds it touches the way a window would, through the GL
 * view, while a counter records its ValueChanged events. SetUp builds the scene and then the
 * counter; a test makes a control, has the counter listen to it and places it before touching it.
 * Time passes through explicit scheduler steps, so timed behaviour does not depend on how fast the
 * test runs.
 */
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

#include "gx/GXScheduler.h"
#include "gx/platform/GXEGLView.h"
#include "gx/shaders/GXShaderCache.h"

#include <cstdlib>

namespace gxtest {

constexpr float kWindow = 400;

void ValueCounter::listen(gx::extension::GXControl* control)
{
    control->addTargetWithActionForControlEvents(
        this, static_cast<gx::extension::SEL_GXControlHandler>(&ValueCounter::changed),
        gx::extension::GXControlEventValueChanged);
}

void ValueControlTest::SetUp()
{
    DirectorTest::SetUp();
    gx::GXShaderCache::sharedShaderCache();
    // The view is stretched to 400 by 400 points whatever its pixel size; this comes before the
    // projection, which depends on it.
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kWindow, kWindow, gx::kResolutionExactFit);
    m_director->setProjection(gx::kGXDirectorProjection2D);
    m_scene = gx::GXScene::create();
    m_director->runWithScene(m_scene);
    m_director->mainLoop();
    m_counter = new ValueCounter();
}

void ValueControlTest::TearDown()
{
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
    // The scene's controls hold the counter as their target, so the director goes first and the
    // counter is released after it. A test may already have purged the director.
    if (gx::GXDirector::currentDirector())
        purgeDirector();
    m_counter->release();
    DirectorTest::TearDown();
}

std::string ValueControlTest::fixturePath(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

gx::GXSprite* ValueControlTest::fixture(const std::string& name)
{
    gx::GXSprite* sprite = gx::GXSprite::create(fixturePath(name).c_str());
    EXPECT_NE(sprite, nullptr) << name;
    return sprite;
}

void ValueControlTest::place(gx::GXNode* control, const gx::GXPoint& position)
{
    control->setPosition(position);
    m_scene->addChild(control);
    m_director->mainLoop();
}

void ValueControlTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        m_director->getScheduler()->update(1.0f / 60);
}

// Touches enter in view pixels with y downwards: y 240 of 400 becomes 160 times the vertical
// scale. The fixed id makes successive calls one finger.
void ValueControlTest::send(Handler handler, float x, float y)
{
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    const gx::GXSize design = view->getDesignResolutionSize();
    float px = x * view->getScaleX();
    float py = (design.height - y) * view->getScaleY();
    int id = 1;
    (view->*handler)(1, &id, &px, &py);
}

}  // namespace gxtest
