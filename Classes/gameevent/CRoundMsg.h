#ifndef CLASSES_GAMEEVENT_CROUNDMSG_H
#define CLASSES_GAMEEVENT_CROUNDMSG_H

class CQXRequest;

enum E_RoundMsgType {
    E_ROUNDMSG_LEVELUP = 0,    // CLevelUpMsg: one level gained
    E_ROUNDMSG_ROUNDEND = 2,   // the adventure step screen's own reward step
    E_ROUNDMSG_TIMEOUT = 5,    // CTimeOutMsg: a request failed and has a receiver
};

// An event left for the screen on top to show at a calm moment.
class CRoundMsg {
public:
    explicit CRoundMsg(E_RoundMsgType type) : m_type(type) {}
    virtual ~CRoundMsg() = default;
    CRoundMsg(const CRoundMsg&) = delete;
    CRoundMsg& operator=(const CRoundMsg&) = delete;

    E_RoundMsgType GetType() const { return m_type; }

private:
    E_RoundMsgType m_type;
};

class CLevelUpMsg : public CRoundMsg {
public:
    explicit CLevelUpMsg(E_RoundMsgType type = E_ROUNDMSG_LEVELUP) : CRoundMsg(type) {}

    void SetData(int from, int to)
    {
        m_from = from;
        m_to = to;
    }
    void GetData(int& from, int& to) const
    {
        from = m_from;
        to = m_to;
    }

private:
    int m_from = 0;
    int m_to = 0;
};

// Carries a failed request, which it does not own.
class CTimeOutMsg : public CRoundMsg {
public:
    explicit CTimeOutMsg(E_RoundMsgType type = E_ROUNDMSG_TIMEOUT) : CRoundMsg(type) {}

    void SetRequest(CQXRequest* request) { m_pRequest = request; }
    CQXRequest* GetRequest() const { return m_pRequest; }

private:
    CQXRequest* m_pRequest = nullptr;
};

#endif
