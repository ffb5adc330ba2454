#ifndef CLASSES_UTILS_BUNDLEFILE_H
#define CLASSES_UTILS_BUNDLEFILE_H

#include <string>

// The bytes of the file the search paths find under that name, as text;
// empty when it does not read.
std::string ReadBundleFile(const char* name);

#endif
