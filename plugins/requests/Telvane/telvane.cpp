// Telvane: the application for an employee's access to the USSD-bank
// service (query type 702): the employee, and the accounts and tasks the
// access covers, each list written whole into its table parameter with the
// rows ticked.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "analyticchoice.h"
#include "appres.h"
#include "controls/mirandel/checklist.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "plugrows.h"
#include "ussdblock.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;

// Declared ahead because kPlugin and ReadTable use it; the resources macro near the end supplies
// the body.
HINSTANCE Resources();
const PluginInfo kPlugin = {702, "CTelvaneDlg", Resources};

CString Printable(const IBAN& account) {
    char text[IBAN::PrintSize] = {};
    account.Get(text, sizeof text, 1);
    return text;
}

// One table's keys: the tick, the row's text and the row's key.
struct TableKeys {
    const char* tick;
    const char* text;
    const char* key;
};
// The keys as they stand in the stored text. WriteTable spells them out in its formats, so a
// change here needs the same change there, or saved tables no longer read.
constexpr TableKeys kAccountKeys = {"Y1", "Acc1", "IsBYR"};
constexpr TableKeys kTaskKeys = {"Y2", "Task", "TaskCode"};

// The form with two ticked lists, accounts and tasks. The lists are filled from the database with
// every row ticked, ReadTable then sets the ticks from the stored text, and WriteTable turns the
// rows back into text. A radio pair over each list tells all rows (0) from chosen ones (1).
class CTelvaneDlg : public ussd::CUssdDialog {
public:
    CTelvaneDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CUssdDialog(kPlugin, mode, params, account, id, status, parent, true) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    // The lists must hold their rows before parameters are read, since ReadTable only ticks rows
    // that exist. Enabling comes after the base's work because it depends on the radio values that
    // ReadParams sets.
    BOOL OnInitDialog() override {
        m_accountList.SubclassDlgItem(1043, this);
        m_taskList.SubclassDlgItem(1049, this);
        FillAccountList();
        FillTaskList();
        const BOOL rc = CUssdDialog::OnInitDialog();
        m_accountList.EnableWindow(m_allAccounts == 1);
        m_taskList.EnableWindow(m_allTasks == 1);
        return rc;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CUssdDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, 1041, m_allAccounts);
        DDX_Radio(pDX, 1044, m_allTasks);
    }
    // Each list's radio value is worked out from its ticks and is not stored itself: all rows
    // ticked gives 0, one row without a tick gives 1.
    void ReadParams(ParamReader& r) override {
        CUssdDialog::ReadParams(r);
        for (int t = 0; t < 2; ++t) {
            CString text;
            r.Text(t == 0 ? "_Table" : "_Table2", text);
            CString message;
            // On a table that does not read, the user is warned, both lists are opened for
            // choosing and reading stops. If the first table fails, the second is not read and its
            // rows keep the ticks they got when filled.
            if (!ReadTable(text, t == 0, message)) {
                MessageBox(message, "Предупреждение", MB_OK | MB_ICONWARNING);
                m_allAccounts = m_allTasks = 1;
                return;
            }
            (t == 0 ? m_allAccounts : m_allTasks) = AllTicked(t == 0 ? m_accountList : m_taskList) ? 0 : 1;
        }
    }
    // Task 2 and the accounts go together: either the task and at least one account are ticked, or
    // neither is. Two accounts without task 2 are refused, and so is task 2 without an account.
    // The refusal comes before the base writes, so this method then stores nothing.
    void WriteParams(ParamWriter& w) override {
        const int second = TaskRow(2);
        const bool secondTicked = second >= 0 && m_taskList.GetCheck(second);
        const bool anyAccount = !NoneTicked(m_accountList);
        if (secondTicked != anyAccount) {
            CString text;
            // Here an account is ticked but the list has no task 2, so there is no task name to
            // put in the message.
            if (second < 0) {
                text = "Не найдена запись 2 в справочнике 6003.";
            } else {
                CString name;
                m_taskList.GetText(second, name);
                text.Format(secondTicked
                                ? "Не выбран ни один счет при выбранной задаче \"%s\".\r\nВыберите один либо "
                                  "несколько счетов для которых будет выдано право на указанную задачу."
                                : "Не выбрана задача \"%s\", если выбран хотя бы один счет.\r\nВыберите "
                                  "указанную задачу, на которую будет выдано право по выбранным счетам.",
                            name.GetString());
            }
            m_accountList.SetFocus();
            w.Refuse(text);
            return;
        }
        CUssdDialog::WriteParams(w);
        w.Text("_Table", WriteTable(true));
        w.Text("_Table2", WriteTable(false));
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        // The first two buttons belong to the accounts, the other two to the tasks. Choosing all
        // ticks every row and locks the list; choosing single rows only unlocks it and leaves the
        // ticks as they are.
        if (HIWORD(wParam) == BN_CLICKED && (id == 1041 || id == 1042 || id == 1044 || id == 1048)) {
            UpdateData(TRUE);
            CCheckListBox& list = id <= 1042 ? static_cast<CCheckListBox&>(m_accountList) : m_taskList;
            const bool all = id == 1041 || id == 1044;
            list.EnableWindow(!all);
            if (all)
                for (int i = 0; i < list.GetCount(); ++i)
                    list.SetCheck(i, 1);
            return TRUE;
        }
        return CUssdDialog::OnCommand(wParam, lParam);
    }

