#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CEXCHANGECELL_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CEXCHANGECELL_H

#include "Classes/scene/sublayer/ISubView.h"

struct Struct_Warconfig;

// One merit package of the war tab: its merit price and its chest. A
// number past the table's packages keeps the file's look. The base keeps
// its parent size and named nodes.
class CExchangeCell : public ISubView {
public:
    static constexpr int kPackages = 5;

    bool init() override;
    void InitUI();

    // From 1.
    void SetPackageNumber(int number) { m_package = number; }
    int GetPackageNumber() const { return m_package; }

    // The row of the n-th merit package (from 1); false, leaving the row
    // alone, when the table holds fewer.
    static bool PackageRow(int number, Struct_Warconfig& row);

private:
    int m_package = 0;
};

#endif
