#ifndef CLASSES_NETWORK_QXREQUESTFILLER_H
#define CLASSES_NETWORK_QXREQUESTFILLER_H

#include "gx/support/Singleton.h"

#include <string>

class CQXRequest;

// Adds the fields every game-server request carries.
class QXRequestFiller : public Singleton<QXRequestFiller> {
public:
    QXRequestFiller() = default;

    // "Uid", "Session", "Clinettime", "Platform", "Version", "Pt",
    // "ServerID", "GroupID"; nothing before the area login gave a session.
    void Fill(CQXRequest* request);
    // For the random-name requests, before a character exists: "Uid" 20000,
    // the account session, "Pt", "ServerID", "GroupID".
    void FillThird(CQXRequest* request);
};

// The selected server's base URL, to which game-server paths are appended.
std::string GetAeraURL();
// The local time as "%Y/%m/%d %X %A" in the POSIX locale.
std::string GetClinetTime();

#endif
