#ifndef CLASSES_SCENE_SUBLAYER_CPREFIGHTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPREFIGHTVIEW_H

#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

#include <pugixml.hpp>

// What the plunder and duel dialogs share: the player against the opponent,
// close, fight (or the PK item's buy dialog without PK points), and the fight
// reply's errors. A fight that was done goes to the twin's own handling.
class CPreFightView : public CUIFileDialog,
                      public CQXNetDelegate {
public:
    // The PK item of the buy-or-use dialog, and the code for PK points used up.
    static constexpr int kPkItem = 1;
    static constexpr const char* kPkUsedUp = "40004";
    static constexpr int kFightZ = 5;

    bool init() override;
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnFight(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

protected:
    virtual const char* UIFile() const = 0;
    virtual int RootZ() const { return 0; }
    virtual int FightCmd() const = 0;
    virtual const std::string& EnemyNick() const = 0;
    // The twin's labels, after the common ones.
    virtual void DrawValues() = 0;
    // "BtnFight" with PK points to spend.
    virtual void SendFight() = 0;
    // Whether "BtnFight" clicks before it knows the PK points.
    virtual bool ClicksFirst() const = 0;
    virtual void OnFightDone(pugi::xml_node root) = 0;

    static bool HasPkPoints();
    static void ShowPkDialog();
    // The replay over the hub, started.
    static void StartReplay();
    // The fight result dialog, its fight-again target when given.
    static void ShowResult(bool won, const std::string& description, gx::GXObject* target,
                           CDialogFightResultView::Callback callback);
    void Close();

};

#endif
