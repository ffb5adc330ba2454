#ifndef LIBS_GAMEDATA_SRC_RULES_REWARDROWS_H
#define LIBS_GAMEDATA_SRC_RULES_REWARDROWS_H

#include <cstddef>
#include <string>
#include <vector>

template <typename T> class CTableCache;
struct Struct_Ninjiasoulconfig;
struct Struct_Recruitinfo;

// The reward wheel has eight slots.
constexpr size_t kWheelSlots = 8;

// The wheel's prizes: the ids 1 to the row count, in order, whose row is
// marked to show, at most eight.
std::vector<int> WheelPrizeIds(const CTableCache<Struct_Ninjiasoulconfig>& prizes);

// One description line of a recruit kind: the UI text that introduces it
// (66 for the first line to 70 for the fifth) and the line itself.
struct RecruitLine {
    int textId;
    std::string line;
};
// The non-empty lines in order; the n-th of them goes to label n.
std::vector<RecruitLine> RecruitLines(const Struct_Recruitinfo& recruit);

// The lottery step the player is at: -1 (every step done) stands for the
// row count + 1.
int LotteryStep(int playerStep, int rows);
// The tries left at that step.
int LotteryTriesLeft(int playerStep, int rows);

#endif
