#ifndef CLASSES_PURCHASE_GOLDSVPAY_H
#define CLASSES_PURCHASE_GOLDSVPAY_H

#include "Classes/purchase/SVPay.h"

// The gold payment: a confirmed order sets the player's gold to the
// server's "cash".
class GoldSVPay : public SVPay {
public:
    static GoldSVPay* shareGoldSVPay();
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    GoldSVPay() = default;
};

#endif
