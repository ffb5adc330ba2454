#ifndef TESTS_SUPPORT_NETWORKFIXTURES_H
#define TESTS_SUPPORT_NETWORKFIXTURES_H

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gxtest {

// The reply files of the fake game server: VELMORA_NETWORK_FIXTURES,
// ending in "/".
inline std::string networkFixtures()
{
    const char* folder = std::getenv("VELMORA_NETWORK_FIXTURES");
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// A fixture file's bytes as they are on disk.
inline std::string networkFixture(const std::string& name)
{
    std::ifstream in(networkFixtures() + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace gxtest

#endif
