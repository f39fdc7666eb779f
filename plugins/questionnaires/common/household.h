// The entrepreneur's household: the children under 18 ("_TableChildCare"),
// the other dependants ("_TableDependentCare") and the cars of him and his
// spouse ("_TableAuto"), each with its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kCareDialog = 157;
constexpr UINT kAutoDialog = 158;

// "Иждивенцы": variant 0 the children, any other the other dependants.
class CCareWnd : public CTableWnd<sCareRow> {
public:
    explicit CCareWnd(int variant);
    int Variant() const { return m_variant; }

private:
    int m_variant;
};
// variant 0 (children) refuses a person 19 or more years old by calendar year.
bool EditCare(sCareRow& row, int mode, CWnd* parent, int variant);

// "Наличие автомобилей в собственности клиента и его супруги".
class CAutoWnd : public CTableWnd<sAutoRow> {
public:
    CAutoWnd();
};
bool EditAuto(sAutoRow& row, int mode, CWnd* parent);

std::vector<orn::res::DialogTemplate> HouseholdDialogTemplates();

} // namespace quest
