/*
 * Carries the game's account and payment requests to the platform and turns the platform's
 * notifications back into delegate calls. A request stores its delegate and then starts the
 * operation; the answer comes through the observers that initObservers registers, so that call has
 * to precede the first request. Login and purchase have one slot each, and a second request
 * replaces the delegate of the first. A slot is emptied before its delegate is called, and the
 * delegates' destructors empty it as well.
 */
#include "Classes/platform/SVMgr.h"

#include "Classes/platform/SVBuyAysnDelegate.h"
#include "Classes/platform/SVLoginDelegate.h"
#include "Classes/platform/SVLogoutDelegate.h"
#include "Classes/utils/ReplyValues.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "Commom_ios/platform/linux/GXPlatformSDK.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"

using gx::GXNativeNotification;
using gx::GXNativeNotificationCenter;
using gx::GXPlatformAccount;

namespace {

// A missing key and a key with an empty value both give an empty string; `present` tells them
// apart, and PayAsynResult depends on that difference.
std::string infoValue(const GXNativeNotification& notification, const char* key, bool* present = nullptr)
{
    const auto found = notification.userInfo.find(key);
    if (present)
        *present = found != notification.userInfo.end();
    return found != notification.userInfo.end() ? found->second : "";
}

}  // namespace

SVLoginDelegate::~SVLoginDelegate()
{
    SVMgr* bridge = SVMgr::sharedSVMgr();
    // Cleared only while the slot still holds this object, because a later login may have put
    // another delegate there.
    if (bridge->loginDelegate() == this)
        bridge->setLoginDelegate(nullptr);
}

SVBuyAysnDelegate::~SVBuyAysnDelegate()
{
    SVMgr* bridge = SVMgr::sharedSVMgr();
    // Pay results and leaving the platform both answer through this slot, so clearing it silences
    // both for a buyer that is gone.
    if (bridge->buyAysnDelegate() == this)
        bridge->setBuyAysnDelegate(nullptr);
}

SVMgr* SVMgr::sharedSVMgr()
{
    static SVMgr bridge;
    return &bridge;
}

void SVMgr::initObservers()
{
    // Makes repeated calls do nothing, so the handlers are registered at most once.
    if (m_observing)
        return;
    m_observing = true;
    GXNativeNotificationCenter* center = GXNativeNotificationCenter::defaultCenter();
    center->addObserver(this, GXPlatformAccount::kLoginResult,
                        [this](const GXNativeNotification& n) { SNSLoginResult(n); });
    center->addObserver(this, GXPlatformAccount::kLogoutResult,
                        [this](const GXNativeNotification& n) { SNSLogoutResult(n); });
    center->addObserver(this, GXPlatformAccount::kLeavePlatform,
                        [this](const GXNativeNotification& n) { SNSleavePlatform(n); });
    center->addObserver(this, GXPlatformAccount::kPayResult,
                        [this](const GXNativeNotification& n) { PayAsynResult(n); });
    center->addObserver(this, GXPlatformAccount::kError, [this](const GXNativeNotification& n) { GlobalError(n); });
}

void SVMgr::login(SVLoginDelegate* delegate)
{
    // Stored before the request starts, so an answer given during the call already finds its
    // delegate.
    m_pLoginDelegate = delegate;
    GXPlatformAccount::sharedAccount()->login();
}

void SVMgr::logout(SVLogoutDelegate* delegate)
{
    m_pLogoutDelegate = delegate;
    GXPlatformAccount::sharedAccount()->logout();
}

void SVMgr::enterPlatform()
{
    GXPlatformAccount::sharedAccount()->enterPlatform();
}

void SVMgr::buyAysn(const std::string& extInfo, const std::string&, const std::string& name, float price,
                    SVBuyAysnDelegate* delegate)
{
    m_pBuyDelegate = delegate;
    GXPlatformAccount::sharedAccount()->pay(price, name, extInfo);
}

void SVMgr::setServerId(const std::string& serverId)
{
    gx::GXPlatformSDK* sdk = gx::GXPlatformSDK::sharedPlatform();
    // A copy of the current settings is changed in one field and configured again as a whole,
    // which keeps the values set at launch.
    gx::GXPlatformSDK::Settings settings = sdk->getSettings();
    settings.serverId = serverId;
    sdk->configure(settings);
}

std::string SVMgr::session() const
{
    return GXPlatformAccount::sharedAccount()->session();
}

uint64_t SVMgr::memberId() const
{
    return GXPlatformAccount::sharedAccount()->memberId();
}

bool SVMgr::isLogined() const
{
    return GXPlatformAccount::sharedAccount()->isLogined();
}

void SVMgr::showAlert(const std::string& message)
{
    gx::GXMessageBox(message.c_str(), nullptr);
}

void SVMgr::SNSLoginResult(const GXNativeNotification& notification)
{
    m_nickName = infoValue(notification, "nickName");
    if (SVLoginDelegate* delegate = m_pLoginDelegate) {
        // Emptied first: a didLogined that starts another login keeps the delegate it sets, and
        // one that destroys its object leaves no pointer behind.
        m_pLoginDelegate = nullptr;
        delegate->didLogined();
    }
}

void SVMgr::SNSLogoutResult(const GXNativeNotification&)
{
    // The slot is not emptied here, so later sign-outs are reported too.
    if (m_pLogoutDelegate)
        m_pLogoutDelegate->didLogout();
}

void SVMgr::SNSleavePlatform(const GXNativeNotification&)
{
    if (SVBuyAysnDelegate* delegate = m_pBuyDelegate) {
        // Leaving uses up the purchase slot. A pay result that arrives afterwards finds no
        // delegate and is only logged.
        m_pBuyDelegate = nullptr;
        delegate->didLeavePlatform();
    }
}

void SVMgr::PayAsynResult(const GXNativeNotification& notification)
{
    bool hasCode = false;
    const std::string orderNo = infoValue(notification, "orderNo");
    const std::string code = infoValue(notification, "code", &hasCode);
    const std::string message = infoValue(notification, "msg");
    gx::GXLog("orderNo:%s,code:%s,msg:%s", orderNo.c_str(), hasCode ? code.c_str() : "(null)", message.c_str());
    SVBuyAysnDelegate* delegate = m_pBuyDelegate;
    if (!delegate)
        return;
    m_pBuyDelegate = nullptr;
    // The presence of a code decides, not its value: a result with code "0" still goes to
    // didBuyFaile, and one without the key counts as a success.
    if (hasCode)
        delegate->didBuyFaile(ParseDecimal(code.c_str()));
    else
        delegate->didBuySuccess();
}

void SVMgr::GlobalError(const GXNativeNotification& notification)
{
    showAlert(infoValue(notification, "description"));
}
