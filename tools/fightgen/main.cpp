// fightgen DESCRIPTION OUTPUT_DIR: writes the fight reply a description names.
//
// A description is a list of lines ('#' starts a comment):
//   output NAME              the reply, written to OUTPUT_DIR/NAME
//   role N                   the player's role ("type"): 0 attacked
//   result N                 1 the player won
//   enemy NICK COUNTRY VIP   the defender's nick (no spaces), country, VIP level
//   mine COUNT FIRST         the player's team: COUNT ninjas, ids FIRST, FIRST+1...
//                            wrapping after id 12 to id 1
//   theirs COUNT FIRST       the enemy's team
//   rounds COUNT             the number of rounds
//   pattern KIND...          the rounds' kinds, repeated: plain, limit (the
//                            attacker restrains), limited (the defender
//                            restrains), skill (the attacker's ninjutsu),
//                            guard (the defender's), both (both ninjutsu)
//   seed N                   the values' seed
// Each round one front card falls, the player's and the enemy's in turn
// (the player's first); a side whose cards are all down no longer falls.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Description {
    std::string output;
    int role = 0;
    int result = 1;
    std::string nick = "Rival";
    int country = 0;
    int vip = 0;
    int mineCount = 1, mineFirst = 1;
    int theirsCount = 1, theirsFirst = 1;
    int rounds = 0;
    std::vector<std::string> pattern{"plain"};
    uint32_t seed = 1;
};

// A small fixed generator: the same seed writes the same reply everywhere.
uint32_t next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

int ninjaId(int first, int index)
{
    return (first - 1 + index) % 12 + 1;
}

bool parse(const char* path, Description& d)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "fightgen: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        bool ok = true;
        if (key == "output") {
            ok = static_cast<bool>(words >> d.output);
        } else if (key == "role") {
            ok = static_cast<bool>(words >> d.role);
        } else if (key == "result") {
            ok = static_cast<bool>(words >> d.result);
        } else if (key == "enemy") {
            ok = static_cast<bool>(words >> d.nick >> d.country >> d.vip);
        } else if (key == "mine") {
            ok = static_cast<bool>(words >> d.mineCount >> d.mineFirst) && d.mineCount >= 0 && d.mineFirst >= 1;
        } else if (key == "theirs") {
            ok = static_cast<bool>(words >> d.theirsCount >> d.theirsFirst) && d.theirsCount >= 0 &&
                 d.theirsFirst >= 1;
        } else if (key == "rounds") {
            ok = static_cast<bool>(words >> d.rounds) && d.rounds >= 0;
        } else if (key == "pattern") {
            d.pattern.clear();
            for (std::string kind; words >> kind;) {
                if (kind != "plain" && kind != "limit" && kind != "limited" && kind != "skill" && kind != "guard" &&
                    kind != "both")
                    ok = false;
                d.pattern.push_back(kind);
            }
            ok = ok && !d.pattern.empty();
        } else if (key == "seed") {
            ok = static_cast<bool>(words >> d.seed);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << path << ":" << number << ": bad line\n";
            return false;
        }
    }
    if (d.output.empty() || d.output.find("..") != std::string::npos) {
        std::cerr << path << ": no usable output name\n";
        return false;
    }
    return true;
}

void team(std::ostream& out, const char* side, int count, int first, uint32_t& state)
{
    out << "    <" << side << "><ninjalist>\n";
    for (int i = 0; i < count; ++i) {
        out << "      <ninja><id>" << ninjaId(first, i) << "</id><bagid>" << 1000 + i << "</bagid><low>10</low>"
            << "<high>20</high><end>" << 100 + next(state) % 900 << "</end><level>" << 1 + i % 60
            << "</level><attri>" << 1 + i % 5 << "</attri><starlevel>" << i % 13 << "</starlevel><newlife>"
            << i % 4 << "</newlife></ninja>\n";
    }
    out << "    </ninjalist></" << side << ">\n";
}

