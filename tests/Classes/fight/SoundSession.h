#ifndef TESTS_CLASSES_FIGHT_SOUNDSESSION_H
#define TESTS_CLASSES_FIGHT_SOUNDSESSION_H

#include "tests/support/TempDir.h"

namespace fighttest {

// A sound manager on the search paths' sounds, with fresh settings in a
// writable folder of its own; the audio engine, the manager and the
// settings end with it.
class SoundSession {
public:
    SoundSession();
    ~SoundSession();
    SoundSession(const SoundSession&) = delete;
    SoundSession& operator=(const SoundSession&) = delete;

private:
    gxtest::TempDir m_writable;
};

}  // namespace fighttest

#endif
