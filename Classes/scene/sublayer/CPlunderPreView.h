#ifndef CLASSES_SCENE_SUBLAYER_CPLUNDERPREVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPLUNDERPREVIEW_H

#include "Classes/scene/sublayer/CPlunderData.h"
#include "Classes/scene/sublayer/CPreFightView.h"

// Before a plunder: the exp and silver a win or a loss brings at the
// player's level and the chip at stake; the fight takes the chip.
class CPlunderPreView : public CPreFightView {
public:
    // A new dialog for the opponent and chip, on the hub's dialog layer.
    static void Open(const CPlunderData& data, int chipId);

    void SetPlunderData(const CPlunderData& data) { m_data = data; }
    void SetMarkID(int chipId) { m_chipId = chipId; }

protected:
    const char* UIFile() const override { return "sub_ui/PlunderPreView.ccbi"; }
    int FightCmd() const override { return 2700; }
    const std::string& EnemyNick() const override { return m_data.m_nick; }
    void DrawValues() override;
    void SendFight() override;
    bool ClicksFirst() const override { return true; }
    void OnFightDone(pugi::xml_node root) override;

private:
    CPlunderData m_data;
    int m_chipId = 0;
};

#endif
