/*
 * Scrolls one notice at a time through a box by moving a label and trimming its texture rect.
 * Build() sets up the label once, Step() then advances m_x and redraws, and it calls Next() when
 * the text has left the box. m_textRect keeps the full width of the text while the label's own
 * rect shrinks and grows, so the end of a pass is judged by m_textRect.
 */
#include "Classes/scene/MainMenu/CAnnounceTicker.h"

#include "Classes/gameobj/CardTables.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/textures/GXTexture2D.h"
#include "libs/gamedata/src/records/Struct_Sysnotice.h"
#include "libs/gamedata/src/rules/AnnounceCycle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontSize = 24;
const gx::gxColor3B kColour = {210, 160, 110};

}  // namespace

CAnnounceTicker::~CAnnounceTicker()
{
    if (m_label)
        m_label->release();
    if (m_box)
        m_box->release();
}

gx::GXSize CAnnounceTicker::BoxSize() const
{
    return m_box ? m_box->getContentSize() : gx::GXSize();
}

float CAnnounceTicker::TextWidth() const
{
    gx::GXTexture2D* texture = m_label ? m_label->getTexture() : nullptr;
    return texture ? texture->getContentSize().width : 0;
}

bool CAnnounceTicker::ShowRow(int id)
{
    Struct_Sysnotice row;
    if (id < 0 || !cardtables::ReadRow(id, &row))
        return false;
    m_label->setString(row.m_content.c_str());
    return true;
}

void CAnnounceTicker::Build(gx::GXNode* box)
{
    // A second call changes nothing, so the box and the label are retained once and the
    // destructor's single releases balance.
    if (!box || m_label)
        return;
    m_box = box;
    m_box->retain();
    const gx::GXSize size = BoxSize();
    m_label = gx::GXLabelTTF::create("", kFont, kFontSize);
    m_label->retain();
    m_label->setColor(kColour);
    m_label->setAnchorPoint(gx::GXPoint(0, 0));
    m_label->setPosition(gx::GXPoint(size.width, 0));
    m_noticeId = 1;
    ShowRow(m_noticeId);
    m_label->setTextureRect(gx::GXRect(0, 0, TextWidth(), size.height));
    m_x = size.width;
    m_textRect = m_label->getTextureRect();
    m_box->addChild(m_label);
}

void CAnnounceTicker::Step()
{
    if (!m_label)
        return;
    const gx::GXSize size = BoxSize();
    m_x -= 1.0f;
    // Next() puts m_x back at the right edge and may change m_textRect, so it must run before the
    // widths below are worked out.
    if (m_x < -m_textRect.size.width)
        Next();
    const float visible = std::trunc(size.width - m_x);
    // With a box 300 wide and a text 200 wide, m_x = 250 shows 50 points. At m_x = -30 the width
    // is 200 and the cut 30, so the rect runs from 30 for 170 points.
    const float width = std::min(visible, m_textRect.size.width);
    if (m_x > 0) {
        m_label->setTextureRect(gx::GXRect(0, 0, width, size.height));
        m_label->setPosition(gx::GXPoint(m_x, 0));
    } else {
        // Past the left edge the label stays put and its rect starts later.
        const float cut = std::fabs(m_x);
        m_label->setTextureRect(gx::GXRect(cut, 0, width - cut, size.height));
    }
}

void CAnnounceTicker::Next()
{
    if (!m_label)
        return;
    const gx::GXSize size = BoxSize();
    m_noticeId = static_cast<int>(
        NextAnnouncePosition(static_cast<unsigned>(m_noticeId), static_cast<unsigned>(cardtables::RowCount<Struct_Sysnotice>())));
    // When the row is missing the label keeps its old text, so the old width stays too and the
    // same text runs again.
    if (ShowRow(m_noticeId))
        m_textRect = gx::GXRect(0, 0, TextWidth(), size.height);
    m_x = size.width;
    m_label->setTextureRect(gx::GXRect(0, 0, m_textRect.size.width, size.height));
}
