/*
 * Unhooks a dying receiver from the live requests that name it.
 */
#include "Classes/network/CQXNetDelegate.h"

#include "Classes/network/CQXRequest.h"

CQXNetDelegate::~CQXNetDelegate()
{
    CQXRequest::ForgetDelegate(this);
}
