#ifndef CLASSES_SCENE_SUBLAYER_CGAMEBOOKCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEBOOKCARDVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

namespace gx {
class GXSpriteFrame;
}

// One entry of the collection book: the picture of a ninja, an equipment
// or a ninjutsu in a frame with its name; in the frame of its quality when
// the player owns one, else faded in yellow. A tap on the frame opens the
// entry's read-only dialog.
class CGameBookCardView : public ISubView {
public:
    static constexpr int kTag = 100;
    static constexpr int kKinds = 6;

    CGameBookCardView();

    bool init() override;
    // The cell file afresh: nodes, children and sheets.
    void ReadCCB();
    // The frame's box, in the space of its parent, for taps.
    void initBtnClickFunction();
    void initNinja();
    void initWeapon();
    void initNinjutsu();
    void clickNinja();
    void clickWeapon();
    void clickNinjutsu();
    // Fills the entry for its kind and index.
    void Fill();
    // The kind's dialog when `world` lies on the frame; true when it did.
    bool TapAt(const gx::GXPoint& world);

    // "small_icon_frame_0q" for a quality q of 1 to 5, else null.
    static gx::GXSpriteFrame* GetBkFrameByQuality(int quality);

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetReload() { m_reload = true; }
    bool IsReload() const { return m_reload; }
    // How often the cell file was read, for the reuse rule.
    int GetReadCount() const { return m_reads; }
    const gx::GXRect& GetHitRect() const { return m_hitRect; }

private:
    using Action = void (CGameBookCardView::*)();

    // The icon into the frame, then the owned or not-owned look.
    void ShowEntry(gx::GXSpriteFrame* icon, bool owned, bool hasQuality, int quality);

    Action m_fill[kKinds] = {};
    Action m_click[kKinds] = {};
    bool m_reload = false;
    int m_kind = 0;
    int m_index = 0;
    int m_reads = 0;
    gx::GXRect m_hitRect;
};

#endif
