#ifndef CLASSES_SCENE_SUBLAYER_CPLUNDERLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPLUNDERLISTVIEW_H

#include "Classes/scene/sublayer/CPvpListView.h"
#include "Classes/scene/sublayer/CPlunderData.h"

#include <vector>

// The plunder list: the players who hold one mark chip, a page at a time.
// Opened from a chip of the mark screen, it goes back there.
class CPlunderListView : public CPvpListView {
public:
    bool init() override;
    void SetMarkID(int chipId) { m_chipId = chipId; }
    int GetMarkID() const { return m_chipId; }
    const std::vector<CPlunderData>& GetRecords() const { return m_records; }

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onMoreFights(gx::GXObject* sender, unsigned int event);
    void onMenuItem(gx::GXObject* sender);
    // The pre-fight dialog again for the row last touched, when it is on this page.
    void onBtnFightAgain();

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

protected:
    void ClearRecords() override { m_records.clear(); }
    void AddRecord(pugi::xml_node user) override;
    int RecordCount() const override { return static_cast<int>(m_records.size()); }
    CPvpCardView* NewCard(int row) override;
    void FillCard(CPvpCardView* card, int row) override;

private:
    void SendPage();

    std::vector<CPlunderData> m_records;
    int m_chipId = 0;
};

#endif
