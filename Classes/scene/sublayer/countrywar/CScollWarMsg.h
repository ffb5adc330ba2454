#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CSCOLLWARMSG_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CSCOLLWARMSG_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/countrywar/WarMessage.h"
#include "Classes/ui/CTableList.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

// The war tab's ticker: it polls the server every five seconds for the war
// messages newer than the newest one seen, keeps them sorted by id, trims
// them back when they grow long and scrolls the new lines in by itself.
// The player cannot scroll it.
class CScollWarMsg : public gx::GXLayer,
                     public CTableList,
                     public CQXNetDelegate {
public:
    static constexpr int kPoll = 7700;
    static constexpr int kRowTag = 100;
    static constexpr float kPollDelay = 5.0f;
    // Seconds each new row takes to scroll in.
    static constexpr float kRowScrollTime = 0.7f;
    // Past this many messages the list is cut back to the newest kKeptMessages.
    static constexpr size_t kMaxMessages = 50;
    static constexpr size_t kKeptMessages = 5;

    CScollWarMsg() = default;
    ~CScollWarMsg() override;

    // Builds the table over `container` (which keeps the ticker) with rows of
    // the cell node's size, and forgets the highest message id.
    void InitWithNode(gx::GXNode* container, gx::GXNode* cell);
    // The first poll; later calls do nothing.
    void StartLoadMessage();
    // One poll for the messages after the highest id; also the timer's callback.
    void LoadMessage(float dt);
    // Merges one reply given its root element.
    void AddMessageFromXML(pugi::xml_node root);
    void onHttpRequestCompleted(CQXRequest* request) override;

    // Handles a reply body as a received poll reply: true when polling goes on.
    bool HandleReply(const std::string& body);
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;

    // The highest message id any ticker has added, sent with every poll.
    static int GetMaxMessageId() { return s_maxMessageId; }

    const std::vector<WarMessage>& GetMessages() const { return m_messages; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    bool IsLoadingStarted() const { return m_started; }
    bool IsPolling() const { return m_polling; }

private:
    void ScheduleNextPoll();
    // Whole rows the player's view has moved since the table was made.
    int RowsScrolled();

    static int s_maxMessageId;

    std::vector<WarMessage> m_messages;
    gx::extension::GXTableView* m_table = nullptr;  // a child of the ticker
    bool m_started = false;
    // Cleared for good by a reply that is not a success.
    bool m_polling = true;
    float m_initialOffsetY = 0;
};

#endif
