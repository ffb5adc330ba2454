/*
 * Makes menu entries from text, using a font size and name shared by the whole class as defaults.
 * Each item copies the defaults when it is initialised, so later changes to them reach new items
 * only. Changing an item's own font builds a fresh label and swaps it in through setLabel.
 */
#include "gx/menu_nodes/GXMenuItemFont.h"

#include "gx/base_nodes/GXLabelProtocol.h"
#include "gx/label_nodes/GXLabelTTF.h"

namespace gx {

namespace {

unsigned int s_fontSize = 32;

std::string& defaultFontName()
{
    // Built on first call, so the name is ready even for code that runs during static
    // initialisation.
    static std::string name = "Marker Felt";
    return name;
}

}  // namespace

void GXMenuItemFont::setFontSize(unsigned int size)
{
    s_fontSize = size;
}

unsigned int GXMenuItemFont::fontSize()
{
    return s_fontSize;
}

void GXMenuItemFont::setFontName(const char* name)
{
    defaultFontName() = name ? name : "";
}

const char* GXMenuItemFont::fontName()
{
    // The pointer belongs to the shared string and holds only until setFontName changes it.
    return defaultFontName().c_str();
}

GXMenuItemFont* GXMenuItemFont::create(const char* value)
{
    return create(value, nullptr, nullptr);
}

GXMenuItemFont* GXMenuItemFont::create(const char* value, GXObject* target, ObjectSelector selector)
{
    GXMenuItemFont* item = new GXMenuItemFont();
    if (!item->initWithString(value, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool GXMenuItemFont::initWithString(const char* value, GXObject* target, ObjectSelector selector)
{
    m_strFontName = defaultFontName();
    m_uFontSize = s_fontSize;
    GXLabelTTF* label = GXLabelTTF::create(value, m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    return label && initWithLabel(label, target, selector);
}

void GXMenuItemFont::setFontSizeObj(unsigned int size)
{
    m_uFontSize = size;
    recreateLabel();
}

void GXMenuItemFont::setFontNameObj(const char* name)
{
    m_strFontName = name ? name : "";
    recreateLabel();
}

void GXMenuItemFont::recreateLabel()
{
    GXLabelProtocol* current = dynamic_cast<GXLabelProtocol*>(m_pLabel);
    // The text is read from the old label before setLabel removes it. If no label can be made, the
    // old one stays in place.
    GXLabelTTF* label =
        GXLabelTTF::create(current ? current->getString() : "", m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    if (label)
        setLabel(label);
}

}  // namespace gx
