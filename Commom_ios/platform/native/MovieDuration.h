#ifndef COMMOM_IOS_PLATFORM_NATIVE_MOVIEDURATION_H
#define COMMOM_IOS_PLATFORM_NATIVE_MOVIEDURATION_H

#include <string>

// The duration in seconds that an MPEG-4 movie file's header ("moov" box,
// its "mvhd" box) gives; false when the file cannot be read or has none.
bool readMovieDuration(const std::string& path, double* seconds);

#endif
