#ifndef GX_EFFECTS_GXTWIRL_H
#define GX_EFFECTS_GXTWIRL_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// A rotation around a point that grows with the distance from the grid's
// centre, counted in cells.
class GXTwirl : public GXGrid3DAction {
public:
    static GXTwirl* create(float duration, const GXSize& gridSize, GXPoint position, unsigned int twirls,
                           float amplitude);

    const GXPoint& getPosition() const { return m_position; }
    void setPosition(const GXPoint& position) { m_position = position; }
    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    GXPoint m_position;
    unsigned int m_nTwirls = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

}  // namespace gx

#endif
