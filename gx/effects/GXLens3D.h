#ifndef GX_EFFECTS_GXLENS3D_H
#define GX_EFFECTS_GXLENS3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// A still lens bulge around a point, computed once per position.
class GXLens3D : public GXGrid3DAction {
public:
    static GXLens3D* create(float duration, const GXSize& gridSize, const GXPoint& position, float radius);

    float getLensEffect() const { return m_fLensEffect; }
    // Takes effect at the next change of position.
    void setLensEffect(float lensEffect) { m_fLensEffect = lensEffect; }
    const GXPoint& getPosition() const { return m_position; }
    // Recomputes the bulge only for another point.
    void setPosition(const GXPoint& position);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    GXPoint m_position;
    float m_fRadius = 0;
    float m_fLensEffect = 0.7f;
    bool m_bConcave = false;
    bool m_bDirty = true;
};

// Rings in depth spreading from a point, fading towards the radius.
class GXRipple3D : public GXGrid3DAction {
public:
    static GXRipple3D* create(float duration, const GXSize& gridSize, const GXPoint& position, float radius,
                              unsigned int waves, float amplitude);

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
    float m_fRadius = 0;
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

}  // namespace gx

#endif