void skill(std::ostream& out, const char* list, const char* value, int id, uint32_t& state)
{
    out << "        <" << list << "><skill><cardid>" << id << "</cardid><" << value << ">" << 10 + next(state) % 90
        << "</" << value << "><chakra>" << 1 + next(state) % 9 << "</chakra></skill></" << list << ">\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: fightgen DESCRIPTION OUTPUT_DIR\n";
        return 2;
    }
    Description d;
    if (!parse(argv[1], d))
        return 1;
    const std::string path = std::string(argv[2]) + "/" + d.output;
    std::ofstream out(path);
    if (!out) {
        std::cerr << "fightgen: cannot write " << path << "\n";
        return 1;
    }
    uint32_t state = d.seed;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VELMORA code=\"0\">\n  <fight>\n";
    out << "    <preview type=\"" << d.role << "\" result=\"" << d.result << "\" defensenick=\"" << d.nick
        << "\" defensecountry=\"" << d.country << "\" defenseviplevel=\"" << d.vip
        << "\" defenseuid=\"77\" defenselevel=\"30\"/>\n";
    // The attacker is the killer: the player when the role is 0.
    const bool attacked = d.role == 0;
    team(out, "killer", attacked ? d.mineCount : d.theirsCount, attacked ? d.mineFirst : d.theirsFirst, state);
    team(out, "guard", attacked ? d.theirsCount : d.mineCount, attacked ? d.theirsFirst : d.mineFirst, state);
    out << "    <roundlist>\n";
    int mineUp = 0, theirsUp = 0;
    for (int r = 0; r < d.rounds; ++r) {
        const std::string& kind = d.pattern[static_cast<size_t>(r) % d.pattern.size()];
        // In turn, unless that side has no card left.
        bool playerFalls = r % 2 == 0;
        if (playerFalls && mineUp >= d.mineCount)
            playerFalls = false;
        else if (!playerFalls && theirsUp >= d.theirsCount)
            playerFalls = true;
        (playerFalls ? mineUp : theirsUp) += 1;
        const int mineIndex = mineUp < d.mineCount ? mineUp : d.mineCount - 1;
        const int theirsIndex = theirsUp < d.theirsCount ? theirsUp : d.theirsCount - 1;
        const int low = 100 + static_cast<int>(next(state) % 400);
        const int high = low + 1 + static_cast<int>(next(state) % 300);
        const int myFinal = playerFalls ? low : high;
        const int theirFinal = playerFalls ? high : low;
        const int attackerFinal = attacked ? myFinal : theirFinal;
        const int defenderFinal = attacked ? theirFinal : myFinal;
        const int attackerId = attacked ? ninjaId(d.mineFirst, mineIndex) : ninjaId(d.theirsFirst, theirsIndex);
        const int defenderId = attacked ? ninjaId(d.theirsFirst, theirsIndex) : ninjaId(d.mineFirst, mineIndex);
        out << "      <round><AttackNinja>" << attackerId << "</AttackNinja><Attack>" << attackerFinal + 20
            << "</Attack><AttackAttri>" << 1 + r % 5 << "</AttackAttri><DefenseNinja>" << defenderId
            << "</DefenseNinja><Defense>" << defenderFinal + 20 << "</Defense><DefenseAttri>" << 1 + (r + 2) % 5
            << "</DefenseAttri>\n";
        const int cause = kind == "limit" ? 1 : kind == "limited" ? -1 : 0;
        out << "        <CauseLimit>" << cause << "</CauseLimit><LimitVal>" << (cause ? 20 : 0)
            << ".0</LimitVal><FinalAttack>" << attackerFinal << "</FinalAttack><FinalDefense>" << defenderFinal
            << "</FinalDefense>\n";
        if (kind == "skill" || kind == "both")
            skill(out, "skills", "chakraattack", 1 + r % 3, state);
        if (kind == "guard" || kind == "both")
            skill(out, "defense_skills", "chakraeffval", 2 + r % 3, state);
        out << "      </round>\n";
    }
    out << "    </roundlist>\n  </fight>\n</VELMORA>\n";
    return out ? 0 : 1;
}
