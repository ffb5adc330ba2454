/*
 * Holds three tables of frame names in the same attribute order, so one index fits them all, and a
 * lookup that checks the index first.
 */
#include "Classes/gameobj/AttributeIcons.h"

// The strings are lookup keys: their spelling, "soild" included, has to match the frame names
// exactly.
const char* const attri_icon[6] = {"",
                                   "com_text_water_icon",
                                   "com_text_fire_icon",
                                   "com_text_wind_icon",
                                   "com_text_soild_icon",
                                   "com_text_thunder_icon"};

const char* const attri_big_icon[6] = {"",
                                       "com_text_water_big_icon",
                                       "com_text_fire_big_icon",
                                       "com_text_wind_big_icon",
                                       "com_text_soild_big_icon",
                                       "com_text_thunder_big_icon"};

const char* const attri_small_icon[6] = {"",
                                         "Contrast lineup_watar",
                                         "Contrast lineup_fire",
                                         "Contrast lineup_wind",
                                         "Contrast lineup_soil",
                                         "Contrast lineup_thunder"};

// The parameter accepts only arrays of six, which keeps the bound of 5 valid. Attribute 2 gives
// the second real entry; 0, 6 and -1 give null.
const char* AttributeIcon(const char* const (&table)[6], int attribute)
{
    return attribute >= 1 && attribute <= 5 ? table[attribute] : nullptr;
}
