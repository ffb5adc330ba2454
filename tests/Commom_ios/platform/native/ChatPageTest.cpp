/*
 * Checks the address built for the chat page: the fixed order of its parameters and the
 * percent-encoding of their texts.
 */
#include "Commom_ios/platform/native/ChatPage.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatPageTest, QueryInItsOrderWithEveryTextPercentEncoded)
{
    ChatPageQuery query;
    query.userId = "10086";
    // Holds characters that would split or change a query if left bare. The space becomes %20, not
    // a plus sign.
    query.session = "a+b/c=d&e f";
    query.platform = "ios";
    query.version = "1.0.0";
    query.platformId = 3;
    query.areaId = 12;
    // A negative number keeps its sign.
    query.groupId = -1;
    query.domain = "https://s1.example.org:8443/game";
    query.cash = 100;
    query.coin = 1000;
    EXPECT_EQ(ChatPageAddress("https://chat.example.org/page", query),
              "https://chat.example.org/page?Uid=10086&Session=a%2Bb%2Fc%3Dd%26e%20f&Platform=ios&Version=1.0.0"
              "&Pt=3&ServerID=12&GroupID=-1&Domain=https%3A%2F%2Fs1.example.org%3A8443%2Fgame&Cash=100&Coin=1000");
}

TEST(ChatPageTest, NonAsciiBytesAreEncodedOneByOne)
{
    ChatPageQuery query;
    // One character of three UTF-8 bytes gives three escapes, while ~ - . _ stay as they are.
    query.userId = "\xE5\xBF\x8D~-._";
    const std::string address = ChatPageAddress("https://c.example.org", query);
    EXPECT_EQ(address.substr(0, address.find("&Session=")), "https://c.example.org?Uid=%E5%BF%8D~-._");
}

}  // namespace
