#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARFIGHTDATAMGR_H

#include "Classes/network/CQXNetDelegate.h"
#include "gx/support/Singleton.h"

#include <string>

class CFightResultData;

// The country war's paid automatic attack: while active it sends the war
// tab's attack every sixth tick of the hub's second, from any screen,
// applies each reward at once and keeps the last fight for the war tab's
// replay, with the outcomes counted.
class CCountryWarFightDataMgr : public Singleton<CCountryWarFightDataMgr>, public CQXNetDelegate {
public:
    static constexpr int kAttack = 4102;
    // Ticks between two attacks.
    static constexpr int kInterval = 6;
    // The server's answer that the automatic attack has ended.
    static constexpr int kEndedCode = 150006;

    CCountryWarFightDataMgr() = default;
    ~CCountryWarFightDataMgr() override;

    void Activate() { m_active = true; }
    void Inactivate() { m_active = false; }
    bool IsActive() const { return m_active; }
    // One tick of the hub's second; the time passed is not read.
    void TimerUpdate(float dt);
    void SendRequest();
    void onHttpRequestCompleted(CQXRequest* request) override;
    // Records an attack's reply body as the reply handler does.
    void RecordReply(const std::string& body);
    // The last automatic fight for a replay; null while one is being
    // recorded or before the first. The manager keeps it.
    CFightResultData* GetReadData();

    int GetAutoWinCount() const { return m_winCount; }
    int GetAutoLoseCount() const { return m_loseCount; }
    const std::string& GetPlayerName() const { return m_playerName; }
    int GetTickCount() const { return m_ticks; }

private:
    // Deletes the record unless the other slot holds it too.
    void DropLatest();

    CFightResultData* m_readData = nullptr;    // owned
    CFightResultData* m_latestData = nullptr;  // owned; may be the read one
    bool m_writing = false;
    bool m_active = false;
    int m_ticks = 0;
    int m_winCount = 0;
    int m_loseCount = 0;
    std::string m_playerName;
};

#endif
