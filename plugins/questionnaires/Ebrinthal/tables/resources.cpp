#include "plugins/questionnaires/Ebrinthal/parts.h"

#include "plugins/questionnaires/common/addressdlg.h"
#include "tables.h"

namespace ebrinthal {

// The row dialogs of the tables, the reporting-period dialog and the
// structured address dialog their "Задать..." opens (the pages' addresses
// open it too).
void AddTableResources(orn::res::Table& table) {
    auto add = [&table](const orn::res::DialogTemplate& t) { table.dialogs.push_back(t); };
    add(quest::AssetsDialogTemplate());
    for (const orn::res::DialogTemplate& t : quest::HouseholdDialogTemplates())
        if (t.id == quest::kAutoDialog) add(t);
    add(quest::BankDetailsDialogTemplate());
    for (const orn::res::DialogTemplate& t : quest::GuarantorObligationDialogTemplates())
        add(t);
    add(quest::InfoAssetsDialogTemplate());
    add(quest::InfoIncomeDialogTemplate());
    add(quest::MainActivityDialogTemplate());
    add(quest::OrganizationDialogTemplate());
    add(quest::OtherOrganizDialogTemplate());
    add(quest::RealtyDialogTemplate());
    add(quest::StructureSaleDialogTemplate());
    for (const orn::res::DialogTemplate& t : quest::PartnerDialogTemplates())
        add(t);
    add(quest::TradeDialogTemplate());
    orn::res::DialogTemplate period = quest::ReportPeriodDialogTemplate();
    period.caption = "Подтвердите количество месяцев отчетного периода";
    add(period);
    add(quest::BorrowedFundsDialogTemplate());
    for (const orn::res::DialogTemplate& t : quest::AddressDialogTemplates())
        add(t);
}

} // namespace ebrinthal
