/*
 * Checks which fields are put into a request body and when. The fixture tests build a CQXRequest
 * without starting it and compare its post data, first without a login and then with one. The last
 * two tests run without the fixture, to check the time text and what happens when no session
 * object exists.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"
#include "Classes/network/QXRequestFiller.h"

#include <regex>

namespace gxtest {
namespace {

TEST_F(GameNetworkTest, FillAddsTheCommonFieldsOnlyOnceTheAreaLoginGaveASession)
{
    CQXRequest before;
    before.AddData("Own", 1);
    before.FillNormalData();
    EXPECT_EQ(before.GetPostData(), "Own=1");

    Singleton<CNetUser>::s_instance->SetUserID("10042");
    CQXRequest userOnly;
    userOnly.FillNormalData();
    EXPECT_EQ(userOnly.GetPostData(), "") << "a user id without a session is no login";

    logIn();
    CQXRequest after;
    // Fields appear in the order of the calls, so Own comes before the common fields and Cmd after
    // them.
    after.AddData("Own", 1);
    after.FillNormalData();
    after.AddCMD(1200);
    // An empty version would still match the expectation below, since both sides use the same
    // function.
    ASSERT_FALSE(GetGameVersion().empty());
    EXPECT_EQ(normalisedBody(after.GetPostData()), "Own=1&Uid=10042&Session=s-3f9a&Clinettime=T&Platform=ios&Version=" +
                                                       GetGameVersion() + "&Pt=4&ServerID=9&GroupID=2&Cmd=1200");
}

TEST_F(GameNetworkTest, FillThirdCarriesTheAccountSessionBeforeACharacterExists)
{
    // Both rounds must give the same body: FillThird sends a fixed Uid of 20000 and the account's
    // session, even after logIn has set user 10042 and session s-3f9a.
    for (const bool signedIn : {false, true}) {
        if (signedIn)
            logIn();
        CQXRequest request;
        request.FillThird();
        EXPECT_EQ(request.GetPostData(), "Uid=20000&Session=acct%20session%261&Pt=4&ServerID=9&GroupID=2") << signedIn;
    }
}

TEST_F(GameNetworkTest, TheBaseURLIsTheSelectedServersDomain)
{
    EXPECT_EQ(GetAeraURL(), m_server.baseURL());
    // The domain is read at each call, and its path part is kept.
    Singleton<CNetUser>::s_instance->SetDomain("http://127.0.0.1:9/area");
    EXPECT_EQ(GetAeraURL(), "http://127.0.0.1:9/area");
}

// The same pattern as in normalisedBody, before escaping.
TEST(ClientTime, IsTheLocalTimeWithAnEnglishWeekday)
{
    const std::string text = GetClinetTime();
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "
                                                  "(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)")))
        << text;
    EXPECT_LE(text.size(), 95u);
}

// Relies on no CNetUser singleton being set: Fill then leaves the request empty, accepts a null
// request, and the base URL is an empty string.
TEST(RequestFiller, WithoutASessionObjectNothingIsAdded)
{
    QXRequestFiller filler;
    CQXRequest request;
    filler.Fill(&request);
    filler.Fill(nullptr);
    EXPECT_EQ(request.GetPostData(), "");
    EXPECT_EQ(GetAeraURL(), "");
}

}  // namespace
}  // namespace gxtest
