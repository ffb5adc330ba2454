#ifndef TOOLS_IMAGEGEN_CLAIMS_H
#define TOOLS_IMAGEGEN_CLAIMS_H

#include <sstream>
#include <string>

namespace imagegen {

// Writes the small file of a "claim" line: one whose header claims far more
// pixels or samples than a reader may decode, while the file stays tiny.
//   claim NAME bilevel W H                 PNG, 1-bit grey, W × H black pixels
//   claim NAME tiff-samples W H SAMPLES    TIFF, deflate, 8-bit samples, one strip
// NAME is below folder. False with the reason in *error.
bool writeClaim(std::istringstream& words, const std::string& folder, std::string* error);

}  // namespace imagegen

#endif
