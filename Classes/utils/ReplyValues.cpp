/*
 * Reads integers out of XML replies: ChildInt and AttributeInt fetch a text and leave its
 * conversion to ParseDecimal, so both clamp alike.
 */
#include "Classes/utils/ReplyValues.h"

#include "Classes/gameobj/CardTables.h"
#include "gx/support/GXXmlReader.h"

#include <cstdlib>  // Required for: strtoll()

using gx::GXXmlReader;

int ParseDecimal(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // strtoll saturates at its own, wider limits, which the clamp narrows.
    return cardtables::ClampToInt(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
}

const char* ChildText(pugi::xml_node parent, const char* name)
{
    return GXXmlReader::Text(parent.child(name));
}

int ChildInt(pugi::xml_node parent, const char* name, int fallback)
{
    const char* text = ChildText(parent, name);
    // The fallback stands only for an absent text: one without digits, such as "abc", gives 0
    // whatever the fallback is.
    return text != nullptr ? ParseDecimal(text) : fallback;
}

int AttributeInt(pugi::xml_node element, const char* name, int fallback)
{
    const char* text = GXXmlReader::Attribute(element, name);
    return text != nullptr ? ParseDecimal(text) : fallback;
}
