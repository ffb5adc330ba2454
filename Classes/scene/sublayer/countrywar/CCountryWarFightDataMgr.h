#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H

#include "gx/support/Singleton.h"

// The country war's automatic-attack clock. Until the war is built it
// only adds up the time; it attacks nothing.
class CCountryWarFightDataMgr : public Singleton<CCountryWarFightDataMgr> {
public:
    void TimerUpdate(float dt) { m_elapsed += dt; }
    float GetElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0;
};

#endif
