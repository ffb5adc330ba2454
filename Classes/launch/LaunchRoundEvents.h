#ifndef CLASSES_LAUNCH_LAUNCHROUNDEVENTS_H
#define CLASSES_LAUNCH_LAUNCHROUNDEVENTS_H

namespace gx {
class GXNode;
}

class CTimeOutDlg;

// Where a launch screen shows its time-out dialog.
constexpr int kLaunchTimeOutZ = 4;

// One frame's round event for a launch screen: the oldest event leaves the
// queue; a request failure first puts the screen's own time-out dialog at
// kLaunchTimeOutZ (once) and hands it the request. Other kinds are dropped.
void TakeLaunchRoundEvent(gx::GXNode* screen, CTimeOutDlg* dialog);

#endif
