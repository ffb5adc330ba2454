/*
 * Builds one CPlunderData from the child elements of a user node, field by field, for the list to
 * store by value.
 */
#include "Classes/scene/sublayer/CPlunderData.h"

#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"

CPlunderData CPlunderData::FromXML(pugi::xml_node user)
{
    CPlunderData data;
    data.m_id = ChildInt(user, "id");
    // The field's own initial value serves as the default, so a user without a level reads 1 and
    // not 0.
    data.m_level = ChildInt(user, "level", data.m_level);
    data.m_nick = QXReply::Text(user, "nick");
    data.m_attackLow = ChildInt(user, "attacklow");
    data.m_attackHigh = ChildInt(user, "attackhigh");
    data.m_defenseLow = ChildInt(user, "defenselow");
    data.m_defenseHigh = ChildInt(user, "defenseHigh");
    data.m_chakraLow = ChildInt(user, "chakralow");
    data.m_chakraHigh = ChildInt(user, "chakrahigh");
    data.m_firstNinja = ChildInt(user, "firstninja");
    data.m_coin = ChildInt(user, "coin");
    data.m_firstNinjaStar = ChildInt(user, "firstninjastar");
    data.m_newLife = ChildInt(user, "newlife");
    return data;
}
