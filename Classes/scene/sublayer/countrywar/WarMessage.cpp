/*
 * Copies the children of one "warmsg" element into a message, reading the id, countries and kill
 * count as integers and both nicknames as text.
 */
#include "Classes/scene/sublayer/countrywar/WarMessage.h"

#include "Classes/utils/ReplyValues.h"

namespace {

// Turns ChildText's null into an empty text, which a std::string can hold.
std::string textOf(pugi::xml_node parent, const char* name)
{
    const char* text = ChildText(parent, name);
    return text ? text : "";
}

}  // namespace

WarMessage WarMessage::FromXML(pugi::xml_node warmsg)
{
    WarMessage message;
    message.id = ChildInt(warmsg, "id");
    message.fromnick = textOf(warmsg, "fromnick");
    message.tonick = textOf(warmsg, "tonick");
    message.fromcountry = ChildInt(warmsg, "fromcountry");
    message.tocountry = ChildInt(warmsg, "tocountry");
    message.killnum = ChildInt(warmsg, "killnum");
    return message;
}
