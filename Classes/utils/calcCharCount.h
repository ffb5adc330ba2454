#ifndef CLASSES_UTILS_CALCCHARCOUNT_H
#define CLASSES_UTILS_CALCCHARCOUNT_H

// The characters of a UTF-8 text: every byte but the continuation bytes
// 0x80 to 0xBF. Null counts 0.
int calcCharCount(const char* text);

#endif
