// Feeds arbitrary bodies to the my-country tab's replies, without its UI
// file, a hub or a session (so its follow-up requests are not sent): the
// first byte picks the request (office list, war state, competition,
// declaration, pack, or a pack reply of another request type), the rest is
// its reply. Whatever a reply claims, the office table
// holds office numbers 0 to 7 only, the war state is 0, 1 or 2 and the
// countdown's office is none or a place in the reply.
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Reply {
    int cmd;
    int type;
};
const Reply kReplies[] = {{7100, 7100}, {7200, 7200}, {4002, 4002}, {4001, 4001}, {4003, 4003}, {4003, 4002}};

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One tab for the process, as a frame keeps it across its replies.
    static CMyCountryInfo* tab = [] {
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_uid = "10042";
        CFightResultData::s_instance = new CFightResultData();
        auto* made = new CMyCountryInfo();
        made->InitUI();
        return made;
    }();
    if (size < 1)
        return 0;
    const Reply& reply = kReplies[data[0] % (sizeof kReplies / sizeof kReplies[0])];
    tab->ReadReply(reply.cmd, reply.type, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    for (int i = 0; i < CMyCountryInfo::kOffices; ++i) {
        if (tab->GetOffice(i).id != 0 && tab->GetOffice(i).id != i + 1)
            fail("an office holds another office's number");
    }
    if (tab->GetWarState() < 0 || tab->GetWarState() > 2)
        fail("a war state outside 0 to 2");
    if (tab->GetMyOfficeIndex() < -1)
        fail("a countdown office before the first");
    return 0;
}
