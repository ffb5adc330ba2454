/*
 * Runs edit boxes in a scene on one headless view that all tests of the process share, with keys
 * sent in as platform events and script events written to a log. SetUp binds the view, moves the
 * run loop to a virtual clock and starts a scene; TearDown takes this apart and puts the shared
 * view and clock back. Between them a test adds boxes, advances the run loop and inspects the
 * native field, the labels or the log.
 */
#include "tests/extensions/GUI/GXEditBox/EditBoxTest.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXDirectorCaller.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/gxGLStateCache.h"

#include <memory>

namespace editboxtest {

using namespace gx;
using namespace gx::extension;

// Writes one line per event: its name, the handler, the type name and the box's text at that
// moment, or "?" if the object is no edit box. The hook runs after the line is stored, so events
// it causes are logged later.
int RecordingEngine::executeEvent(int handler, const char* eventName, GXObject* object, const char* typeName)
{
    GXEditBox* box = dynamic_cast<GXEditBox*>(object);
    m_log->push_back(std::string(eventName) + " " + std::to_string(handler) + " " + (typeName ? typeName : "") + " " +
                     (box ? box->getText() : "?"));
    if (hook)
        hook(eventName, box);
    return 0;
}

namespace {

// The view is made on the first call and kept. The error text is declared before it because
// creating the view writes there; after a failure each call reports it again.
GXNativeView* processView()
{
    static std::string error;
    static std::unique_ptr<GXNativeView> made =
        GXNativeView::createHeadless(EditBoxTest::kFrameWidth, EditBoxTest::kFrameHeight, &error);
    EXPECT_TRUE(made) << error;
    return made.get();
}

}  // namespace

void EditBoxTest::SetUp()
{
    view = processView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->makeCurrent());
    view->bindFramebuffer();
    // The GL context outlives a test, so cached state from an earlier one may no longer match it.
    gxGLInvalidateStateCache();
    GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Virtual);
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    // The frame size comes before the design resolution, whose scale is worked out from it.
    glView->setFrameSize(kFrameWidth, kFrameHeight);
    director = GXDirector::sharedDirector();
    director->setOpenGLView(glView);
    glView->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionNoBorder);
    // Autoreleased objects of the test gather in this pool until TearDown pops it.
    GXPoolManager::sharedPoolManager()->push();
    director->setProjection(kGXDirectorProjection2D);
    scene = GXScene::create();
    director->runWithScene(scene);
    director->mainLoop();
}

void EditBoxTest::TearDown()
{
    // The keyboard down and the view at rest before the next test.
    if (GXNativeTextFieldView* field = view->firstResponderField())
        field->resignFirstResponder();
    if (director) {
        // end() just asks for the shutdown; the following mainLoop carries it out, and this has to
        // happen before the pool is popped.
        director->end();
        director->mainLoop();
    }
    GXPoolManager::sharedPoolManager()->pop();
    settle();
    if (engine)
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
    GXDirectorCaller::destroy();
    // Undoes any shift of the view left by the keyboard, with no duration so that it takes effect
    // at once.
    view->doAnimationWhenKeyboardMoveWithDuration(0, 0);
    GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Wall);
}

GXEditBox* EditBoxTest::addBox(float x, float y, float width, float height)
{
    GXEditBox* box = GXEditBox::create(GXSize(width, height), GXScale9Sprite::create());
    EXPECT_TRUE(box);
    if (!box)
        return nullptr;
    box->setPosition(GXPoint(x, y));
    scene->addChild(box);
    return box;
}

void EditBoxTest::refresh(int times)
{
    for (int i = 0; i < times; ++i)
        GXRunLoop::mainRunLoop()->refresh();
}

// The engine writes into the fixture's own log, so it must be removed before the fixture goes;
// TearDown does that.
void EditBoxTest::installEngine()
{
    engine = new RecordingEngine(&log);
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
}

void EditBoxTest::key(GXPlatformEvent::Type type, const std::string& text)
{
    GXPlatformEvent event;
    event.type = type;
    event.text = text;
    EXPECT_TRUE(view->handleEvent(event));
}

// Null if nothing is being edited or if the first responder is another kind of field.
GXNativeTextField* EditBoxTest::editingField()
{
    return dynamic_cast<GXNativeTextField*>(view->firstResponderField());
}

// Counts just the text labels at z order 9999 and returns the one numbered which, from 0. With
// which 1, the first match compares 0 and raises seen to 1, and the second is returned; null if
// there are too few or no children.
GXLabelTTF* EditBoxTest::label(GXEditBox* box, int which)
{
    GXArray* children = box->getChildren();
    int seen = 0;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        GXNode* child = static_cast<GXNode*>(children->objectAtIndex(i));
        GXLabelTTF* found = dynamic_cast<GXLabelTTF*>(child);
        // The order of the conditions matters: seen goes up only for a child that has passed the
        // first two.
        if (found && child->getZOrder() == 9999 && seen++ == which)
            return found;
    }
    return nullptr;
}

// Swapping empties the log in place, so the engine's pointer to it stays valid and the next call
// returns newer events alone.
Log EditBoxTest::take()
{
    Log taken;
    taken.swap(log);
    return taken;
}

}  // namespace editboxtest
