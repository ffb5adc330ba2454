#ifndef GX_GXCONFIGURATION_H
#define GX_GXCONFIGURATION_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXDictionary;

// What the engine was built with and what the GL implementation can do: typed
// fields for the texture code and a dictionary of named values read through
// getters with a default. The GL facts stay zero and false until
// gatherGPUInfo runs with a current context. Main thread only.
class GXConfiguration : public GXObject {
public:
    // The first call creates the configuration and stores the build facts.
    static GXConfiguration* sharedConfiguration();
    // The configuration when one exists; never creates it.
    static GXConfiguration* currentConfiguration();
    static void purgeConfiguration();

    ~GXConfiguration() override;

    bool init();
    // Queries the current GL context; a second call refreshes every "gl." key.
    void gatherGPUInfo();
    // The director calls it after gatherGPUInfo; it writes nothing.
    void dumpInfo() const;

    // A plain substring search of the GL extensions text.
    bool checkForGLExtension(const char* name) const;

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    bool supportsNPOT() const { return m_bSupportsNPOT; }
    bool supportsPVRTC() const { return m_bSupportsPVRTC; }
    bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return m_bSupportsShareableVAO; }
    int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }

    // A value of another type than the getter reads, or no value, gives the default.
    const char* getCString(const char* key, const char* defaultValue = nullptr) const;
    bool getBool(const char* key, bool defaultValue = false) const;
    double getNumber(const char* key, double defaultValue = 0.0) const;

private:
    GXConfiguration() = default;
    GXObject* valueForKey(const char* key) const;
    void setInteger(const char* key, int value);
    void setBool(const char* key, bool value);
    void setString(const char* key, const char* value);

    int m_nMaxTextureSize = 0;
    bool m_bSupportsPVRTC = false;
    bool m_bSupportsNPOT = false;
    bool m_bSupportsBGRA8888 = false;
    bool m_bSupportsDiscardFramebuffer = false;
    bool m_bSupportsShareableVAO = false;
    int m_nMaxSamplesAllowed = 0;
    int m_nMaxTextureUnits = 0;
    const char* m_pGlExtensions = nullptr;  // GL's own text, not owned
    GXDictionary* m_pValueDict = nullptr;
};

}  // namespace gx

#endif
