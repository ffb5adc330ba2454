/*
 * Draws one entry of the collection book and opens the matching detail dialog when it is tapped.
 * The entry's kind selects a function from two tables, one for filling and one for clicking, which
 * the constructor sets up. Both sorts of function start from m_index: it leads to a row of the
 * book table, and that row names the record with the actual data. Owned entries appear in their
 * normal colours, the others tinted and faded. The layout must be read before the tap area is
 * measured or the entry filled.
 */
#include "Classes/scene/sublayer/CGameBookCardView.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CGameCardEquipment.h"
#include "Classes/scene/sublayer/CNinjasuDetailView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Equipbookrank.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsubookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"

#include <algorithm>
#include <cstdio>

namespace {

// Opacity runs from 0 to 255, so an entry not owned has its frame at about 59 percent and its
// picture at about 20.
constexpr unsigned char kNotOwnedFrameOpacity = 150;
constexpr unsigned char kNotOwnedIconOpacity = 50;
// The share of the frame a picture covers, inside the frame's border.
constexpr float kPictureShare = 0.86f;

// Without a player nothing counts as owned, so entries are drawn faded.
template <typename T>
bool Owned(int dataId)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player && player->GetObjByDataID<T>(dataId) != nullptr;
}

// Takes over the caller's creation reference and releases it in either case: with a hub the dialog
// layer keeps the dialog, without one the dialog is freed here. The caller must not use it
// afterwards.
void OpenDialog(gx::GXNode* dialog, CMainMenu* hub)
{
    if (hub)
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

}  // namespace

// A new kind needs an entry in both tables. Fill and TapAt skip a kind whose entry is null. Armour
// and accessories have none of their own, as the weapon functions cover them too.
CGameBookCardView::CGameBookCardView()
{
    m_fill[e_obj_ninja] = &CGameBookCardView::initNinja;
    m_fill[e_obj_weapon] = &CGameBookCardView::initWeapon;
    m_fill[e_obj_ninjutsu] = &CGameBookCardView::initNinjutsu;
    m_click[e_obj_ninja] = &CGameBookCardView::clickNinja;
    m_click[e_obj_weapon] = &CGameBookCardView::clickWeapon;
    m_click[e_obj_ninjutsu] = &CGameBookCardView::clickNinjutsu;
}

bool CGameBookCardView::init()
{
    if (!ISubView::init())
        return false;
    ReadCCB();
    initBtnClickFunction();
    Fill();
    return true;
}

void CGameBookCardView::ReadCCB()
{
    // The names are dropped together with the nodes they lead to, so a second read starts empty
    // and getNode can't return a removed child.
    m_nodes.clear();
    removeAllChildrenWithCleanup(true);
    ReadUIFile("sub_ui/GameObjBookCard.ccbi", GetParentSize(), false);
    ++m_reads;
}

// Stores a rectangle and connects no handler. The box is in the coordinates of the frame's parent,
// which is why TapAt converts the touch into that same space.
void CGameBookCardView::initBtnClickFunction()
{
    gx::GXNode* frame = getNode("sprite_iconframe");
    m_hitRect = frame ? frame->boundingBox() : gx::GXRect();
}

void CGameBookCardView::Fill()
{
    if (m_kind >= 0 && m_kind < kKinds && m_fill[m_kind]) {
        const auto call = m_fill[m_kind];
        (this->*call)();
    }
}

// True means that a click function was run, even if it then found no record and opened nothing. A
// tap outside the frame, or on a kind without a click function, returns false.
bool CGameBookCardView::TapAt(const gx::GXPoint& world)
{
    gx::GXNode* frame = getNode("sprite_iconframe");
    gx::GXNode* space = frame && frame->getParent() ? frame->getParent() : this;
    if (!m_hitRect.containsPoint(space->convertToNodeSpace(world)))
        return false;
    if (m_kind < 0 || m_kind >= kKinds || !m_click[m_kind])
        return false;
    const auto call = m_click[m_kind];
    (this->*call)();
    return true;
}

