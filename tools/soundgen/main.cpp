// Writes placeholder sounds: soundgen MANIFEST OUTPUT_DIR
// Each manifest line is "file frequency seconds" (blank lines and lines
// starting with '#' are skipped); every file becomes a mono MP3 of a sine tone
// at 44100 Hz with short fades so it starts and ends without a click.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kAmplitude = 0.5;
constexpr double kFadeSeconds = 0.02;

bool writeTone(const std::string& path, double frequency, double seconds)
{
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "soundgen: can not write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const long frames = static_cast<long>(seconds * kSampleRate);
    const long fade = static_cast<long>(kFadeSeconds * kSampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        double envelope = 1.0;
        if (i < fade)
            envelope = static_cast<double>(i) / fade;
        else if (frames - i < fade)
            envelope = static_cast<double>(frames - i) / fade;
        samples[static_cast<size_t>(i)] =
            static_cast<float>(kAmplitude * envelope * std::sin(2.0 * M_PI * frequency * i / kSampleRate));
    }
    bool written = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    if (!written)
        std::fprintf(stderr, "soundgen: short write to %s\n", path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen MANIFEST OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::fprintf(stderr, "soundgen: can not read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(manifest, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        double frequency = 0;
        double seconds = 0;
        if (!(fields >> name >> frequency >> seconds) || frequency <= 0 || seconds <= 0 ||
            name.find('/') != std::string::npos) {
            std::fprintf(stderr, "soundgen: %s:%d: expected \"file frequency seconds\"\n", argv[1], lineNumber);
            return 1;
        }
        if (!writeTone(std::string(argv[2]) + "/" + name, frequency, seconds))
            return 1;
    }
    return 0;
}
