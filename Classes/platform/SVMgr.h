#ifndef CLASSES_PLATFORM_SVMGR_H
#define CLASSES_PLATFORM_SVMGR_H

#include <cstdint>
#include <string>

namespace gx {
struct GXNativeNotification;
}

class SVBuyAysnDelegate;
class SVLoginDelegate;
class SVLogoutDelegate;

// The only code that calls the distribution platform's account and payment
// service and hears its notifications (on the main thread). The login and
// buy delegates are one-shot and not owned; the logout delegate stays.
class SVMgr {
public:
    static SVMgr* sharedSVMgr();
    // Listens to the platform's five notifications; once at launch.
    void initObservers();
    bool isObserving() const { return m_observing; }

    void login(SVLoginDelegate* delegate);
    void logout(SVLogoutDelegate* delegate);
    void enterPlatform();
    // The product id is not passed on.
    void buyAysn(const std::string& extInfo, const std::string& productId, const std::string& name, float price,
                 SVBuyAysnDelegate* delegate);
    void setServerId(const std::string& serverId);

    std::string nickName() const { return m_nickName; }
    std::string session() const;
    uint64_t memberId() const;
    bool isLogined() const;
    void showAlert(const std::string& message);

    SVLoginDelegate* loginDelegate() const { return m_pLoginDelegate; }
    void setLoginDelegate(SVLoginDelegate* delegate) { m_pLoginDelegate = delegate; }
    SVLogoutDelegate* logoutDelegate() const { return m_pLogoutDelegate; }
    void setLogoutDelegate(SVLogoutDelegate* delegate) { m_pLogoutDelegate = delegate; }
    SVBuyAysnDelegate* buyAysnDelegate() const { return m_pBuyDelegate; }
    void setBuyAysnDelegate(SVBuyAysnDelegate* delegate) { m_pBuyDelegate = delegate; }

    // Notification handlers.
    void SNSLoginResult(const gx::GXNativeNotification& notification);
    void SNSLogoutResult(const gx::GXNativeNotification& notification);
    void SNSleavePlatform(const gx::GXNativeNotification& notification);
    void PayAsynResult(const gx::GXNativeNotification& notification);
    void GlobalError(const gx::GXNativeNotification& notification);

private:
    SVMgr() = default;

    bool m_observing = false;
    std::string m_nickName;
    SVLoginDelegate* m_pLoginDelegate = nullptr;
    SVLogoutDelegate* m_pLogoutDelegate = nullptr;
    SVBuyAysnDelegate* m_pBuyDelegate = nullptr;
};

#endif
