// The tables of what the applicant answers for: pledges given for another
// party ("_TableBond"), sureties given ("_TableSponsorship") and overdue
// debts to banks ("_TableDebt"), each with its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kSponsorShipDialog = 150;
constexpr UINT kBondDialog = 151;
constexpr UINT kDebtDialog = 153;

// "Предоставление залога за другое лицо". The simplified taxation form (any
// form type but 0) shows no balance cost and keeps its layout apart.
class CBondWnd : public CTableWnd<sBondRow> {
public:
    explicit CBondWnd(TableFlavour flavour = TableFlavour::Standard);
    CString GetClassNameA() override;
};
// formType 0 shows the balance cost; any other hides it and keeps the row's.
// The guarantor's refusals come with a warning and end without a period.
bool EditBond(sBondRow& row, int mode, CWnd* parent, int formType,
              TableFlavour flavour = TableFlavour::Standard);

// "Поручительство за кого-либо".
class CSponsorShipWnd : public CTableWnd<sSponsorShipRow> {
public:
    explicit CSponsorShipWnd(TableFlavour flavour = TableFlavour::Standard);
};
// The guarantor's new row is in old roubles (974) until another currency is
// chosen, and its "Другой кредитор" is the radio 1446.
bool EditSponsorShip(sSponsorShipRow& row, int mode, CWnd* parent,
                     TableFlavour flavour = TableFlavour::Standard);

// "Информация о просроченной задолженности".
class CDebtWnd : public CTableWnd<sDebtRow> {
public:
    explicit CDebtWnd(TableFlavour flavour = TableFlavour::Standard);
};
bool EditDebt(sDebtRow& row, int mode, CWnd* parent, TableFlavour flavour = TableFlavour::Standard);

std::vector<orn::res::DialogTemplate> ObligationDialogTemplates();
// The guarantor's: its sureties' "Другой кредитор" is the radio 1446.
std::vector<orn::res::DialogTemplate> GuarantorObligationDialogTemplates();

} // namespace quest
