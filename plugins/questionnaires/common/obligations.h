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
    CBondWnd();
    CString GetClassNameA() override;
};
// formType 0 shows the balance cost; any other hides it and keeps the row's.
bool EditBond(sBondRow& row, int mode, CWnd* parent, int formType);

// "Поручительство за кого-либо".
class CSponsorShipWnd : public CTableWnd<sSponsorShipRow> {
public:
    CSponsorShipWnd();
};
bool EditSponsorShip(sSponsorShipRow& row, int mode, CWnd* parent);

// "Информация о просроченной задолженности".
class CDebtWnd : public CTableWnd<sDebtRow> {
public:
    CDebtWnd();
};
bool EditDebt(sDebtRow& row, int mode, CWnd* parent);

std::vector<orn::res::DialogTemplate> ObligationDialogTemplates();

} // namespace quest
