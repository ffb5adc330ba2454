#include "Classes/gameobj/CProfileData.h"

#include "libs/gamedata/src/CDbStringMgr.h"

namespace {

constexpr int kFirstCountryText = 101;
constexpr int kOtherCountryText = 104;

}  // namespace

std::string CProfileData::GetRealCountryName(int country)
{
    using Strings = CDbStringMgr<Struct_String_Menu>;
    const int id = country >= 0 && country <= 4 ? kFirstCountryText + country : kOtherCountryText;
    char name[256] = {};
    Strings::GetUtf8String(id, name, Strings::m_curLang);
    return name;
}
