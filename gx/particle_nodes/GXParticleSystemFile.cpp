// Reading a particle system from a particle file: a property-list dictionary
// of the emitter's settings, with its texture named or embedded.
#include "gx/particle_nodes/GXParticleSystem.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImage.h"
#include "gx/support/base64.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

#include <string>

namespace gx {

namespace {

// Values read as the dictionary's text: a missing key reads as 0.
class Settings {
public:
    // Keeps the bare pointer and takes no reference, so a Settings must not outlive its
    // dictionary.
    explicit Settings(GXDictionary* dictionary) : m_dictionary(dictionary) {}

    // The readers rely on valueForKey returning an object even for a missing key, since its result
    // is dereferenced directly.
    float number(const char* key) const { return m_dictionary->valueForKey(key)->floatValue(); }
    int integer(const char* key) const { return m_dictionary->valueForKey(key)->intValue(); }
    bool flag(const char* key) const { return m_dictionary->valueForKey(key)->boolValue(); }
    std::string text(const char* key) const { return m_dictionary->valueForKey(key)->getCString(); }

    // Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. A missing component becomes 0, so a colour without its
    // alpha key is fully transparent.
    gxColor4F colour(const char* prefix) const
    {
        const std::string name = prefix;
        return gxc4f(number((name + "Red").c_str()), number((name + "Green").c_str()),
                     number((name + "Blue").c_str()), number((name + "Alpha").c_str()));
    }

private:
    GXDictionary* m_dictionary;
};

// The texture name resolved in the particle file's folder: a name with its
// own folder keeps it only when it is the file's folder.
std::string resolvedTextureName(const std::string& name, const char* dirname)
{
    // Without a folder the name is used exactly as the dictionary gives it.
    if (!dirname)
        return name;
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return dirname + name;
    // The comparison includes the slash, so dirname must end in one. With dirname "fx/",
    // "fx/a.png" stays as it is, while "img/a.png" and "fx/sub/a.png" both become "fx/a.png".
    if (name.compare(0, slash + 1, dirname) != 0)
        return dirname + name.substr(slash + 1);
    return name;
}

// A texture from Base64 text of a gzip or zlib stream of an image file;
// null when any stage fails. Cached under the name when there is one; an
// unnamed texture is not cached (it would stand for every unnamed one) and
// belongs to the caller.
GXTexture2D* embeddedTexture(const std::string& data, const std::string& name, bool* owned)
{
    // Starts null so that the checks and delete[] below work even when decoding produces no
    // buffer.
    unsigned char* decoded = nullptr;
    const int decodedLength =
        base64Decode(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned int>(data.size()),
                     &decoded);
    unsigned char* inflated = nullptr;
    // Inflation runs only on a non-empty decoded buffer; otherwise the length is 0 and inflated
    // stays null, which skips the image stage.
    const int inflatedLength =
        decoded && decodedLength > 0 ? ZipUtils::gxInflateMemory(decoded, static_cast<unsigned int>(decodedLength),
                                                                 &inflated)
                                     : 0;
    delete[] decoded;

    GXTexture2D* texture = nullptr;
    if (inflated && inflatedLength > 0) {
        GXImage* image = new GXImage();
        // The image reads from the inflated bytes, so that buffer is freed only after this block.
        if (image->initWithImageData(inflated, inflatedLength, GXImage::kFmtUnKnown, 0, 0, 8))
            texture = GXTextureCache::sharedTextureCache()->addUIImage(image, name.empty() ? nullptr : name.c_str());
        // Drops the reference from new whether or not the image could be read; from here on only
        // the texture matters.
        image->release();
    }
    delete[] inflated;
    *owned = texture && name.empty();
    return texture;
}

}  // namespace

// The dictionary is loaded from the resolved full path, but the texture folder is taken from the
// name as passed in. For "fx/fire.plist" dirname is "fx/", for "fire.plist" it is empty. The
// trailing slash is kept because resolvedTextureName joins and compares without adding one.
bool GXParticleSystem::initWithFile(const char* plistFile)
{
    const std::string file = plistFile ? plistFile : "";
    m_sPlistFile = GXFileUtils::sharedFileUtils()->fullPathForFilename(file.c_str());
    GXDictionary* dictionary = GXDictionary::createWithContentsOfFileThreadSafe(m_sPlistFile.c_str());
    if (!dictionary) {
        GXLog("cannot read the particle file %s", file.c_str());
        return false;
    }
    const size_t slash = file.rfind('/');
    const std::string dirname = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const bool result = initWithDictionary(dictionary, dirname.c_str());
    // This method owns the dictionary and releases it after success and failure alike, so nothing
    // may keep using it past this point.
    dictionary->release();
    return result;
}

// Creates the particle storage first, then copies the emitter settings, and reads the texture
// last. The count has to come first because initWithTotalParticles is virtual: a quad system
// builds its quads and buffers there, and setTexture later writes coordinates into them.
bool GXParticleSystem::initWithDictionary(GXDictionary* dictionary, const char* dirname)
{
    if (!dictionary)
        return false;
    const Settings settings(dictionary);
    const int maxParticles = settings.integer("maxParticles");
    // A dictionary without maxParticles also ends here, because the missing key reads as 0.
    if (maxParticles < 1) {
        GXLog("a particle file asks for %d particles; a system holds 1 to %u", maxParticles, kGXParticleMaxTotal);
        return false;
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles)))
        return false;

    m_fAngle = settings.number("angle");
    m_fAngleVar = settings.number("angleVariance");
    m_fDuration = settings.number("duration");
    m_tBlendFunc.src = static_cast<unsigned int>(settings.integer("blendFuncSource"));
    m_tBlendFunc.dst = static_cast<unsigned int>(settings.integer("blendFuncDestination"));
    m_tStartColor = settings.colour("startColor");
    m_tStartColorVar = settings.colour("startColorVariance");
    m_tEndColor = settings.colour("finishColor");
    m_tEndColorVar = settings.colour("finishColorVariance");
    m_fStartSize = settings.number("startParticleSize");
    m_fStartSizeVar = settings.number("startParticleSizeVariance");
    m_fEndSize = settings.number("finishParticleSize");
    m_fEndSizeVar = settings.number("finishParticleSizeVariance");
    setPosition(GXPoint(settings.number("sourcePositionx"), settings.number("sourcePositiony")));
    m_tPosVar = GXPoint(settings.number("sourcePositionVariancex"), settings.number("sourcePositionVariancey"));
    m_fStartSpin = settings.number("rotationStart");
    m_fStartSpinVar = settings.number("rotationStartVariance");
    m_fEndSpin = settings.number("rotationEnd");
    m_fEndSpinVar = settings.number("rotationEndVariance");
    m_nEmitterMode = settings.integer("emitterType");

    // The emitter type decides which group of keys is read; the fields of the other mode are left
    // untouched.
    if (m_nEmitterMode == kGXParticleModeGravity) {
        m_tGravity = GXPoint(settings.number("gravityx"), settings.number("gravityy"));
        m_fSpeed = settings.number("speed");
        m_fSpeedVar = settings.number("speedVariance");
        m_fRadialAccel = settings.number("radialAcceleration");
        m_fRadialAccelVar = settings.number("radialAccelVariance");
        m_fTangentialAccel = settings.number("tangentialAcceleration");
        m_fTangentialAccelVar = settings.number("tangentialAccelVariance");
        m_bRotationIsDir = settings.flag("rotationIsDir");
    } else if (m_nEmitterMode == kGXParticleModeRadius) {
        // Particles start at maxRadius and end at minRadius. Only the start radius has a variance
        // key, so the end variance is set to 0.
        m_fStartRadius = settings.number("maxRadius");
        m_fStartRadiusVar = settings.number("maxRadiusVariance");
        m_fEndRadius = settings.number("minRadius");
        m_fEndRadiusVar = 0;
        m_fRotatePerSecond = settings.number("rotatePerSecond");
        m_fRotatePerSecondVar = settings.number("rotatePerSecondVariance");
    } else {
        GXLog("a particle file names the unknown emitter type %d", m_nEmitterMode);
        // By now initWithTotalParticles has succeeded, so this exit has to undo the scheduling
        // just like a texture failure below.
        unscheduleUpdate();
        return false;
    }

    m_fLife = settings.number("particleLifespan");
    m_fLifeVar = settings.number("particleLifespanVariance");
    // Spreads the whole pool over one mean lifespan: 100 particles living 2 seconds give 50 new
    // particles per second.
    m_fEmissionRate = static_cast<float>(m_uTotalParticles) / m_fLife;

    // Inside a batch node the texture keys are not read at all, since the quads are drawn from the
    // batch's atlas.
    if (m_pBatchNode || readTexture(dictionary, dirname))
        return true;
    // A refused system must not stay scheduled: the scheduler would keep it.
    unscheduleUpdate();
    return false;
}

