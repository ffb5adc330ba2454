#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COFFICIALPACKDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COFFICIALPACKDIALOGVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// A pack on offer: its title, what it holds, the time until it may be
// taken and a Get button that runs the opener's callback; the opener
// sends the request.
class COfficialPackDialogView : public CUIFileDialog {
public:
    typedef void (gx::GXObject::*Callback)();
    static constexpr int kNotYetText = 96;

    // The countdown runs from here.
    COfficialPackDialogView();
    ~COfficialPackDialogView() override;

    void SetTitle(const std::string& title) { m_title = title; }
    void SetContent(const std::string& content) { m_content = content; }
    void SetRestTime(int seconds) { m_restTime = seconds; }
    void SetCanGet(bool canGet) { m_canGet = canGet; }
    void HideDescContent() { m_showDesc = false; }
    void SetConfirmCallbackFunc(gx::GXObject* target, Callback callback);

    bool init() override;
    void InitUI();
    void UpdateTimer(float dt);
    void onGet(gx::GXObject* sender, unsigned int event);
    void onClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    int GetRestTime() const { return m_restTime; }

private:
    bool m_canGet = false;
    int m_restTime = 0;
    std::string m_content;
    std::string m_title;
    bool m_showDesc = true;
    gx::GXObject* m_target = nullptr;  // not retained
    Callback m_callback = nullptr;
};

#endif
