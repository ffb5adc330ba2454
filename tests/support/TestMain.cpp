#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The media framework loaded with the first film (GLib, GStreamer) keeps
// blocks for the whole process, which a leak check at exit cannot tell from
// leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\n";
}

// Every test process keeps its settings and caches (the legacy settings file
// among them) in folders of its own: the user's own files stay untouched, and
// tests run side by side cannot see each other's switches. A test of the
// folder rules sets its own variables.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const gxtest::TempDir data;
    const gxtest::TempDir caches;
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    setenv("XDG_CACHE_HOME", caches.path().c_str(), 1);
    return RUN_ALL_TESTS();
}
