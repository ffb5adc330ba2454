#include "Classes/network/QXReply.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

QXReply::QXReply(const std::string& body)
{
    const TiXmlElement* root = ParseRoot(m_document, body);
    const char* code = root ? root->Attribute("code") : nullptr;
    if (code && std::string(code) == "0")
        m_root = root;
}

TiXmlElement* QXReply::ParseRoot(TiXmlDocument& document, const std::string& body)
{
    // Without it a reply lacking the XML declaration would read its
    // character references as single bytes.
    document.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return document.Error() ? nullptr : document.RootElement();
}

std::string QXReply::Text(const TiXmlElement* parent, const char* name)
{
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

int QXReply::Number(const TiXmlElement* parent, const char* name)
{
    return NumberOf(Text(parent, name).c_str());
}

int QXReply::NumberOf(const char* text)
{
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}
