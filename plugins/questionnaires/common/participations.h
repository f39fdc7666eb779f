// The tables of participations in other enterprises: "_TableOrganizD" and
// "_TableOrganizB" (a key person's work elsewhere) and "_TableOtherOrganiz"
// (the applicant's shares in other enterprises), with their row dialogs.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kOrganizationDialog = 138, kOtherOrganizDialog = 135;

class COrganizationWnd : public CTableWnd<sOrganizationRow> {
public:
    // variant: 0 the director's table, 1 the chief accountant's.
    explicit COrganizationWnd(int variant);
};

// The row dialog: OK writes the row only when every value passed.
bool EditOrganization(sOrganizationRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate OrganizationDialogTemplate();

class COtherOrganizWnd : public CTableWnd<sOtherOrganizRow> {
public:
    explicit COtherOrganizWnd(TableFlavour flavour = TableFlavour::Standard);
};

// The row dialog, its address through the address dialog: OK writes the row
// only when every value passed.
bool EditOtherOrganiz(sOtherOrganizRow& row, int mode, CWnd* parent,
                      TableFlavour flavour = TableFlavour::Standard);
orn::res::DialogTemplate OtherOrganizDialogTemplate();

} // namespace quest
