#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CRANKCELL_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CRANKCELL_H

#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/countrywar/CountryRankData.h"
#include "Classes/scene/sublayer/countrywar/UserRankData.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"

#include <vector>

// One row of the rank tab: a player of the own country with his merit and
// honour title, or a country with its king, wins and losses. The first
// three show a cup in place of their number. The row's file follows its
// type and is read again when the type changes.
class CRankCell : public ISubView {
public:
    enum RANK_CELL_TYPE {
        E_PLAYER = 0,
        E_COUNTRY = 1,
    };
    static constexpr int kCups = 3;

    bool init() override;
    // Reads the file of the cell's type anew, dropping the old one's nodes.
    void loadCCBI();
    void InitUI();

    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetCountryData(const CountryRankData& data) { m_country = data; }
    void SetUserData(const UserRankData& data) { m_user = data; }
    const CountryRankData& GetCountryData() const { return m_country; }
    const UserRankData& GetUserData() const { return m_user; }
    // The tab's titles, not owned; they must outlive the cell's fills.
    void SetHonorList(const std::vector<HonorData>* honors) { m_honors = honors; }
    // The reads of the cell's files so far: one per loadCCBI.
    int GetLoadCount() const { return m_loads; }

private:
    void InitCountryRow();
    void InitPlayerRow();
    // The number for ranks above the cups, else the cup of the rank's
    // frame when there is one.
    void ShowRank(int rank, const char* cupFormat);

    CountryRankData m_country;
    UserRankData m_user;
    int m_type = E_PLAYER;
    int m_index = 0;
    const std::vector<HonorData>* m_honors = nullptr;
    int m_loads = 0;
};

#endif
