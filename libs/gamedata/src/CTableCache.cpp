/*
 * Defines the language codes and the default storage mode of file-backed tables.
 */
#include "libs/gamedata/src/CTableCache.h"

const char s_LangISO6391Str[MULTILANG_COUNT][8] = {"en", "fr", "de", "it", "es", "br", "ja", "ko", "zh", "ru"};

bool s_IsCacheFileTable = true;
