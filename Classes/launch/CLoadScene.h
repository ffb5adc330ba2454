#ifndef CLASSES_LAUNCH_CLOADSCENE_H
#define CLASSES_LAUNCH_CLOADSCENE_H

#include "Classes/launch/CLaunchScene.h"

// The boot scene. It loads the data tables; until the launch and login
// screens are built it keeps the splash picture up and creates the game's
// service singletons and the registry of icon sheets.
class CLoadScene : public CLaunchScene {
public:
    static CLoadScene* create();
    ~CLoadScene() override;
    bool init() override;

    // Creates the table manager when there is none, then loads every table
    // and the Chinese UI texts; tables that already hold rows are kept.
    static void loadTables();
};

#endif
