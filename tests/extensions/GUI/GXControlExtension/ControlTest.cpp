/*
 * Drives controls the way a finger and a clock would, and writes what they report into one shared
 * text log. press(), drag(), lift() and cancel() send a touch through the GL view, step() advances
 * the scheduler, and listeners or the recording script engine append a line for each event they
 * receive. A test compares the lines returned by take(), which also empties the log for its next
 * part.
 */
#include "tests/extensions/GUI/GXControlExtension/ControlTest.h"

#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <cstdlib>

namespace controltest {

using gx::extension::GXControl;

std::string eventName(unsigned int event)
{
    switch (event) {
    case gx::extension::GXControlEventTouchDown: return "down";
    case gx::extension::GXControlEventTouchDragInside: return "dragInside";
    case gx::extension::GXControlEventTouchDragOutside: return "dragOutside";
    case gx::extension::GXControlEventTouchDragEnter: return "enter";
    case gx::extension::GXControlEventTouchDragExit: return "exit";
    case gx::extension::GXControlEventTouchUpInside: return "upInside";
    case gx::extension::GXControlEventTouchUpOutside: return "upOutside";
    case gx::extension::GXControlEventTouchCancel: return "cancel";
    case gx::extension::GXControlEventValueChanged: return "valueChanged";
    // A value that is not exactly one of these events, such as several combined bits, is logged as
    // its decimal number.
    default: return std::to_string(event);
    }
}

void Listener::heard(gx::GXObject* sender, unsigned int event)
{
    lastSender = sender;
    if (hook) {
        // The hook runs before the line is added, so events it sets off itself appear in the log
        // ahead of this one.
        hook(sender, event);
    }
    m_log->push_back(m_name + " " + eventName(event));
}

void Listener::other(gx::GXObject* sender, unsigned int event)
{
    lastSender = sender;
    m_log->push_back(m_name + " other " + eventName(event));
}

GXControl* makeControl()
{
    GXControl* control = new GXControl();
    EXPECT_TRUE(control->init());
    // The pool takes over the reference from new; a test that needs the control beyond the pool
    // must retain it or add it to a parent.
    control->autorelease();
    return control;
}

FixedLabel* FixedLabel::create(float width, float height)
{
    FixedLabel* label = new FixedLabel();
    label->init();
    label->setContentSize(gx::GXSize(width, height));
    label->autorelease();
    return label;
}

int RecordingEngine::executeEvent(int handler, const char* eventName, gx::GXObject* object, const char* typeName)
{
    lastObject = object;
    m_log->push_back(std::to_string(handler) + " '" + eventName + "' " + (object ? "object" : "null") + " " +
                     (typeName ? typeName : "null"));
    return 0;
}

void ControlTest::SetUp()
{
    gxtest::DirectorTest::SetUp();
    gx::GXPoolManager::sharedPoolManager()->push();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    scene = gx::GXScene::create();
    m_director->runWithScene(scene);
    m_director->mainLoop();
}

void ControlTest::TearDown()
{
    // The pool pushed in SetUp is popped first, so the objects it releases go while the script
    // engine and the director still exist.
    gx::GXPoolManager::sharedPoolManager()->pop();
    if (m_engine) {
        gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
    }
    gxtest::DirectorTest::TearDown();
}

std::string ControlTest::fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_CONTROL_FIXTURES");
    // Without the environment variable the path is relative to the working directory, as in
    // "fixtures/normal.png".
    return std::string(folder ? folder : "fixtures") + "/" + name;
}

void ControlTest::installEngine()
{
    gx::GXScriptEngineManager::sharedManager()->setScriptEngine(new RecordingEngine(&log));
    m_engine = true;
}

namespace {

void finger(void (gx::GXEGLViewProtocol::*phase)(int, int[], float[], float[]), int id, float x, float y)
{
    // The view counts from the top-left.
    float viewY = gx::GXDirector::sharedDirector()->getWinSize().height - y;
    (gx::GXEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &viewY);
}

}  // namespace

void ControlTest::press(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesBegin, id, x, y);
}

void ControlTest::drag(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesMove, id, x, y);
}

void ControlTest::lift(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesEnd, id, x, y);
}

void ControlTest::cancel(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesCancel, id, x, y);
}

void ControlTest::step(float dt, int times)
{
    for (int i = 0; i < times; ++i) {
        m_director->getScheduler()->update(dt);
    }
}

gx::GXTouch* ControlTest::touchAt(float x, float y)
{
    gx::GXTouch* touch = new gx::GXTouch();
    // Applies the same vertical flip as finger(), so both accept GL points.
    touch->setTouchInfo(0, x, gx::GXDirector::sharedDirector()->getWinSize().height - y);
    touch->autorelease();
    return touch;
}

Log ControlTest::take()
{
    Log out;
    // Swapping empties the member in place, so the log pointers held by listeners and the engine
    // stay valid.
    out.swap(log);
    return out;
}

}  // namespace controltest
