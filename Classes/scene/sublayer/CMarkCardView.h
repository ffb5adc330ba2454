#ifndef CLASSES_SCENE_SUBLAYER_CMARKCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMARKCARDVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "gx/cocoa/GXGeometry.h"

class CMarksListView;

// One recipe of the mark list: the mark, its chips with the counts held, and
// the one button that merges, counts the merge down or fetches the mark.
// The card keeps no merge record: the model replaces them with every
// mark-state reply, so the tick and the press look the record up by mark id.
class CMarkCardView : public ISubView, public CQXNetDelegate {
public:
    // Tag of the card in its table cell, and of the pressed look.
    static constexpr int kTag = 100;
    static constexpr int kPressedTag = 123;
    static constexpr int kSlots = 8;

    enum MergeState { kMissingChip = 0, kReady = 1, kMerging = 2, kFinished = 3 };

    ~CMarkCardView() override;

    bool init() override;
    // (Re)draws the card for its recipe; nothing for a recipe below 1.
    void InitUI();
    void initFunctions();
    void UpdateTimeLabel(float delta);
    // Press and release, in world coordinates.
    void ClickBegin(const gx::GXPoint& world);
    void ClickEnd(const gx::GXPoint& world);
    void ClickMerge();
    void FragmentClick();
    // Removes the pressed look and forgets the pressed node.
    void ClearPressed();

    void SetRecipeID(int id) { m_recipeId = id; }
    int GetRecipeID() const { return m_recipeId; }
    void SetOwnerList(CMarksListView* list) { m_list = list; }
    int GetMarkID() const { return m_markId; }
    int GetMergeState() const { return m_state; }
    int GetChipCount() const { return m_chipCount; }
    gx::GXNode* GetPressedNode() const { return m_pressed; }

    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    struct HitEntry {
        gx::GXRect rect;
        void (CMarkCardView::*handler)() = nullptr;
        gx::GXNode* node = nullptr;  // not retained
    };

    void drawSlot(int slot, int chipId);
    void showMergeRecord(int restTime);
    void showFetchable();
    void greyButton(bool grey);
    // The first chip slot (from 1) whose rectangle holds the point; 0 for none.
    int chipAt(const gx::GXPoint& world);
    bool onMergeButton(const gx::GXPoint& world);
    int chipIdOfSlot(int slot) const;

    int m_recipeId = 0;
    CMarksListView* m_list = nullptr;  // not retained: the list owns the table
    int m_markId = 0;
    int m_state = kMissingChip;
    int m_chipCount = 0;
    int m_tappedChip = 0;
    int m_chipIds[kSlots] = {};
    gx::GXNode* m_pressed = nullptr;  // not retained
    HitEntry m_hits[kSlots + 1];
    bool m_ticking = false;
};

#endif
