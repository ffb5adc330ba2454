#ifndef CLASSES_SCENE_SUBLAYER_CPVPCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPVPCARDVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

#include <string>

// What a row of the plunder and duel lists shares: the opponent's nick,
// level, attack range and first ninja, and one fight button that the list
// presses, cancels and releases with world points.
class CPvpCardView : public ISubView {
public:
    static constexpr int kTag = 100;
    static constexpr int kPressedTag = 123;

    void SetRowIndex(int row) { m_row = row; }
    int GetRowIndex() const { return m_row; }

    void ClickBegin(const gx::GXPoint& world);
    void ClickCancel();
    void ClickEnd(const gx::GXPoint& world);

protected:
    struct Shown {
        std::string nick;
        int level = 0;
        int attackLow = 0;
        int attackHigh = 0;
        int firstNinja = 0;
        int firstNinjaStar = 0;
        int newLife = 0;
    };

    // Reads the row's UI file at the cell size.
    bool ReadCard(const char* path);
    // Name, level, attack ("%d-%d" or "%d--%d") and the first ninja.
    void DrawCommon(const Shown& shown, const char* attackFormat, bool hideInlayWithoutIcon);
    virtual const char* ButtonName() const = 0;
    virtual void OnPress(gx::GXNode* button) = 0;
    virtual void OnRelease() = 0;

    int m_row = 0;
};

#endif
