#ifndef GX_EFFECTS_GXWAVES3D_H
#define GX_EFFECTS_GXWAVES3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Waves running through the picture in depth.
class GXWaves3D : public GXGrid3DAction {
public:
    static GXWaves3D* create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    // The copy's amplitude rate is 1 again.
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

// The inner vertices sway in the picture's plane; the border stays put.
class GXLiquid : public GXGrid3DAction {
public:
    static GXLiquid* create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

// Waves in the picture's plane: vertical ones move x, horizontal ones y.
class GXWaves : public GXGrid3DAction {
public:
    // Horizontal comes before vertical here.
    static GXWaves* create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude,
                           bool horizontal, bool vertical);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
    bool m_bVertical = false;
    bool m_bHorizontal = false;
};

}  // namespace gx

#endif
