#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_USERRANKDATA_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_USERRANKDATA_H

#include <pugixml.hpp>

#include <string>
#include <vector>

// One player row of a country-war ranking, as a "user" element gives it.
// The value is the player's merit in the rank tab ("power") and his kills in
// the progress dialogs ("realval"); numbers are clamped to 32 bits and a
// missing one reads 0.
struct UserRankData {
    int rank = 0;
    std::string uid;
    std::string nick;
    int value = 0;

    static UserRankData FromXML(pugi::xml_node user, const char* valueName);
    // Every "user" child of `list`, in reply order.
    static std::vector<UserRankData> ListFromXML(pugi::xml_node list, const char* valueName);
};

#endif
