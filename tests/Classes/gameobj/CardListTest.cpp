// The player's six card lists: their order, insertion, removal, lookups,
// skip-walks, counts by data id and the typed accessors.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CLess.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A weapon made from a row in memory, with the keys CLess reads.
CPlayerWeapon* weapon(int guid, bool used, int quality, int dataId = 1001)
{
    // The row is a local that is gone on return, while the card is a raw `new` object. A card
    // passed to AddObj is freed by the model; one that is not added, or is removed again, has to
    // be deleted by the test.
    Struct_Equipmentinfo row;
    row.m_id = static_cast<uint32_t>(dataId);
    row.m_quality = static_cast<uint32_t>(quality);
    row.m_level = 1;
    CPlayerWeapon* card = new CPlayerWeapon();
    card->InitWithData(row);
    card->SetGUID(guid);
    card->SetInUse(used);
    return card;
}

// Reincarnation is set on the card after InitWithData, because it is state of the card and not one
// of the row's columns filled here. With the defaults, two ninjas tie on quality 3, book 0 and
// reincarnation 0, so the in-use state and then the data id decide their order.
CPlayerNinja* ninja(int guid, int dataId, bool used = false, int quality = 3, int book = 0, int reincarnation = 0)
{
    Struct_Ninjainfo row;
    row.m_id = static_cast<uint32_t>(dataId);
    row.m_quality = static_cast<uint32_t>(quality);
    row.m_bookid = static_cast<uint32_t>(book);
    CPlayerNinja* card = new CPlayerNinja();
    card->InitWithData(row);
    card->SetGUID(guid);
    card->SetInUse(used);
    card->SetReincarnationLevel(reincarnation);
    return card;
}

class CardListTest : public cardtest::CardTest {
protected:
    // Unique ids in list order, which lets a test state an expected order as plain numbers. The
    // type must be a valid kind: GetObjectList gives null for others and the result is
    // dereferenced here.
    std::vector<int> guids(int type)
    {
        std::vector<int> out;
        for (IGameCardBase* card : *player().GetObjectList(type))
            out.push_back(card->GetGUID());
        return out;
    }
};

