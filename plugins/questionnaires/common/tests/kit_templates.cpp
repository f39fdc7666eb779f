// The templates of the kit's dialogs, registered for its tests as the
// plug-ins' resource tables hold them.
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"

namespace {

const orn::res::Table& Templates() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        t.dialogs = quest::AddressDialogTemplates();
        t.dialogs.push_back(quest::BankDetailsDialogTemplate());
        t.dialogs.push_back(quest::MainActivityDialogTemplate());
        t.dialogs.push_back(quest::FundDialogTemplate());
        t.dialogs.push_back(quest::InfoAssetsDialogTemplate());
        t.dialogs.push_back(quest::InfoIncomeDialogTemplate());
        return t;
    }();
    return table;
}
const orn::res::Registrar g_templates(Templates());

} // namespace
