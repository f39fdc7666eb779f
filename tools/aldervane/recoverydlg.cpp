// Document recovery: the entry point that finds a package the bank sent and
// offers a backup first, the dialog that runs the recovery on a worker
// thread and can stop it, and the report of a run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "aldervaneres.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"
#include "recovery.h"
#include "tools/common/upgradeutil.h"
#include "upgradedlg.h"

namespace fs = std::filesystem;

// C linkage keeps the function's name unmangled and default visibility exports it, so that it can
// be looked up by name in the loaded module.
#define ALDERVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Messages from the worker to the dialog. The first three are sent, so the worker waits for the
// handler and may pass pointers to its own locals; kRunEnded is posted and carries just a number.
constexpr UINT kAsk = WM_APP + 10;
constexpr UINT kProgress = WM_APP + 11;
constexpr UINT kCounters = WM_APP + 12;
constexpr UINT kRunEnded = WM_APP + 13;

// Points into the worker's stack. That holds because the worker stays blocked in SendMessage until
// OnAsk has returned.
struct AskRequest {
    const CString* text;
    const char* caption;
    UINT type;
};

// The pending packages "OrnREC..." (a folder, or anything of that name for the list).
std::vector<CString> RecoveryPackages(bool foldersOnly) {
    std::vector<CString> names;
    const CString dir = GetUpgradeDir();
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and the list is empty.
    for (const auto& e : fs::directory_iterator(orn::path::NativeString(dir), ec)) {
        const CString name = orn::path::FromNative(e.path().filename().string());
        // The prefix compares without regard to case, and a name with a dot is passed over, so
        // "OrnREC1.zip" is not taken for a package.
        if (name.Left(6).CompareNoCase("OrnREC") != 0 || name.Find('.') >= 0) continue;
        if (foldersOnly && !e.is_directory(ec)) continue;
        // The marker is written by a finished run, by a run with nothing to store and by the
        // Delete button; each of them takes the package off this list.
        if (fs::exists(orn::path::NativeString(dir + name + "\\loaded.orn"), ec)) continue;
        names.push_back(name);
    }
    // A directory gives its entries in no fixed order. Sorting makes the first one predictable,
    // and the entry point and the dialog's initial selection both take the first.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

// sRecoveryPackage::Read reads this key back as backup, where 0 makes the start-up check offer a
// backup.
void WriteBackupFlag(const CString& folder, const char* value) {
    WritePrivateProfileString("Install", "Backup", value, folder + "\\Setup.ini");
}

// The backup program with the main window handed over; on failure the
// package's flag goes back and the host is asked to close.
bool StartBackup(const CString& folder, bool closeCode) {
    CWnd* main = AfxGetMainWnd();
    if (orn::tools::StartBackupProgram(main ? main->GetSafeHwnd() : nullptr)) return true;
    // Back at 0, the flag lets the offer come again at the next start-up check. The close command
    // is posted, so it is handled after the code running now has returned to the message loop.
    WriteBackupFlag(folder, "0");
    if (closeCode) GetGlobalData()->CloseCode = 42;
    if (main) main->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return false;
}

// 15 is the width between two borders of the report's table. A longer cell is not cut and pushes
// the borders of its row to the right.
CString Pad(const CString& cell) {
    CString text = cell;
    while (text.GetLength() < 15)
        text += ' ';
    return text;
}

// The leading blank keeps the digits off the border of the table.
CString Number(long n) {
    CString text;
    text.Format(" %ld", n);
    return text;
}

// The list wrapped at its commas, some 90 characters a line, without its last comma.
CString Wrap(CString text) {
    CString wrapped;
    while (!text.IsEmpty()) {
        // Looks for the last comma within the first 90 characters, so that an item is not split
        // between two lines.
        const int comma = text.Left(90).ReverseFind(',');
        // The rest is taken whole once it fits. A longer piece without a comma is cut at 90, so
        // each pass removes at least one character and the loop ends.
        const int take = text.GetLength() <= 90 || comma < 0 ? std::min(text.GetLength(), 90) : comma + 1;
        wrapped += text.Left(take) + "\r\n\t\t";
        text = text.Mid(take);
        text.TrimLeft();
    }
    const int last = wrapped.ReverseFind(',');
    return last >= 0 ? wrapped.Left(last) : wrapped;
}

// Two threads meet here. The run works on m_package and m_counters by reference, so the controls
// that would change them are disabled while it lasts, and it reaches the window through messages.
// The order is OnOK, the worker, kRunEnded and then OnRunEnded, which joins the thread before it
// reads what the run left behind.
class CInstRecoveryDialog : public CDialog {
public:
    CInstRecoveryDialog() : CDialog(IDD_RECOVERY) {}
    // Destroying a std::thread that is still joinable ends the program, hence the join. It also
    // keeps the members alive until the worker is through with them.
    ~CInstRecoveryDialog() override {
        if (m_worker.joinable()) m_worker.join();
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        FillPackageList();
        // Selecting a row from code sends no LBN_SELCHANGE, so the handler is called directly. The
        // list has to be filled by then.
        OnPackageSelChange();
        CountUsers();
        SendDlgItemMessage(IDC_REC_PROGRESS, PBM_SETRANGE32, 0, 100);
        return TRUE;
    }
    void FillPackageList() {
        // The list box and m_packages are refilled together, because the selected row serves as
        // the index into m_packages.
        m_packages = RecoveryPackages(false);
        CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_REC_PACKAGES));
        list->ResetContent();
        for (const CString& name : m_packages)
            list->AddString(name);
        if (!m_packages.empty()) list->SetCurSel(0);
    }
    void SetRecoveryParams(int index) {
        // Without a selection the index is -1. That ends in the lower branch, with an empty
        // package shown and the controls disabled.
        if (index >= 0 && index < static_cast<int>(m_packages.size())) {
            m_package = sRecoveryPackage();
            m_package.folder = CString(GetUpgradeDir()) + m_packages[static_cast<size_t>(index)];
            m_package.Read();
            if (!DatesReadable()) {
                // Nothing of this package is offered; another one may be chosen.
                m_package = sRecoveryPackage();
                m_package.duplicate = 0;
                EnableControls(false);
                // EnableControls has just disabled the list too; without this line the user could
                // not move on to another package.
                if (CWnd* list = GetDlgItem(IDC_REC_PACKAGES)) list->EnableWindow(TRUE);
                ShowParams();
                return;
            }
            // The counters belong to one package, so choosing another starts them from zero with
            // its own types.
            ResetCounters(m_counters, m_package.queryTypes);
            // Runs through the identifiers by number, which relies on their order in the resource
            // header. The three exceptions lie within the range but show settings rather than
            // counters. A control added in between would be overwritten with "---".
            for (int id = IDC_REC_TYPE; id <= IDC_REC_ALL_SKIPPED; ++id)
                if (id != IDC_REC_TO && id != IDC_REC_STATES && id != IDC_REC_SKIP) SetDlgItemText(id, "---");
            SendDlgItemMessage(IDC_REC_PROGRESS, PBM_SETPOS, 0, 0);
            SetDlgItemText(IDC_REC_PERCENT, "0%");
            EnableControls(true);
        } else {
            m_package = sRecoveryPackage();
            m_package.duplicate = 0;
            EnableControls(false);
        }
        ShowParams();
    }
    // The period of the package's settings must be dates.
    bool DatesReadable() {
        // The two dates are built just to see whether their constructors throw; the values are not
        // used. The exception is reported here and turned into false, so that the caller can clear
        // the package.
        try {
            const Date from(m_package.dateFrom, static_cast<sDateFormat>(3));
            const Date to(m_package.dateTo, static_cast<sDateFormat>(3));
            return true;
        } catch (CException* e) {
            orn::checkmsg::ReportException(e, "CInstRecoveryDialog::SetRecoveryParams");
        } catch (...) {
            orn::checkmsg::ReportUnknown("CInstRecoveryDialog::SetRecoveryParams");
        }
        return false;
    }
    void ShowParams() {
        SetDlgItemText(IDC_REC_FROM, m_package.dateFrom);
        SetDlgItemText(IDC_REC_TO, m_package.dateTo);
        SetDlgItemText(IDC_REC_TYPES, m_package.queryTypes);
        SetDlgItemText(IDC_REC_STATES, m_package.statuses);
        // With duplicate at -1 neither button is checked, and OnOK insists on a choice before it
        // starts.
        CheckDlgButton(IDC_REC_REPLACE, m_package.duplicate == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_REC_SKIP, m_package.duplicate == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    afx_msg void OnPackageSelChange() {
        SetRecoveryParams(static_cast<int>(SendDlgItemMessage(IDC_REC_PACKAGES, LB_GETCURSEL, 0, 0)));
    }
    // IDCANCEL is not in this list: during a run it is the button that asks for the stop.
    void EnableControls(bool on) {
        for (int id : {IDOK, IDC_REC_BACKUP, IDC_REC_DELETE, IDC_REC_REPLACE, IDC_REC_SKIP, IDC_REC_PACKAGES})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    }
    void CountUsers() {
        // A connection of its own: the main one may be the run's.
        MarvoSql* main = MainConnection;
        MarvoSql own;
        if (own.CreateConnect()) MainConnection = &own;
        orn::tools::LoadConnectedUsers(m_users);
        MainConnection = main;
        CString count;
        count.Format("%d", static_cast<int>(m_users.size()));
        SetDlgItemText(1012, count);
    }
    bool CheckUsers() {
        // Fewer than two users pass at once. Retry counts again and repeats the test, Cancel gives
        // up, so the caller goes on only after a count below two.
        for (;;) {
            if (m_users.size() < 2) return true;
            CString format, text;
            format.LoadString(5);
            text.Format(format, static_cast<int>(m_users.size()));
            if (::MessageBox(m_hWnd, text, "Подтвердите", MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY)
                return false;
            CountUsers();
        }
    }
    void OnOK() override {
        // Neither button checked gives -1, which is refused below before anything has been
        // started.
        m_package.duplicate = IsDlgButtonChecked(IDC_REC_REPLACE) == BST_CHECKED ? 0
                              : IsDlgButtonChecked(IDC_REC_SKIP) == BST_CHECKED  ? 1
                                                                                 : -1;
        if (!CheckUsers()) return;
        if (m_package.duplicate != 0 && m_package.duplicate != 1) {
            ::MessageBox(m_hWnd, "Значение в поле \"Действие в случае дублирования\" не задано", "Внимание",
                         MB_OK | MB_ICONWARNING);
            return;
        }
        // Assigning to a std::thread that is still joinable would end the program, so an earlier
        // worker is joined first.
        if (m_worker.joinable()) m_worker.join();
        EnableControls(false);
        SetDlgItemText(IDCANCEL, "Прервать");
        // The flags are set before the thread exists. Set later, they could wipe out a stop the
        // user has already asked for.
        m_stop = false;
        m_running = true;
        m_position = 0;
        m_worker = std::thread([this] {
            RecoveryView view;
            // SendMessage returns when the user has answered the box, so the run pauses for that
            // time and gets the button as its result.
            view.ask = [this](const CString& text, const char* caption, UINT type) {
                AskRequest r{&text, caption, type};
                return static_cast<int>(SendMessage(kAsk, 0, reinterpret_cast<LPARAM>(&r)));
            };
            // Shifted by one because WPARAM is unsigned: -1 travels as 0 and 25 as 26. OnProgress
            // takes the one off again.
            view.progress = [this](int position) {
                SendMessage(kProgress, static_cast<WPARAM>(position + 1), 0);
            };
            view.counters = [this](const sRecoveryCounters& current, const sRecoveryCounters& totals) {
                // Both sets go over in one array, the current type at 0 and the totals at 1;
                // OnCounters depends on this order.
                const sRecoveryCounters both[2] = {current, totals};
                SendMessage(kCounters, 0, reinterpret_cast<LPARAM>(both));
            };
            view.stopped = [this, ask = view.ask] {
                // exchange takes the request and clears it in one step. If the user then answers
                // No, the run goes on, and pressing the button again raises a new question.
                if (!m_stop.exchange(false)) return false;
                if (ask("Вы действительно хотите прервать процесс восстановление документов?", "Подтвердите",
                        MB_YESNO | MB_ICONQUESTION) == IDNO)
                    return false;
                // Remembers the row of the package that was stopped, so that OnRunEnded can return
                // to it. Row 0 looks the same as no stop, which fits, since the first row is
                // chosen then anyway.
                m_position = static_cast<int>(SendDlgItemMessage(IDC_REC_PACKAGES, LB_GETCURSEL, 0, 0));
                return true;
            };
            RecoveryRun run(m_package, view, m_counters);
            int result = 0;
            // An exception that leaves a thread's function ends the program, so both kinds are
            // caught and reported here, and result stays 0.
            try {
                result = run.Run();
            } catch (CException* e) {
                ReportFromWorker(view, e, "CRecoverCreateInfo::ThreadProgressProc");
            } catch (...) {
                ReportFromWorker(view, nullptr, "CRecoverCreateInfo::ThreadProgressProc");
            }
            // Copied before kRunEnded is posted, because the run is a local of this thread and the
            // report needs the dates later.
            m_started = run.started;
            m_ended = run.ended;
            // This has to be posted. OnRunEnded joins this thread, and with SendMessage each of
            // the two would wait for the other for good.
            PostMessage(kRunEnded, static_cast<WPARAM>(result), 0);
        });
    }
    // An exception that ends the run: logged, and shown through the dialog's
    // thread (no box is opened from the worker).
    static void ReportFromWorker(const RecoveryView& view, CException* e, const char* place) {
        CString text;
        if (e) {
            char message[1024] = {};
            e->GetErrorMessage(message, sizeof message);
            // The message is copied out before the exception object is deleted. Without an object
            // the text names just the place.
            e->Delete();
            text = message;
        } else {
            text.Format("Неизвестное исключение в %s", place);
        }
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        view.ask(text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    void OnCancel() override {
        // While a run is active the dialog stays open and just the request is noted. The question
        // comes before the next query is stored, so a long one is finished first.
        if (m_running)
            m_stop = true; // the run asks before its next query
        else
            EndDialog(IDCANCEL);
    }
    afx_msg LRESULT OnAsk(WPARAM, LPARAM l) {
        // Runs on the dialog's thread, which lets the box have the dialog as its owner. Its return
        // value travels back to the worker as the result of SendMessage.
        const auto* r = reinterpret_cast<const AskRequest*>(l);
        return ::MessageBox(m_hWnd, *r->text, r->caption, r->type);
    }
    afx_msg LRESULT OnProgress(WPARAM w, LPARAM) {
        const int position = static_cast<int>(w) - 1;
        // Without a percentage the text is emptied and the bar keeps its position.
        if (position < 0) {
            SetDlgItemText(IDC_REC_PERCENT, "");
            return 0;
        }
        // The position can exceed 100 when the package holds more queries than its settings
        // announce, so the bar is capped.
        SendDlgItemMessage(IDC_REC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(std::min(position, 100)), 0);
        CString percent;
        percent.Format("%d%%", position);
        SetDlgItemText(IDC_REC_PERCENT, percent);
        return 0;
    }
    afx_msg LRESULT OnCounters(WPARAM, LPARAM l) {
        const auto* c = reinterpret_cast<const sRecoveryCounters*>(l);
        // Pairs each control with its value: c[0] fills the row of the current type, c[1] the row
        // of the totals.
        const std::pair<int, long> cells[] = {
            {IDC_REC_TYPE, c[0].QueryType},      {IDC_REC_PROCESSED, c[0].Processed},
            {IDC_REC_LOADED, c[0].Loaded},       {IDC_REC_REPLACED, c[0].Replaced},
            {IDC_REC_SKIPPED, c[0].Skipped},     {IDC_REC_ALL_PROCESSED, c[1].Processed},
            {IDC_REC_ALL_LOADED, c[1].Loaded},   {IDC_REC_ALL_REPLACED, c[1].Replaced},
            {IDC_REC_ALL_SKIPPED, c[1].Skipped},
        };
        for (const auto& [id, value] : cells) {
            CString text;
            text.Format("%ld", value);
            SetDlgItemText(id, text);
        }
        return 0;
    }
    afx_msg LRESULT OnRunEnded(WPARAM result, LPARAM) {
        // The worker has sent its last message by now, so the wait is short. After the join its
        // results can be read without a lock.
        if (m_worker.joinable()) m_worker.join();
        m_running = false;
        SetDlgItemText(IDCANCEL, "Выход");
        // 0 stands for an error, a stop by the user and a package with nothing to store alike; the
        // success message and the report are for 1.
        if (result == 1) {
            for (int id :
                 {IDC_REC_TYPE, IDC_REC_PROCESSED, IDC_REC_LOADED, IDC_REC_REPLACED, IDC_REC_SKIPPED})
                SetDlgItemText(id, "---");
            // The report has to come before SetRecoveryParams below, which replaces m_package and
            // resets the counters that the report prints.
            if (::MessageBox(m_hWnd, "Восстановление документов завершено успешно.\r\n\r\nОтобразить отчет?",
                             "Подтвердите", MB_YESNO | MB_ICONQUESTION) != IDNO)
                Report();
        }
        // A finished package has its marker now and drops out of the refilled list. After a stop
        // at a later row the list is kept, so the remembered row still fits.
        if (m_position <= 0) FillPackageList();
        if (m_packages.empty()) {
            EndDialog(IDOK);
            return 0;
        }
        SetRecoveryParams(m_position > 0 ? m_position : 0);
        EnableControls(true);
        m_position = 0;
        return 0;
    }
    afx_msg void OnDeletePackage() {
        const int i = static_cast<int>(SendDlgItemMessage(IDC_REC_PACKAGES, LB_GETCURSEL, 0, 0));
        if (i < 0 || i >= static_cast<int>(m_packages.size())) return;
        CString question;
        question.Format("Вы действительно хотите удалить файл восстановления %s из списка?",
                        m_packages[static_cast<size_t>(i)].GetString());
        if (::MessageBox(m_hWnd, question, "Подтвердите", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
        // Nothing is deleted from disk: the marker alone hides the package. The stream is a
        // temporary that closes at the end of this statement, so the file exists when the list is
        // read again.
        std::ofstream(orn::path::NativeString(CString(GetUpgradeDir()) + m_packages[static_cast<size_t>(i)] +
                                              "\\loaded.orn"),
                      std::ios::binary | std::ios::trunc)
            << "Удалено пользователем.";
        FillPackageList();
        OnPackageSelChange();
    }
    afx_msg void OnBackup() {
        if (!CheckUsers()) return;
        const CString question = "Для выполнения резервного копирования базы данных необходимо, чтобы "
                                 "пользователи системы (если их несколько) завершили работу.\n\n" +
                                 orn::tools::BackupNotice() + "\r\n\r\nПродолжить ?";
        if (::MessageBox(m_hWnd, question, "Подтвердите", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        // The flag is set after the program has started, as a failed start writes 0 itself. With
        // false as the second argument the host's CloseCode is left alone.
        if (StartBackup(m_package.folder, false)) WriteBackupFlag(m_package.folder, "1");
    }
    afx_msg void OnRefreshUsers() { CountUsers(); }
    int Report() {
        const CString text = RecoveryReportText(m_package, m_counters, m_started, m_ended);
        SYSTEMTIME now;
        GetLocalTime(&now);
        CString path;
        // The name holds just the date, so a second report on the same day replaces the first.
        path.Format("%s\\RecoveryReport_%04d%02d%02d.txt", GetTmpDir(), now.wYear, now.wMonth, now.wDay);
        std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::trunc);
        out << text.GetString();
        if (!out) {
            CString message;
            message.Format("Невозможно открыть файл %s.", path.GetString());
            ::MessageBox(m_hWnd, message, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        // Closing writes out what is still buffered, so that the viewer finds the complete text.
        out.close();
        // The handle is released at once, because the dialog does not wait for the viewer to end.
        if (HANDLE viewer = orn::process::OpenDocument(path))
            ::CloseHandle(viewer);
        else
            ::MessageBox(m_hWnd, "Не могу загрузить редактор для просмотра файла:\r\n" + path, "Ошибка",
                         MB_OK);
        return 1;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> m_packages;
    sRecoveryPackage m_package;
    RecoveryCounters m_counters;
    std::vector<orn::tools::sConnectedUser> m_users;
    std::thread m_worker;
    // m_stop is set by the dialog and taken by the worker, so it is atomic. m_position and the two
    // dates are plain members, since the dialog reads them after the join.
    std::atomic<bool> m_stop{false}, m_running{false};
    int m_position = 0;
    Date m_started{0L}, m_ended{0L};
};

BEGIN_MESSAGE_MAP(CInstRecoveryDialog, CDialog)
ON_LBN_SELCHANGE(IDC_REC_PACKAGES, OnPackageSelChange)
ON_BN_CLICKED(IDC_REC_DELETE, OnDeletePackage)
ON_BN_CLICKED(IDC_REC_BACKUP, OnBackup)
ON_BN_CLICKED(1013, OnRefreshUsers)
ON_MESSAGE(kAsk, OnAsk)
ON_MESSAGE(kProgress, OnProgress)
ON_MESSAGE(kCounters, OnCounters)
ON_MESSAGE(kRunEnded, OnRunEnded)
END_MESSAGE_MAP()

} // namespace

CString RecoveryReportText(const sRecoveryPackage& package, const RecoveryCounters& counters,
                           const Date& started, const Date& ended) {
    const char* line =
        "\t+---------------+---------------+---------------+---------------+---------------+\r\n";
    CString table =
        CString(line) +
        "\t| Тип запроса   | Обработано    | Загружено     | Заменено      | Пропущено     |\r\n" + line;
    // Stays at zero if the map has no entry 0, so the totals row is printed even for an empty set
    // of counters.
    sRecoveryCounters totals;
    // The map is sorted by key, so the types appear in ascending order. Entry 0 comes first but is
    // set aside for the row at the foot of the table.
    for (const auto& [type, c] : counters) {
        if (type == 0) {
            totals = c;
            continue;
        }
        // A type without any activity gets dashes. With 5 loaded out of 5 the row reads 5, 5, 0,
        // 0, so a zero there means that the type did occur.
        const bool none = c.Processed == 0 && c.Loaded == 0 && c.Replaced == 0 && c.Skipped == 0;
        auto cell = [&](long v) { return Pad(none ? CString(" -") : Number(v)); };
        table += "\t|" + Pad(Number(type)) + "|" + cell(c.Processed) + "|" + cell(c.Loaded) + "|" +
                 cell(c.Replaced) + "|" + cell(c.Skipped) + "|\r\n";
    }
    table += line;
    table += "\t|" + Pad(" Все") + "|" + Pad(Number(totals.Processed)) + "|" + Pad(Number(totals.Loaded)) +
             "|" + Pad(Number(totals.Replaced)) + "|" + Pad(Number(totals.Skipped)) + "|\r\n";
    table += line;
    char start[64] = {}, end[64] = {};
    started.ToStr(start, sizeof start, static_cast<sDateFormat>(46));
    ended.ToStr(end, sizeof end, static_cast<sDateFormat>(46));
    CString text;
    text.Format(
        "\t\t\t\tОТЧЕТ восстановления документов системы \"Ортана\"\r\n\r\nПараметры восстановления:\r\n\t- "
        "Период с %s по %s\r\n\t- Типы запросов:\r\n\t\t%s\r\n\t- Состояния запросов:\r\n\t\t%s\r\n\t- "
        "Действие "
        "в случае дублирования: %s\r\n\r\n\r\nВосстановление запущено %s\r\n\r\n%s\r\n\r\nВосстановление "
        "закончено %s",
        package.dateFrom.GetString(), package.dateTo.GetString(), Wrap(package.queryTypes).GetString(),
        Wrap(package.statuses).GetString(), package.duplicate == 1 ? "пропустить" : "заменить", start,
        table.GetString(), end);
    return text;
}

ALDERVANE_EXPORT int OrnInstRecovery(double ask) {
    try {
        CWnd* main = AfxGetMainWnd();
        const HWND owner = main ? main->GetSafeHwnd() : nullptr;
        // This check comes first, so a user who may not run the recovery learns nothing about
        // waiting packages.
        if (!orn::tools::AdministratorRuns(owner, "Восстановление документов")) return 0;
        // Chosen from the menu with nothing to restore, the user is told why
        // nothing opens; the check at start-up asks only when a package came.
        auto nothing = [&](const char* why) {
            if (ask != 0) ::MessageBox(owner, why, "Восстановление документов", MB_OK | MB_ICONINFORMATION);
            return 0;
        };
        // Only folders count here, while the dialog's list also takes plain files of that name.
        const std::vector<CString> pending = RecoveryPackages(true);
        if (pending.empty())
            return nothing("Информация для восстановления документов из банка не поступала: восстанавливать "
                           "нечего.");
        sRecoveryPackage package;
        package.folder = CString(GetUpgradeDir()) + pending.front();
        if (!fs::exists(orn::path::NativeString(package.folder + "\\Setup.ini")))
            return nothing("Поступившая из банка информация для восстановления документов неполна (нет файла "
                           "Setup.ini): обратитесь в банк.");
        package.Read();
        // A call with ask other than 0 goes straight to the dialog. At start-up the backup flag
        // decides: 0 offers a backup first, another value asks whether to restore now.
        bool open = ask != 0;
        if (!open && package.backup == 0) {
            if (::MessageBox(
                    owner,
                    "Из банка поступила информация для восстановления документов.\r\nПеред проведением "
                    "процедуры восстановления рекомендуем выполнить\r\nрезервное копирование существующей "
                    "базы данных.\r\n\r\nВыполнить  резервное копирование?",
                    "Сообщение", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // Cancelling here ends the call with the flag still at 0, so the backup is offered
                // again at the next start-up.
                if (::MessageBox(
                        owner,
                        "Для выполнения резервного копирования базы данных необходимо, чтобы пользователи "
                        "системы (если их несколько) завершили работу.\n\nСейчас приложение будет закрыто и "
                        "SQL "
                        "Server выгружен из памяти.\nПродолжить ?",
                        "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                    return 0;
                // The flag is written before the start because StartBackup puts it back to 0 on
                // failure; the other order would overwrite that. With 1 in place the next start-up
                // skips the offer and asks about restoring.
                WriteBackupFlag(package.folder, "1");
                StartBackup(package.folder, true);
                return 0;
            }
            // Declining the backup does not decline the recovery: the dialog opens without a
            // further question.
            open = true;
        } else if (!open) {
            open = ::MessageBox(
                       owner,
                       "Из банка поступила информация для восстановления документов.\n\nЕсли Вы выберите "
                       "\"Нет\", программа продолжит свою работу.\n\nБудете устанавливать сейчас?",
                       "Сообщение", MB_YESNO | MB_ICONQUESTION) == IDYES;
        }
        if (!open) return 0;
        // Declared ahead of the dialog and therefore destroyed after it, so the module's resources
        // are in place for the dialog's whole life.
        CModuleResourceManage resources(AldervaneModule());
        CInstRecoveryDialog dialog;
        dialog.DoModal();
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "OrnInstRecovery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("OrnInstRecovery");
    }
    return 0;
}