TEST_F(CardListTest, CLessOrdersInUseQualityReincarnationBookAndDataId)
{
    // In the first five rows the keys that rank below the named one either favour b or do not
    // exist, so a can come first only through the named key. In "in use first", a has quality 1
    // against 5, reincarnation 0 against 3, and book and data id 9 against 1, and still wins.
    const struct {
        const char* what;
        bool aUsed; int aQuality, aReincarnation, aBook, aData;
        bool bUsed; int bQuality, bReincarnation, bBook, bData;
        bool aFirst, bFirst;
    } cases[] = {
        {"in use first", true, 1, 0, 9, 9, false, 5, 3, 1, 1, true, false},
        {"higher quality", false, 5, 0, 9, 9, false, 4, 3, 1, 1, true, false},
        {"higher reincarnation", false, 3, 2, 9, 9, false, 3, 1, 1, 1, true, false},
        {"lower book id", false, 3, 1, 2, 9, false, 3, 1, 3, 1, true, false},
        {"lower data id", true, 3, 1, 2, 100, true, 3, 1, 2, 101, true, false},
        {"equal", false, 3, 1, 2, 100, false, 3, 1, 2, 100, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unique ids differ even in the "equal" row, where neither card comes first, so the
        // unique id is not a sort key.
        CPlayerNinja* a = ninja(1, c.aData, c.aUsed, c.aQuality, c.aBook, c.aReincarnation);
        CPlayerNinja* b = ninja(2, c.bData, c.bUsed, c.bQuality, c.bBook, c.bReincarnation);
        EXPECT_EQ(CLess()(a, b), c.aFirst);
        // Asking in both directions checks that the order is strict: at most one of the two
        // answers may be true, and for equal keys both must be false. Sorted insertion relies on
        // this.
        EXPECT_EQ(CLess()(b, a), c.bFirst);
        // These cards were never added to the model, so nothing else frees them.
        delete a;
        delete b;
    }
}

TEST_F(CardListTest, InsertionFindsItsPlaceAndEqualsKeepTheirOrder)
{
    player().AddObj(weapon(1, true, 3));
    player().AddObj(weapon(2, false, 5, 1002));
    player().AddObj(weapon(3, false, 5, 1001));  // same keys as 2 but a lower data id
    // Card 1 leads with quality 3 against 5 because it is in use. Cards 2 and 3 tie until the data
    // id, where 1001 goes before 1002.
    EXPECT_EQ(guids(e_obj_weapon), (std::vector<int>{1, 3, 2}));
    player().AddObj(weapon(4, false, 5, 1001));  // equal to 3: after it
    player().AddObj(weapon(5, false, 1));
    player().AddObj(weapon(6, true, 1));
    player().AddObj(weapon(7, false, 5, 1001));
    // Card 6 is in use and lands behind card 1 on quality, 1 against 3. Cards 4 and 7 tie with 3
    // and queue up behind it in the order they were added, but still ahead of 2 with its higher
    // data id. Card 5, free and of quality 1, ends the list.
    EXPECT_EQ(guids(e_obj_weapon), (std::vector<int>{1, 6, 3, 4, 7, 2, 5}));

    // Keys that change later do not move a card.
    player().GetObjectByID(5)->SetInUse(true);
    // By CLess card 5 would now go ahead of card 3. It stays last because the place is chosen
    // once, at insertion, so code that reads a list can't assume it is still sorted after a setter
    // has run.
    EXPECT_EQ(guids(e_obj_weapon).back(), 5);
}

TEST_F(CardListTest, ABookIdPutsANinjaBetweenTwoOthers)
{
    player().AddObj(ninja(1, 10, true, 3, 7));
    player().AddObj(ninja(2, 20, false, 5, 9));
    player().AddObj(ninja(3, 30, false, 5, 4));
    // Cards 2 and 3 tie on quality 5, so book 4 goes before book 9, although the data ids 20 and
    // 30 would order them the other way round.
    EXPECT_EQ(guids(e_obj_ninja), (std::vector<int>{1, 3, 2}));
}

TEST_F(CardListTest, EveryKindGoesToItsOwnList)
{
    player().AddObj(ninja(1, 101));
    player().AddObj(weapon(2, false, 1));
    // Four of the cards are added straight from their constructors, with no row and no unique id.
    // Their kind alone is enough to pick the list.
    player().AddObj(new CPlayerArmor());
    player().AddObj(new CPlayerAccessories());
    player().AddObj(new CPlayerNinjutsu());
    player().AddObj(new CPlayerMark());
    for (int type = 0; type < e_obj_count; ++type) {
        // A count of one in each list, with a front card whose kind equals the list's index, shows
        // that the kind number is also the index of the list.
        EXPECT_EQ(player().GetObjCount(type), 1) << type;
        EXPECT_EQ(player().GetObjectList(type)->front()->GetObjType(), type);
    }
    EXPECT_EQ(player().GetObjCount(-1), 0);
    EXPECT_EQ(player().GetObjCount(6), 0);
    // A kind outside the range gives a null list, not an empty one, while the count for it is
    // plainly 0. Callers that walk a list must check the pointer first.
    EXPECT_EQ(player().GetObjectList(6), nullptr);
    EXPECT_EQ(player().GetObjectList(-1), nullptr);
}

TEST_F(CardListTest, LookupsAndRemovalsByUniqueId)
{
    // Three cards share unique id 7: adding does not reject a repeated id. Quality 2 puts the
    // second card ahead of the third in the weapon list, so it is the one a lookup finds first.
    CPlayerNinja* first = ninja(7, 101);
    CPlayerWeapon* second = weapon(7, false, 2);
    CPlayerWeapon* third = weapon(7, false, 1);
    player().AddObj(first);
    player().AddObj(second);
    player().AddObj(third);
    EXPECT_EQ(player().GetObjectByID(7), first);  // lists in kind order
    EXPECT_EQ(player().GetObjectByID(7, e_obj_weapon), second);
    EXPECT_EQ(player().GetObjectByID(7, e_obj_armors), nullptr);
    EXPECT_EQ(player().GetObjectByID(7, 9), nullptr);
    EXPECT_EQ(player().GetObjectByID(8), nullptr);

    player().RemoveObjByID(7, e_obj_weapon);  // the first only
    EXPECT_EQ(player().GetObjectByID(7, e_obj_weapon), third);
    player().RemoveObjByID(7, 9);
    // This one call takes both the ninja and the remaining weapon, one from each list, which is
    // why the lookup without a kind then finds nothing.
    player().RemoveObjByID(7);  // at most one per list
    EXPECT_EQ(player().GetObjectByID(7), nullptr);
    EXPECT_EQ(player().GetObjCount(e_obj_ninja), 0);
    // Unlisted, not destroyed.
    EXPECT_EQ(second->GetGUID(), 7);
    // Removing a card hands it back to the test. The model no longer knows these three, so it
    // would not free them.
    delete first;
    delete second;
    delete third;
}

// The first card of the kind with the id, by walking the list.
IGameCardBase* scanFor(CPlayerDataMgr& model, int id, int type)
{
    // A plain walk that serves as the reference for GetObjectByID, so it must not call that lookup
    // itself.
    const CPlayerDataMgr::CardList* list = model.GetObjectList(type);
    // The conditional yields a temporary CardList, so the loop walks a copy of the pointers that
    // lives until the loop ends. For a bad kind the list is null and the copy is simply empty.
    for (IGameCardBase* card : list ? *list : CPlayerDataMgr::CardList())
        if (card->GetGUID() == id)
            return card;
    return nullptr;
}

TEST_F(CardListTest, LookupsByIdAgreeWithTheListsAfterEveryAddAndRemoval)
{
    // A fixed walk over few ids, so ids repeat within a list and across lists.
    enum Step { kAdd, kRemoveCard, kRemoveOfKind, kRemoveEverywhere };
    // Owns the cards taken out of the model and frees them when the test ends. A card must be in
    // here or in a list, not in both, or it would be deleted twice.
    std::vector<std::unique_ptr<IGameCardBase>> unlisted;
    // With a constant seed, each run of the same build takes the same walk, so a failing step can
    // be reached again by its number.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned range) {
        // A linear congruential generator whose overflow is well defined because the type is
        // unsigned. The upper bits are used since the low bits of such a generator repeat after
        // short periods. The result lies in 0 to range - 1, and the range must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    int lookups = 0;
    for (int n = 0; n < 400; ++n) {
        const int id = static_cast<int>(next(8));
        const bool asNinja = next(2) == 0;
        const int type = asNinja ? e_obj_ninja : e_obj_weapon;
        // The first 40 steps only add, so that the lists are filled before removals begin. After
        // that the four steps are drawn evenly.
        const Step step = n < 40 ? kAdd : static_cast<Step>(next(4));
        SCOPED_TRACE(testing::Message() << "step " << n << " kind " << step << " id " << id << " type " << type);
        switch (step) {
        case kAdd:
            // The in-use state, data id and quality vary, so a new card can land before an older
            // one with the same id and become the one a lookup has to return.
            if (asNinja)
                player().AddObj(ninja(id, 101 + static_cast<int>(next(3)), next(2) == 0));
            else
                player().AddObj(weapon(id, next(2) == 0, 1 + static_cast<int>(next(3))));
            break;
        case kRemoveCard: {
            const CPlayerDataMgr::CardList& list = *player().GetObjectList(type);
            // An empty list has no card to pick, and next(0) would divide by zero. This break
            // leaves the switch, so the checks below still run for the step.
            if (list.empty())
                break;
            // The list is a reference to the model's own, so the pointer is copied out before
            // RemoveObj changes the list.
            IGameCardBase* card = list[next(static_cast<unsigned>(list.size()))];
            player().RemoveObj(card);
            unlisted.emplace_back(card);
            break;
        }
        case kRemoveOfKind:
            // The scan has to come before the removal: it predicts which card RemoveObjByID will
            // take, and afterwards the card could no longer be found to be owned.
            if (IGameCardBase* card = scanFor(player(), id, type))
                unlisted.emplace_back(card);
            player().RemoveObjByID(id, type);
            break;
        case kRemoveEverywhere:
            // A removal without a kind takes at most one card per list, so up to two cards are
            // collected. The walk adds no other kinds.
            for (int kind : {e_obj_ninja, e_obj_weapon})
                if (IGameCardBase* card = scanFor(player(), id, kind))
                    unlisted.emplace_back(card);
            player().RemoveObjByID(id);
            break;
        }
        // Ids run from 0 to 7 and the probes from -1 to 8, so an id that no card has is asked for
        // on both sides. The kinds below likewise go one past each end.
        for (int probe = -1; probe <= 8; ++probe) {
            IGameCardBase* anyKind = nullptr;
            for (int kind = -1; kind <= e_obj_count; ++kind) {
                IGameCardBase* expected = scanFor(player(), probe, kind);
                ASSERT_EQ(player().GetObjectByID(probe, kind), expected) << "id " << probe << " kind " << kind;
                // The first match in rising kind order is what the lookup without a kind must
                // return.
                if (!anyKind)
                    anyKind = expected;
                lookups += expected != nullptr;
            }
            ASSERT_EQ(player().GetObjectByID(probe), anyKind) << "id " << probe;
        }
        // Compares pointers and not ids, since another card with the same id may rightly still be
        // listed.
        for (const auto& card : unlisted)
            ASSERT_EQ(std::count(player().GetObjectList(card->GetObjType())->begin(),
                                 player().GetObjectList(card->GetObjType())->end(), card.get()),
                      0);
    }
    // Guards against a walk that proves nothing: with nearly empty lists the checks above would
    // mostly compare null with null.
    EXPECT_GT(lookups, 400) << "the walk keeps cards listed";
    EXPECT_GT(unlisted.size(), 50u) << "and takes many out";
}

TEST_F(CardListTest, TheTypedLookupByIdFollowsRemovals)
{
    CPlayerNinja* a = ninja(4, 101);
    CPlayerNinja* b = ninja(4, 102, true);
    player().AddObj(a);
    player().AddObj(b);
    CPlayerNinja* found = player().GetObjByID<CPlayerNinja>(4);
    // The expected card comes from the scan and not from a fixed name, so this test does not
    // depend on how CLess ranks the two.
    EXPECT_EQ(found, scanFor(player(), 4, e_obj_ninja)) << "the first in list order";
    player().RemoveObj(found);
    EXPECT_EQ(player().GetObjByID<CPlayerNinja>(4), found == a ? b : a) << "the other card of the id";
    player().RemoveObjByID(4, e_obj_ninja);
    EXPECT_EQ(player().GetObjByID<CPlayerNinja>(4), nullptr);
    // Both cards have been taken out by now, one by pointer and one by id, so the test owns them
    // again.
    delete a;
    delete b;
}

TEST_F(CardListTest, RemovingACardTakesThatPointerOnly)
{
    CPlayerWeapon* a = weapon(1, false, 1);
    CPlayerWeapon* b = weapon(1, false, 1);
    player().AddObj(a);
    player().AddObj(b);
    // Both cards have id 1 and equal keys, and a was added first. A removal that went by id would
    // take a here, so a surviving proves that the pointer is what counts.
    player().RemoveObj(b);
    EXPECT_EQ(player().GetObjectByID(1), a);
    EXPECT_EQ(player().GetObjCount(e_obj_weapon), 1);
    // The card still exists after the first removal, so the pointer is valid to pass again; the
    // call finds no match and leaves a in place.
    player().RemoveObj(b);  // no longer there
    EXPECT_EQ(player().GetObjCount(e_obj_weapon), 1);
    // Only b is deleted, because a is still listed and is freed with the model.
    delete b;
}

TEST_F(CardListTest, BadCardsAndKindsFindAndChangeNothing)
{
    player().AddObj(weapon(1, false, 1));
    player().AddObj(nullptr);
    player().RemoveObj(nullptr);
    EXPECT_EQ(player().GetObjCount(e_obj_weapon), 1);
    // Without a target the walks find nothing, although a free weapon is listed.
    EXPECT_EQ(player().GetObjWithoutTarget(0, nullptr), nullptr);
    EXPECT_EQ(player().GetObjWithoutTargetNotInUse(0, nullptr), nullptr);
    EXPECT_EQ(player().GetWithoutTargetNotInUseCount(nullptr), 0);
    EXPECT_EQ(player().GetObjectNotUesedByIndex(0, 6), nullptr);
    EXPECT_EQ(player().GetObjectNotUesedByIndex(0, -1), nullptr);
    // Weapon 1001 is listed, so the zeros come from the kinds, which are out of range on either
    // side.
    EXPECT_EQ(player().GetTargetCountByDataID(1001, 6), 0);
    EXPECT_EQ(player().GetTargetNotInUseCountByDataID(1001, -1), 0);
}

TEST_F(CardListTest, SkipWalksCountOnlyTheCardsTheyKeep)
{
    CPlayerWeapon* used = weapon(1, true, 1);
    CPlayerWeapon* a = weapon(2, false, 1);
    CPlayerWeapon* b = weapon(3, false, 1);
    player().AddObj(used);
    player().AddObj(a);
    player().AddObj(b);
    // The index counts kept cards, not places in the list, which runs used, a, b. For n = 1,
    // skipping the used card gives b; skipping a also gives b, since the used card is number 0
    // there; skipping both leaves b alone as number 0, so number 1 is null.
    const struct { int n; IGameCardBase* notUsed; IGameCardBase* withoutA; IGameCardBase* withoutAFree; } cases[] = {
        {0, a, used, b}, {1, b, b, nullptr}, {2, nullptr, nullptr, nullptr}, {-1, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerWeapon>(c.n), c.notUsed);
        EXPECT_EQ(player().GetObjectNotUesedByIndex(c.n, e_obj_weapon), c.notUsed);
        EXPECT_EQ(player().GetObjWithoutTarget(c.n, a), c.withoutA);
        EXPECT_EQ(player().GetObjWithoutTargetNotInUse(c.n, a), c.withoutAFree);
        // For a weapon target this walk gives null at each index tried, even at 0, where the call
        // above finds b.
        EXPECT_EQ(player().GetEquipWithoutTargetNotInUse(c.n, a), nullptr);
    }
    EXPECT_EQ(player().GetObjWithoutTarget(0, used), a);  // the first card skipped
    // Leaving out a keeps b alone. Leaving out the used card changes nothing, as it would not be
    // counted anyway, so both free weapons remain.
    EXPECT_EQ(player().GetWithoutTargetNotInUseCount(a), 1);
    EXPECT_EQ(player().GetWithoutTargetNotInUseCount(used), 2);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerWeapon>(), 2);
}

