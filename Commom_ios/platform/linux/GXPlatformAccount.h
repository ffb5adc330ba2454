#ifndef COMMOM_IOS_PLATFORM_LINUX_GXPLATFORMACCOUNT_H
#define COMMOM_IOS_PLATFORM_LINUX_GXPLATFORMACCOUNT_H

#include <cstdint>
#include <string>

namespace gx {

// The distribution platform's account and payment service off the device.
// Sign-in answers on the next main-loop turn with a development account
// (member id and nick name are settings; the token is random per run and
// never logged); sign-out and the member centre are only recorded; a
// payment answers on the next turn with a result without "code", which the
// game treats as "ask the game server": it never grants anything itself.
// Results arrive as notifications of the default native centre.
class GXPlatformAccount {
public:
    // Notification names.
    static constexpr const char* kLoginResult = "GXPlatformLoginResult";    // userInfo "nickName"
    static constexpr const char* kLogoutResult = "GXPlatformLogoutResult";
    static constexpr const char* kLeavePlatform = "GXPlatformLeavePlatform";
    static constexpr const char* kPayResult = "GXPlatformPayResult";        // "orderNo", ["code"], "msg"
    static constexpr const char* kError = "GXPlatformError";                // "description"

    static constexpr const char* kMemberIdVariable = "VELMORA_SDK_MEMBER_ID";
    static constexpr const char* kNickNameVariable = "VELMORA_SDK_NICK_NAME";

    struct Payment {
        float price = 0;
        std::string name;
        std::string extInfo;
    };

    static GXPlatformAccount* sharedAccount();

    void login();
    void logout();
    void enterPlatform();
    void pay(float price, const std::string& name, const std::string& extInfo);

    bool isLogined() const { return m_loggedIn; }
    const std::string& session() const { return m_session; }
    uint64_t memberId() const { return m_memberId; }
    const std::string& nickName() const { return m_nickName; }

    // What was asked of the service, for the desktop's checks.
    int signInCount() const { return m_signIns; }
    int signOutCount() const { return m_signOuts; }
    int memberCentreCount() const { return m_memberCentreOpenings; }
    int paymentCount() const { return m_payments; }
    const Payment& lastPayment() const { return m_lastPayment; }

private:
    GXPlatformAccount();

    uint64_t m_memberId = 0;
    std::string m_nickName;
    std::string m_token;
    std::string m_session;
    bool m_loggedIn = false;
    int m_signIns = 0;
    int m_signOuts = 0;
    int m_memberCentreOpenings = 0;
    int m_payments = 0;
    Payment m_lastPayment;
};

}  // namespace gx

#endif
