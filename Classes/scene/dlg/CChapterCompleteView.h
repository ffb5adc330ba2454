#ifndef CLASSES_SCENE_DLG_CCHAPTERCOMPLETEVIEW_H
#define CLASSES_SCENE_DLG_CCHAPTERCOMPLETEVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// The sheet of a completed chapter: its title, the hard level just played
// (or a closing text at the top of the normal range) and the chapter's
// award at that level. Its one button claims the award through the
// opener's callback and closes the sheet.
class CChapterCompleteView : public CUIFileDialog {
public:
    typedef void (gx::GXObject::*Callback)();

    // Set before init.
    void SetRoundInfo(int chapter, int round, int subRound, int type);
    // Not retained.
    void SetCallBackFunc(gx::GXObject* target, Callback callback);
    bool init() override;
    void InitUI();
    void onBtnGetAward(gx::GXObject* sender, unsigned int event);

    int GetChapter() const { return m_chapter; }
    int GetType() const { return m_type; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    gx::GXObject* m_target = nullptr;            // not retained
    Callback m_callback = nullptr;
    int m_chapter = 0;
    int m_round = 0;
    int m_subRound = 0;
    int m_type = 1;
};

#endif
