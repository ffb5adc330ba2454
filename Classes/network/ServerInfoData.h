#ifndef CLASSES_NETWORK_SERVERINFODATA_H
#define CLASSES_NETWORK_SERVERINFODATA_H

#include <string>

// One game server of the server list.
struct ServerInfoData {
    int m_id = 0;          // sent as "ServerID"
    std::string m_name;
    std::string m_domain;  // base URL of its game requests
    int m_areaid = 0;
    int m_state = 0;       // "busy"
    int m_para1 = 0;       // compared with "Recommend"
    int m_para2 = 0;
    int m_payid = 0;       // "payzoneid"
};

#endif
