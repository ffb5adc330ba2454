#ifndef CLASSES_HOME_CMENUBUILDING_H
#define CLASSES_HOME_CMENUBUILDING_H

#include "gx/cocoa/GXGeometry.h"

#include <string>

namespace gx {
class GXNode;
}
class CDefaultSLGMenu;

// One building of the country scene as the layout file places it.
struct CMenuBuilding {
    using Action = void (CDefaultSLGMenu::*)();

    std::string name;
    gx::GXNode* icon = nullptr;  // the UI file's node, not retained; scaled while pressed
    // Degrees from the ring centre to the building at layer rotation 0.
    float angle = 0;
    gx::GXPoint position;
    float radius = 0;  // touch radius
    bool open = false;
    CDefaultSLGMenu* target = nullptr;
    Action handler = nullptr;  // unset for a building without an action
};

#endif
