#ifndef CLASSES_SCENE_SUBLAYER_CMYGROUPCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYGROUPCARDVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/EquipDetailDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/NinjaDetailDelegate.h"

class CMyGroupView;
class CTeamCard;

// One row of the team screen: a team position with its ninja, its eight
// gear and ninjutsu slots and the hint of its first ready combination; an
// empty seat for an open position without a ninja; the opening conditions
// of the next position after the last open one. An empty slot opens the
// card picker, a filled one its detail dialog, of which the row is the
// delegate; removing gear is the row's own team change.
class CMyGroupCardView : public ISubView,
                         public CQXNetDelegate,
                         public NinjaDetailDelegate,
                         public EquipDetailDelegate {
public:
    // The hit areas of the gear and ninjutsu slots, in slot order.
    static constexpr int kGearSlots = 8;
    static constexpr int kNinjaSlot = 8;
    static constexpr int kNinjaCmd = 2300;
    // Tag of the "Max" label on a full experience bar.
    static constexpr int kMaxLabelTag = 199;

    using Handler = void (CMyGroupCardView::*)();
    struct HitArea {
        gx::GXRect area;
        Handler handler = nullptr;
    };

    // Reads the row file at the parent size and draws the row.
    bool init() override;
    // Draws the row for its team index; again on every reuse.
    void InitUI();
    void initEquip();
    void initReadyCombin();
    // One tap, at a world location.
    void ClickEnd(const gx::GXPoint& location);

    void weaponClick();
    void armorClick();
    void aeccClick();
    void markClick();
    void skillClick1();
    void skillClick2();
    void skillClick3();
    void skillClick4();

    // The card picker of that kind for the selected slot.
    void ShowObjListView(int kind);
    void showNinjaDetial();

    void onClose(CNinjaDetailView* dialog) override;
    void onBtnChange(CNinjaDetailView* dialog) override;
    void onBtnUpgrade(CNinjaDetailView* dialog) override;
    void onBtnStrength(CNinjaDetailView* dialog) override;
    void onEquipClose(CEquipDetailView* dialog) override;
    void onEquipBtnChange(CEquipDetailView* dialog) override;
    void onEquipBtnUpgrade(CEquipDetailView* dialog) override;
    void onEquipBtnRemove(CEquipDetailView* dialog) override;

    void onHttpRequestCompleted(CQXRequest* request) override;
    void onMenuItem(gx::GXObject* sender);
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    void SetTeamIndex(int index) { m_teamIndex = index; }
    int GetTeamIndex() const { return m_teamIndex; }
    void SetOwner(CMyGroupView* owner) { m_owner = owner; }
    CTeamCard* GetTeamCard() const { return m_teamCard; }
    const HitArea& GetHitArea(int slot) const { return m_hitAreas[slot]; }
    int GetSelectedSlot() const { return m_selectedSlot; }
    int GetSlotCmd() const { return m_slotCmd; }

private:
    void drawNinja(class CPlayerNinja* ninja);
    void drawEmptySeat();
    void drawNextPosition();
    void clearHitAreas();
    // A slot handler: its request number, then the dialog or the picker.
    void slotClick(int slot);
    gx::GXNode* node(const char* name) const;
    int ownerOffsetX() const;
    int ownerOffsetY() const;

    int m_teamIndex = 0;
    CMyGroupView* m_owner = nullptr;  // not retained
    CTeamCard* m_teamCard = nullptr;  // the battle team's, taken afresh on every drawing
    HitArea m_hitAreas[kGearSlots];
    int m_selectedSlot = 0;
    int m_slotCmd = 0;
};

#endif
