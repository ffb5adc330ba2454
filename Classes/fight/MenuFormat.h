#ifndef CLASSES_FIGHT_MENUFORMAT_H
#define CLASSES_FIGHT_MENUFORMAT_H

#include <string>

// A menu string used as a printf format with one integer: formatted only
// when its one conversion is an integer one ("%d", "%i", with flags and a
// width) besides "%%"; any other text is shown as it stands.
std::string FormatMenuInt(const std::string& format, int value);

#endif
