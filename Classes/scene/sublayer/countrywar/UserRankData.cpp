/*
 * Reads "user" elements into player rows, keeping the rank the reply states instead of computing
 * one from the order. The caller names the child that supplies the value.
 */
#include "Classes/scene/sublayer/countrywar/UserRankData.h"

#include "Classes/utils/ReplyValues.h"

namespace {

// A std::string must not be built from a null pointer, so an absent text becomes empty.
std::string textOf(pugi::xml_node user, const char* name)
{
    const char* text = ChildText(user, name);
    return text ? text : "";
}

}  // namespace

UserRankData UserRankData::FromXML(pugi::xml_node user, const char* valueName)
{
    UserRankData data;
    data.rank = ChildInt(user, "rank");
    data.uid = textOf(user, "uid");
    data.nick = textOf(user, "nick");
    data.value = ChildInt(user, valueName);
    return data;
}

std::vector<UserRankData> UserRankData::ListFromXML(pugi::xml_node list, const char* valueName)
{
    std::vector<UserRankData> rows;
    for (pugi::xml_node user = list.child("user"); user; user = user.next_sibling("user"))
        rows.push_back(FromXML(user, valueName));
    return rows;
}
