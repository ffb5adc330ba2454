/*
 * Copies one ranking item into a value that can outlive the parsed reply.
 */
#include "Classes/scene/sublayer/arena/CRankData.h"

#include "Classes/network/QXReply.h"

CRankData CRankData::FromXML(pugi::xml_node item)
{
    CRankData data;
    data.rank = QXReply::Number(item, "rank");
    data.nick = QXReply::Text(item, "nick");
    data.level = QXReply::Number(item, "level");
    return data;
}