private:
    void FillAccountList() {
        std::vector<sAccountItem*> items;
        const long rc = LoadAccountsList(items);
        // Ownership is taken before the result is looked at, so items handed over by a failed load
        // are freed as well.
        for (sAccountItem* item : items)
            m_accounts.emplace_back(item);
        if (rc != 1) return;
        m_accountList.ResetContent();
        m_accountList.SetCheckStyle(BS_AUTOCHECKBOX);
        for (size_t i = 0; i < m_accounts.size(); ++i) {
            const sAccountItem& a = *m_accounts[i];
            CString line;
            // In IBAN mode the currency is shown by its ISO code, otherwise only as roubles or
            // foreign currency.
            if (GetGlobalData()->IbanMode == 1) {
                const char* iso = CCurrencyDictionary::GetISO(a.Curr);
                line.Format("%s (%s)", Printable(a.Iban).GetString(), iso ? iso : "");
            } else {
                line.Format("%s - %s", Printable(a.Iban).GetString(), a.IsRub ? "рубли" : "валюта");
            }
            const int row = m_accountList.AddString(line);
            // The row keeps its index in m_accounts, so m_accounts must not be reordered or
            // shortened while the list is in use.
            m_accountList.SetItemData(row, i);
            m_accountList.SetCheck(row, 1);
        }
    }
    void FillTaskList() {
        m_tasks.clear();
        LoadAnalyticNames(m_tasks, 6003, MainConnection, 1);
        m_taskList.ResetContent();
        m_taskList.SetCheckStyle(BS_AUTOCHECKBOX);
        for (const sAnalytic& t : m_tasks) {
            const int row = m_taskList.AddString(t.Name);
            // Here the item data is the task's code, not an index as in the account list; TaskRow
            // and ReadTable compare it directly.
            m_taskList.SetItemData(row, static_cast<DWORD_PTR>(t.AnalyticCode));
            m_taskList.SetCheck(row, 1);
        }
    }
    // Gives the row, which is not the code; -1 when the analytic has no such task.
    int TaskRow(long code) {
        for (int i = 0; i < m_taskList.GetCount(); ++i)
            if (static_cast<long>(m_taskList.GetItemData(i)) == code) return i;
        return -1;
    }
    // An empty list counts as all ticked, and by NoneTicked as none ticked too.
    static bool AllTicked(CCheckListBox& list) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (!list.GetCheck(i)) return false;
        return true;
    }
    static bool NoneTicked(CCheckListBox& list) {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetCheck(i)) return false;
        return true;
    }
    // Ticks the rows the table names; false with the message when it does not read.
    bool ReadTable(const CString& text, bool accounts, CString& message) {
        // Walks the text piece by piece, each ended by "~", in the order tick, text, key. For
        // "Y1=X~Acc1=N~IsBYR=1~" the first piece opens a row, the second is remembered as N, and
        // the third finds the account N with IsRub 1, ticks it and closes the row. Pieces with
        // other keys are skipped.
        CModuleResourceManage resources(Resources());
        CCheckListBox& list = accounts ? static_cast<CCheckListBox&>(m_accountList) : m_taskList;
        const TableKeys& keys = accounts ? kAccountKeys : kTaskKeys;
        const char* name = accounts ? "_Table" : "_Table2";
        // Unticked first, so a row the table does not name, such as an account added since, ends
        // without a tick. An empty text leaves the whole list unticked.
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetCheck(i, 0);
        const auto formatError = [&] {
            message.Format(
                accounts ? "Параметр \"%s\" (%s) содержит неверную форматную строку.\r\nФормат значения "
                           "должен быть: Yes=метка~Acc=номер_счета~IsBYR=1/0~"
                         : "Параметр \"%s\" (%s) содержит неверную форматную строку.\r\nФормат значения "
                           "должен быть: Yes=метка~Task=задача~",
                ParamCaption(name).GetString(), name);
            return false;
        };
        const auto emptyValue = [&](const char* caption, const char* sub) {
            message.Format("Параметр \"%s\" (%s) содержит незаполненное значение подпараметра \"%s\" (%s).",
                           ParamCaption(name).GetString(), name, caption, sub);
            return false;
        };
        std::string rest = text.GetString();
        int state = 0;
        bool open = false, tick = false;
        std::string remembered;
        for (;;) {
            const size_t end = rest.find('~');
            // Text left over after the last "~" is an error; nothing left is the normal end.
            if (end == std::string::npos) return rest.empty() ? true : formatError();
            const std::string piece = rest.substr(0, end);
            rest.erase(0, end + 1);
            const size_t eq = piece.find('=');
            if (eq == std::string::npos) {
                // A piece without "=" is accepted only as the very last one.
                if (rest.empty()) return true;
                return formatError();
            }
            const std::string key = piece.substr(0, eq);
            std::string value = piece.substr(eq + 1);
            // Drops leading spaces; a value of spaces alone becomes empty and is caught as
            // unfilled below.
            value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                             : value.find_first_not_of(' '));
            if (key == keys.tick) {
                // A new tick before the last row was closed by its key means a broken row.
                if (open) return formatError();
                tick = value == "X";
                open = true;
                state = 1;
            } else if (key == keys.text) {
                if (state != 1) return formatError();
                if (value.empty())
                    return accounts ? emptyValue("Номер счета", "Acc") : emptyValue("Задача", "Task");
                remembered = value;
                state = 2;
            } else if (key == keys.key) {
                // state stays 2 after a row is closed, so open is what stops a second key without
                // a new tick.
                if (state != 2 || !open) return formatError();
                if (!accounts && value.empty()) return emptyValue("№ Задачи", "TaskCode");
                const long n = std::atol(value.c_str());
                for (int i = 0; i < list.GetCount(); ++i) {
                    // An account is found by IBAN and rouble flag together. A task is found by its
                    // code alone, so a task renamed since keeps its tick. A row that matches
                    // nothing is passed over without an error.
                    const bool match =
                        accounts ? (m_accounts[list.GetItemData(i)]->Iban == IBAN(remembered.c_str()) &&
                                    m_accounts[list.GetItemData(i)]->IsRub == n)
                                 : static_cast<long>(list.GetItemData(i)) == n;
                    if (match) {
                        list.SetCheck(i, tick ? 1 : 0);
                        break;
                    }
                }
                open = false;
                tick = false;
                remembered.clear();
            }
        }
    }
    // Writes every row, ticked or not; an unticked row has an empty tick value, as in "Y2=~", and
    // ReadTable takes only "X" as a tick.
    CString WriteTable(bool accounts) {
        CString text;
        CCheckListBox& list = accounts ? static_cast<CCheckListBox&>(m_accountList) : m_taskList;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString row;
            if (accounts) {
                const sAccountItem& a = *m_accounts[list.GetItemData(i)];
                // The flag is written as 1 or 0 and read back as part of the account's key, so it
                // must agree with IsRub on loading.
                row.Format("Y1=%s~Acc1=%s~IsBYR=%d~", list.GetCheck(i) ? "X" : "",
                           Printable(a.Iban).GetString(), a.IsRub == 1 ? 1 : 0);
            } else {
                CString name;
                list.GetText(i, name);
                row.Format("Y2=%s~Task=%s~TaskCode=%d~", list.GetCheck(i) ? "X" : "", name.GetString(),
                           static_cast<int>(list.GetItemData(i)));
            }
            text += row;
        }
        return text;
    }

    // Owns the loaded accounts; the account list's item data are indexes into it.
    std::vector<std::unique_ptr<sAccountItem>> m_accounts;
    std::vector<sAnalytic> m_tasks;
    CODCheckListBox m_accountList, m_taskList;
    int m_allAccounts = 0, m_allTasks = 0;
};

