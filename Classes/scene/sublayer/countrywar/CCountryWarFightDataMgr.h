#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H

#include "gx/support/Singleton.h"

// The country war's automatic-attack clock. Until the war is built it
// only adds up the time and records that the attack was switched on; it
// attacks nothing.
class CCountryWarFightDataMgr : public Singleton<CCountryWarFightDataMgr> {
public:
    void TimerUpdate(float dt) { m_elapsed += dt; }
    float GetElapsed() const { return m_elapsed; }
    void Activate() { m_active = true; }
    bool IsActive() const { return m_active; }

private:
    float m_elapsed = 0;
    bool m_active = false;
};

#endif
