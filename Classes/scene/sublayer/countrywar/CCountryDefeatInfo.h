#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYDEFEATINFO_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYDEFEATINFO_H

#include <pugixml.hpp>

// One victory row of the treasury: how often the player's country beat
// another one when snatching from it and when defending against it.
struct CCountryDefeatInfo {
    int id = 0;
    int attack = 0;
    int defense = 0;

    // The attributes "id", "attack" and "defnese" (so the server spells
    // it); numbers are clamped to 32 bits and a missing one reads 0.
    static CCountryDefeatInfo FromXML(pugi::xml_node country);
};

#endif
