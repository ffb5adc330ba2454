#ifndef CLASSES_SCENE_SUBLAYER_CLEVELVIEW_H
#define CLASSES_SCENE_SUBLAYER_CLEVELVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

// One chapter cell of the chapter list: number, name, icon, difficulty
// badge, stars and, once open, how far the player has come in it. Only an
// open chapter reacts to a touch.
class CLevelView : public ISubView {
public:
    // The cell's tag inside its table cell.
    static constexpr int kTag = 110;

    void SetLevelID(int id) { m_levelID = id; }
    int GetLevelID() const { return m_levelID; }
    bool IsUnLocked() const { return m_unlocked; }

    // Reads the cell file at the parent size set before.
    bool init() override;
    // Fills the cell for its chapter; again whenever the cell is reused.
    void InitUI();
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onMenuItem(gx::GXObject* sender);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    void ShowIcon(bool locked);

    int m_levelID = 0;
    bool m_unlocked = false;
};

#endif
