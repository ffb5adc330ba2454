#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENACDDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENACDDIALOGVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"

class CArenaListView;
class CCommonDialogView;

// The arena cool-down over the arena screen: it counts the seconds down
// and offers to end them for gold. When the cool-down is over it tells
// the screen, which removes it.
class CArenaCdDialogView : public ISubView, public CQXNetDelegate {
public:
    static constexpr int kPriceSetting = 22;
    static constexpr float kWidth = 400;
    static constexpr float kHeight = 150;

    ~CArenaCdDialogView() override;

    // Both before init; the rest time also later.
    void SetRestTime(int seconds);
    void SetDialogOwner(CArenaListView* owner) { m_owner = owner; }

    bool init() override;
    void InitUI();
    void onExit() override;
    void TimerUpdate(float dt);
    void onCdCancel(gx::GXObject* sender, unsigned int event);
    // The confirmation's callback.
    void CancelArenaCd();
    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    int GetRestTime() const { return m_restTime; }
    int GetPrice() const { return m_price; }
    CCommonDialogView* GetConfirm() const { return m_confirm; }

private:
    void ShowTime();
    // The open confirmation goes with the panel.
    void CloseConfirm();

    int m_restTime = 0;
    CArenaListView* m_owner = nullptr;  // not retained
    int m_price = 0;
    CCommonDialogView* m_confirm = nullptr;  // retained while the panel knows it
};

#endif
