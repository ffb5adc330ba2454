#ifndef TESTS_GXAUDIO_AUDIOFIXTURES_H
#define TESTS_GXAUDIO_AUDIOFIXTURES_H

#include <string>

namespace gxtest {

// Writes a sine tone through libsndfile; format is a libsndfile major type
// with its subtype (SF_FORMAT_WAV | SF_FORMAT_PCM_16 and the like).
bool writeTone(const std::string& path, int format, int channels, double frequency, double seconds,
               int sampleRate = 44100);

// The amplitude of one frequency in a stretch of a sound file (channels
// summed), by the Goertzel filter; -1 when the file cannot be read.
double toneAmplitude(const std::string& path, double frequency, double fromSeconds, double toSeconds);

// An OpenAL Soft configuration selecting the wave-file writer, output to wavePath.
std::string waveWriterConfig(const std::string& wavePath);

}  // namespace gxtest

#endif
