// The table "Банковские реквизиты" (_TableBankDetails): the applicant's bank
// accounts with their currency and share of the turnover, and its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kBankDetailsDialog = 136;

class CBankDetailsWnd : public CTableWnd<sBankDetailsRow> {
public:
    // page: 1 on the entrepreneur's page, 0 on the organisation's (the table is the same).
    explicit CBankDetailsWnd(int page = 0);
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
};

// The row dialog: OK writes the row only when every value passed.
bool EditBankDetails(sBankDetailsRow& row, int mode, CWnd* parent);
// Its template, for the resources of the plug-in that shows the table.
orn::res::DialogTemplate BankDetailsDialogTemplate();

} // namespace quest
