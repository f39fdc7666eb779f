// Irvantle's exports: the account request's form and bank answer, and the
// exchange classes.
#include <exception>

#include "accreqdlg.h"
#include "accwindow.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "exchange.h"
#include "importdlg.h"
#include "newacc.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/modalform.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "resources.h"

using namespace irvantle;

// An unknown name leaves both outputs as the caller set them, so the caller should preset
// runtimeClass and test it afterwards. The description is optional and is the same for all three
// classes.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    CRuntimeClass* found = nullptr;
    if (className == "CAccExchange")
        found = RUNTIME_CLASS(CAccExchange);
    else if (className == "CClAccExchange")
        found = RUNTIME_CLASS(CClAccExchange);
    else if (className == "CClAccExchangeZelvar")
        found = RUNTIME_CLASS(CClAccExchangeZelvar);
    if (!found) return;
    runtimeClass = found;
    if (description) *description = "Класс обмена счетами между банком и клиентом";
}

namespace {

// Returns 2, the value of IDCANCEL, on every path, so the host can't tell from the result whether
// accounts were added; only the message boxes tell the user.
int AutoAdd(std::vector<CParam>* params, long id, CWnd* parent, int bankNo) {
    CNewAccProcessor processor(params, id, parent);
    CString list;
    processor.GetNewAccountsText(list);
    const bool one = processor.GetReceivedCount() == 1;
    // With no text to show there is nothing to ask about: AddAccounts still runs, without a
    // question, and its result is not reported.
    if (list.IsEmpty()) {
        processor.AddAccounts();
        return 2;
    }
    CString bank = bankNo == 8 ? CString("ЗАО \"Дорвик-Банк\"") : CString("банке");
    CString question;
    question.Format(one ? "В %s для Вас открыт новый счет:\n\n%s\n\nЖелаете добавить счет?"
                        : "В %s для Вас открыты новые счета:\n\n%s\n\nЖелаете добавить счета?",
                    bank.GetString(), list.GetString());
    if (::MessageBox(nullptr, question, "Импорт счетов", MB_YESNO | MB_ICONINFORMATION) != IDYES) return 2;
    // Only a result of 1 counts as success. Otherwise the text in Left() is shown when there is
    // any, and a bare error when there is none.
    if (processor.AddAccounts() == 1)
        ::MessageBox(nullptr, one ? "Счет успешно добавлен" : "Счета успешно добавлены", "Импорт счетов",
                     MB_OK | MB_ICONINFORMATION);
    else if (!processor.Left().Empty())
        ::MessageBox(nullptr, "Ошибка! Счета не добавлены.\r\n" + processor.Left().Text(), "Импорт счетов",
                     MB_OK | MB_ICONEXCLAMATION);
    else
        ::MessageBox(nullptr, "Ошибка! Счета не добавлены", "Импорт счетов", MB_OK | MB_ICONEXCLAMATION);
    return 2;
}

} // namespace

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    return orn::plug::RunQueryFormTellingErrors(params, irvantle::Instance, [&] {
        const int bankNo = GetPassportBankNo();
        // Any status but 30 opens the request form, in its Sync variant for bank 15 and the banks
        // of the set. At 30, the status with which the exchange classes deliver accounts, the code
        // below goes on to adding or importing them.
        if (status != 30) {
            if (bankNo == 15 || IsBankNoInSet(bankNo)) {
                CAccReqSyncDlg dlg(mode, params, account, id, status, parent);
                return static_cast<int>(dlg.DoModal());
            }
            CAccReqDlg dlg(mode, params, account, id, status, parent);
            return static_cast<int>(dlg.DoModal());
        }
        int autoAdd = 0;
        CString error;
        // The automatic way needs the parameter both read without error (0) and at least 1; a
        // missing or zero value falls through to the import dialog.
        if (GetParamInt(*params, "NewAccAutoAdd", autoAdd, error) == 0 && autoAdd >= 1)
            return AutoAdd(params, id, parent, bankNo);
        if (mode == 1) {
            CAccImportDlg dlg(1, params, account, id, 30, parent);
            return static_cast<int>(dlg.DoModal());
        }
        // At status 30 a mode other than 1 opens no window and counts as cancelled.
        return IDCANCEL;
    });
}

// The host's tasks: the accounts windows.
ORN_PLUGIN_EXPORT void* Irvantle() {
    // Exceptions end here, as in the exports below, and the host gets a null window instead.
    try {
        return OpenAccountsWindow(nullptr, 0, 1);
    } catch (...) {
        return nullptr;
    }
}

ORN_PLUGIN_EXPORT void* OrnCloseAccs() {
    try {
        return OpenAccountsWindow(nullptr, 0, 2);
    } catch (...) {
        return nullptr;
    }
}

ORN_PLUGIN_EXPORT void* OrnAccountsByClient(CWnd* owner, long clientCode, long mode) {
    try {
        // Every mode but 1 becomes list mode 2: both 0 and 5 open the same list.
        return OpenAccountsWindow(owner, clientCode, mode == 1 ? 1 : 2);
    } catch (...) {
        return nullptr;
    }
}

ORN_PLUGIN_EXPORT void* OrnAccIBAN() {
    try {
        return OpenIbanWindow();
    } catch (...) {
        return nullptr;
    }
}
