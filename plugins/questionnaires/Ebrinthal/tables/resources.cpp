#include "plugins/questionnaires/Ebrinthal/parts.h"

#include <cstring>

#include "plugins/questionnaires/common/addressdlg.h"
#include "tables.h"

namespace ebrinthal {

// The row dialogs of the tables, the reporting-period dialog and the
// structured address dialog their "Задать..." opens (the pages' addresses
// open it too).
void AddTableResources(orn::res::Table& table) {
    // The questionnaire's tables title no column of row buttons.
    quest::ModuleTableLook().buttonTitle = "";
    auto add = [&table](const orn::res::DialogTemplate& t) { table.dialogs.push_back(t); };
    // A help button beside a field, its topic in the plug-ins' help table.
    auto withHelp = [](orn::res::DialogTemplate t, WORD id, short x, short y) {
        t.items.insert(t.items.end() - 2, {id, "Button", "?", WS_TABSTOP, x, y, 12, 12});
        return t;
    };
    add(quest::AssetsDialogTemplate());
    for (const orn::res::DialogTemplate& t : quest::HouseholdDialogTemplates())
        if (t.id == quest::kAutoDialog) add(t);
    // The account dialog's "% оборота:" is the static 1465.
    orn::res::DialogTemplate account = withHelp(quest::BankDetailsDialogTemplate(), 1506, 95, 43);
    for (orn::res::DialogItem& item : account.items)
        if (item.id == 1567) item.id = 1465;
    add(account);
    for (orn::res::DialogTemplate t : quest::GuarantorObligationDialogTemplates()) {
        // The surety's amount is labelled "Сумма поручительства :".
        if (t.id == quest::kSponsorShipDialog)
            for (orn::res::DialogItem& item : t.items)
                if (std::strcmp(item.text, "Сумма поручительства:") == 0)
                    item.text = "Сумма поручительства :";
        add(t);
    }
    add(quest::InfoAssetsDialogTemplate());
    add(quest::InfoIncomeDialogTemplate());
    add(withHelp(quest::MainActivityDialogTemplate(), 1522, 115, 33));
    add(withHelp(quest::OrganizationDialogTemplate(), 1509, 265, 61));
    add(withHelp(quest::OtherOrganizDialogTemplate(), 1505, 155, 97));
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
