#ifndef CLASSES_SCENE_SUBLAYER_CFIGHTPREVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFIGHTPREVIEW_H

#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/CFightData.h"
#include "Classes/scene/sublayer/CPreFightView.h"

// Before a duel: the silver, exp and merit a win or a loss brings against
// this opponent. It takes part in the tutorial.
class CFightPreView : public CPreFightView, public GuideStepDelegate {
public:
    // A new dialog for the opponent, on the hub's dialog layer.
    static void Open(const CFightData& data);

    void SetData(const CFightData& data) { m_data = data; }
    void onStepNext() override;

protected:
    const char* UIFile() const override { return "sub_ui/FightPreView.ccbi"; }
    int RootZ() const override { return 4; }
    int FightCmd() const override { return 2701; }
    const std::string& EnemyNick() const override { return m_data.m_nick; }
    void DrawValues() override;
    void SendFight() override;
    bool ClicksFirst() const override { return false; }
    void OnFightDone(pugi::xml_node root) override;

private:
    CFightData m_data;
};

#endif
