#include "Classes/gameobj/CProfileData.h"

#include "libs/gamedata/src/CDbStringMgr.h"

namespace {

constexpr int kCountryCount = 5;
constexpr int kFirstCountryName = 101;
constexpr int kOtherCountryName = 104;
constexpr int kBossNames[kCountryCount] = {159, 161, 160, 157, 158};
constexpr int kOtherBossName = 157;

std::string MenuText(int id)
{
    char text[256] = {};
    CDbStringMgr<Struct_String_Menu>::GetUtf8String(id, text, CDbStringMgr<Struct_String_Menu>::m_curLang);
    return text;
}

bool IsCountry(int country)
{
    return country >= 0 && country < kCountryCount;
}

}  // namespace

std::string CProfileData::GetRealCountryName(int country)
{
    return MenuText(IsCountry(country) ? kFirstCountryName + country : kOtherCountryName);
}

std::string CProfileData::GetBossName(int country)
{
    return MenuText(IsCountry(country) ? kBossNames[country] : kOtherBossName);
}
