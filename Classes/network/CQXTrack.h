#ifndef CLASSES_NETWORK_CQXTRACK_H
#define CLASSES_NETWORK_CQXTRACK_H

#include "gx/support/Singleton.h"

#include <string>

// The activity report: a description of the client and its device, sent to
// the account server at start and on every return to the foreground. Fire
// and forget: nobody reads the reply, a failure is not retried.
class CQXTrack : public Singleton<CQXTrack> {
public:
    CQXTrack() = default;

    // The report goes to the base URL followed by "/qx_w_report".
    void SetTrackServer(const char* url);
    const std::string& GetTrackServer() const { return m_url; }
    // Sends the report; returns at once.
    void ActiveReport();

private:
    std::string m_url;
};

#endif
