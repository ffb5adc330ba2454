#ifndef CLASSES_UTILS_REPLYVALUES_H
#define CLASSES_UTILS_REPLYVALUES_H

class TiXmlElement;

// Numbers in game-server replies are decimal texts. They read like atoi
// (leading blanks, a sign, digits up to the first other character; no
// digits read 0) but clamp to the 32-bit limits instead of overflowing.
int ParseDecimal(const char* text);

// The text of the first child element called `name`; null when `parent` is
// null, the child is missing or it has no text.
const char* ChildText(const TiXmlElement* parent, const char* name);

// The decimal value of that child's text, or `fallback` when there is none.
int ChildInt(const TiXmlElement* parent, const char* name, int fallback = 0);

// The decimal value of the element's attribute, or `fallback` without one.
int AttributeInt(const TiXmlElement* element, const char* name, int fallback);

#endif