// Tries the named image first and falls back to the embedded data. Having neither is a success
// that leaves the texture unset; only embedded data that cannot be turned into a texture makes the
// load fail.
bool GXParticleSystem::readTexture(GXDictionary* dictionary, const char* dirname)
{
    const Settings settings(dictionary);
    m_bOpacityModifyRGB = false;
    const std::string name = resolvedTextureName(settings.text("textureFileName"), dirname);
    if (!name.empty()) {
        GXFileUtils* files = GXFileUtils::sharedFileUtils();
        // A missing image file is not yet an error, because the embedded data may replace it. The
        // popup is therefore silenced for this one lookup and the previous setting restored
        // afterwards, whatever it was.
        const bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(name.c_str());
        files->setPopupNotify(notify);
        if (texture) {
            setTexture(texture);
            return true;
        }
    }
    const std::string data = settings.text("textureImageData");
    if (data.empty())
        return true;
    bool owned = false;
    GXTexture2D* texture = embeddedTexture(data, name, &owned);
    if (!texture) {
        GXLog("the texture embedded in a particle file cannot be read");
        return false;
    }
    setTexture(texture);
    // The creator's reference is given up only after setTexture has received the texture. A named
    // texture is held by the cache and must not be released here.
    if (owned)
        texture->release();
    return true;
}

}  // namespace gx
