/*
 * Parses a team reply once, on construction, and answers each query from the root node kept, which
 * points into m_document and is valid only as long as that lives.
 */
#include "Classes/network/CTeamReply.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/network/QXReply.h"

#include <cstring>

CTeamReply::CTeamReply(const std::string& body)
{
    m_root = QXReply::ParseRoot(m_document, body);
}

bool CTeamReply::IsTaken() const
{
    // Compared as text, because Code() also gives 0 for a missing or malformed code.
    const char* code = gx::GXXmlReader::Attribute(m_root, "code");
    return code && std::strcmp(code, "0") == 0;
}

int CTeamReply::Code() const
{
    return QXReply::NumberOf(gx::GXXmlReader::Attribute(m_root, "code"));
}

std::string CTeamReply::Message() const
{
    const char* message = gx::GXXmlReader::Attribute(m_root, "message");
    return message ? message : "";
}

bool CTeamReply::ApplyTo(CActiveTeamMgr& team) const
{
    const pugi::xml_node ninjalist = m_root.child("ninjalist");
    if (!ninjalist)
        return false;
    team.InitFromXML(ninjalist);
    return true;
}
