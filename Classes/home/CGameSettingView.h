#ifndef CLASSES_HOME_CGAMESETTINGVIEW_H
#define CLASSES_HOME_CGAMESETTINGVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXEditBox;
}
}  // namespace gx

// The settings dialog: the version, the music and sound-effect switches
// (kept in the settings store), the platform's member centre and the field
// that redeems an invite code for a reward.
class CGameSettingView : public CUIFileDialog,
                         public CQXNetDelegate {
public:
    static constexpr int kInviteCodeLength = 10;

    // A new dialog, initialised and autoreleased; null when it fails.
    static CGameSettingView* create();

    bool init() override;
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnSoundSetting(gx::GXObject* sender, unsigned int event);
    void onBtnSoundEffectSetting(gx::GXObject* sender, unsigned int event);
    // Opens the platform's member centre; the dialog stays.
    void onBtnUserCenter(gx::GXObject* sender, unsigned int event);
    void onBtnReceiveAward(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::extension::GXEditBox* GetEditBox() const { return m_editBox; }

private:
    gx::extension::GXEditBox* m_editBox = nullptr;  // a child
};

#endif