TEST_F(CardListTest, CountsByDataIdJoinTheNinjasOfABookPair)
{
    // Book row 1 pairs ninjas 101 and 201.
    player().AddObj(ninja(1, 101, true));
    player().AddObj(ninja(2, 201));
    player().AddObj(ninja(3, 201));
    player().AddObj(ninja(4, 300));
    // Either id of the pair gives the same numbers: one ninja 101 and two of 201 make 3, of which
    // the 101 is in use, leaving 2. Ninja 300 counts alone, and the last two ids have no listed
    // ninja.
    const struct { int dataId, count, notInUse; } cases[] = {
        {101, 3, 2}, {201, 3, 2}, {300, 1, 1}, {500, 0, 0}, {999, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataId);
        EXPECT_EQ(player().GetTargetCountByDataID(c.dataId, e_obj_ninja), c.count);
        EXPECT_EQ(player().GetTargetNotInUseCountByDataID(c.dataId, e_obj_ninja), c.notInUse);
    }
    player().AddObj(weapon(5, false, 1, 101));
    player().AddObj(weapon(6, true, 1, 201));
    EXPECT_EQ(player().GetTargetCountByDataID(101, e_obj_weapon), 1);  // pairs are for ninjas only
    // Weapon 201 is in use, so nothing is free under its id. Joining it with 101 as for ninjas
    // would have counted weapon 5 and given 1.
    EXPECT_EQ(player().GetTargetNotInUseCountByDataID(201, e_obj_weapon), 0);
}

