// The table "Имущество предприятия" (_TableAssets): the company's property,
// owned or leased, with its market and book values, and its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kAssetsDialog = 145;

class CAssetsCompanyWnd : public CTableWnd<sAssetsCompanyRow> {
public:
    explicit CAssetsCompanyWnd(TableFlavour flavour = TableFlavour::Standard);
};

// The row dialog: OK writes the row only when every value passed.
bool EditAssets(sAssetsCompanyRow& row, int mode, CWnd* parent,
                TableFlavour flavour = TableFlavour::Standard);
orn::res::DialogTemplate AssetsDialogTemplate();

} // namespace quest
