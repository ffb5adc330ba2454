#ifndef CLASSES_SCENE_MAINMENU_CANNOUNCETICKER_H
#define CLASSES_SCENE_MAINMENU_CANNOUNCETICKER_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {
class GXLabelTTF;
class GXNode;
}  // namespace gx

// The hub's one-line announcement: the texts of the "sysnotice" table in a
// label that moves one point per step from the right edge of its box to
// past the left edge, cut at both edges by its texture rect, then shows
// the next text. Each text is measured when it is set.
class CAnnounceTicker {
public:
    CAnnounceTicker() = default;
    ~CAnnounceTicker();
    CAnnounceTicker(const CAnnounceTicker&) = delete;
    CAnnounceTicker& operator=(const CAnnounceTicker&) = delete;

    // Puts the label, with text 1 when the table has it, at the right edge
    // of the box; a null box builds nothing.
    void Build(gx::GXNode* box);
    // Moves one point left; past the text's width it starts the next text.
    void Step();
    // The next id, (id + 1) modulo the row count; a missing row keeps the text.
    void Next();

    gx::GXLabelTTF* GetLabel() const { return m_label; }
    float GetX() const { return m_x; }
    // The text's full rect: its width is the width the ticker works with.
    const gx::GXRect& GetTextRect() const { return m_textRect; }
    int GetNoticeId() const { return m_noticeId; }

private:
    // The width of the label's text as rendered.
    float TextWidth() const;
    // The text of row `id` into the label; false when there is no such row.
    bool ShowRow(int id);
    gx::GXSize BoxSize() const;

    gx::GXNode* m_box = nullptr;        // retained
    gx::GXLabelTTF* m_label = nullptr;  // retained; a child of the box
    float m_x = 0;
    gx::GXRect m_textRect;
    int m_noticeId = 1;
};

#endif