// Static and working on the record alone, so it needs no form; CheckFromDialog passes it the open
// dialog's query.
long CTelvaneDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date003;
        ussd::EmployeeWalk walk;
        // One pass over the parameters: the date is kept here and everything else goes to the
        // walk, which CheckEmployee then judges.
        for (sInputParam& p : run.Query().InputParams) {
            if (!std::strcmp(p.Name, "003"))
                date003 = ReadDate(p.Value);
            else
                walk.Take(p);
        }
        // The date is judged before the employee, so with both wrong the user is sent to the date.
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        const long rc = ussd::CheckEmployee(run, walk);
        if (rc != kPassed) return rc;
        // Reached only when the employee has passed, so a refused query does not get the bank code
        // filled.
        ussd::FillBankCode(walk.mfo1);
        return kPassed;
    });
}

using namespace orn::appframe::layout;

DialogItem CheckList(UINT id, short x, short y, short cx, short cy) {
    // A check list box draws its own ticks, for which it must be owner-drawn; LBS_HASSTRINGS keeps
    // the texts that GetText reads back.
    return {id, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
            x,  y,         cx, cy};
}

const orn::res::Table g_resources = [] {
    FormParts parts{132, "ДИАЛОГ"};
    parts.addressee = false;
    parts.unp = true;
    parts.accountLabel = "Расчетный счет:";
    short height = 0;
    // EmployeeBlock also sets height, so it has to be called before beforeHeight is taken.
    parts.before = EmployeeBlock(height);
    parts.beforeHeight = height;
    // Positions count from the top of this block. DDX_Radio numbers the buttons in item order from
    // 1041 and 1044, which makes the first of each pair 0 and the second 1; swapping them would
    // turn the meaning of m_allAccounts and m_allTasks round.
    parts.after = {
        Group("Доступ к задачам и счетам", 7, 0, kWidth - 14, 150),
        Label("Счета:", 14, 12, 40),
        Radio(1041, "Все", 60, 11, 40, true),
        Radio(1042, "задать:", 110, 11, 50, false),
        CheckList(1043, 14, 24, kWidth - 28, 50),
        Label("Задачи:", 14, 80, 40),
        Radio(1044, "Все", 60, 79, 40, true),
        Radio(1048, "задать", 110, 79, 50, false),
        CheckList(1049, 14, 92, kWidth - 28, 50),
    };
    // The group's height of 150 and a gap of 4 below it.
    parts.afterHeight = 154;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    return t;
}();

// Has to follow g_resources and stay in this namespace, where Resources is declared.
ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CTelvaneDlg>, CheckRoutineOf<CTelvaneDlg>, false)
ORN_APPFRAME_PREFPOST_ENTRIES()
