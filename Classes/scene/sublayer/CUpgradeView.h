#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H

#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/GXMyTableView.h"
#include "Classes/ui/GXMyTableViewDataSource.h"
#include "Classes/ui/GXMyTableViewDelegate.h"

#include <cstdint>
#include <vector>

class CMaterialCardView;
class CUpgradeCardInfoView;
class IGameCardBase;
class IUpgradeable;

// The upgrade screen: the card being upgraded in a panel at the top and,
// in a grid of four columns below it, every other card of its kind not in
// use, the model's last first. Up to 30 chosen by taps or select-all are
// previewed on the panel; the upgrade button checks the choice, the level
// and the silver and starts the upgrade run over the screen.
class CUpgradeView : public ISubMenu,
                     public GXMyTableViewDataSource,
                     public GXMyTableViewDelegate,
                     public GuideStepDelegate {
public:
    static constexpr int kColumns = 4;
    static constexpr int kMaxChosen = 30;

    CUpgradeView() = default;
    ~CUpgradeView() override;

    void SetUpgradeCard(IUpgradeable* card, int kind);
    void SetBackMenu(SUBMENUTYPE menu) { m_backMenu = menu; }

    bool init() override;
    void InitUI();
    // Loads the candidates and clears the choice.
    void InitData();
    // Reloads the candidates and builds the grid again.
    void RefreshTable();
    void ToggleSelectAll();
    void onExit() override;
    // Stops every sound and starts background track 0, looping.
    void onMenuCallBack(CUIMessger* bag) override;

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onBtnUpgrade(gx::GXObject* sender, unsigned int event);
    void onBtnSelectAll(gx::GXObject* sender, unsigned int event);
    void onBtnBuyItem(gx::GXObject* sender, unsigned int event);
    void onStepNext() override;

    gx::GXSize cellSizeForTable(GXMyTableView* table) override;
    gx::GXSize cellTouchedSize(GXMyTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) override;
    int numberOfRowsInTableView(GXMyTableView* table) override;
    int numberOfColumsInTableView(GXMyTableView* table) override;
    int numberOfCellsInTableView(GXMyTableView* table) override;

    using GXMyTableViewDelegate::tableCellTouched;
    void tableCellTouched(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void tableCellHighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override;
    void tableCellUnhighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& location) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView* view) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    IUpgradeable* GetUpgradeCard() const { return m_target; }
    int GetKind() const { return m_kind; }
    SUBMENUTYPE GetBackMenu() const { return m_backMenu; }
    const std::vector<IGameCardBase*>& GetCandidates() const { return m_candidates; }
    const std::vector<int>& GetChosenIds() const { return m_chosenIds; }
    bool IsChosen(int index) const;
    int64_t GetExpSum() const { return m_expSum; }
    int64_t GetSilverSum() const { return m_silverSum; }
    GXMyTableView* GetTable() const { return m_table; }
    CUpgradeCardInfoView* GetPanel() const { return m_panel; }
    const std::vector<CMaterialCardView*>& GetCells() const { return m_cells; }

private:
    // The grid in "node_tablecontent", sizes read again.
    void CreateTable();
    // The tip of a menu string.
    void ShowTip(int id);
    void ShowPreview();

    IUpgradeable* m_target = nullptr;  // the player model's
    int m_kind = 0;
    SUBMENUTYPE m_backMenu = E_BACKPACKVIEW;
    std::vector<IGameCardBase*> m_candidates;  // the player model's, in display order
    int m_count = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<bool> m_chosen;
    std::vector<int> m_chosenIds;
    // Wide: 30 cards' values cannot wrap; held within int where shown.
    int64_t m_expSum = 0;
    int64_t m_silverSum = 0;
    std::vector<CMaterialCardView*> m_cells;  // owned by the grid's cells
    CUpgradeCardInfoView* m_panel = nullptr;  // owned by its holder
    GXMyTableView* m_table = nullptr;         // owned by its holder
    gx::GXSize m_cellSize;
    gx::GXSize m_touchSize;
};

#endif
