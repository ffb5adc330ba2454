#ifndef CLASSES_PLATFORM_SVMGRWARP_H
#define CLASSES_PLATFORM_SVMGRWARP_H

#include "Classes/platform/SVLogoutDelegate.h"

#include <map>
#include <string>

class SVBuyAysnDelegate;
class SVLoginDelegate;

// What the game calls of the platform bridge. It is the bridge's logout
// delegate: a sign-out in the member centre ends the game session.
class SVMgrWarp : public SVLogoutDelegate {
public:
    static SVMgrWarp* sharedSVMgrWarp();

    void login(SVLoginDelegate* delegate);
    void enterPlatform();
    // Pays "fee" (a decimal) for the order "dealseq", product "itemId",
    // named "subject"; the map's other entries are not used.
    void buyAysn(const std::map<std::string, std::string>& order, SVBuyAysnDelegate* delegate);
    std::string nickName() const;
    std::string session() const;
    std::string memberId() const;
    bool isLogined() const;

    // With a hub: a fresh player model and the login scene.
    void didLogout() override;

private:
    SVMgrWarp() = default;
};

#endif
