#ifndef CLASSES_SCENE_USERGUIDEMANAGER_GUIDESTEPDELEGATE_H
#define CLASSES_SCENE_USERGUIDEMANAGER_GUIDESTEPDELEGATE_H

// A screen that takes part in the tutorial: told when its next step is due.
class GuideStepDelegate {
public:
    virtual void onStepNext() = 0;

protected:
    GuideStepDelegate() = default;
    // A screen that goes away while it is the tutorial's delegate stops
    // being it, so the tutorial never calls a freed screen.
    ~GuideStepDelegate();
};

#endif
