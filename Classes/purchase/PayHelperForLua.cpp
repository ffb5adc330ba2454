/*
 * Forwards a script's payment arguments unchanged to pay() on a shared payment object; which
 * object is picked decides the kind of payment, gold or month card.
 */
#include "Classes/purchase/PayHelperForLua.h"

#include "Classes/purchase/GoldSVPay.h"
#include "Classes/purchase/MonthCardSVPay.h"

void PayHelperForLua::goldPay(const char* fee, const char* gamesvr, const char* subject, const char* itemId,
                              const char* type)
{
    GoldSVPay::shareGoldSVPay()->pay(fee, gamesvr, subject, itemId, type);
}

void PayHelperForLua::monthCardPay(const char* fee, const char* gamesvr, const char* subject, const char* itemId,
                                   const char* type)
{
    MonthCardSVPay::shareMonthCardSVPay()->pay(fee, gamesvr, subject, itemId, type);
}
