#ifndef GX_LABEL_NODES_GXBMFONTCONFIGURATION_H
#define GX_LABEL_NODES_GXBMFONTCONFIGURATION_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <set>
#include <string>
#include <string_view>

namespace gx {

// One glyph of a bitmap font, in pixels of its page.
typedef struct _BMFontDef {
    unsigned int charID = 0;
    GXRect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
} gxBMFontDef;

typedef struct _BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
} gxBMFontPadding;

struct _FontDefHashElement;
struct _KerningHashElement;

// The parsed form of a ".fnt" bitmap-font text: the glyphs of its one page,
// the kerning amounts of character pairs, the line height and the page's
// full path. Only the lines and keys the labels use are read; a key missing
// from a line leaves its field as it was, and a character or pair defined
// twice keeps the later definition.
class GXBMFontConfiguration : public GXObject {
public:
    GXBMFontConfiguration() = default;
    ~GXBMFontConfiguration() override;

    // Reads the file into the tables; the set of defined character codes
    // (owned by the configuration), or null when the file cannot be read.
    std::set<unsigned int>* parseConfigFile(const char* fntFile);

    // One per kind of line, each given the whole line without its line feed.
    void parseInfoArguments(std::string_view line);
    void parseCommonArguments(std::string_view line);
    void parseImageFileName(std::string_view line, const char* fntFile);
    void parseCharacterDefinition(std::string_view line, gxBMFontDef* characterDefinition);
    void parseKerningEntry(std::string_view line);

    void purgeFontDefDictionary();
    void purgeKerningDictionary();

    // Null for a code the font does not define.
    const gxBMFontDef* fontDefForCharacter(unsigned int code) const;
    // In pixels; 0 for a pair without an amount.
    int kerningAmount(unsigned short first, unsigned short second) const;

    int getCommonHeight() const { return m_nCommonHeight; }
    const gxBMFontPadding& getPadding() const { return m_tPadding; }
    const std::string& getAtlasName() const { return m_sAtlasName; }
    void setAtlasName(const std::string& atlasName) { m_sAtlasName = atlasName; }
    std::set<unsigned int>* getCharacterSet() const { return m_pCharacterSet; }

private:
    void addFontDef(const gxBMFontDef& definition);

    _FontDefHashElement* m_pFontDefDictionary = nullptr;
    int m_nCommonHeight = 0;
    gxBMFontPadding m_tPadding;
    std::string m_sAtlasName;
    _KerningHashElement* m_pKerningDictionary = nullptr;
    std::set<unsigned int>* m_pCharacterSet = nullptr;  // owned
};

// The configuration of the file from the process-wide cache, keyed by the
// name exactly as given, parsed on first use; null when the file cannot be
// read (nothing is then cached).
GXBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Empties and forgets the cache; labels keep the configurations they hold.
void FNTConfigRemoveCache();

}  // namespace gx

#endif
