#ifndef CLASSES_LAUNCH_CSERVERINFOCELL_H
#define CLASSES_LAUNCH_CSERVERINFOCELL_H

#include "Classes/network/ServerInfoData.h"
#include "Classes/scene/sublayer/ISubView.h"

namespace gx {
class GXNode;
}

// Shows a server's state picture: "server_new" for a new one (state 1),
// "server_full" for any other.
void ShowServerState(gx::GXNode* sprite, int state);

// One server in the selector's grid: its name, its state picture and a
// selection mark.
class CServerInfoCell : public ISubView {
public:
    // Reads "serverinfo/ServerInfoCell.ccbi" at the parent size given.
    bool init() override;
    void InitUI();

    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    ServerInfoData m_serverInfo;
    int m_nIndex = 0;
};

#endif
