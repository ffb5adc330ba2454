#ifndef CLASSES_SCENE_MAINMENU_MENUCREATOR_H
#define CLASSES_SCENE_MAINMENU_MENUCREATOR_H

class ISubMenu;

// A factory of one screen class for the hub's registry.
class MenuCreatorBase {
public:
    // A new screen, constructed only: reference count 1, not initialised,
    // not autoreleased.
    virtual ISubMenu* create() = 0;
    virtual ~MenuCreatorBase() = default;
};

template <typename T>
class MenuCreator : public MenuCreatorBase {
public:
    ISubMenu* create() override { return new T(); }
};

#endif
