#include "Classes/utils/ReplyValues.h"

#include "Classes/gameobj/CardTables.h"

#include <tinyxml.h>

#include <cstdlib>  // Required for: strtoll()

int ParseDecimal(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // strtoll saturates at its own, wider limits, which the clamp narrows.
    return cardtables::ClampToInt(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
}

const char* ChildText(const TiXmlElement* parent, const char* name)
{
    if (parent == nullptr) {
        return nullptr;
    }
    const TiXmlElement* child = parent->FirstChildElement(name);
    return child != nullptr ? child->GetText() : nullptr;
}

int ChildInt(const TiXmlElement* parent, const char* name, int fallback)
{
    const char* text = ChildText(parent, name);
    return text != nullptr ? ParseDecimal(text) : fallback;
}

int AttributeInt(const TiXmlElement* element, const char* name, int fallback)
{
    const char* text = element != nullptr ? element->Attribute(name) : nullptr;
    return text != nullptr ? ParseDecimal(text) : fallback;
}
