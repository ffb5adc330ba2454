/*
 * Makes test sounds and measures them. A sine tone can be written to a file, and a stretch of a
 * file read back to find how strong one frequency is in it; the configuration text sends OpenAL
 * Soft output to a wave file that can be measured this way. Written tones peak at 0.5 in each
 * channel.
 */
#include "tests/gxaudio/AudioFixtures.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace gxtest {

bool writeTone(const std::string& path, int format, int channels, double frequency, double seconds, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // A frame holds one sample per channel: 2 s at 44100 Hz are 88200 frames, or 176400 floats in
    // stereo.
    const sf_count_t frames = static_cast<sf_count_t>(seconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        float value = static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] = value;
    }
    bool written = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return written;
}

double toneAmplitude(const std::string& path, double frequency, double fromSeconds, double toSeconds)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return -1;
    sf_count_t first = static_cast<sf_count_t>(fromSeconds * info.samplerate);
    sf_count_t count = static_cast<sf_count_t>((toSeconds - fromSeconds) * info.samplerate);
    std::vector<float> samples(static_cast<size_t>(count * info.channels));
    sf_count_t read = 0;
    if (sf_seek(file, first, SEEK_SET) >= 0)
        read = sf_readf_float(file, samples.data(), count);
    sf_close(file);
    // A failed seek or a stretch past the end gives 0, and the division below needs a nonzero
    // count; -1 is kept for a file that does not open.
    if (read <= 0)
        return 0;
    const double omega = 2.0 * M_PI * frequency / info.samplerate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0;
    double beforePrevious = 0;
    for (sf_count_t i = 0; i < read; ++i) {
        double sample = 0;
        for (int c = 0; c < info.channels; ++c)
            sample += samples[static_cast<size_t>(i * info.channels + c)];
        double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Scaling by 2 / read turns the magnitude into a peak amplitude. Channels are summed, so a
    // stereo tone of 0.5 measures about 1. Rounding can push power just below zero, hence the
    // clamp.
    return 2.0 * std::sqrt(power > 0 ? power : 0) / static_cast<double>(read);
}

std::string waveWriterConfig(const std::string& wavePath)
{
    return "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n[wave]\nfile = " + wavePath + "\n";
}

}  // namespace gxtest
