#ifndef CLASSES_PURCHASE_SVPAY_H
#define CLASSES_PURCHASE_SVPAY_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/platform/SVBuyAysnDelegate.h"
#include "gx/cocoa/GXObject.h"

#include <map>
#include <string>

// A real-money payment in three legs: the game server opens an order, the
// platform takes the money, the game server is asked whether the order is
// paid, again every 10 s while it answers "not yet" (at most 20 times per
// platform outcome). The kinds differ only in how they read the replies.
class SVPay : public gx::GXObject, public CQXNetDelegate, public SVBuyAysnDelegate {
public:
    // Server code of an order not yet paid.
    static constexpr int kCodeNotPaid = 250006;
    static constexpr unsigned kMaxRechecks = 20;
    static constexpr float kRecheckSeconds = 10;
    enum { kCmdOrder = 2400, kCmdCheck = 2401 };

    // Behind the hub's busy overlay: stores the order and asks the server for its number.
    void pay(const char* fee, const char* gamesvr, const char* subject, const char* itemId, const char* type);
    // "/qx_w_tn_payorder".
    void GetOrder(const char* type, const char* itemId, CQXNetDelegate* delegate);
    // "/qx_r_tn_checkorder".
    void CheckOrder(const std::string& dealseq, CQXNetDelegate* delegate);

    virtual void ReCheckOrder(float delta);
    // Whatever the platform reports, the server's check decides.
    void didLeavePlatform() override;
    void didBuyFaile(int code) override;
    void didBuySuccess() override;

    unsigned GetRetryCount() const { return m_retryCount; }
    const std::map<std::string, std::string>& GetOrderMap() const { return m_order; }

protected:
    SVPay() = default;

    // The order reply: the overlay closes; on code "0" with a "dealno" the
    // platform's payment opens; any other code goes to showCode (with a hub).
    void OnOrderReply(const std::string& body, void (*showCode)(int code));
    // A check answered "not yet paid": the next re-check, within the limit.
    void ScheduleRecheck();
    void StartCheckSeries();
    // The text of a menu string as a tip in the hub.
    static void ShowStringTip(int id);
    // A server error code as the hub's error tip.
    static void ShowErrorTip(int code);

private:
    unsigned m_retryCount = 0;
    std::map<std::string, std::string> m_order;
};

#endif
