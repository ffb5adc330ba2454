/*
 * Parses game-server replies and turns their texts into strings and numbers. The constructor keeps
 * the root only for code "0", so a refused reply looks the same as an unreadable one, while
 * ParseRoot serves callers that need the root whatever its code.
 */
#include "Classes/network/QXReply.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

using gx::GXXmlReader;

QXReply::QXReply(const std::string& body)
{
    const pugi::xml_node root = ParseRoot(m_document, body);
    const char* code = GXXmlReader::Attribute(root, "code");
    if (code && std::strcmp(code, "0") == 0)
        m_root = root;
}

pugi::xml_node QXReply::ParseRoot(pugi::xml_document& document, const std::string& body)
{
    return GXXmlReader::Parse(document, body.data(), body.size(), GXXmlReader::Mode::kReply, "reply");
}

std::string QXReply::Text(pugi::xml_node parent, const char* name)
{
    const char* text = GXXmlReader::Text(parent.child(name));
    return text ? text : "";
}

int QXReply::Number(pugi::xml_node parent, const char* name)
{
    return NumberOf(GXXmlReader::Text(parent.child(name)));
}

int QXReply::NumberOf(const char* text)
{
    if (!text || !*text)
        return 0;
    // Most numbers are a few plain digits, which cannot overflow: strtol's
    // locale and sign handling are left to the rest.
    int digits = 0;
    int plain = 0;
    for (const char* c = text; *c; ++c, ++digits) {
        // Stops at a tenth character, as nine digits give at most 999999999, which fits an int.
        // "-5" and "2147483647" therefore go on to strtol.
        if (*c < '0' || *c > '9' || digits == 9) {
            digits = -1;
            break;
        }
        plain = plain * 10 + (*c - '0');
    }
    if (digits > 0)
        return plain;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The whole text has to be the number: "12a" gives 0, and so does "2147483648", one above
    // INT_MAX.
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}
