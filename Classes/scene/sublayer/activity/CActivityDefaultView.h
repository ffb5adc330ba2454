#ifndef CLASSES_SCENE_SUBLAYER_ACTIVITY_CACTIVITYDEFAULTVIEW_H
#define CLASSES_SCENE_SUBLAYER_ACTIVITY_CACTIVITYDEFAULTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

#include <string>

// The activity frame, which this version does not have: it keeps the name
// of the activity it opens on and the two entry flags the scripts read.
class CActivityDefaultView : public CPlaceholderView {
public:
    CActivityDefaultView() : CPlaceholderView("CActivityDefaultView", E_ACTIVITYVIEW, 322) {}

    void SetCurActivityName(const std::string& name) { m_activityName = name; }
    const std::string& GetCurActivityName() const { return m_activityName; }
    void SetFromTokara(bool from) { m_fromTokara = from; }
    bool GetFromTokara() const { return m_fromTokara; }
    void SetFromNan(bool from) { m_fromNan = from; }
    bool GetFromNan() const { return m_fromNan; }

private:
    std::string m_activityName = "loginPackActivity";
    bool m_fromTokara = false;
    bool m_fromNan = false;
};

#endif
