/*
 * Turns one "country" element of the bank reply's victory list into a plain row of counts.
 */
#include "Classes/scene/sublayer/countrywar/CCountryDefeatInfo.h"

#include "Classes/utils/ReplyValues.h"

CCountryDefeatInfo CCountryDefeatInfo::FromXML(pugi::xml_node country)
{
    CCountryDefeatInfo info;
    info.id = AttributeInt(country, "id", 0);
    info.attack = AttributeInt(country, "attack", 0);
    info.defense = AttributeInt(country, "defnese", 0);
    return info;
}
