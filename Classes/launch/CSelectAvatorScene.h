#ifndef CLASSES_LAUNCH_CSELECTAVATORSCENE_H
#define CLASSES_LAUNCH_CSELECTAVATORSCENE_H

#include "Classes/network/CQXNetDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <map>
#include <string>

namespace gx {
class GXScene;
class GXSprite;
namespace extension {
class GXEditBox;
}
}  // namespace gx

class CShowTipView;
class CTimeOutDlg;

// The new-character screen: a country (one of five), a starting ninja (one
// of three) and a nick. Built with a random country and ninja and a nick
// asked from the server; the player's choice is checked and sent as the
// area registration, and once accepted the intro video plays before the
// post-login loader.
class CSelectAvatorScene : public gx::GXLayer,
                           public gx::extension::GXBSelectorResolver,
                           public gx::extension::GXBMemberVariableAssigner,
                           public CQXNetDelegate {
public:
    static constexpr int kBusyTag = 1001;
    static constexpr int kOverlayZ = 4;
    static constexpr const char* kUIFile = "SelectorAvatar.ccbi";

    static gx::GXScene* scene();

    ~CSelectAvatorScene() override;
    bool init() override;
    // The round events: a failed request opens the time-out dialog.
    void update(float delta) override;

    void InitUI();
    // A random country and ninja marked, and a random nick asked.
    void GenerateRandMsg();
    // No ASCII punctuation in the nick.
    bool CheckNickNameFormat();
    // The first failing check shows its tip.
    bool CheckSelectorMsgComplete();
    void ShowErrorTips(int id, float y);

    void onBtnSelectCountry(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnSelectNinja(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnInputName(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnRandName(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnEnterGame(gx::GXObject* sender, unsigned int controlEvent);
    void onMenuItem(gx::GXObject* sender);

    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    gx::GXNode* GetNode(const char* name) const;
    gx::GXSprite* GetCountryMark() const { return m_pCountryMark; }
    gx::GXSprite* GetNinjaMark() const { return m_pNinjaMark; }
    gx::GXSprite* GetNinjaBadge() const { return m_pNinjaBadge; }
    gx::extension::GXEditBox* GetNickEditBox() const { return m_pNickEditBox; }
    CShowTipView* GetTipView() const { return m_pTipView; }
    CTimeOutDlg* GetTimeOutDlg() const { return m_pTimeOutDlg; }

private:
    void SendRandNameRequest();
    void ShowBusy();
    // The badge into the button's lower right corner.
    void PlaceBadge(gx::GXNode* button);
    void OnRegistReply(CQXRequest* request);
    void OnRandNameReply(CQXRequest* request);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    gx::GXSprite* m_pCountryMark = nullptr;      // children of the file's nodes
    gx::GXSprite* m_pNinjaMark = nullptr;
    gx::GXSprite* m_pNinjaBadge = nullptr;
    gx::extension::GXEditBox* m_pNickEditBox = nullptr;
    CShowTipView* m_pTipView = nullptr;  // retained
    CTimeOutDlg* m_pTimeOutDlg = nullptr;  // retained
};

#endif
