#ifndef CLASSES_UTILS_REPLYVALUES_H
#define CLASSES_UTILS_REPLYVALUES_H

#include <pugixml.hpp>

// Numbers in game-server replies are decimal texts. They read like atoi
// (leading blanks, a sign, digits up to the first other character; no
// digits read 0) but clamp to the 32-bit limits instead of overflowing.
int ParseDecimal(const char* text);

// The text of the first child element called `name`; null when `parent` is
// empty, the child is missing or it has no text.
const char* ChildText(pugi::xml_node parent, const char* name);

// The decimal value of that child's text, or `fallback` when there is none.
int ChildInt(pugi::xml_node parent, const char* name, int fallback = 0);

// The decimal value of the element's attribute, or `fallback` without one.
int AttributeInt(pugi::xml_node element, const char* name, int fallback);

#endif
