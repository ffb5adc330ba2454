/*
 * Parses once in the constructor and answers from the kept root, whose nodes belong to m_document.
 */
#include "Classes/launch/LaunchReply.h"

#include "Classes/network/QXReply.h"

#include <cstring>

using gx::GXXmlReader;

LaunchReply::LaunchReply(const std::string& body)
{
    m_root = QXReply::ParseRoot(m_document, body);
}

bool LaunchReply::Succeeded() const
{
    const char* code = GXXmlReader::Attribute(m_root, "code");
    return code && std::strcmp(code, "0") == 0;
}

std::string LaunchReply::Attribute(const char* name) const
{
    const char* value = GXXmlReader::Attribute(m_root, name);
    return value ? value : "";
}

int LaunchReply::Code() const
{
    // A missing code also gives 0, so success has to be asked of Succeeded.
    return QXReply::NumberOf(Attribute("code").c_str());
}
