/*
 * Plays the part of an account and payment service inside the process. The constructor reads the
 * member id and nick name from the environment and draws a random token. Login and payment
 * requests are counted at once but answered through the main run loop, so a caller has returned
 * before its observers hear the result.
 */
#include "Commom_ios/platform/linux/GXPlatformAccount.h"

#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <cstdlib>
#include <random>

namespace gx {

namespace {

std::string setting(const char* variable, const char* developmentDefault)
{
    const char* value = std::getenv(variable);
    // A variable set to empty text counts as unset and gives the default.
    return value && *value ? value : developmentDefault;
}

std::string randomToken()
{
    static const char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    // Each digit takes the low 4 bits of one draw, so 32 digits carry 128 bits.
    for (int i = 0; i < 32; ++i)
        token += kHex[source() & 0x0F];
    return token;
}

void postNextTurn(GXNativeNotification notification)
{
    // The notification is captured by value because the caller's copy is gone when the loop runs
    // the task.
    GXRunLoop::mainRunLoop()->post(
        [notification]() { GXNativeNotificationCenter::defaultCenter()->postNotification(notification); });
}

}  // namespace

GXPlatformAccount* GXPlatformAccount::sharedAccount()
{
    static GXPlatformAccount account;
    return &account;
}

GXPlatformAccount::GXPlatformAccount()
    // DEVELOPMENT VALUES: deployments set the variables.
    : m_nickName(setting(kNickNameVariable, "Velmora Developer")),
      m_token(randomToken())
{
    const std::string memberId = setting(kMemberIdVariable, "10001");
    // Text that does not start with a number gives member id 0; "12ab" gives 12.
    m_memberId = std::strtoull(memberId.c_str(), nullptr, 10);
}

void GXPlatformAccount::login()
{
    ++m_signIns;
    GXRunLoop::mainRunLoop()->post([this]() {
        // The state is set before the notification is posted, so observers already find
        // isLogined() true and the session filled.
        m_loggedIn = true;
        m_session = m_token;
        GXNativeNotificationCenter::defaultCenter()->postNotification({kLoginResult, {{"nickName", m_nickName}}});
    });
}

void GXPlatformAccount::logout()
{
    ++m_signOuts;
}

void GXPlatformAccount::enterPlatform()
{
    ++m_memberCentreOpenings;
}

void GXPlatformAccount::pay(float price, const std::string& name, const std::string& extInfo)
{
    ++m_payments;
    m_lastPayment = Payment{price, name, extInfo};
    postNextTurn({kPayResult, {{"orderNo", extInfo}, {"msg", "submitted"}}});
}

}  // namespace gx
