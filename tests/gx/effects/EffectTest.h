#ifndef TESTS_GX_EFFECTS_EFFECTTEST_H
#define TESTS_GX_EFFECTS_EFFECTTEST_H

#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXGrid3D.h"
#include "gx/effects/GXGridAction.h"
#include "gx/effects/GXTiledGrid3D.h"
#include "tests/gx/director/DirectorFixture.h"

#include <gtest/gtest.h>

namespace gxtest {

// A node under the headless director (a 64 × 64 window) for grid effects to
// start on and step by hand.
class EffectTest : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        m_node = gx::GXNode::create();
        m_node->retain();
    }
    void TearDown() override
    {
        m_node->release();
        DirectorTest::TearDown();
    }

    // Starts the action on the node, then updates it at t.
    void runAt(gx::GXFiniteTimeAction* action, float t)
    {
        action->startWithTarget(m_node);
        action->update(t);
    }
    gx::GXGrid3D* mesh() const { return dynamic_cast<gx::GXGrid3D*>(m_node->getGrid()); }
    gx::GXTiledGrid3D* tiles() const { return dynamic_cast<gx::GXTiledGrid3D*>(m_node->getGrid()); }

    static bool sameVertex(const gx::gxVertex3F& a, const gx::gxVertex3F& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    static bool sameQuad(const gx::gxQuad3& a, const gx::gxQuad3& b)
    {
        return sameVertex(a.bl, b.bl) && sameVertex(a.br, b.br) && sameVertex(a.tl, b.tl) && sameVertex(a.tr, b.tr);
    }
    static bool collapsed(const gx::gxQuad3& q) { return sameQuad(q, gx::gxQuad3{}); }

    gx::GXNode* m_node = nullptr;
};

}  // namespace gxtest

#endif
