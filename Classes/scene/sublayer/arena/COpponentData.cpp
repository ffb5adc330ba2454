/*
 * Copies one "user" element field by field into a plain value. The XML names are the same as the
 * field names, and the result keeps no node, so it can outlive the parsed reply.
 */
#include "Classes/scene/sublayer/arena/COpponentData.h"

#include "Classes/network/QXReply.h"

COpponentData COpponentData::FromXML(pugi::xml_node user)
{
    COpponentData data;
    data.ninja = QXReply::Number(user, "ninja");
    data.country = QXReply::Number(user, "country");
    data.nick = QXReply::Text(user, "nick");
    data.level = QXReply::Number(user, "level");
    data.rank = QXReply::Number(user, "rank");
    data.winexp = QXReply::Number(user, "winexp");
    data.wincoin = QXReply::Number(user, "wincoin");
    data.failexp = QXReply::Number(user, "failexp");
    data.failcoin = QXReply::Number(user, "failcoin");
    data.firstninjastar = QXReply::Number(user, "firstninjastar");
    data.newlife = QXReply::Number(user, "newlife");
    return data;
}
