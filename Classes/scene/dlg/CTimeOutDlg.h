#ifndef CLASSES_SCENE_DLG_CTIMEOUTDLG_H
#define CLASSES_SCENE_DLG_CTIMEOUTDLG_H

#include "Classes/network/CQXRequestWatcher.h"
#include "gx/base_nodes/GXNode.h"

#include <vector>

// The network time-out dialog: collects the requests whose transfer failed
// and sends all of them again when the player retries. It shows nothing
// until its UI file is read.
class CTimeOutDlg : public gx::GXNode, public CQXRequestWatcher {
public:
    CTimeOutDlg();
    ~CTimeOutDlg() override;

    // Appends in order of arrival, duplicates kept; null is ignored. The
    // requests are not owned: a destroyed one leaves the list by itself.
    void AddRequest(CQXRequest* request);
    const std::vector<CQXRequest*>& GetRequests() const { return m_requests; }

    // The retry button: every request restarted in order, the list emptied,
    // the dialog removed and the hub's busy overlay closed.
    void onBtnReTry(gx::GXObject* sender, unsigned int controlEvent);

    void OnRequestDestroyed(CQXRequest* request) override;

private:
    std::vector<CQXRequest*> m_requests;
};

#endif
