#ifndef CLASSES_NETWORK_QXREPLY_H
#define CLASSES_NETWORK_QXREPLY_H

#include <tinyxml.h>

#include <string>

// A game-server reply: an XML document whose root's "code" is "0" when the
// server did what was asked. Anything else (malformed XML, no root, another
// code) holds no data for the caller.
class QXReply {
public:
    explicit QXReply(const std::string& body);
    QXReply(const QXReply&) = delete;
    QXReply& operator=(const QXReply&) = delete;

    // The root when the reply parsed and its "code" is "0"; null otherwise.
    const TiXmlElement* Root() const { return m_root; }

    // Parses a reply body, as UTF-8, into the document: its root element,
    // whatever its code; null when the body does not parse whole.
    static TiXmlElement* ParseRoot(TiXmlDocument& document, const std::string& body);

    // The text of the named child; empty when it is missing.
    static std::string Text(const TiXmlElement* parent, const char* name);
    // The named child's text as a decimal 32-bit number; 0 when it is missing
    // or not such a number.
    static int Number(const TiXmlElement* parent, const char* name);
    // The same rule for a text of its own.
    static int NumberOf(const char* text);

private:
    TiXmlDocument m_document;
    const TiXmlElement* m_root = nullptr;
};

#endif
