#ifndef CLASSES_PURCHASE_MONTHCARDSVPAY_H
#define CLASSES_PURCHASE_MONTHCARDSVPAY_H

#include "Classes/purchase/SVPay.h"

// The month-card payment: a confirmed order reloads the activities.
class MonthCardSVPay : public SVPay {
public:
    // Order code of a month card that cannot be bought now.
    static constexpr int kCodeNotOffered = 250009;

    static MonthCardSVPay* shareMonthCardSVPay();
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    MonthCardSVPay() = default;
};

#endif
