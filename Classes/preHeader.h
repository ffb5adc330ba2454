#ifndef CLASSES_PREHEADER_H
#define CLASSES_PREHEADER_H

#include "gx/gxTypes.h"

// The background colours of the card qualities; 1 and 3 are the same orange.
inline constexpr gx::gxColor3B card_bk_colors[5] = {
    {153, 153, 153},
    {255, 182, 39},
    {26, 153, 59},
    {255, 182, 39},
    {172, 85, 187},
};

#endif
