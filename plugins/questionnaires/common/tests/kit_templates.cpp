// The templates of the kit's dialogs, registered for its tests as the
// plug-ins' resource tables hold them.
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/realty.h"

namespace {

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid for whoever holds it.
const orn::res::Table& Templates() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        // This assignment replaces the whole list, so it has to come before the push_back calls.
        t.dialogs = quest::AddressDialogTemplates();
        t.dialogs.push_back(quest::BankDetailsDialogTemplate());
        t.dialogs.push_back(quest::MainActivityDialogTemplate());
        // These three functions return several templates each, so their results are added one by
        // one.
        for (auto make : {quest::ObligationDialogTemplates, quest::HouseholdDialogTemplates,
                          quest::PartnerDialogTemplates})
            for (const orn::res::DialogTemplate& d : make())
                t.dialogs.push_back(d);
        t.dialogs.push_back(quest::RealtyDialogTemplate());
        t.dialogs.push_back(quest::BorrowedFundsDialogTemplate());
        t.dialogs.push_back(quest::FinActivitiesDialogTemplate());
        // A page that holds one table in its frame 1264, for the tables' own tests.
        orn::res::DialogTemplate page{9001, "Таблица", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                      400,  200};
        // The frame ends at 5 + 170 = 175, leaving 5 units above the button at 180. IDCANCEL lets
        // a test close the page.
        page.items = {{1264, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 170},
                      {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 180, 55, 14}};
        t.dialogs.push_back(page);
        t.dialogs.push_back(quest::FundDialogTemplate());
        t.dialogs.push_back(quest::InfoAssetsDialogTemplate());
        t.dialogs.push_back(quest::InfoIncomeDialogTemplate());
        return t;
    }();
    return table;
}
// Registration happens during static initialization, before main, so the template functions called
// above must not rely on other files' dynamically initialized globals.
const orn::res::Registrar g_templates(Templates());

} // namespace
