#ifndef TESTS_CLASSES_GAMEOBJ_CARDFIXTURE_H
#define TESTS_CLASSES_GAMEOBJ_CARDFIXTURE_H

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cardtest {

// A table manager on one of the generated packs (the card definitions with
// growth tables of one shape: "standard", "falling" or "extreme"), the UI
// texts loaded, and a fresh player model; both installed as the singletons
// and removed afterwards.
class CardTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the table manager by one on another pack.
    void useTables(const std::string& shape);

    CPlayerDataMgr& player() { return *m_player; }
    bool teamReload() const;

private:
    std::unique_ptr<DatabaseMgr> m_tables;
    std::unique_ptr<CPlayerDataMgr> m_player;
};

// A card as a reply describes it; the rest as CardNetData's defaults.
CardNetData netCard(int dataId, int exp = 0, int guid = 0, bool used = false, int level = 1);

using Bytes = std::vector<uint8_t>;

// The save record of a card of that object kind, as the save file holds it
// (the in-use word only in a ninja's).
Bytes cardRecord(int objType, uint8_t flag, int exp, int guid, int dataId, int level, uint32_t inUse = 0);
// What the card writes as its record.
Bytes written(IGameCardBase& card);
// Reads the bytes into the card through its ISerializable base; the number of bytes read.
size_t readInto(IGameCardBase& card, const Bytes& bytes);
// Fills the card from a record of its kind: no exp is added on the way.
void loadRecord(IGameCardBase& card, int exp, int guid, int dataId, int level);

}  // namespace cardtest

#endif
