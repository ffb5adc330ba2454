#ifndef CLASSES_NOTICE_ADDATA_H
#define CLASSES_NOTICE_ADDATA_H

#include <string>

// One server bulletin.
struct ADData {
    enum Type { kNormal = 1, kCountryWar = 2 };

    int m_id = -1;  // -1: no bulletin
    int m_type = 0;
    int m_beginTime = 0;  // server seconds
    int m_endTime = 0;
    std::string m_content;
};

#endif
