#ifndef CLASSES_UTILS_LABELHELPER_H
#define CLASSES_UTILS_LABELHELPER_H

namespace gx {
class GXNode;
}

// Sets the text of a label node whatever its kind.
class LabelHelper {
public:
    // A bitmap-font or system-font label shows the text; any other node,
    // or null, is left alone.
    static void setLabelText(gx::GXNode* node, const char* text);
    // The UI text of the string id in the current language; an id the
    // string table does not hold gives the empty text.
    static void setLabelByID(gx::GXNode* node, int stringId);
};

class StringHelper {
public:
    // The characters of a UTF-8 text: its bytes that are not continuation
    // bytes (0x80 to 0xBF). 0 for null.
    static unsigned int UTF8Leng(const char* text);
};

#endif
