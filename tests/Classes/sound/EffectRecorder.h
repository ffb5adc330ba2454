#ifndef TESTS_CLASSES_SOUND_EFFECTRECORDER_H
#define TESTS_CLASSES_SOUND_EFFECTRECORDER_H

#include "Classes/sound/CSoundMgr.h"
#include "tests/support/Singletons.h"

#include <vector>

namespace gxtest {

// The effect ids CSoundMgr is asked to play while it lives, in order (one
// recorder at a time). A sound manager is made for its life when there is none.
class EffectRecorder {
public:
    EffectRecorder()
    {
        if (!CSoundMgr::s_instance) {
            CSoundMgr::s_instance = new CSoundMgr();
            m_ownsManager = true;
        }
        CSoundMgr::SetEffectListener([this](int id) { m_ids.push_back(id); });
    }
    ~EffectRecorder()
    {
        CSoundMgr::SetEffectListener(nullptr);
        if (m_ownsManager) {
            gxtest::dropInstance(CSoundMgr::s_instance);
        }
    }
    EffectRecorder(const EffectRecorder&) = delete;
    EffectRecorder& operator=(const EffectRecorder&) = delete;

    const std::vector<int>& ids() const { return m_ids; }
    void clear() { m_ids.clear(); }

private:
    std::vector<int> m_ids;
    bool m_ownsManager = false;
};

}  // namespace gxtest

#endif
