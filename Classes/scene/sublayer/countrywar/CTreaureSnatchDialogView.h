#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CTREAURESNATCHDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CTREAURESNATCHDIALOGVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/scene/sublayer/countrywar/CCountrySnatchInfo.h"

#include <map>
#include <string>
#include <vector>

class CCountryTreasure;

// The choice of the country to snatch treasure from: up to four countries
// with their treasure and how often they were snatched from; the chosen
// one is marked, and the fight button hands it to the treasury.
class CTreaureSnatchDialogView : public CUIFileDialog {
public:
    static constexpr int kCountries = 4;

    // Neither is retained; set before init.
    void SetDialogOnwer(CCountryTreasure* owner) { m_owner = owner; }
    void SetData(const std::vector<CCountrySnatchInfo>* list) { m_list = list; }

    bool init() override;
    void InitUI();

    void onSelectCountry(gx::GXObject* sender, unsigned int event);
    void onConfirmBtnClick(gx::GXObject* sender, unsigned int event);
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    int GetChosenCountry() const { return m_chosen; }
    gx::GXNode* GetCountryButton(int n) const;

private:
    void close();
    // The entry shown at a position (from 1), or null.
    const CCountrySnatchInfo* EntryAt(int n) const;

    CCountryTreasure* m_owner = nullptr;
    const std::vector<CCountrySnatchInfo>* m_list = nullptr;
    gx::GXNode* m_buttons[kCountries] = {};      // not retained
    int m_chosen = -1;
};

#endif
