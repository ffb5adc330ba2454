/*
 * Declares two static entry points taking the same five strings, one for each kind of payment, so
 * callers need no payment object.
 */
#ifndef CLASSES_PURCHASE_PAYHELPERFORLUA_H
#define CLASSES_PURCHASE_PAYHELPERFORLUA_H

// The scripts' way to start a payment.
class PayHelperForLua {
public:
    static void goldPay(const char* fee, const char* gamesvr, const char* subject, const char* itemId,
                        const char* type);
    static void monthCardPay(const char* fee, const char* gamesvr, const char* subject, const char* itemId,
                             const char* type);
};

#endif
