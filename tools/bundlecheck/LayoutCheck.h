#ifndef TOOLS_BUNDLECHECK_LAYOUTCHECK_H
#define TOOLS_BUNDLECHECK_LAYOUTCHECK_H

#include "gx/cocoa/GXGeometry.h"
#include "tools/bundlecheck/CheckRules.h"
#include "tools/bundlecheck/ControlFaces.h"
#include "tools/bundlecheck/Finding.h"

#include <string>
#include <vector>

namespace gx {
class GXNode;
}

namespace bundlecheck {

class MemberNames;

// Reads UI files with the engine's reader at the design size, places them
// as the game does and checks what a player would see: every node inside
// its screen and clear of the hub's bars, texts of at least 22 points in
// fonts that draw them, no two texts overlapping, controls of at least
// 88 x 72 with a face, pictures drawn at their size, a centred file that reaches over the hub's bars dimming the
// whole window.
class LayoutCheck {
public:
    static constexpr float kSmallestControlWidth = 88;
    static constexpr float kSmallestControlHeight = 72;
    // A dim the bars show through only faintly.
    static constexpr int kDimOpacity = 100;
    // The least room between a dialog's texts and its panel's edges.
    static constexpr float kPanelMargin = 8;

    LayoutCheck(const CheckRules& rules, const gx::GXSize& window);

    // Reads the hub's file for the content node and the bars above and
    // below it; without them a content screen may use the whole window.
    void findHubArea(std::vector<Finding>& findings);
    void check(const std::string& file, std::vector<Finding>& findings);

private:
    struct Text {
        gx::GXNode* node;
        std::string name;
        bool shown;
    };
    struct Walk {
        std::string file;
        Placement placement;
        std::vector<Text> texts;
        std::vector<Finding>* findings = nullptr;
        gx::GXNode* holder = nullptr;  // what the file's root is added to
        std::string overBars;  // the first node that reaches over the hub's bars
        int cover = 0;         // the opacity of the most opaque layer over the whole window
        int coverBetween = 0;  // the same over the area between the hub's bars
        bool dimmed = false;   // a see-through layer dims the whole window: the file is a dialog
        gx::GXRect panel;      // the dialog's largest box short of the whole window
        ControlFaces faces;
    };

    gx::GXNode* read(const std::string& file, const gx::GXSize& parentSize, MemberNames* names) const;
    // The size of the parent the file is read in, as the game reads it.
    gx::GXSize parentSizeOf(const Placement& placement) const;
    // A cell's size taken from a node of another file; false when there is none.
    bool sizeOfNode(const std::string& file, const std::string& node, gx::GXSize* size) const;
    void walk(Walk& walk, const MemberNames& names, gx::GXNode* node, const std::string& name, bool shown,
              bool inControl);
    void checkPlace(Walk& walk, gx::GXNode* node, const std::string& name);
    // A window file over the hub's bars dims the window; a file asked to cover it does.
    void checkCover(Walk& walk);
    // A dialog's texts lie inside its panel, clear of its edges.
    void checkPanel(Walk& walk);
    void checkText(Walk& walk, const Text& text);
    // A sprite's picture is drawn at about its size, never stretched past 1.5.
    void checkStretch(Walk& walk, gx::GXNode* node, const std::string& name);
    void checkOverlap(Walk& walk, const Text& text, const std::vector<Text>& others);
    void add(Walk& walk, const std::string& node, const std::string& rule, const std::string& detail);

    const CheckRules& m_rules;
    gx::GXRect m_window;
    gx::GXRect m_content;  // the hub's content node on the window
    gx::GXRect m_between;  // its part between the bars
};

}  // namespace bundlecheck

#endif
