#ifndef CLASSES_LAUNCH_CLOADSCENE_H
#define CLASSES_LAUNCH_CLOADSCENE_H

#include "gx/layers_scenes_transitions_nodes/GXScene.h"

// The boot scene. It loads the data tables; until the launch and login
// screens are built it keeps the splash picture up and creates the tracking
// singleton and the registry of icon sheets.
class CLoadScene : public gx::GXScene {
public:
    static CLoadScene* create();
    ~CLoadScene() override;
    bool init() override;

    // Creates the table manager when there is none, then loads every table
    // and the Chinese UI texts; tables that already hold rows are kept.
    static void loadTables();
};

#endif
