#ifndef CLASSES_FIGHT_CDIALOGFIGHTRESULTVIEW_H
#define CLASSES_FIGHT_CDIALOGFIGHTRESULTVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

class CFightResultData;

// The small dialog that ends the player-against-player and treasury fights:
// won or lost, a description, a second text or the reward lines, and three
// buttons: close, an action the opener chooses, and the team comparison.
// Everything is set before init.
class CDialogFightResultView : public CModalLayer,
                               public gx::extension::GXBSelectorResolver,
                               public gx::extension::GXBMemberVariableAssigner {
public:
    typedef void (gx::GXObject::*Callback)();

    void IsFightResultWin(bool win) { m_isWin = win; }
    void ShowRewardData(bool show) { m_showReward = show; }
    void ShowTeamCompare(bool show) { m_showTeamCompare = show; }
    void SetDescription(std::string text) { m_description = std::move(text); }
    void SetContent(std::string text) { m_content = std::move(text); }
    void SetRightBtnSpriteByName(std::string frame) { m_rightButtonFrame = std::move(frame); }
    // Read when the right button is pressed; the target is not retained.
    void SetCallBackFunc_FightAgain(gx::GXObject* target, Callback callback);

    bool init() override;
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnFightAgain(gx::GXObject* sender, unsigned int event);
    void onBtnTeamCompare(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // Null for a name the file does not have.
    gx::GXNode* GetNode(const char* name) const;

private:
    void close();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::string m_description;
    std::string m_content;
    bool m_isWin = false;
    bool m_showReward = false;
    bool m_showTeamCompare = true;
    CFightResultData* m_fightData = nullptr;
    std::string m_rightButtonFrame;
    gx::GXObject* m_fightAgainTarget = nullptr;  // not retained
    Callback m_fightAgainCallback = nullptr;
};

#endif
