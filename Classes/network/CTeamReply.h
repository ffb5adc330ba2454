#ifndef CLASSES_NETWORK_CTEAMREPLY_H
#define CLASSES_NETWORK_CTEAMREPLY_H

#include "gx/support/GXXmlReader.h"

#include <string>

class CActiveTeamMgr;

// A reply to the team list or a team change: readable when it parses whole
// and has a root; taken when the root's "code" is "0"; the battle team in
// its "ninjalist" when the server sends it.
class CTeamReply {
public:
    explicit CTeamReply(const std::string& body);
    CTeamReply(const CTeamReply&) = delete;
    CTeamReply& operator=(const CTeamReply&) = delete;

    bool IsReadable() const { return static_cast<bool>(m_root); }
    bool IsTaken() const;
    // The code as a decimal number; 0 for one that is missing or no such number.
    int Code() const;
    // The server's own text; empty when it sends none.
    std::string Message() const;
    // Fills the battle team from the reply's "ninjalist"; false, changing
    // nothing, when the reply has none.
    bool ApplyTo(CActiveTeamMgr& team) const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
};

#endif
