#ifndef CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H
#define CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H

#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/sublayer/CGrowthScreen.h"

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

class IUpgradeable;

// The strengthening screen: one ninja's strength level raised with star
// stones and silver, one attempt per request, the server deciding the
// result. Each result shows for 2.6 s; in automatic mode the next attempt
// then starts by itself until the target level or a shortage ends the chain.
class CStrengthView : public CGrowthScreen {
public:
    enum {
        kStateNoCard = 0,
        kStateIdle = 1,
        kStateManualResult = 2,
        kStateAutoResult = 3,
    };
    // Consumable ids of the two stones.
    static constexpr int kSmallStone = 7;
    static constexpr int kBigStone = 8;
    // Seconds a result stays on show.
    static constexpr float kResultTime = 2.6f;

    CStrengthView();

    // Plays the click and sets the card (the player model keeps it).
    void SetSelectedCard(IUpgradeable* card);
    void SetBackMenu(SUBMENUTYPE back) { m_backMenu = back; }
    // Unchecked: the stone dialog and the store pass 7 or 8.
    void SetSelectedStone(int stone) { m_stone = stone; }
    // The refresh with or without a card.
    void InitContent();
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onClickNumber(gx::GXObject* sender, unsigned int event);
    void onClickSelectCard(gx::GXObject* sender, unsigned int event);
    void onClickStrength(gx::GXObject* sender, unsigned int event);
    void onClickBack(gx::GXObject* sender, unsigned int event);
    void onClickAuto(gx::GXObject* sender, unsigned int event);
    void onAddLevel(gx::GXObject* sender, unsigned int event);
    void onSubLevel(gx::GXObject* sender, unsigned int event);
    void onClickSelectStone(gx::GXObject* sender, unsigned int event);

    // After a successful buy: the screen refreshes; no attempt starts.
    void BuyStoneCallBack();
    void StartStrength();
    void Update(float dt) override;

    int GetState() const { return m_state; }
    int GetSelectedStone() const { return m_stone; }
    bool IsAuto() const { return m_auto; }
    int GetCountIndex() const { return m_countIndex; }
    int GetMaxLevel() const { return m_maxLevel; }
    IUpgradeable* GetSelectedCard() const { return m_card; }
    int GetTargetLevel() const { return m_targetLevel; }
    int GetCost() const { return m_cost; }
    bool IsResultShown() const { return m_resultShown; }
    SUBMENUTYPE GetBackMenu() const { return m_backMenu; }

private:
    void InitMessage() override;
    void InitUI() override;
    void SelectBtnNumber(int index);
    void InitNoSelectedCard();
    void InitSelectedCard();
    void InitCommonContent();
    void FillBonus(int level, bool next);
    // Stops both rings of a pair and turns them opposite ways.
    void TurnRings(const char* ring, const char* fireRing, float degrees);

    int m_state = kStateNoCard;
    int m_stone = kSmallStone;
    bool m_auto = false;
    gx::extension::GXControlButton* m_countButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_countIndex = 0;
    int m_maxLevel = 0;
    IUpgradeable* m_card = nullptr;  // the player model's
    int m_targetLevel = 0;
    float m_resultTime = 0;
    int m_cost = 0;
    bool m_resultShown = false;
    SUBMENUTYPE m_backMenu = E_DEFAULTMENU;
};

#endif