TEST_F(CardListTest, WithoutABookPairOnlyTheDataIdCounts)
{
    useTables("standard");
    DatabaseMgr::s_instance = nullptr;  // no tables at all
    player().AddObj(ninja(1, 101));
    player().AddObj(ninja(2, 201));
    // Ninja 201 is listed too, so a joined count would be 2. With no tables to name the pair, the
    // count falls back to the exact data id.
    EXPECT_EQ(player().GetTargetCountByDataID(101, e_obj_ninja), 1);
}

TEST_F(CardListTest, TypedAccessorsReadTheListOfTheirClass)
{
    CPlayerNinja* n = ninja(11, 101, true);
    CPlayerWeapon* w = weapon(12, false, 1, 1001);
    CPlayerArmor* armour = new CPlayerArmor();
    CPlayerAccessories* accessory = new CPlayerAccessories();
    CPlayerNinjutsu* skill = new CPlayerNinjutsu();
    CPlayerMark* mark = new CPlayerMark();
    // These four are filled from a reply, with the data id, experience and unique id given in that
    // order. The mark's fourth argument puts it in use, which the free counts below depend on.
    armour->InitFromNetData(cardtest::netCard(1002, 0, 13));
    accessory->InitFromNetData(cardtest::netCard(1003, 0, 14));
    skill->InitFromNetData(cardtest::netCard(3001, 0, 15));
    mark->InitFromNetData(cardtest::netCard(5001, 0, 16, true));
    // The element type is spelled out because a braced list of six different pointer types has no
    // common type to deduce.
    for (IGameCardBase* card : std::vector<IGameCardBase*>{n, w, armour, accessory, skill, mark})
        player().AddObj(card);

    EXPECT_EQ(player().GetObjByID<CPlayerNinja>(11), n);
    // Id 12 exists but belongs to the weapon: a typed lookup stays within the list of its class.
    // The lookup of data id 1002 as a weapon below fails for the same reason.
    EXPECT_EQ(player().GetObjByID<CPlayerNinja>(12), nullptr);
    EXPECT_EQ(player().GetObjByDataID<CPlayerNinja>(101), n);
    EXPECT_EQ(player().GetObjByDataID<CPlayerWeapon>(1001), w);
    EXPECT_EQ(player().GetObjByDataID<CPlayerArmor>(1002), armour);
    EXPECT_EQ(player().GetObjByDataID<CPlayerAccessories>(1003), accessory);
    EXPECT_EQ(player().GetObjByDataID<CPlayerNinjutsu>(3001), skill);
    EXPECT_EQ(player().GetObjByDataID<CPlayerWeapon>(1002), nullptr);

    EXPECT_EQ(player().GetObjByIndex<CPlayerNinja>(0), n);
    EXPECT_EQ(player().GetObjByIndex<CPlayerWeapon>(0), w);
    EXPECT_EQ(player().GetObjByIndex<CPlayerArmor>(0), armour);
    EXPECT_EQ(player().GetObjByIndex<CPlayerAccessories>(0), accessory);
    EXPECT_EQ(player().GetObjByIndex<CPlayerNinjutsu>(0), skill);
    EXPECT_EQ(player().GetObjByIndex<CPlayerMark>(0), mark);
    EXPECT_EQ(player().GetObjByIndex<CPlayerMark>(-1), nullptr);
    // One mark is listed, so index 1 is already past the end and gives null, as -1 does.
    EXPECT_EQ(player().GetObjByIndex<CPlayerMark>(1), nullptr);

    EXPECT_EQ(player().GetObjCount<CPlayerNinja>(), 1);
    EXPECT_EQ(player().GetObjCount<CPlayerWeapon>(), 1);
    EXPECT_EQ(player().GetObjCount<CPlayerArmor>(), 1);
    EXPECT_EQ(player().GetObjCount<CPlayerAccessories>(), 1);
    EXPECT_EQ(player().GetObjCount<CPlayerNinjutsu>(), 1);
    EXPECT_EQ(player().GetObjCount<CPlayerMark>(), 1);

    // The ninja and the mark are in use and count 0 here; the other four are free. The walks by
    // index below must agree, giving null for exactly those two.
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerNinja>(), 0);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerWeapon>(), 1);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerArmor>(), 1);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerAccessories>(), 1);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerNinjutsu>(), 1);
    EXPECT_EQ(player().GetObjNotUesedCount<CPlayerMark>(), 0);

    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerNinja>(0), nullptr);
    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerWeapon>(0), w);
    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerArmor>(0), armour);
    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerAccessories>(0), accessory);
    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerNinjutsu>(0), skill);
    EXPECT_EQ(player().GetNotUsedObjByIndex<CPlayerMark>(0), nullptr);
}

TEST_F(CardListTest, TheModelOwnsItsTeamAndItsListedCards)
{
    // The sanitizer build checks that listed cards are freed with the model.
    auto model = std::make_unique<CPlayerDataMgr>();
    model->AddObj(ninja(1, 101));
    model->AddObj(weapon(2, false, 1));
    // An ASSERT, since the next lines go through the pointer.
    ASSERT_NE(model->GetActiveTeam(), nullptr);
    EXPECT_FALSE(model->GetActiveTeam()->GetNeedReload());
    // The card is now in both the list and the team, so destroying the model must free it once and
    // not once for each.
    model->GetActiveTeam()->AddGameCard(model->GetObjectByID(1));
    model.reset();
}

}  // namespace
