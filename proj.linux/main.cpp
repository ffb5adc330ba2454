// velmora: the game's executable. Until the game's own scenes exist it runs
// a director-driven demo scene.
#include "gx/platform/linux/GXCommandLine.h"
#include "gx/platform/linux/GXLinuxShell.h"
#include "proj.linux/DemoApplication.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    gx::GXCommandLine options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "velmora: %s\n%s\n", error.c_str(), gx::GXCommandLine::usage());
        return 2;
    }
    velmora::DemoApplication application;
    return gx::GXLinuxShell::run(application, options);
}
