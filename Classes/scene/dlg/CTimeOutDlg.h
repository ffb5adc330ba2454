#ifndef CLASSES_SCENE_DLG_CTIMEOUTDLG_H
#define CLASSES_SCENE_DLG_CTIMEOUTDLG_H

#include "Classes/network/CQXRequestWatcher.h"
#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>
#include <vector>

// The network time-out dialog: collects the requests whose transfer failed
// and sends all of them again when the player retries. It lies above every
// dialog but the idle one (-133, swallowing).
class CTimeOutDlg : public CUIFileDialog,
                    public CQXRequestWatcher {
public:
    static constexpr int kTouchPriority = -133;

    CTimeOutDlg();
    ~CTimeOutDlg() override;

    bool init() override;
    void onEnter() override;

    // Appends in order of arrival, duplicates kept; null is ignored. The
    // requests are not owned: a destroyed one leaves the list by itself.
    void AddRequest(CQXRequest* request);
    const std::vector<CQXRequest*>& GetRequests() const { return m_requests; }

    // The retry button: every request restarted in order, the list emptied,
    // the dialog removed and the hub's busy overlay closed. A dialog that
    // goes with requests still listed abandons them (CQXRequest::Abandon).
    void onBtnReTry(gx::GXObject* sender, unsigned int controlEvent);

    gx::GXNode* GetNode(const char* name);

    void OnRequestDestroyed(CQXRequest* request) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    // Removes the first request and its duplicates from the list.
    CQXRequest* TakeFirst();

    std::vector<CQXRequest*> m_requests;
};

#endif
