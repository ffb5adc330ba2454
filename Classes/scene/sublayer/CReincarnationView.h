#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONVIEW_H

#include "Classes/scene/sublayer/CGrowthScreen.h"

class CPlayerNinja;

// The reincarnation screen: a ninja at its maximum level goes one
// reincarnation level up, paid with balls or with a material ninja of its
// book pair. The server decides; a success plays for 2.6 s and then the
// result dialog shows the card before and after. Every visit is a new
// screen: the pickers carry its state in the bag.
class CReincarnationView : public CGrowthScreen {
public:
    enum { kPayMaterial = 0, kPayBalls = 1 };
    static constexpr int kBall = 11;
    static constexpr double kEffectTime = 2.6;

    CReincarnationView();
    // A material the model let go on success goes with the screen.
    ~CReincarnationView() override;

    // Builds the whole display; the result dialog calls it when it closes.
    void InitUI() override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onClickSelectCard(gx::GXObject* sender, unsigned int event);
    void onClickSelectMeterial(gx::GXObject* sender, unsigned int event);
    void onSetBallSelected(gx::GXObject* sender, unsigned int event);
    void onClickStart(gx::GXObject* sender, unsigned int event);
    void onClickBack(gx::GXObject* sender, unsigned int event);

    void StartStrength();
    void Update(float dt) override;

    CPlayerNinja* GetTarget() const { return m_target; }
    CPlayerNinja* GetMaterial() const { return m_material; }
    int GetPayMode() const { return m_payMode; }
    int GetBallsNeeded() const { return m_ballsNeeded; }
    int GetCardsNeeded() const { return m_cardsNeeded; }
    int GetEligibleCount() const { return m_eligible; }
    int GetBallsOwned() const { return m_ballsOwned; }
    int GetBookNinja1() const { return m_bookNinja1; }
    int GetBookNinja2() const { return m_bookNinja2; }
    bool IsEffectRunning() const { return m_effectRunning; }

private:
    void InitMessage() override;
    void ShowCard();
    void ShowMaterial();
    void ShowPercentages();
    void OnSuccess();

    int m_maxReincarnation = 3;
    CPlayerNinja* m_target = nullptr;    // the player model's
    CPlayerNinja* m_material = nullptr;  // the model's until a success drops it
    int m_payMode = kPayBalls;
    int m_ballsNeeded = 0;
    int m_cardsNeeded = 0;
    int m_eligible = 0;
    int m_ballsOwned = 0;
    int m_bookNinja1 = -1;
    int m_bookNinja2 = -1;
    bool m_effectRunning = false;
    float m_effectTime = 0;
    bool m_ownsMaterial = false;
};

#endif
