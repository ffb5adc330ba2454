/*
 * Maps a country id to names, picture frames and menu texts through one constant table. Getters
 * that accept an unknown id go through CountryOf, which swaps it for the fallback row. The two
 * that must show the id as unknown test IsCountry themselves and return an empty string or null.
 */
#include "Classes/gameobj/CProfileData.h"

#include "libs/gamedata/src/CDbStringMgr.h"

#include <cstdio>

namespace {

constexpr int kCountryCount = 5;
// Ids outside the five fall back to this country's key and texts.
constexpr int kFallbackCountry = 3;
// Every frame name built from a key fits this buffer.
constexpr size_t kFrameNameSize = 32;

// The name and boss numbers are ids of menu strings, which MenuText looks up in the current
// language.
struct Country {
    const char* key;
    const char* upper;
    int name;
    int boss;
    const char* banner;
};

// A row's position is its country id, so reordering rows changes what every id means, the fallback
// included. Banner numbers do not follow the ids: id 0 has "cb_country_04".
constexpr Country kCountries[kCountryCount] = {
    {"Wind", "WIND", 101, 159, "cb_country_04"},   {"Mine", "MINE", 102, 161, "cb_country_03"},
    {"Water", "WATER", 103, 160, "cb_country_02"}, {"Fire", "FIRE", 104, 157, "cb_country_01"},
    {"Earth", "EARTH", 105, 158, "cb_country_05"},
};

bool IsCountry(int country)
{
    return country >= 0 && country < kCountryCount;
}

const Country& CountryOf(int country)
{
    return kCountries[IsCountry(country) ? country : kFallbackCountry];
}

std::string MenuText(int id)
{
    // The buffer starts zeroed, so a lookup that writes nothing gives an empty string.
    char text[256] = {};
    CDbStringMgr<Struct_String_Menu>::GetUtf8String(id, text, CDbStringMgr<Struct_String_Menu>::m_curLang);
    return text;
}


}  // namespace

std::string CProfileData::GetCountryLayoutName(int country)
{
    return CountryOf(country).key;
}

std::string CProfileData::GetCountryName(int country)
{
    return IsCountry(country) ? kCountries[country].upper : "";
}

std::string CProfileData::GetCountryLabel(int country)
{
    char name[kFrameNameSize] = {};
    std::snprintf(name, sizeof name, "com_label_%s", CountryOf(country).key);
    return name;
}

std::string CProfileData::GetCountryIcon(int country)
{
    // The longest result, "com_icon_country_Water", takes 22 characters and the terminator;
    // snprintf would cut a longer key short without an error.
    char name[kFrameNameSize] = {};
    std::snprintf(name, sizeof name, "com_icon_country_%s", CountryOf(country).key);
    return name;
}

std::string CProfileData::GetRealCountryName(int country)
{
    return MenuText(CountryOf(country).name);
}

std::string CProfileData::GetBossName(int country)
{
    return MenuText(CountryOf(country).boss);
}

const char* CProfileData::GetCountryBannerFrame(int country)
{
    return IsCountry(country) ? kCountries[country].banner : nullptr;
}
