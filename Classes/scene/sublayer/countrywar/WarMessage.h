#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_WARMESSAGE_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_WARMESSAGE_H

#include <pugixml.hpp>

#include <string>

// One line of the war ticker: who killed how many of whom, and from which
// countries. Messages order by id alone.
struct WarMessage {
    int id = 0;
    std::string fromnick;
    std::string tonick;
    int fromcountry = 0;
    int tocountry = 0;
    int killnum = 0;

    // A "warmsg" element's children; a missing text reads empty or 0, and
    // numbers are clamped to 32 bits.
    static WarMessage FromXML(pugi::xml_node warmsg);

    bool operator<(const WarMessage& other) const { return id < other.id; }
};

#endif
