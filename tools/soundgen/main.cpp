// Writes placeholder sounds: soundgen MANIFEST OUTPUT_DIR
// Each manifest line is "file frequency seconds [OPTION...]" (blank lines and
// lines starting with '#' are skipped): a sine tone with short fades so it
// starts and ends without a click, stored after the file's extension as MP3
// (.mp3), 16-bit PCM WAV (.wav), AIFF (.aif) or CAF (.caf). Options:
//   stereo      two channels (default one)
//   8-bit       8-bit samples (not for MP3)
//   rate N      N samples a second (default 44100)
#include <sndfile.h>

#include <strings.h>  // Required for: strcasecmp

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

struct Tone {
    std::string name;
    double frequency = 0;
    double seconds = 0;
    int channels = 1;
    bool eightBit = false;
    int rate = kSampleRate;
};

// The libsndfile format for the name's extension, or 0.
int formatOf(const Tone& tone)
{
    const size_t dot = tone.name.find_last_of('.');
    const char* extension = dot == std::string::npos ? "" : tone.name.c_str() + dot + 1;
    if (strcasecmp(extension, "mp3") == 0)
        return tone.eightBit ? 0 : SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    if (strcasecmp(extension, "wav") == 0)
        return SF_FORMAT_WAV | (tone.eightBit ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    if (strcasecmp(extension, "aif") == 0)
        return SF_FORMAT_AIFF | (tone.eightBit ? SF_FORMAT_PCM_S8 : SF_FORMAT_PCM_16);
    if (strcasecmp(extension, "caf") == 0)
        return SF_FORMAT_CAF | (tone.eightBit ? SF_FORMAT_PCM_S8 : SF_FORMAT_PCM_16);
    return 0;
}

bool writeTone(const std::string& path, const Tone& tone)
{
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = formatOf(tone);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "soundgen: can not write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const long frames = static_cast<long>(tone.seconds * tone.rate);
    const long fade = static_cast<long>(kFadeSeconds * tone.rate);
    std::vector<float> samples(static_cast<size_t>(frames) * tone.channels);
    for (long i = 0; i < frames; ++i) {
        double envelope = 1.0;
        if (i < fade)
            envelope = static_cast<double>(i) / fade;
        else if (frames - i < fade)
            envelope = static_cast<double>(frames - i) / fade;
        const float value =
            static_cast<float>(kAmplitude * envelope * std::sin(2.0 * M_PI * tone.frequency * i / tone.rate));
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<size_t>(i) * tone.channels + c] = value;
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
        Tone tone;
        bool valid = static_cast<bool>(fields >> tone.name >> tone.frequency >> tone.seconds) &&
                     tone.frequency > 0 && tone.seconds > 0 && tone.name.find('/') == std::string::npos;
        std::string option;
        while (valid && fields >> option) {
            if (option == "stereo")
                tone.channels = 2;
            else if (option == "8-bit")
                tone.eightBit = true;
            else if (option == "rate")
                valid = static_cast<bool>(fields >> tone.rate) && tone.rate >= 1000 && tone.rate <= 192000;
            else
                valid = false;
        }
        if (!valid || formatOf(tone) == 0) {
            std::fprintf(stderr,
                         "soundgen: %s:%d: expected \"file.mp3|wav|aif|caf frequency seconds "
                         "[stereo] [8-bit] [rate N]\" (no 8-bit MP3)\n",
                         argv[1], lineNumber);
            return 1;
        }
        if (!writeTone(std::string(argv[2]) + "/" + tone.name, tone))
            return 1;
    }
    return 0;
}
