#ifndef CLASSES_SCENE_SUBLAYER_ARENA_COPPONENTCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_COPPONENTCARDVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/arena/COpponentData.h"
#include "gx/cocoa/GXGeometry.h"

class CArenaListView;

// One opponent's row of the arena: his name, level, rank, what a win
// brings and his first ninja; its fight area sends the fight.
class COpponentCardView : public ISubView, public CQXNetDelegate {
public:
    // The pressed look on the fight area.
    static constexpr int kPressedTag = 123;
    static constexpr int kReplayZ = 4;

    // The fight area: the rectangle in its node's parent, what it calls, its node.
    struct ClickArea {
        gx::GXRect rect;
        void (COpponentCardView::*handler)() = nullptr;
        gx::GXNode* node = nullptr;
    };

    bool init() override;
    void ReadCCB();
    void InitUI();
    void initCustomClicks();
    void ClickBegin(const gx::GXPoint& point);
    void ClickCancel();
    void ClickEnd(const gx::GXPoint& point);
    void fight();
    void onHttpRequestCompleted(CQXRequest* request) override;

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetOwner(CArenaListView* owner) { m_owner = owner; }
    void SetData(const COpponentData& data) { m_data = data; }
    const COpponentData& GetData() const { return m_data; }
    gx::GXNode* GetPressedNode() const { return m_pressed; }

private:
    void InitIcon();
    // True when the point (world space) lies in the area.
    bool Hits(const gx::GXPoint& point) const;

    ClickArea m_click;
    gx::GXNode* m_pressed = nullptr;  // not retained
    int m_index = 0;
    COpponentData m_data;
    CArenaListView* m_owner = nullptr;  // not retained
};

#endif
