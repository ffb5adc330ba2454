#ifndef GX_SUPPORT_GXXMLREADER_H
#define GX_SUPPORT_GXXMLREADER_H

#include <pugixml.hpp>

#include <cstddef>

namespace gx {

// The one way the engine and the game read XML. Every document is UTF-8,
// whatever its declaration says, and nested at most kMaxDepth elements deep;
// a deeper one is refused as malformed with one log line naming it.
class GXXmlReader {
public:
    static constexpr int kMaxDepth = 256;

    enum class Mode {
        // Files of the engine and the game: the whole document must be sound;
        // texts are kept as written.
        kDocument,
        // Game-server replies: the first element is the root and what follows
        // it is not read; text before it refuses the reply. Texts are trimmed
        // and their runs of white space read as one blank.
        kReply,
    };

    // Parses `size` bytes (reading stops at a zero byte) into `document`.
    // Returns the root element, or an empty node when the bytes are refused.
    // `what` names the document in the log line; `tooDeep`, when given, tells
    // whether the nesting was the reason.
    static pugi::xml_node Parse(pugi::xml_document& document, const char* data, size_t size, Mode mode,
                                const char* what, bool* tooDeep = nullptr);

    // The element's own text, when its first child is text; null otherwise.
    static const char* Text(pugi::xml_node element);
    // The attribute's value; null when the element lacks it.
    static const char* Attribute(pugi::xml_node element, const char* name);
    // The first child element, of any name.
    static pugi::xml_node FirstElement(pugi::xml_node parent);
    // The next sibling element, of any name.
    static pugi::xml_node NextElement(pugi::xml_node element);
};

}  // namespace gx

#endif
