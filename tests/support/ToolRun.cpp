/*
 * Runs a writer tool through the shell, collecting its output and exit status, and reads PNG files
 * into RGBA pixels with libpng's simplified API.
 */
#include "tests/support/ToolRun.h"

#include <png.h>

#include <sys/wait.h>

#include <cstdio>

namespace gxtest {

Outcome runTool(const std::string& tool, const std::string& input, const std::string& output)
{
    const std::string command = tool + " " + input + " " + output + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    // If popen failed, status is -1, which WIFEXITED does not take for a normal exit, so the
    // result is -1 too.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Picture readPicture(const std::string& path)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // Asking for RGBA makes libpng convert other pixel layouts to four bytes a pixel: 12 x 4
    // pixels take 192 bytes.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
    return picture;
}

}  // namespace gxtest
