/*
 * Declares two tiled grid actions whose tiles move in depth, each made through its static create.
 * Both hold a count, an amplitude and a rate, and update multiplies the last two afresh on each
 * call, so a setter's new value shows from the next update on.
 */
#ifndef GX_EFFECTS_GXWAVESTILES3D_H
#define GX_EFFECTS_GXWAVESTILES3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Whole tiles rise and sink in a wave.
class GXWavesTiles3D : public GXTiledGrid3DAction {
public:
    static GXWavesTiles3D* create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude);
    // Returns false, with the wave fields untouched, when the base init fails. This overload would
    // hide the inherited ones without the using declaration below.
    virtual bool initWithDuration(float duration, const GXSize& gridSize, unsigned int waves, float amplitude);
    using GXTiledGrid3DAction::initWithDuration;

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0;
    // Scales the amplitude: 0 flattens the wave, 1 gives its full height.
    float m_fAmplitudeRate = 1;
};

// The tiles jump as a checkerboard whose halves move in opposite phase.
class GXJumpTiles3D : public GXTiledGrid3DAction {
public:
    static GXJumpTiles3D* create(float duration, const GXSize& gridSize, unsigned int jumps, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    // Full up and down cycles of a tile while t runs from 0 to 1.
    unsigned int m_nJumps = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

}  // namespace gx

#endif
