#ifndef GX_SUPPORT_MD5_MD5HELPER_H
#define GX_SUPPORT_MD5_MD5HELPER_H

#include <string>

// MD5 of every byte of the text, as 32 upper-case hexadecimal digits.
std::string Md5Helper(const std::string& text);

#endif
