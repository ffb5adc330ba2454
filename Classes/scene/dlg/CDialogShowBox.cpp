/*
 * Tells the hub, if there is one, that the fight is over once the reward pop-up is destroyed.
 */
#include "Classes/scene/dlg/CDialogShowBox.h"

#include "Classes/scene/MainMenu/CMainMenu.h"

CDialogShowBox::~CDialogShowBox()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->SetInFight(false);
}
