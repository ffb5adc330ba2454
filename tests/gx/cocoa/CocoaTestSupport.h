#ifndef TESTS_GX_COCOA_COCOATESTSUPPORT_H
#define TESTS_GX_COCOA_COCOATESTSUPPORT_H

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace gxtest {

// Starts every test without a pool manager and checks at the end, after
// draining and purging the pools, that every object made was destroyed.
class CocoaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gx::GXPoolManager::purgePoolManager();
        m_baseline = gx::GXObject::liveObjectCount();
    }

    void TearDown() override
    {
        gx::GXPoolManager::purgePoolManager();
        EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "objects leaked or destroyed twice";
    }

    static void pop() { gx::GXPoolManager::sharedPoolManager()->pop(); }

private:
    long m_baseline = 0;
};

// An object that records its tag when destroyed and shows how often it is
// pending in pools.
class Tracked : public gx::GXObject {
public:
    Tracked(std::vector<int>* destroyed = nullptr, int tag = 0) : m_destroyed(destroyed), m_tag(tag) {}
    ~Tracked() override
    {
        if (m_destroyed) {
            m_destroyed->push_back(m_tag);
        }
    }

    unsigned int pending() const { return m_uAutoReleaseCount; }
    int tag() const { return m_tag; }

private:
    std::vector<int>* m_destroyed;
    int m_tag;
};

}  // namespace gxtest

#endif
