#ifndef CLASSES_MAINMENU_ISUBMENU_H
#define CLASSES_MAINMENU_ISUBMENU_H

// A screen of the in-game hub.
class ISubMenu {
public:
    virtual ~ISubMenu() = default;
};

#endif
