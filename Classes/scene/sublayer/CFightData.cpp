/*
 * Copies the children of one "user" element into a plain record without references to the XML, so
 * it outlives the parsed document; list, row and pre-fight dialog each hold their own copy, which
 * clearing the list leaves untouched.
 */
#include "Classes/scene/sublayer/CFightData.h"

#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"

CFightData CFightData::FromXML(pugi::xml_node user)
{
    CFightData data;
    data.m_id = ChildInt(user, "id");
    data.m_level = ChildInt(user, "level");
    data.m_nick = QXReply::Text(user, "nick");
    data.m_attackLow = ChildInt(user, "attacklow");
    data.m_attackHigh = ChildInt(user, "attackhigh");
    data.m_defenseLow = ChildInt(user, "defenselow");
    data.m_defenseHigh = ChildInt(user, "defenseHigh");
    data.m_firstNinja = ChildInt(user, "firstninja");
    data.m_firstNinjaStar = ChildInt(user, "firstninjastar");
    data.m_newLife = ChildInt(user, "newlife");
    data.m_country = ChildInt(user, "country");
    data.m_coin = ChildInt(user, "coin");
    return data;
}
