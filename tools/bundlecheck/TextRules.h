#ifndef TOOLS_BUNDLECHECK_TEXTRULES_H
#define TOOLS_BUNDLECHECK_TEXTRULES_H

#include <string>

namespace gx {
class GXNode;
}

namespace bundlecheck {

// What the text rules ask of one label, system-font or bitmap-font.
class TextRules {
public:
    static constexpr float kSmallestText = 22;

    // Whether the node is a label of either kind.
    static bool isLabel(gx::GXNode* node);
    static std::string textOf(gx::GXNode* node);
    // False for a bitmap-font label whose font did not read (the missing
    // file is a finding of its own).
    static bool hasFont(gx::GXNode* node);
    static void setText(gx::GXNode* node, const std::string& text);
    // The size the text is drawn at, in design points: the font size times
    // the node's scale on screen. 0 when it cannot be told.
    static float drawnSize(gx::GXNode* node, float worldScale);
    // The characters of the label's text its font cannot draw, as UTF-8;
    // empty when it draws them all.
    static std::string missingCharacters(gx::GXNode* node);
};

}  // namespace bundlecheck

#endif
