#ifndef CLASSES_SCENE_SUBLAYER_CFIGHTLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFIGHTLISTVIEW_H

#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/CFightData.h"
#include "Classes/scene/sublayer/CPvpListView.h"

#include <vector>

struct GuideStep;
namespace gx {
namespace extension {
class GXEditBox;
}
}  // namespace gx

// The duel list: opponents the server picks for the player's level, a page
// at a time, and a search by nick. It takes part in the tutorial.
class CFightListView : public CPvpListView, public GuideStepDelegate {
public:
    // A nick of this many characters or more is refused.
    static constexpr int kNickRefused = 21;

    bool init() override;
    void onStepNext() override;
    const std::vector<CFightData>& GetRecords() const { return m_records; }
    gx::extension::GXEditBox* GetSearchBox() const { return m_searchBox; }

    void onClickSearch(gx::GXObject* sender, unsigned int event);
    void onClickMoreFights(gx::GXObject* sender, unsigned int event);
    // The pre-fight dialog again for the row last touched, when it is on this page.
    void onBtnFightAgain();

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

protected:
    void ClearRecords() override { m_records.clear(); }
    void AddRecord(pugi::xml_node user) override;
    int RecordCount() const override { return static_cast<int>(m_records.size()); }
    CPvpCardView* NewCard(int row) override;
    void FillCard(CPvpCardView* card, int row) override;
    void OnOpened() override;

private:
    void SendPage();
    void BuildSearchBox();
    void ReadSearch(CQXRequest* request);
    void ShowMaskStep(const GuideStep* step);

    std::vector<CFightData> m_records;
    gx::extension::GXEditBox* m_searchBox = nullptr;  // a child of the screen
};

#endif
