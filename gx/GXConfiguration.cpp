/*
 * Collects build facts and GL capabilities in one shared object and answers queries about them.
 * init fills a dictionary with the "gx." keys; gatherGPUInfo later asks the GL context and writes
 * its limits and features both to typed fields and to "gl." keys. The getters by key go through
 * valueForKey and choose the result by the runtime type of the stored object, else the caller's
 * default. The dictionary is used unchecked, so init must have run first, which
 * sharedConfiguration sees to.
 */
#include "gx/GXConfiguration.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXBool.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXDouble.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace gx {

namespace {

GXConfiguration* s_sharedConfiguration = nullptr;

// GL_MAX_SAMPLES_APPLE; other implementations answer it with an error and 0.
constexpr GLenum kGLMaxSamples = 0x8D57;

// glGetString gives null on failure, such as a call with no current context; the substitute keeps
// a null pointer from reaching setString.
const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int glInteger(GLenum name)
{
    // Starts at 0 because glGetIntegerv leaves it untouched on an error, so an unsupported query
    // reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

// After purgeConfiguration the next call builds a new object, whose GL facts are empty until
// gatherGPUInfo runs again.
GXConfiguration* GXConfiguration::sharedConfiguration()
{
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new GXConfiguration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

GXConfiguration* GXConfiguration::currentConfiguration()
{
    return s_sharedConfiguration;
}

void GXConfiguration::purgeConfiguration()
{
    if (s_sharedConfiguration)
        s_sharedConfiguration->release();
    s_sharedConfiguration = nullptr;
}

GXConfiguration::~GXConfiguration()
{
    if (m_pValueDict)
        m_pValueDict->release();
}

bool GXConfiguration::init()
{
    if (m_pValueDict)
        m_pValueDict->release();
    m_pValueDict = GXDictionary::create();
    // The reference that the destructor gives back, or the top of init when it runs again.
    m_pValueDict->retain();
    setString("gx.version", gxVersion());
    setBool("gx.compiled_with_profiler", false);
    setBool("gx.compiled_with_gl_state_cache", true);
    return true;
}

void GXConfiguration::gatherGPUInfo()
{
    setString("gl.vendor", glText(GL_VENDOR));
    setString("gl.renderer", glText(GL_RENDERER));
    setString("gl.version", glText(GL_VERSION));

    // Kept as the raw pointer, null included, and set before the feature checks below, which
    // search it.
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    m_nMaxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    setInteger("gl.max_texture_size", m_nMaxTextureSize);
    m_nMaxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    setInteger("gl.max_texture_units", m_nMaxTextureUnits);
    m_nMaxSamplesAllowed = glInteger(kGLMaxSamples);
    // An implementation without the query leaves an error behind; drop it so
    // that it is not blamed on the next GL call.
    while (glGetError() != GL_NO_ERROR) {
    }
    setInteger("gl.max_samples_allowed", m_nMaxSamplesAllowed);

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    setBool("gl.supports_PVRTC", m_bSupportsPVRTC);
    // Set without a query: OpenGL ES 2.0 itself accepts such sizes, with clamped wrapping and no
    // mipmaps.
    m_bSupportsNPOT = true;
    setBool("gl.supports_NPOT", m_bSupportsNPOT);
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    setBool("gl.supports_BGRA8888", m_bSupportsBGRA8888);
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    setBool("gl.supports_discard_framebuffer", m_bSupportsDiscardFramebuffer);
    // The name has no vendor prefix, so GL_OES_vertex_array_object matches and so would another
    // vendor's.
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    setBool("gl.supports_vertex_array_object", m_bSupportsShareableVAO);
}

void GXConfiguration::dumpInfo() const {}

// False for a null name, and for every name while no extensions text is stored.
bool GXConfiguration::checkForGLExtension(const char* name) const
{
    return m_pGlExtensions && name && std::strstr(m_pGlExtensions, name);
}

const char* GXConfiguration::getCString(const char* key, const char* defaultValue) const
{
    if (const auto* value = dynamic_cast<GXString*>(valueForKey(key)))
        return value->getCString();
    return defaultValue;
}

// A missing key gives null, which fails both casts and so ends at the default. A stored integer or
// double does too.
bool GXConfiguration::getBool(const char* key, bool defaultValue) const
{
    GXObject* value = valueForKey(key);
    if (const auto* boolValue = dynamic_cast<GXBool*>(value))
        return boolValue->getValue();
    if (const auto* stringValue = dynamic_cast<GXString*>(value))
        return stringValue->boolValue();
    return defaultValue;
}

// Tries double, integer, then text; a stored bool is not read as 0 or 1 but gives the default.
double GXConfiguration::getNumber(const char* key, double defaultValue) const
{
    GXObject* value = valueForKey(key);
    if (const auto* doubleValue = dynamic_cast<GXDouble*>(value))
        return doubleValue->getValue();
    if (const auto* intValue = dynamic_cast<GXInteger*>(value))
        return intValue->getValue();
    if (const auto* stringValue = dynamic_cast<GXString*>(value))
        return stringValue->doubleValue();
    return defaultValue;
}

GXObject* GXConfiguration::valueForKey(const char* key) const
{
    return key ? m_pValueDict->objectForKey(key) : nullptr;
}

void GXConfiguration::setInteger(const char* key, int value)
{
    m_pValueDict->setObject(GXInteger::create(value), key);
}

void GXConfiguration::setBool(const char* key, bool value)
{
    m_pValueDict->setObject(GXBool::create(value), key);
}

void GXConfiguration::setString(const char* key, const char* value)
{
    m_pValueDict->setObject(GXString::create(value), key);
}

}  // namespace gx
