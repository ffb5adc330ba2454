/*
 * Sets label text by finding the node's label class at run time, and counts UTF-8 characters.
 */
#include "Classes/utils/LabelHelper.h"

#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "libs/gamedata/src/CDbStringMgr.h"

using namespace gx;

void LabelHelper::setLabelText(GXNode* node, const char* text)
{
    if (GXLabelBMFont* bitmapLabel = dynamic_cast<GXLabelBMFont*>(node))
        bitmapLabel->setString(text);
    else if (GXLabelTTF* systemLabel = dynamic_cast<GXLabelTTF*>(node))
        systemLabel->setString(text);
}

void LabelHelper::setLabelByID(GXNode* node, int stringId)
{
    using Strings = CDbStringMgr<Struct_String_Menu>;
    // Zeroed so that the label gets an empty text if the lookup writes nothing.
    char buffer[512] = {};
    Strings::GetUtf8String(stringId, buffer, Strings::m_curLang);
    setLabelText(node, buffer);
}

unsigned int StringHelper::UTF8Leng(const char* text)
{
    unsigned int count = 0;
    for (const char* c = text; c && *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        // The two bytes 0xC3 0xA9 count once: 0xC3 is above 0xBF, 0xA9 is a continuation byte.
        if (byte < 0x80 || byte > 0xBF)
            ++count;
    }
    return count;
}
