#ifndef CLASSES_NETWORK_SERVERCONFIG_H
#define CLASSES_NETWORK_SERVERCONFIG_H

#include <string>

// The server part of the base configuration.
struct ServerConfig {
    std::string m_url;    // the account server's base URL
    std::string m_cgi;    // the device login's path on it
    int m_cmd = 1;        // for the scripts
    int m_platform = 1;   // sent as "Pt"
    int m_groupid = 0;    // sent as "GroupID"
};

#endif
