#include "Classes/platform/SVMgr.h"

SVMgr* SVMgr::sharedSVMgr()
{
    static SVMgr bridge;
    return &bridge;
}
