#include "Classes/launch/LaunchReply.h"

#include "Classes/network/QXReply.h"

LaunchReply::LaunchReply(const std::string& body)
{
    m_root = QXReply::ParseRoot(m_document, body);
}

bool LaunchReply::Succeeded() const
{
    const char* code = m_root ? m_root->Attribute("code") : nullptr;
    return code && std::string(code) == "0";
}

std::string LaunchReply::Attribute(const char* name) const
{
    const char* value = m_root ? m_root->Attribute(name) : nullptr;
    return value ? value : "";
}

int LaunchReply::Code() const
{
    return QXReply::NumberOf(Attribute("code").c_str());
}
