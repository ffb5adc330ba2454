/*
 * Passes the game's account and payment calls on to SVMgr, converting order texts to the arguments
 * it takes and the member id back to text. The first sharedSVMgrWarp call also registers the
 * object for sign-outs, so before that call a sign-out does not reach the hub through it.
 */
#include "Classes/platform/SVMgrWarp.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/platform/SVMgr.h"

#include <cstdlib>

namespace {

std::string entry(const std::map<std::string, std::string>& order, const char* key)
{
    const auto found = order.find(key);
    return found != order.end() ? found->second : "";
}

}  // namespace

SVMgrWarp* SVMgrWarp::sharedSVMgrWarp()
{
    static SVMgrWarp bridge;
    // The initializer runs once, so a later call does not overwrite a logout delegate set since
    // then.
    static const bool registered = (SVMgr::sharedSVMgr()->setLogoutDelegate(&bridge), true);
    (void)registered;
    return &bridge;
}

void SVMgrWarp::login(SVLoginDelegate* delegate)
{
    SVMgr::sharedSVMgr()->login(delegate);
}

void SVMgrWarp::enterPlatform()
{
    SVMgr::sharedSVMgr()->enterPlatform();
}

void SVMgrWarp::buyAysn(const std::map<std::string, std::string>& order, SVBuyAysnDelegate* delegate)
{
    // A missing entry or text that does not start with a number converts to 0; "12.50" gives 12.5.
    const float price = std::strtof(entry(order, "fee").c_str(), nullptr);
    SVMgr::sharedSVMgr()->buyAysn(entry(order, "dealseq"), entry(order, "itemId"), entry(order, "subject"), price,
                                  delegate);
}

std::string SVMgrWarp::nickName() const
{
    return SVMgr::sharedSVMgr()->nickName();
}

std::string SVMgrWarp::session() const
{
    return SVMgr::sharedSVMgr()->session();
}

std::string SVMgrWarp::memberId() const
{
    return std::to_string(SVMgr::sharedSVMgr()->memberId());
}

bool SVMgrWarp::isLogined() const
{
    return SVMgr::sharedSVMgr()->isLogined();
}

void SVMgrWarp::didLogout()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->LogOut();
}
