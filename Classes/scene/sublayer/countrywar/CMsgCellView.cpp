/*
 * Draws one ticker line: init loads the layout, records its sheets and has InitUI write the text
 * that TextOf composes. SetMessage only stores the message, so it belongs before init or needs
 * another InitUI after it.
 */
#include "Classes/scene/sublayer/countrywar/CMsgCellView.h"

#include "Classes/gameobj/CProfileData.h"
#include "Classes/utils/MenuFormat.h"
#include "gx/label_nodes/GXLabelTTF.h"

bool CMsgCellView::init()
{
    if (!ISubView::init())
        return false;
    uifile::Read read = uifile::ReadFile("countrywar/WarMsgCell.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root);
    InitUI();
    return true;
}

std::string CMsgCellView::TextOf(const WarMessage& message)
{
    const std::string format = uifile::MenuString(kTextId, kTextBuffer);
    // The order of the list matters: the from side's country and nick, the to side's country and
    // nick, then the kills. The limit is 255, one below kTextBuffer.
    return MenuFormat::WithList(format,
                                {MenuFormat::Text(CProfileData::GetRealCountryName(message.fromcountry)),
                                 MenuFormat::Text(message.fromnick),
                                 MenuFormat::Text(CProfileData::GetRealCountryName(message.tocountry)),
                                 MenuFormat::Text(message.tonick), MenuFormat::Int(message.killnum)},
                                kTextBuffer - 1);
}

void CMsgCellView::InitUI()
{
    // The line is a system-font label only.
    if (auto* label = dynamic_cast<gx::GXLabelTTF*>(getNode("label_msg")))
        label->setString(TextOf(m_message).c_str());
}

gx::extension::SEL_GXControlHandler CMsgCellView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}
