#ifndef CLASSES_LAUNCH_CSELECTAVATORSCENE_H
#define CLASSES_LAUNCH_CSELECTAVATORSCENE_H

#include "Classes/launch/CLaunchScene.h"

// The new-character scene. Until it is built it only takes its round events.
class CSelectAvatorScene : public CLaunchScene {
};

#endif
