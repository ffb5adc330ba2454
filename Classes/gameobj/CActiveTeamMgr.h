#ifndef CLASSES_GAMEOBJ_CACTIVETEAMMGR_H
#define CLASSES_GAMEOBJ_CACTIVETEAMMGR_H

class IGameCardBase;

// The battle team. Until its slots are built it only keeps the flag that
// asks the team screens to reload it from the server.
class CActiveTeamMgr {
public:
    void AddGameCard(IGameCardBase*) {}

    void SetNeedReload(bool needReload) { m_needReload = needReload; }
    bool GetNeedReload() const { return m_needReload; }

private:
    bool m_needReload = false;
};

#endif
