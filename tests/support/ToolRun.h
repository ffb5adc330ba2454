#ifndef TESTS_SUPPORT_TOOLRUN_H
#define TESTS_SUPPORT_TOOLRUN_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace gxtest {

// What a writer tool printed (stdout and stderr together) and its exit
// status, -1 if it did not exit normally.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs `tool input output`, the calling form every writer tool shares.
Outcome runTool(const std::string& tool, const std::string& input, const std::string& output);

// A PNG read back as RGBA; empty if the file is missing or no PNG.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 4> at(int x, int y) const
    {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Picture readPicture(const std::string& path);

}  // namespace gxtest

#endif
