/*
 * Turns a font name into FreeType faces set to a pixel size. resolve() finds the file through
 * fontconfig, after registering the name as a bundle font if it is a font file, and remembers the
 * answer; the face store then opens the file and sets the size. facesFor() puts the named font
 * first, then the CJK and system fonts, so the order is one of preference. Faces are shared:
 * asking for another size changes the face that earlier callers hold, so a caller should finish
 * with one size before asking for the next.
 */
#include "gx/platform/linux/GXFontCatalog.h"

#include "gx/platform/GXFileUtils.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <strings.h>  // Required for: strcasecmp()
#include <utility>

namespace gx {

namespace {

const char* const kSystemFamily = "DejaVu Sans";
const char* const kCjkFamily = "WenQuanYi Micro Hei";

// An empty path means that no font was found, and facesFor() passes over such an entry.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Owns the FreeType library and the faces it opened; callers borrow the faces and must not free
// them.
class FaceStore {
public:
    ~FaceStore()
    {
        // The faces go before the library, because FT_Done_FreeType() destroys those still open
        // and freeing them afterwards would be a second time.
        for (auto& entry : m_faces)
            FT_Done_Face(entry.second);
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    FT_Face open(const FontFile& file)
    {
        // The index belongs in the key because a collection file such as a .ttc holds several
        // faces under one path.
        auto key = std::make_pair(file.path, file.index);
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found->second;
        // The library starts with the first face asked for. Neither a failed start nor a failed
        // open is remembered, so the next call tries again.
        if (!m_library && FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, file.path.c_str(), file.index, &face) != 0)
            return nullptr;
        m_faces[key] = face;
        return face;
    }

    // Setting a size runs the font's size program again at the next glyph;
    // a face already at the size is left as it is.
    bool setPixelSize(FT_Face face, int pixelSize)
    {
        auto current = m_pixelSizes.find(face);
        if (current != m_pixelSizes.end() && current->second == pixelSize)
            return true;
        // A width of 0 tells FreeType to use the height for both.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            // After a failure the face's size is uncertain, so its record goes and the next
            // request sets the size again.
            m_pixelSizes.erase(face);
            return false;
        }
        m_pixelSizes[face] = pixelSize;
        return true;
    }

private:
    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_faces;
    std::map<FT_Face, int> m_pixelSizes;  // the size each face was last set to
};

FaceStore& faceStore()
{
    static FaceStore store;
    return store;
}

// fontconfig stays initialised until the process ends, then frees its caches.
bool fontconfigReady()
{
    struct Session {
        Session() : ready(FcInit()) {}
        ~Session()
        {
            if (ready)
                FcFini();
        }
        bool ready;
    };
    static Session session;
    return session.ready;
}

// A pattern can hold several values for one property, such as a family name in several languages,
// so they are tried in turn until one matches, ignoring case.
bool hasName(FcPattern* pattern, const char* object, const std::string& name)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), name.c_str()) == 0)
            return true;
    }
    return false;
}

// The file fontconfig gives for the name; only a match that really carries
// the name counts, so unknown names do not end in fontconfig's own default.
bool matchFamily(const std::string& name, FontFile* out)
{
    if (name.empty() || !fontconfigReady())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Both substitutions must come before FcFontMatch(): they add the configured aliases and the
    // default values that matching relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    bool found = false;
    FcChar8* file = nullptr;
    if ((hasName(match, FC_FAMILY, name) || hasName(match, FC_FULLNAME, name) ||
         hasName(match, FC_POSTSCRIPT_NAME, name)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The text belongs to the match, so it is copied before the match is destroyed below.
        out->path = reinterpret_cast<const char*>(file);
        // If the match has no index, the output keeps the one it came with, 0 for a new FontFile.
        FcPatternGetInteger(match, FC_INDEX, 0, &out->index);
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            out->family = reinterpret_cast<const char*>(family);
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

// Ignores case: "fonts/Title.TTF" passes, while a plain family name such as "Arial" has no dot and
// fails.
bool hasFontExtension(const std::string& name)
{
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot + 1);
    return strcasecmp(extension.c_str(), "ttf") == 0 || strcasecmp(extension.c_str(), "otf") == 0 ||
           strcasecmp(extension.c_str(), "ttc") == 0;
}

// A font file of the bundle named by its path is registered once, then found by family.
void registerBundleFont(const std::string& fontName)
{
    static std::map<std::string, bool> registered;
    if (!hasFontExtension(fontName) || registered.count(fontName) || !fontconfigReady())
        return;
    // Marked before the attempt, so a file that cannot be found or added is not tried again.
    registered[fontName] = true;
    std::string path = GXFileUtils::sharedFileUtils()->fullPathForFilename(fontName.c_str());
    if (path.empty() || path[0] != '/')
        return;
    if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
        FcConfigBuildFonts(nullptr);
}

// Matching is slow next to drawing a label, so each name is matched once.
const FontFile& resolve(const std::string& fontName)
{
    static std::map<std::string, FontFile> resolved;
    auto found = resolved.find(fontName);
    if (found != resolved.end())
        return found->second;
    // Has to come before the match, or fontconfig would not yet know the bundle's font.
    registerBundleFont(fontName);
    FontFile file;
    // The search uses the bare name: "fonts/Title.ttf" is looked up as "Title", so a bundle file
    // is found only if that is its font's family, full or PostScript name. Otherwise the system
    // font takes its place.
    if (!matchFamily(GXFontCatalog::bareFontName(fontName), &file))
        matchFamily(kSystemFamily, &file);
    // Stored even when nothing matched, so a failed search is not repeated either. References into
    // a std::map stay valid as it grows, which facesFor() needs when it holds three at once.
    return resolved[fontName] = file;
}

}  // namespace

std::string GXFontCatalog::bareFontName(const std::string& fontName)
{
    size_t slash = fontName.find_last_of('/');
    std::string name = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Removes the last extension only, so "A.B.ttf" gives "A.B". A dot in first place is kept,
    // since erasing from there would leave no name.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::vector<FT_Face> GXFontCatalog::facesFor(const std::string& fontName, int pixelSize)
{
    std::vector<FT_Face> faces;
    const FontFile* files[3] = {&resolve(fontName), &resolve(kCjkFamily), &resolve(kSystemFamily)};
    for (const FontFile* entry : files) {
        const FontFile& file = *entry;
        if (file.path.empty())
            continue;
        FT_Face face = faceStore().open(file);
        // A font that cannot be opened or sized is left out, so the list can be shorter than three
        // or even empty.
        if (!face || !faceStore().setPixelSize(face, pixelSize))
            continue;
        bool seen = false;
        // An unknown name resolves to the system font, which then comes up twice. The store
        // returns the same pointer for the same file and index, so comparing pointers finds the
        // repeat.
        for (FT_Face known : faces)
            seen = seen || known == face;
        if (!seen)
            faces.push_back(face);
    }
    return faces;
}

std::string GXFontCatalog::familyFor(const std::string& fontName)
{
    // This is the family really matched: for an unknown name it is the system font's, and it is
    // empty when that was not found either.
    return resolve(fontName).family;
}

}  // namespace gx
