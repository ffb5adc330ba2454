#include "Classes/fight/CRoundResultView.h"

bool CRoundResultView::init()
{
    return CModalLayer::init();
}
