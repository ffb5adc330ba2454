#ifndef TESTS_CLASSES_SCENE_COUNTRYWAR_TREASURYFIXTURE_H
#define TESTS_CLASSES_SCENE_COUNTRYWAR_TREASURYFIXTURE_H

#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <string>
#include <vector>

namespace treasurytest {

// The country treasury from the hub's factory on the sample bundle, against
// the fake game server answering from the war's reply files. The player is
// of the Water country (2).
class TreasuryTest : public arenatest::ArenaTest {
protected:
    static constexpr int kOwnCountry = 2;

    void SetUp() override;

    // The treasury with its first bank reply (from `bank`) shown; null when
    // it did not come up.
    CCountryTreasure* openTreasury(const std::string& bank);
    // Sends with `send` and waits until the server answered it and the reply was delivered.
    void sendAndWait(const std::function<void()>& send);
    // The label's text on the treasury.
    std::string label(CCountryTreasure* treasury, const char* name) { return textOf(treasury->getNode(name)); }
    bool shown(CCountryTreasure* treasury, const char* name)
    {
        gx::GXNode* node = treasury->getNode(name);
        return node && node->isVisible();
    }
    // The menu string as the screens read it.
    static std::string menu(int id);
};

}  // namespace treasurytest

#endif
