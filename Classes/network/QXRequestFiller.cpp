/*
 * Adds the common fields to game-server requests and supplies the base URL and time text that go
 * with them. Fill takes identity and session from the logged-in CNetUser, whereas FillThird works
 * without that login and uses the session of CServerLogin. Both end with the same three server
 * fields, which are 0 when there is no CNetUser.
 */
#include "Classes/network/QXRequestFiller.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"

#include <locale.h>  // Required for: newlocale(), freelocale()
#include <time.h>    // Required for: localtime_r(), strftime_l()

namespace {

void addServerFields(CQXRequest* request, const CNetUser* user)
{
    request->AddData("Pt", user ? user->GetPlatformID() : 0);
    request->AddData("ServerID", user ? user->GetAreaID() : 0);
    request->AddData("GroupID", user ? user->GetGroupID() : 0);
}

}  // namespace

void QXRequestFiller::Fill(CQXRequest* request)
{
    const CNetUser* user = Singleton<CNetUser>::s_instance;
    // The request is left as it was, with not even the version added, until the user is logged in.
    if (!request || !user || !user->IsLogin())
        return;
    request->AddData("Uid", user->GetUserID());
    request->AddData("Session", user->GetSessionID());
    request->AddData("Clinettime", GetClinetTime());
    request->AddData("Platform", GetPlatForm());
    request->AddData("Version", GetGameVersion());
    addServerFields(request, user);
}

void QXRequestFiller::FillThird(CQXRequest* request)
{
    if (!request)
        return;
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    request->AddData("Uid", "20000");
    request->AddData("Session", account ? account->GetSession() : std::string());
    addServerFields(request, Singleton<CNetUser>::s_instance);
}

std::string GetAeraURL()
{
    const CNetUser* user = Singleton<CNetUser>::s_instance;
    return user ? user->GetServerDomain() : std::string();
}

std::string GetClinetTime()
{
    // The server reads English names whatever the process locale is.
    locale_t posix = newlocale(LC_ALL_MASK, "POSIX", static_cast<locale_t>(nullptr));
    if (!posix)
        return std::string();
    const time_t now = time(nullptr);
    struct tm local {};
    char text[96] = {};
    // A failed conversion leaves the zeroed buffer, and so an empty result. %X gives hh:mm:ss and
    // %A the full weekday, so with a four-digit year the text has at most 29 characters.
    if (localtime_r(&now, &local))
        strftime_l(text, sizeof text, "%Y/%m/%d %X %A", &local, posix);
    freelocale(posix);
    return text;
}
