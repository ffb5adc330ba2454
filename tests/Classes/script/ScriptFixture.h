#ifndef TESTS_CLASSES_SCRIPT_SCRIPTFIXTURE_H
#define TESTS_CLASSES_SCRIPT_SCRIPTFIXTURE_H

#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/gx/director/DirectorFixture.h"

namespace scripttest {

// The fixture `Base` with the script host made after its set-up and gone
// before its tear-down.
template <typename Base>
class ScriptTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        host = new ScriptHost();
    }
    void TearDown() override
    {
        delete host;
        host = nullptr;
        Base::TearDown();
    }

    ScriptHost* host = nullptr;
};

// The director alone, inside an autorelease pool of the test's own.
class PooledDirectorTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        gx::GXPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override
    {
        gx::GXPoolManager::sharedPoolManager()->pop();
        gxtest::DirectorTest::TearDown();
    }
};

}  // namespace scripttest

#endif
