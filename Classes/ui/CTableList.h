#ifndef CLASSES_UI_CTABLELIST_H
#define CLASSES_UI_CTABLELIST_H

#include "extensions/GUI/GXScrollView/GXTableView.h"

// The table-view plumbing the store and the list screens share: their
// tables list rows of one size, scrolling and zooming asking nothing of them.
class CTableList : public gx::extension::GXTableViewDataSource, public gx::extension::GXTableViewDelegate {
public:
    gx::GXSize cellSizeForTable(gx::extension::GXTableView*) override { return m_cellSize; }
    void scrollViewDidScroll(gx::extension::GXScrollView*) override {}
    void scrollViewDidZoom(gx::extension::GXScrollView*) override {}

protected:
    gx::GXSize m_cellSize;
};

// A list whose rows are card views: a row pressed is the card's press, a
// tap the card's tap (a list without one handles taps itself), a press let
// go without a tap the card's release.
template <typename Card, void (Card::*Release)() = &Card::ClickCancel,
          void (Card::*Tap)(const gx::GXPoint&) = &Card::ClickEnd>
class CCardTableList : public CTableList {
public:
    void tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override
    {
        if (Tap != nullptr) {
            if (Card* card = rowCard(cell))
                (card->*Tap)(location);
        }
    }
    void tableCellHighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override
    {
        if (Card* card = rowCard(cell))
            card->ClickBegin(location);
    }
    void tableCellUnhighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint&) override
    {
        if (Card* card = rowCard(cell))
            (card->*Release)();
    }

protected:
    // The card view of a row's cell, or null.
    virtual Card* rowCard(gx::extension::GXTableViewCell* cell) = 0;
};

#endif
