#ifndef CLASSES_NETWORK_QXREPLY_H
#define CLASSES_NETWORK_QXREPLY_H

#include "gx/support/GXXmlReader.h"

#include <string>

// A game-server reply: an XML document whose root's "code" is "0" when the
// server did what was asked. Anything else (malformed XML, no root, another
// code) holds no data for the caller.
class QXReply {
public:
    explicit QXReply(const std::string& body);
    QXReply(const QXReply&) = delete;
    QXReply& operator=(const QXReply&) = delete;

    // The root when the reply parsed and its "code" is "0"; empty otherwise.
    pugi::xml_node Root() const { return m_root; }

    // Parses a reply body, as UTF-8, into the document: its root element,
    // whatever its code; empty when the body does not parse whole.
    static pugi::xml_node ParseRoot(pugi::xml_document& document, const std::string& body);

    // The text of the named child; empty when it is missing.
    static std::string Text(pugi::xml_node parent, const char* name);
    // The named child's text as a decimal 32-bit number; 0 when it is missing
    // or not such a number.
    static int Number(pugi::xml_node parent, const char* name);
    // The same rule for a text of its own.
    static int NumberOf(const char* text);

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
};

#endif