gx::GXSpriteFrame* CGameBookCardView::GetBkFrameByQuality(int quality)
{
    // Quality 3 gives "small_icon_frame_03". The range check keeps the number to one digit, so the
    // name with its end mark takes 20 of the 24 bytes.
    if (quality < 1 || quality > 5)
        return nullptr;
    char name[24];
    std::snprintf(name, sizeof name, "small_icon_frame_%02d", quality);
    return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

// The icon must not be null; the three fill functions check it before calling. Quality is read
// only when hasQuality is true, so callers may pass any value without it.
void CGameBookCardView::ShowEntry(gx::GXSpriteFrame* icon, bool owned, bool hasQuality, int quality)
{
    auto* frame = dynamic_cast<gx::GXSprite*>(getNode("sprite_iconframe"));
    if (!frame)
        return;
    // Removes the picture of an earlier fill, which would otherwise stay under the new one.
    frame->removeAllChildrenWithCleanup(true);
    gx::GXSprite* picture = gx::GXSprite::createWithSpriteFrame(icon);
    picture->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    const gx::GXSize size = frame->getContentSize();
    picture->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    // Pictures are drawn at their own size, frames at theirs: the picture is fitted inside.
    const gx::GXSize own = picture->getContentSize();
    // The smaller ratio keeps the whole picture inside without distortion. A frame of 100 by 100
    // and a picture of 200 by 100 give 0.5 and 1, so the scale is 0.5 * 0.86 = 0.43 and the
    // picture covers 86 by 43. The test avoids dividing by zero.
    if (own.width > 0 && own.height > 0)
        picture->setScale(std::min(size.width / own.width, size.height / own.height) * kPictureShare);
    frame->addChild(picture);
    if (owned) {
        if (gx::GXSpriteFrame* look = hasQuality ? GetBkFrameByQuality(quality) : nullptr)
            frame->setDisplayFrame(look);
        // Undoes the tint and fading that an earlier fill as not owned may have left on the same
        // frame.
        frame->setColor(gx::gxc3(255, 255, 255));
        frame->setOpacity(255);
        return;
    }
    // The lowest frame is used whatever the quality, so an entry not owned doesn't show its
    // quality by its frame.
    if (gx::GXSpriteFrame* lowest =
            gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("small_icon_frame_01"))
        frame->setDisplayFrame(lowest);
    picture->setColor(gx::gxc3(255, 255, 0));
    picture->setOpacity(kNotOwnedIconOpacity);
    frame->setColor(gx::gxc3(255, 255, 0));
    frame->setOpacity(kNotOwnedFrameOpacity);
}

void CGameBookCardView::initNinja()
{
    Struct_Ninjabookrank book;
    Struct_Ninjainfo info;
    // m_index counts from 0 and the table rows from 1, so index 0 reads row 1. If either lookup
    // fails, the card stays as the layout made it.
    if (!fightview::TableRow(m_index + 1, book) || !fightview::TableRow(static_cast<int>(book.m_ninjaid), info))
        return;
    setLabelText(getNode("label_framename"), info.m_name.c_str());
    gx::GXSpriteFrame* icon = CGameObjElement::GetNinjaIcon(0, info.m_icon);
    if (!icon)
        return;
    // Owning either the ninja or the one it is paired with counts.
    const bool owned =
        Owned<CPlayerNinja>(static_cast<int>(book.m_ninjaid)) || Owned<CPlayerNinja>(static_cast<int>(book.m_pairid));
    ShowEntry(icon, owned, true, static_cast<int>(info.m_quality));
}

// The icon comes from the book row, so the picture appears even when the equipment record is
// missing; name and quality frame then stay out.
void CGameBookCardView::initWeapon()
{
    Struct_Equipbookrank book;
    if (!fightview::TableRow(m_index + 1, book))
        return;
    Struct_Equipmentinfo info;
    const int dataId = static_cast<int>(book.m_equipid);
    const bool hasInfo = fightview::TableRow(dataId, info);
    if (gx::GXSpriteFrame* icon = CGameObjElement::GetEquipIcon(0, book.m_icon)) {
        // The book row doesn't say which kind of equipment the id is, so all three classes are
        // asked.
        const bool owned = Owned<CPlayerArmor>(dataId) || Owned<CPlayerWeapon>(dataId) ||
                           Owned<CPlayerAccessories>(dataId);
        ShowEntry(icon, owned, hasInfo, static_cast<int>(info.m_quality));
    }
    if (hasInfo)
        setLabelText(getNode("label_framename"), info.m_name.c_str());
}

// Works like initWeapon, but a single class needs to be asked for ownership.
void CGameBookCardView::initNinjutsu()
{
    Struct_Ninjutsubookrank book;
    if (!fightview::TableRow(m_index + 1, book))
        return;
    Struct_Ninjutsuinfo info;
    const int dataId = static_cast<int>(book.m_ninjutsuid);
    const bool hasInfo = fightview::TableRow(dataId, info);
    if (gx::GXSpriteFrame* icon = CGameObjElement::GetNinjutsuIcon(0, book.m_icon))
        ShowEntry(icon, Owned<CPlayerNinjutsu>(dataId), hasInfo, static_cast<int>(info.m_quality));
    if (hasInfo)
        setLabelText(getNode("label_framename"), info.m_name.c_str());
}

// Looks the records up again from m_index, as the fill function keeps none of them. Nothing opens
// unless both are found.
void CGameBookCardView::clickNinja()
{
    Struct_Ninjabookrank book;
    Struct_Ninjainfo info;
    if (!fightview::TableRow(m_index + 1, book) || !fightview::TableRow(static_cast<int>(book.m_ninjaid), info))
        return;
    auto* dialog = new CNinjasuDetailView();
    // This dialog is loaded first and given its ninja afterwards, the reverse of the equipment
    // dialog below.
    dialog->init();
    dialog->SetNinja(info);
    OpenDialog(dialog, GetMainMenu());
}

void CGameBookCardView::clickWeapon()
{
    Struct_Equipbookrank book;
    Struct_Equipmentinfo info;
    if (!fightview::TableRow(m_index + 1, book) || !fightview::TableRow(static_cast<int>(book.m_equipid), info))
        return;
    auto* dialog = new CGameCardEquipment();
    // View type and record are both set before init, so that they are in place when the dialog
    // builds itself.
    dialog->SetViewType(CGameCardEquipment::kEquipment);
    dialog->SetWeapon(info);
    dialog->init();
    OpenDialog(dialog, GetMainMenu());
}

void CGameBookCardView::clickNinjutsu()
{
    Struct_Ninjutsubookrank book;
    Struct_Ninjutsuinfo info;
    if (!fightview::TableRow(m_index + 1, book) ||
        !fightview::TableRow(static_cast<int>(book.m_ninjutsuid), info))
        return;
    // Ninjutsu share the equipment dialog; the view type tells it which of the two records it was
    // given.
    auto* dialog = new CGameCardEquipment();
    dialog->SetViewType(CGameCardEquipment::kNinjutsu);
    dialog->SetNinjutsu(info);
    dialog->init();
    OpenDialog(dialog, GetMainMenu());
}
