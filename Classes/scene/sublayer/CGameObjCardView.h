#ifndef CLASSES_SCENE_SUBLAYER_CGAMEOBJCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEOBJCARDVIEW_H

#include "Classes/scene/sublayer/EquipDetailDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/NinjaDetailDelegate.h"

class CGameObjListView;
class IGameCardBase;
class IGameObjBase;

// The card kind a cell, picker or backpack tab shows; the numbers of a
// card's object type. Any int is a value (a bag's "viewtype" may hold one
// no kind has).
enum E_TAB_TYPE : int {
    E_TAB_NINJA = 0,
    E_TAB_WEAPON = 1,
    E_TAB_ARMOR = 2,
    E_TAB_ACCESSORY = 3,
    E_TAB_NINJUTSU = 4,
    E_TAB_MARK = 5,
    E_TAB_COUNT = 6,
};

// One row of the card pickers: one card of one kind from the kind's row
// file. It marks its select button while a finger is on it, notes a tap
// that ended there (the picker reads it) and opens the card's detail dialog
// for a tap on the picture; as the dialogs' delegate it leads to the
// upgrade and strengthening screens and to another picker.
class CGameObjCardView : public ISubView, public EquipDetailDelegate, public NinjaDetailDelegate {
public:
    // The cell's tag inside its table cell, and the pressed look's on the button.
    static constexpr int kTag = 100;
    static constexpr int kPressedTag = 123;
    // The row file of a view type; null outside 0 to 5.
    static const char* FileOf(int viewType);

    CGameObjCardView() = default;

    // Reads the view type's row file and fills it.
    bool init() override;
    // A reused cell: reads the file again only for a new kind, then fills.
    void InitUI();

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    // Another type marks the file stale.
    void SetViewType(E_TAB_TYPE type);
    E_TAB_TYPE GetViewType() const { return m_viewType; }
    bool IsFileStale() const { return m_fileStale; }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    // Not retained; set before the first init.
    void SetOwner(CGameObjListView* owner) { m_owner = owner; }
    CGameObjListView* GetOwner() const { return m_owner; }
    // The card shown last for the view type; null when its row had none.
    IGameObjBase* GetShownCard() const;
    IGameObjBase* GetShownCard(int viewType) const;

    // The owner's highlight, unhighlight and tap, at a location in world space.
    void ClickBegin(const gx::GXPoint& location);
    void ClickCancel();
    void ClickEnd(const gx::GXPoint& location);
    // Bound by the picker's "onMenuItem" items; does nothing.
    void onMenuItem(gx::GXObject* sender);

    void onEquipClose(CEquipDetailView* dialog) override;
    void onEquipBtnChange(CEquipDetailView* dialog) override;
    void onEquipBtnUpgrade(CEquipDetailView* dialog) override;
    void onEquipBtnRemove(CEquipDetailView* dialog) override;
    void onClose(CNinjaDetailView* dialog) override;
    void onBtnChange(CNinjaDetailView* dialog) override;
    void onBtnUpgrade(CNinjaDetailView* dialog) override;
    void onBtnStrength(CNinjaDetailView* dialog) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    // Empties the map and the cell, then reads the view type's file at the parent size.
    virtual void ReadCCB();
    virtual void initNinja();
    virtual void initWeapon();
    virtual void initAomors();
    virtual void initAccessoris();
    virtual void initMark();
    virtual void initNinjutsu();
    virtual void RunOpenDoor() {}
    virtual void RunCloseDoor() {}

protected:
    // The card of the view type at the cell's index, from the player model;
    // the reincarnation cells take their owner's list instead.
    virtual IGameCardBase* FetchCard();
    // The ninja row's fill of the given card (null: nothing, but the inlay hidden).
    void FillNinja(IGameCardBase* card);

private:
    // The init operation of the view type; nothing outside 0 to 5.
    void fill();
    // The labels, frame, icon and stars every kind shares.
    void fillCommon(IGameCardBase& card, gx::GXNode* iconHolder, float iconScale, bool clearAlways);
    void fillStars(int quality);
    bool inside(const char* name, const gx::GXPoint& location);
    void openDetail();
    void setShown(IGameCardBase* card);

    int m_index = 0;
    E_TAB_TYPE m_viewType = E_TAB_NINJA;
    bool m_fileStale = false;
    bool m_selected = false;
    IGameObjBase* m_shown[E_TAB_COUNT] = {};  // the player model's
    CGameObjListView* m_owner = nullptr;     // not retained
};

#endif
