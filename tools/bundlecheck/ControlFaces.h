#ifndef TOOLS_BUNDLECHECK_CONTROLFACES_H
#define TOOLS_BUNDLECHECK_CONTROLFACES_H

#include "gx/cocoa/GXGeometry.h"

#include <string>
#include <vector>

namespace gx {
class GXNode;
}

namespace bundlecheck {

// Everything tappable has a face: a control, a menu item or a node the
// code takes taps on lies on a picture or a panel that covers at least
// 88 x 72 of it, is about its size (a dialog's whole panel is no face) and
// holds its title. A bare word is never a button.
class ControlFaces {
public:
    // A node of the file as the walk meets it; a picture or a panel is kept
    // as a face for the controls.
    void notePicture(gx::GXNode* node, bool shown);
    // A control of the file; `title` is the text a player reads on it (a
    // label), null when it has none.
    void noteControl(gx::GXNode* node, gx::GXNode* title, const std::string& name, bool shown);
    // The title label of a control, a menu item or a tapped label; null
    // when it shows no text.
    static gx::GXNode* titleOf(gx::GXNode* node);

    struct Faceless {
        std::string name;
        std::string detail;
    };
    std::vector<Faceless> faceless() const;

private:
    struct Face {
        gx::GXRect rect;
        bool shown;
    };
    struct Control {
        std::string name;
        gx::GXRect rect;
        gx::GXRect title;
        bool titled;
        bool shown;
    };
    bool holds(const Face& face, const Control& control) const;

    std::vector<Face> m_faces;
    std::vector<Control> m_controls;
};

}  // namespace bundlecheck

#endif
