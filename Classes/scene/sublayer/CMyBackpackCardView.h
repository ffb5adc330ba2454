#ifndef CLASSES_SCENE_SUBLAYER_CMYBACKPACKCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYBACKPACKCARDVIEW_H

#include "Classes/scene/sublayer/EquipDetailDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/NinjaDetailDelegate.h"

class CMyBackpackView;
class IGameCardBase;

// One row of the backpack: a card of the backpack's kind (name, level,
// ranges, stars, in-use mark, icon; for ninjas the attribute, glow,
// reincarnation corners and the split button), or after the last card the
// tips row of the kind with its links to another screen and to the store.
// Its three click areas open the card's detail dialog, the upgrade screen
// and the split script, or follow the tips row's links.
class CMyBackpackCardView : public ISubView, public NinjaDetailDelegate, public EquipDetailDelegate {
public:
    static constexpr int kKinds = 6;
    static constexpr int kClickAreas = 3;
    // Tag of the pressed look on the pressed node.
    static constexpr int kPressedTag = 123;

    using Handler = void (CMyBackpackCardView::*)();
    struct ClickArea {
        gx::GXRect area;
        Handler handler = nullptr;
        gx::GXNode* node = nullptr;  // not retained
        // Edges count as inside; a cleared area holds no point.
        bool Contains(const gx::GXPoint& point) const { return handler && area.containsPoint(point); }
    };

    CMyBackpackCardView();

    // Reads the layout of its kind, fills it and sets its click areas.
    bool init() override;
    // The kind's layout (the tips file when asked), read afresh.
    void ReadCCB(bool tips);
    // The fill of its kind; nothing for a kind outside 0 to 5.
    void Fill();
    void initNinja();
    void initWeapon();
    void initAomors();
    void initAccessoris();
    void initNinjutsu();
    void initMark();
    void initCustomClicks();
    // The pressed look on the area under a world point.
    void ClickBegin(const gx::GXPoint& worldPoint);
    // Takes the pressed look away.
    void ClearPressed();
    const ClickArea& GetClickArea(int i) const { return m_areas[i]; }
    void RunClickArea(int i);

    void clickNinja();
    void clickWeapon();
    void clickAomors();
    void clickAccessoris();
    void clickNinjutsu();
    void clickMark();
    void showEquipDetail(IGameCardBase* card);
    void upgradeClick();
    void splitClick();
    void GotoPage();
    void GotoStore();

    void onClose(CNinjaDetailView* dialog) override;
    void onBtnChange(CNinjaDetailView* dialog) override;
    void onBtnUpgrade(CNinjaDetailView* dialog) override;
    void onBtnStrength(CNinjaDetailView* dialog) override;
    void onEquipClose(CEquipDetailView* dialog) override;
    void onEquipBtnChange(CEquipDetailView* dialog) override;
    void onEquipBtnUpgrade(CEquipDetailView* dialog) override;
    void onEquipBtnRemove(CEquipDetailView* dialog) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    void SetRowIndex(int index) { m_rowIndex = index; }
    int GetRowIndex() const { return m_rowIndex; }
    void SetOwner(CMyBackpackView* owner) { m_owner = owner; }
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetReload(bool reload) { m_reload = reload; }
    bool IsReload() const { return m_reload; }
    gx::GXNode* GetPressedNode() const { return m_pressed; }
    // The card the row last showed for its kind; null for none.
    IGameCardBase* GetShownCard() const;

private:
    bool validKind() const { return m_kind >= 0 && m_kind < kKinds; }
    gx::GXNode* node(const char* name) const;
    // The steps every card fill shares, around the kind's own stat labels.
    void fillCommon(IGameCardBase* card);
    void fillIcon(IGameCardBase* card, float scale);
    void fillStars(int quality);
    void finishCard(IGameCardBase* card);
    void fillTips();
    // The split test of a ninja's quality.
    static bool MaySplit(int quality);
    // Upgrade of the shown card without a bag.
    void openUpgrade();

    gx::GXNode* m_pressed = nullptr;  // not retained
    ClickArea m_areas[kClickAreas];
    int m_rowIndex = 0;
    CMyBackpackView* m_owner = nullptr;  // not retained
    int m_kind = 0;
    bool m_reload = false;
    Handler m_fills[kKinds];
    Handler m_details[kKinds];
    IGameCardBase* m_shown[kKinds] = {};  // the player model's
};

#endif
