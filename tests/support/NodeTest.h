#ifndef TESTS_SUPPORT_NODETEST_H
#define TESTS_SUPPORT_NODETEST_H

#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace gxtest {

// The folder an environment variable names (set by the test's CMakeLists),
// else "fixtures".
std::string folderFromEnvironment(const char* variable);

// Readies the engine to draw into the bound target of width x height: a
// fresh GL state cache, content scale 1, the GPU's limits read, the built-in
// shaders, and a projection of one point per pixel with the origin at the
// bottom-left.
void prepareEngineDrawing(int width, int height);

// A target of its own, bound and readied for the engine as above, for
// scenes set up outside a test fixture (benchmarks). close() deletes it and
// leaves the GL state cache fresh and no vertex array bound.
class EngineTarget {
public:
    EngineTarget() = default;
    ~EngineTarget() { close(); }
    EngineTarget(const EngineTarget&) = delete;
    EngineTarget& operator=(const EngineTarget&) = delete;

    // False, with the reason, when no headless context can be made.
    bool open(int width, int height, std::string* error);
    void close();

private:
    GLTarget* m_target = nullptr;
};

// Base fixture of node tests: a current context with the built-in shaders
// and a fresh GL state cache; the file utilities rooted at a read-only
// bundle folder, with a temporary writable folder; an autorelease pool; a
// projection of one point per pixel of the target with the origin at the
// bottom-left; content scale 1. At the end every per-frame update and timer
// is unscheduled, the caches are purged, and no engine object may be left.
class NodeTest : public GLTest {
protected:
    NodeTest(std::string bundle, int width = 64, int height = 64);
    void SetUp() override;
    void TearDown() override;

    const std::string& bundle() const { return m_bundle; }
    const TempDir& writable() const { return m_writable; }

    // Clears to transparent black.
    void clear();
    // Every pixel of the target, rows bottom to top.
    std::vector<RGBA> pixels();
    RGBA at(const std::vector<RGBA>& image, int x, int y)
    {
        return image[static_cast<size_t>(y * target().width() + x)];
    }
    // Releases what was autoreleased so far, as the end of a frame does.
    void drainPool();

private:
    std::string m_bundle;
    TempDir m_writable;
    long m_baseline = 0;
};

}  // namespace gxtest

#endif
