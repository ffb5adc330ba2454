#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYSNATCHINFO_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYSNATCHINFO_H

#include <pugixml.hpp>

// A country the player may snatch treasure from: its treasure and how
// often it has been snatched from.
struct CCountrySnatchInfo {
    int id = 0;
    int treasure = 0;
    int snatched = 0;

    // The attribute "id" and the child texts "tearnum" and "grabnum";
    // numbers are clamped to 32 bits and a missing one reads 0.
    static CCountrySnatchInfo FromXML(pugi::xml_node country);
};

#endif
