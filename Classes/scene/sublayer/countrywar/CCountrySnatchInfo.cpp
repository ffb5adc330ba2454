/*
 * Turns one "country" element of the snatch list into a value that keeps no XML node.
 */
#include "Classes/scene/sublayer/countrywar/CCountrySnatchInfo.h"

#include "Classes/utils/ReplyValues.h"

CCountrySnatchInfo CCountrySnatchInfo::FromXML(pugi::xml_node country)
{
    CCountrySnatchInfo info;
    info.id = AttributeInt(country, "id", 0);
    info.treasure = ChildInt(country, "tearnum");
    info.snatched = ChildInt(country, "grabnum");
    return info;
}
