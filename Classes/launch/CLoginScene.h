#ifndef CLASSES_LAUNCH_CLOGINSCENE_H
#define CLASSES_LAUNCH_CLOGINSCENE_H

#include "Classes/launch/CLaunchScene.h"

// The login scene. Until it is built it only takes its round events.
class CLoginScene : public CLaunchScene {
};

#endif
