#ifndef TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_VALUES_VALUECONTROLTEST_H
#define TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_VALUES_VALUECONTROLTEST_H

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/gx/director/DirectorFixture.h"

#include <string>

namespace gxtest {

// Counts the ValueChanged events a control sends.
class ValueCounter : public gx::GXObject {
public:
    void changed(gx::GXObject*, unsigned int) { ++count; }
    // Listens to control; the counter must outlive it.
    void listen(gx::extension::GXControl* control);
    // The count so far, reset.
    int take()
    {
        const int n = count;
        count = 0;
        return n;
    }
    int count = 0;
};

// Value controls in a running scene under the director on the headless
// view, with the flat projection, in a window of 400 × 400 points, touched
// through the GL view and its touch dispatcher.
class ValueControlTest : public DirectorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sprite of a picture of the fixtures, by its name there.
    static gx::GXSprite* fixture(const std::string& name);
    static std::string fixturePath(const std::string& name);
    // Adds control to the scene at position and runs a frame so it takes touches.
    void place(gx::GXNode* control, const gx::GXPoint& position);

    // A finger at a point in GL coordinates of the window.
    void press(float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesBegin, x, y); }
    void drag(float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesMove, x, y); }
    void lift(float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesEnd, x, y); }
    void cancel(float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesCancel, x, y); }
    // Scheduler steps of 1/60 s.
    void frames(int count);

    gx::GXScene* m_scene = nullptr;
    ValueCounter* m_counter = nullptr;  // owned

private:
    typedef void (gx::GXEGLViewProtocol::*Handler)(int, int[], float[], float[]);
    void send(Handler handler, float x, float y);
};

}  // namespace gxtest

#endif
