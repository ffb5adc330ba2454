#ifndef CLASSES_LAUNCH_CLOADINITINFOSCENE_H
#define CLASSES_LAUNCH_CLOADINITINFOSCENE_H

#include "Classes/launch/CLaunchScene.h"

// The post-login loader. It reads every table again (an update may have
// replaced the pack) and logs the login at the account server. Until the
// loading requests and the hub are built it stops there.
class CLoadInitInfoScene : public CLaunchScene {
public:
    static CLoadInitInfoScene* create();
    bool init() override;
};

#endif
