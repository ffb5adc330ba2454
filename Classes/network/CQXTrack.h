#ifndef CLASSES_NETWORK_CQXTRACK_H
#define CLASSES_NETWORK_CQXTRACK_H

#include "gx/support/Singleton.h"

// The activity tracker. Until the network client's report is built it only
// counts the reports asked for.
class CQXTrack : public Singleton<CQXTrack> {
public:
    // Sends the activity report; returns at once.
    void ActiveReport();
    int reportsSent() const { return m_reportsSent; }

private:
    int m_reportsSent = 0;
};

#endif
