#ifndef CLASSES_NOTICE_CSYSTEMADMGR_H
#define CLASSES_NOTICE_CSYSTEMADMGR_H

#include "Classes/notice/ADData.h"
#include "gx/support/Singleton.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

class CSystemADReceiver;

// The server bulletins and their marks: the list the last good reply gave
// (ordered by id) with its server time, the ids shown in this run, and the
// ids saved per user in the writable folder's "ADMsg.xml"
// (<ADMsg><user id="U"><ad id="N"/></user></ADMsg>). Main thread only.
class CSystemADMgr : public Singleton<CSystemADMgr> {
public:
    static constexpr const char* kMarksFile = "ADMsg.xml";

    CSystemADMgr();
    ~CSystemADMgr() override;

    // Reads the saved marks of every user; a missing or malformed file reads as none.
    void LoadLocalCache();
    // GETs the base configuration's bulletin list URL; nothing is sent
    // without one. A good reply replaces the bulletins and the server time;
    // a failed, malformed or non-zero one changes nothing.
    void LoadNotice();
    // Reads a bulletin reply: root "code" (must be "0") and "servertime",
    // "noticelist"/"notice" with texts "id", "type", "begintime", "endtime",
    // "content". False, with nothing changed, for text that does not parse,
    // has no root or a non-zero code.
    bool ReadNoticeReply(const char* text, size_t size);

    int GetNoticeCount() const { return static_cast<int>(m_notices.size()); }
    // The bulletin at the position; `data` is left alone outside the list.
    void GetNotice(int position, ADData& data) const;
    int GetLastServerTime() const { return m_serverTime; }

    // Saved marks of the signed-in user (CNetUser's user id).
    bool HasSaved(int id) const;
    // Adds the mark and writes the file (a temporary file, then renamed).
    void SaveLocalNotice(int id);
    // Marks of this run.
    bool IsHasShowed(int id) const { return m_shown.count(id) != 0; }
    void SetHasShowed(int id) { m_shown.insert(id); }

private:
    friend class CSystemADReceiver;
    static std::string CurrentUser();
    static std::string MarksPath();
    bool WriteMarks() const;

    std::vector<ADData> m_notices;
    int m_serverTime = 0;
    std::set<int> m_shown;
    std::map<std::string, std::set<int>> m_saved;  // by user id
    CSystemADReceiver* m_receiver;                 // retained; told when this store goes
};

#endif
