/*
 * Turns test coordinates into touches on the headless view and notes what comes back. Fingers
 * enter at the view, as real ones would, so the dispatcher, the menu and the layer all take part
 * in a test. Items and layer append to a log owned by the fixture, which must outlive them.
 */
#include "tests/gx/menu_nodes/MenuTest.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"

#include <cstdlib>

namespace menutest {

namespace {

// Sends one finger through the given phase. The view takes arrays, so the addresses of single
// values serve as arrays of length 1. In a window 64 high, y 37 becomes 27.
void finger(void (gx::GXEGLViewProtocol::*phase)(int, int[], float[], float[]), int id, float x, float y)
{
    // The view counts from the top-left.
    float viewY = gx::GXDirector::sharedDirector()->getWinSize().height - y;
    (gx::GXEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &viewY);
}

}  // namespace

// The log must not be null, as the notes are written without a check. The caller gets an
// autoreleased item and has to add it to a parent to keep it.
NotingItem* NotingItem::create(const char* name, Log* log)
{
    NotingItem* item = new NotingItem();
    item->initWithTarget(nullptr, nullptr);
    item->setContentSize(gx::GXSize(10, 10));
    item->m_name = name;
    item->m_log = log;
    item->autorelease();
    return item;
}

void NotingItem::selected()
{
    gx::GXMenuItem::selected();
    m_log->push_back(m_name + " selected");
}

void NotingItem::unselected()
{
    gx::GXMenuItem::unselected();
    m_log->push_back(m_name + " unselected");
}

// The note comes first, so anything onActivate logs follows it.
void NotingItem::activate()
{
    m_log->push_back(m_name + " activated");
    if (onActivate)
        onActivate();
    gx::GXMenuItem::activate();
}

NotingLayer* NotingLayer::create(Log* log)
{
    NotingLayer* layer = new NotingLayer();
    layer->init();
    layer->m_log = log;
    // One-by-one mode delivers single touches to gxTouchBegan, which this layer overrides.
    layer->setTouchMode(gx::kGXTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

// Claims the touch. Moves and ends are not noted, so one entry stands for the whole touch.
bool NotingLayer::gxTouchBegan(gx::GXTouch*, gx::GXEvent*)
{
    m_log->push_back("layer began");
    return true;
}

// The sender must be a node. Its tag is read before the hook runs, because the hook may remove the
// sender.
void Target::tapped(gx::GXObject* sender)
{
    tags.push_back(static_cast<gx::GXNode*>(sender)->getTag());
    if (hook)
        hook(sender);
}

void MenuTest::SetUp()
{
    gxtest::DirectorTest::SetUp();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    m_scene = gx::GXScene::create();
    // The layer needs the log and is in the scene before any menu that show adds.
    m_scene->addChild(NotingLayer::create(&log));
}

void MenuTest::TearDown()
{
    // Drained before the base class tears down, so that leftover nodes go while the director is
    // still set up.
    gx::GXPoolManager::sharedPoolManager()->pop();
    gxtest::DirectorTest::TearDown();
}

std::string MenuTest::fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_MENU_FIXTURES");
    return std::string(folder ? folder : "fixtures") + "/" + name;
}

void MenuTest::show(gx::GXNode* node)
{
    m_scene->addChild(node);
    // The scene starts with the node already in it, and one turn of the main loop makes it the
    // running scene. Later nodes join a scene that is already running.
    if (!m_started) {
        m_director->runWithScene(m_scene);
        m_director->mainLoop();
        m_started = true;
    }
}

void MenuTest::began(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesBegin, id, x, y);
}

void MenuTest::moved(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesMove, id, x, y);
}

void MenuTest::ended(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesEnd, id, x, y);
}

void MenuTest::cancelled(float x, float y, int id)
{
    finger(&gx::GXEGLViewProtocol::handleTouchesCancel, id, x, y);
}

}  // namespace menutest
