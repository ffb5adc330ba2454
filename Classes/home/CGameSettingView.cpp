#include "Classes/home/CGameSettingView.h"

#include "Classes/platform/SVMgrWarp.h"

CGameSettingView* CGameSettingView::create()
{
    auto* view = new CGameSettingView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

void CGameSettingView::onBtnUserCenter(gx::GXObject*, unsigned int)
{
    SVMgrWarp::sharedSVMgrWarp()->enterPlatform();
}
