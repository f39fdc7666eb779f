// The upgrade list and the installation of a package: its scenario in one
// transaction that also records the package as applied, the new version in
// the passport, the report query for the bank, and the files left to the
// copying program.
#include "upgradedlg.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "aldervaneres.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/dbsettings.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"

namespace fs = std::filesystem;

namespace {

const char* const kCaption = "Обновления системы \"Ортана\"";

// The error_code overload keeps a failing lookup, such as an unreadable folder, from throwing. The
// result is then false, so callers treat a path that cannot be examined like one that is absent.
bool Exists(const CString& path) {
    std::error_code ec;
    return fs::exists(orn::path::NativeString(path), ec);
}

// A marker: a short text, no line end; false when it cannot be written.
bool WriteMarker(const CString& path, const char* text) {
    std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The marker of a package left to the owner's road (WaitsForOwner).
const char* const kOwnerMarker = "\\owner.orn";

} // namespace

// True when OrnUpgradeApplied holds the package name in upper case, the form RunScenario stores,
// so "ornup5" and "ORNUP5" are the same package. Without a connection, or when the query cannot be
// sent, count stays 0 and the answer is false.
bool UpgradeApplied(const CString& name) {
    if (!MainConnection) return false;
    CString upper = name;
    upper.MakeUpper();
    long count = 0;
    MainConnection->SetLangCmd("SELECT count(*) FROM OrnUpgradeApplied WHERE Name = ?");
    MainConnection->SetParam("@Name", upper.GetString());
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            // Fetch writes the row into count, so the fetch loop needs no body. The outer loop
            // still runs Exec to its end so that no result is left pending on the shared
            // connection.
            MainConnection->Bind(&count);
            while (MainConnection->Fetch()) {
            }
        }
    return count > 0;
}

// The marker alone is not enough, because nothing here deletes it. Once the name is in
// OrnUpgradeApplied the package stops waiting, although owner.orn is still in its folder.
bool WaitsForOwner(const CString& name) {
    return Exists(CString(GetUpgradeDir()) + name + kOwnerMarker) && !UpgradeApplied(name);
}

BEGIN_MESSAGE_MAP(CUpgradeListDlg, CDialog)
ON_LBN_SELCHANGE(IDC_UPG_LIST, OnPackageSelChange)
ON_LBN_DBLCLK(IDC_UPG_LIST, OnPackageDblClk)
ON_BN_CLICKED(IDC_UPG_DELETE, OnDeletePackage)
ON_BN_CLICKED(IDC_UPG_SEARCH, OnSearch)
ON_BN_CLICKED(IDC_UPG_REFRESH, OnRefreshUsers)
ON_BN_CLICKED(IDC_UPG_DETAILS, OnUserDetails)
END_MESSAGE_MAP()

CUpgradeListDlg::CUpgradeListDlg() : CDialog(IDD_UPGRADE_LIST) {}

// Incomplete means that the database part is done while the package is still listed, that is, has
// no loaded.orn in its own root. OnOK then skips the scenario and resumes with the later steps.
bool CUpgradeListDlg::IsIncomplete(const CString& name) const {
    // The database part records the package in its own transaction; a kind
    // with a scenario folder of its own has the marker file too.
    const CString folder = orn::tools::ScenarioFolder(m_kind);
    // The folder string carries its own separators at both ends: it follows the bare package name
    // here and is followed directly by a file name. A kind with an empty folder skips this test,
    // since the path would lack a separator.
    if (!folder.IsEmpty() && Exists(CString(GetUpgradeDir()) + name + folder + "loaded.orn")) return true;
    return UpgradeApplied(name);
}

// Called after a failed scenario to see whether the cause is a missing right to change the schema.
// If so, it leaves owner.orn in the package, tells the user what the administrator has to run, and
// returns true. WaitsForOwner later reads that marker, so OnCancel can let the user out.
bool CUpgradeListDlg::LeaveToOwner() {
    MarvoSql* sql = MainConnection;
    // has_schema_privilege is a PostgreSQL function, so the question is put only to a connection
    // that reports being on the database server.
    if (!sql || !sql->OnDatabaseServer()) return false;
    // Starts as "may create", so a query that brings no row cannot be mistaken for a missing
    // privilege.
    long schema = 1;
    sql->SetLangCmd("SELECT CASE WHEN has_schema_privilege(current_schema(), 'CREATE') THEN 1 ELSE 0 END");
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(&schema);
            while (sql->Fetch()) {
            }
        }
    // Only a query that returned 1 together with an explicit 0 in schema leads on to the marker. A
    // user who may create objects had some other error, which RunScenario has already shown.
    if (sql->GetReturnValue() != 1 || schema != 0) return false;
    const CString marker = m_packagePath + kOwnerMarker;
    // O_EXCL creates the marker only if nothing has that name, and a symbolic link there is not
    // followed. A marker from an earlier attempt gives EEXIST, which counts as success below, so a
    // second failure shows the instructions again without rewriting the file.
    const int fd = ::open(orn::path::NativeString(marker).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const char text[] = "SQL-часть обновления устанавливает владелец базы данных";
        // The size less one leaves the terminating zero out of the file. A short write counts as
        // failure too.
        const bool written = ::write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
        ::close(fd);
        if (!written) return false;
    } else if (errno != EEXIST) {
        ::MessageBox(m_hWnd, "Не могу создать файл " + marker, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    // The package name is what follows the last backslash: a path ending in "\ORNUP5" gives
    // "ORNUP5". With no backslash ReverseFind gives -1, and Mid(0) keeps the whole string.
    const CString name = m_packagePath.Mid(m_packagePath.ReverseFind('\\') + 1);
    ::MessageBox(
        m_hWnd,
        "Обновление " + name +
            " изменяет схему базы данных, а на сервере её изменяет только владелец базы данных, не "
            "пользователь " +
            CString(MarvoSql::GetMainUserName()) +
            ".\n\nSQL-часть обновления устанавливает администратор сервера базы данных:\n"
            "scripts/make-database --upgrade " +
            orn::path::FromNative(orn::path::NativeString(m_packagePath)) +
            "\n(с теми же параметрами сервера и базы, что и при её создании).\nЗатем завершите установку "
            "обновления здесь (\"Провести обновление\").\n\nДо тех пор программы пользователей "
            "продолжают работу.",
        kCaption, MB_OK | MB_ICONINFORMATION);
    return true;
}

// The result ends in a backslash in both cases, so callers append a file name directly. Scripts
// lie in the package root when the kind has no folder of its own.
CString CUpgradeListDlg::ScenarioDir() const {
    const CString folder = orn::tools::ScenarioFolder(m_kind);
    return m_packagePath + (folder.IsEmpty() ? CString("\\") : folder);
}

// LB_GETCURSEL gives a negative value when nothing is selected. That and an index beyond
// m_packages both become -1, so callers need only test for a negative result before indexing.
int CUpgradeListDlg::Selected() const {
    const int i = static_cast<int>(SendDlgItemMessage(IDC_UPG_LIST, LB_GETCURSEL, 0, 0));
    return i >= 0 && i < static_cast<int>(m_packages.size()) ? i : -1;
}

void CUpgradeListDlg::SetStatus(const char* text) {
    SetDlgItemText(IDC_UPG_STATUS, text);
}

// Reads the passport again and refreshes m_installed, from which package numbers and
// installability are worked out. It must therefore run before FillPackageList whenever the version
// may have changed.
void CUpgradeListDlg::ShowInstalledVersion() {
    LoadPassport(GetPassport(), MainConnection);
    m_installed = GetPassport()->UpgradeVersion;
    SetDlgItemText(IDC_UPG_VERSION, InstalledVersion(m_installed).Text(m_installed));
}

void CUpgradeListDlg::ShowUserCount() {
    CString count;
    count.Format("%d", static_cast<int>(m_users.size()));
    SetDlgItemText(IDC_UPG_USER_COUNT, count);
}

BOOL CUpgradeListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The order matters: IsIncomplete needs m_kind and PackageNumber needs the installed version,
    // and both are used by FillPackageList below.
    m_kind = orn::tools::ReadDatabaseKind();
    ShowInstalledVersion();
    SetDlgItemText(IDC_UPG_INFO,
                   "Вы можете установить обновление версии или установить специальное обновлениие");
    // Disabled here because OnPackageSelChange returns early on an empty list without touching
    // this button.
    GetDlgItem(IDC_UPG_DELETE)->EnableWindow(FALSE);
    FillPackageList();
    OnPackageSelChange();
    if (m_hasIncomplete)
        SetDlgItemText(IDC_UPG_INFO,
                       "Внимание! Есть незавершенные обновления!\r\nВы можете завершить установку обновления "
                       "версии или установить специальное обновлениие");
    orn::tools::LoadConnectedUsers(m_users);
    ShowUserCount();
    return TRUE;
}

// Rebuilds m_packages, m_hasIncomplete and the list box from the upgrade folder. The list box gets
// its rows in the order of m_packages.
void CUpgradeListDlg::FillPackageList() {
    m_packages.clear();
    m_hasIncomplete = 0;
    const CString dir = GetUpgradeDir();
    std::error_code ec;
    std::vector<CString> names;
    // A missing or unreadable folder sets ec and gives an empty range, so the list is simply
    // empty.
    for (const auto& e : fs::directory_iterator(orn::path::NativeString(dir), ec)) {
        const CString name = orn::path::FromNative(e.path().filename().string());
        CString upper = name;
        upper.MakeUpper();
        // A package is a directory whose name begins with ORNUP in any case and has no dot:
        // "ornup12" is taken, "ORNUP12.old" is not.
        if (upper.Left(5) != "ORNUP" || name.Find('.') >= 0 || !e.is_directory(ec)) continue;
        // loaded.orn in the package root means finished or deleted by the user. It differs from
        // the loaded.orn in a scenario folder, which says only that the SQL part has run.
        if (Exists(dir + name + "\\loaded.orn")) continue;
        names.push_back(name);
    }
    // The order does not depend on the file system: by name.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    const InstalledVersion installed(m_installed);
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_UPG_LIST));
    list->ResetContent();
    for (const CString& name : names) {
        sUpgradePackage p = ParsePackageName(name);
        p.incomplete = IsIncomplete(name) ? 1 : 0;
        if (p.incomplete) m_hasIncomplete = 1;
        p.number = PackageNumber(p, installed);
        m_packages.push_back(p);
    }
    // The row number doubles as the index into m_packages in Selected, so the list box must keep
    // this order and not sort by itself.
    for (const sUpgradePackage& p : m_packages)
        list->AddString(PackageListText(p, installed));
    if (!m_packages.empty()) list->SetCurSel(0);
}

// Brings the readme, the warning and both buttons in line with the selected row. SetCurSel sends
// no LBN_SELCHANGE, so code that refills the list has to call this itself.
void CUpgradeListDlg::OnPackageSelChange() {
    CModuleResourceManage resources(AldervaneModule());
    const int i = Selected();
    if (i < 0) {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    const sUpgradePackage& p = m_packages[static_cast<size_t>(i)];
    std::ifstream in(orn::path::NativeString(CString(GetUpgradeDir()) + p.name + "\\readme.txt"),
                     std::ios::binary);
    if (in)
        m_readme =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()).c_str();
    SetDlgItemText(IDC_UPG_README, m_readme);
    // One incomplete package anywhere in the list affects the verdict on the others, which is why
    // the flag for the whole list is passed along with the package.
    const Installability verdict = CheckInstallable(p, m_hasIncomplete != 0, InstalledVersion(m_installed));
    GetDlgItem(IDOK)->EnableWindow(verdict == Installability::Installable);
    // The numbers 1 to 3 are string resource identifiers for formats that take the package name. 0
    // means no warning, and it also covers a verdict that is neither Installable nor one of the
    // three below.
    UINT text = 0;
    if (verdict == Installability::Undefined) text = 1;
    if (verdict == Installability::Older) text = 2;
    if (verdict == Installability::Newer) text = 3;
    CString warning;
    if (text) {
        CString format;
        format.LoadString(text);
        warning.Format(format, p.name.GetString());
    }
    SetDlgItemText(IDC_UPG_WARNING, warning);
    // Deletion is offered only for a package that drew a warning. An installable one cannot be
    // dismissed this way.
    GetDlgItem(IDC_UPG_DELETE)->EnableWindow(text != 0);
}

void CUpgradeListDlg::OnPackageDblClk() {
    // OnOK does not check installability again, so the state of the button is the gate for a
    // double click as well.
    if (GetDlgItem(IDOK)->IsWindowEnabled()) OnOK();
}

void CUpgradeListDlg::OnCancel() {
    // A package that waits for the owner's road stops nobody meanwhile.
    bool waiting = !m_packages.empty();
    // One package that does not wait is enough to make the upgrade obligatory: with two packages
    // and one owner.orn, waiting ends up false and the question is asked. After the first such
    // package the database is not queried again.
    for (const sUpgradePackage& p : m_packages)
        waiting = waiting && WaitsForOwner(p.name);
    if (!m_packages.empty() && !waiting) {
        if (::MessageBox(
                m_hWnd,
                "Установка обновления ОБЯЗАТЕЛЬНА!!!\nЕсли Вы выйдете БЕЗ УСТАНОВКИ обновления, программа "
                "ЗАВЕРШИТ РАБОТУ!\n\nВыход?",
                "Сообщение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        if (CWnd* main = AfxGetMainWnd()) {
            GetGlobalData()->CloseCode = 42;
            // Posted rather than sent, so this handler reaches EndDialog before the main window
            // handles the close.
            main->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }
    EndDialog(IDCANCEL);
}

// Nothing is erased from disk. The marker in the package root makes FillPackageList pass the
// package over from now on.
void CUpgradeListDlg::OnDeletePackage() {
    const int i = Selected();
    if (i < 0) return;
    const CString marker =
        CString(GetUpgradeDir()) + m_packages[static_cast<size_t>(i)].name + "\\loaded.orn";
    if (!WriteMarker(marker, "Обновление удалено пользователем."))
        ::MessageBox(m_hWnd, "Не могу создать файл " + marker, "Ошибка", MB_OK | MB_ICONERROR);
    // This was the only package, so there is nothing left to choose and the dialog closes.
    if (m_packages.size() < 2) {
        EndDialog(IDCANCEL);
        return;
    }
    RefreshPackages();
}

void CUpgradeListDlg::OnSearch() {
    HMODULE finder = LoadLibrary("Trimbeck.dll");
    if (!finder) {
        ::MessageBox(m_hWnd, "Не удалось загрузить Trimbeck.dll", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    auto find = reinterpret_cast<int (*)()>(GetProcAddress(finder, "FindAndCopy"));
    if (!find) {
        ::MessageBox(m_hWnd, "Не удалось найти функцию FindAndCopy в Trimbeck.dll", "Ошибка",
                     MB_OK | MB_ICONERROR);
    } else if (find()) {
        // A nonzero result from FindAndCopy is taken as a sign that the folder changed, so the
        // list and the state of the selected row are rebuilt.
        FillPackageList();
        OnPackageSelChange();
    }
    // Reached on each path after a successful load. The function pointer is no longer valid beyond
    // this point.
    FreeLibrary(finder);
}

void CUpgradeListDlg::OnRefreshUsers() {
    orn::tools::LoadConnectedUsers(m_users);
    ShowUserCount();
}

void CUpgradeListDlg::OnUserDetails() {
    CDialog details(IDD_CONNECTED_USERS, this);
    struct Filler : CDialog {
        const std::vector<orn::tools::sConnectedUser>* users = nullptr;
        explicit Filler(CWnd* parent) : CDialog(IDD_CONNECTED_USERS, parent) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_USERS_LIST));
            CRect r;
            list->GetClientRect(&r);
            const char* columns[] = {"Пользователь", "IP - адрес", "Имя в сети"};
            for (int c = 0; c < 3; ++c)
                list->InsertColumn(c, columns[c], LVCFMT_LEFT, r.Width() / 3);
            list->DeleteAllItems();
            for (size_t i = 0; i < users->size(); ++i) {
                // InsertItem returns the row actually used, and the address and host name go to
                // that row.
                const int row = list->InsertItem(static_cast<int>(i), (*users)[i].UserName);
                list->SetItemText(row, 1, (*users)[i].Address);
                list->SetItemText(row, 2, (*users)[i].HostName);
            }
            return TRUE;
        }
    } filler(this);
    // Has to be set before DoModal, because OnInitDialog reads it through the pointer. DoModal
    // returns only when the window is closed, so m_users outlives that use.
    filler.users = &m_users;
    filler.DoModal();
}

void CUpgradeListDlg::LoadScenarioList() {
    const CString dir = ScenarioDir();
    m_scenario = orn::tools::ReadScenarioList(dir + "scenario", dir);
}

// Returns 1 when the installation may go on, 0 when it was refused or rolled back, and the
// negative database code when the transaction could not be begun or committed. OnOK goes on only
// with 1.
int CUpgradeListDlg::RunScenario() {
    LoadScenarioList();
    // With no scripts there is no transaction and no row in OrnUpgradeApplied. The user's consent
    // alone decides between 1 and 0.
    if (m_scenario.empty())
        return ::MessageBox(
                   m_hWnd,
                   "В данном обновлении нет изменений базы данных.\nНажмите OK для закрытия приложения и "
                   "завершения обновления ...",
                   kCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK
                   ? 1
                   : 0;
    MarvoSql* sql = MainConnection;
    CProgressCtrl* progress = static_cast<CProgressCtrl*>(GetDlgItem(IDC_UPG_PROGRESS));
    const int n = static_cast<int>(m_scenario.size());
    progress->SetPos(0);
    progress->ShowWindow(SW_SHOW);
    progress->SetRange32(0, n);
    SetStatus("Начало транзакции обновления базы данных...");
    sql->SetLangCmd("begin transaction UPGRADE");
    if (long rc = sql->ExecProc(); rc < 0) {
        ShowError(rc);
        return static_cast<int>(rc);
    }
    // Every exit between a successful begin and the commit has to call this, or the transaction
    // stays open on the shared connection. A failed rollback is shown but does not change the
    // caller's result.
    auto rollback = [&] {
        sql->SetLangCmd("rollback transaction UPGRADE");
        if (long rc = sql->ExecProc(); rc < 0) ShowError(rc);
    };
    const CString dir = ScenarioDir();
    // Counts from 1 for the user's sake: with three scripts the status reads 1 to 3 of 3 and the
    // bar ends at its upper limit, while the vector is indexed with i - 1.
    for (int i = 1; i <= n; ++i) {
        CString status;
        status.Format("Выполнение обновления базы данных: SQL - запрос %d из %d", i, n);
        SetStatus(status);
        progress->SetPos(i);
        const CString& name = m_scenario[static_cast<size_t>(i - 1)];
        const CString path = dir + name;
        // A scenario names files of its own package's folder only.
        const bool own = !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name.Find("..") < 0;
        std::ifstream in;
        if (own) in.open(orn::path::NativeString(path), std::ios::binary);
        // OK leaves this one file out and goes on in the same transaction. Cancel, the default
        // button, undoes the scripts already run.
        if (!own || !in) {
            if (::MessageBox(m_hWnd, "Не могу открыть файл " + path + ".\nПродолжить ?", "Ошибка",
                             MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDOK)
                continue;
            rollback();
            return 0;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        long rc;
        {
            // The inner block ends the wait cursor before any message box appears.
            CWaitCursor wait;
            sql->SetLangCmd(text.c_str());
            rc = sql->ExecProc();
        }
        if (rc < 0) {
            ShowError(rc);
            CString shown = text.c_str();
            // Only the text shown is cut to 1000 characters. The server has received the whole
            // script.
            if (shown.GetLength() > 1000) shown = shown.Left(1000) + " ...";
            ::MessageBox(m_hWnd,
                         "Не могу выполнить SQL-запрос :\n\n" + shown +
                             "\n\n Позвоните в банк для выяснения проблемы установки !",
                         "Ошибка", MB_OK | MB_ICONWARNING);
            // The rollback comes first because PostgreSQL refuses further queries in a failed
            // transaction until it is ended, and LeaveToOwner sends a query on the same
            // connection.
            rollback();
            LeaveToOwner();
            return 0;
        }
    }
    // Asked while the transaction is still open, so a refusal here can still undo the whole
    // scenario.
    if (::MessageBox(
            m_hWnd,
            "Обновление базы данных проведено успешно.\nДля продолжения обновления необходимо закрыть "
            "приложение.\nПодтвердите Ваше согласие на продолжение обновления...",
            kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        rollback();
        return 0;
    }
    // The package counts as applied with its scenario, in the same
    // transaction: a scenario committed is never run again.
    CString name = m_packagePath.Mid(m_packagePath.ReverseFind('\\') + 1);
    // UpgradeApplied looks the name up in upper case, so it has to be stored that way or the
    // package would not be recognised as applied.
    name.MakeUpper();
    char when[32] = {};
    Date().ToStr(when, sizeof when, static_cast<sDateFormat>(3));
    sql->SetLangCmd("INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES (?, ?)");
    sql->SetParam("@Name", name.GetString());
    sql->SetParam("@Applied", when);
    // Without this record the scenario would be offered again, so a failed insert takes the
    // scripts back with it.
    if (long rc = sql->ExecProc(); rc < 0) {
        ShowError(rc);
        rollback();
        return 0;
    }
    SetStatus("Завершение транзакции обновления базы данных...");
    sql->SetLangCmd("commit transaction UPGRADE");
    const long rc = sql->ExecProc();
    if (rc >= 0) return 1;
    ShowError(rc);
    return static_cast<int>(rc);
}

// Runs the steps in a fixed order: scenario, folder marker, passport, report, then the root marker
// or the handover to copying. A stop after the scenario was committed leaves the package listed as
// incomplete, and the next attempt resumes after the SQL.
void CUpgradeListDlg::OnOK() {
    const int i = Selected();
    if (i < 0) {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    sUpgradePackage p = m_packages[static_cast<size_t>(i)];
    CString question;
    question.Format("%d", static_cast<int>(m_users.size()));
    CString text;
    // LB_GETTEXT writes straight into the string's buffer, so a row text has to fit the 256
    // characters reserved. ReleaseBuffer then sets the length from the terminating zero.
    GetDlgItem(IDC_UPG_LIST)
        ->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.GetBuffer(256)));
    text.ReleaseBuffer();
    if (::MessageBox(
            m_hWnd,
            "Вы действительно хотите выполнить " + text +
                "?\n\nСначала будет проведено SQL-обновление базы данных, а затем - копирование новых файлов "
                "системы.\nНеобходимо, чтобы пользователи системы (если их несколько) завершили "
                "работу.\r\nЗарегистрированных пользователей в системе: " +
                question,
            "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Set before RunScenario, since ScenarioDir, the applied record and LeaveToOwner all take the
    // package from this path. It has no trailing separator.
    m_packagePath = CString(GetUpgradeDir()) + p.name;
    if (!p.incomplete) {
        GetDlgItem(IDC_UPG_PROGRESS)->ShowWindow(SW_HIDE);
        SetStatus("");
        if (RunScenario() != 1) return;
    }
    const CString folder = orn::tools::ScenarioFolder(m_kind);
    if (!folder.IsEmpty()) {
        // Written only once the SQL part is behind, whether just now or in an earlier attempt.
        // IsIncomplete looks for this same path.
        const CString marker = m_packagePath + folder + "loaded.orn";
        if (!WriteMarker(marker, "SQL запросы выполнены")) {
            ::MessageBox(m_hWnd, "Не могу создать файл \n" + marker, "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
    }
    // The scripts may have changed the tables behind these dictionaries, so they are initialised
    // again before work goes on in the same process.
    CBankDict::InitDictionary(MainConnection);
    CCurrencyDictionary::InitDictionary(MainConnection);
    BankComboBox::ForceLoad(1, 0);
    long reported = 7777777;
    // A package whose major is 7777777 leaves the passport untouched, and the same 7777777 goes
    // into the report. Any other package stores the number worked out in FillPackageList and
    // reports that.
    if (p.major != 7777777) {
        Passport* pass = GetPassport();
        // The passport is read afresh so that only UpgradeVersion differs when the whole record is
        // passed to UpdatePassport.
        if (LoadPassport(pass, MainConnection) != 1) return;
        pass->UpgradeVersion = static_cast<LONG>(p.number);
        if (UpdatePassport(pass) != 1) return;
        reported = pass->UpgradeVersion;
    }
    CLIENT_SQUERY::sQuery report;
    report.QueryType = 24;
    report.Officer = GetGlobalData()->CurrOfficer;
    report.Err.Status = 17;
    CString value;
    value.Format("%ld", reported);
    char today[32] = {};
    Date().ToStr(today, sizeof today, static_cast<sDateFormat>(3));
    const CString subd = orn::db::ReportedDatabaseKind(orn::db::ReadInstallationSettings()).c_str();
    const std::pair<const char*, CString> params[] = {
        {"Ver", value}, {"Date", today}, {"NameVer", p.name}, {"SUBD", subd}};
    long num = 0;
    for (const auto& [name, v] : params)
        report.AddParam(sInputParam(0, ++num, name, v));
    // Until the report is stored no root marker is written, so a failure here keeps the package in
    // the list for another attempt.
    if (const long rc = report.Insert(MainConnection, 1); rc != 1) {
        ShowError(rc);
        return;
    }
    SetBankSetting(13, "", MainConnection);
    SetBankSetting(14, "", MainConnection);
    bool files = false;
    // One of the four folders is enough: a package with only TXT still needs copying, while one
    // with nothing but scripts is finished here.
    for (const char* part : {"\\BIN", "\\RES", "\\FORMS", "\\TXT"})
        files |= Exists(m_packagePath + part);
    if (!files) {
        if (!WriteMarker(m_packagePath + "\\loaded.orn", "Обновление установлено"))
            ::MessageBox(m_hWnd, "Не могу создать файл " + m_packagePath + "\\loaded.orn", "Ошибка",
                         MB_OK | MB_ICONERROR);
        m_filesToCopy = 0;
    } else {
        // The root marker is not written on this path, so the package still counts as unfinished
        // while its files wait to be copied.
        GetGlobalData()->CloseCode = 42;
        m_filesToCopy = 1;
    }
    if (m_filesToCopy) {
        EndDialog(IDOK);
        return;
    }
    // The size is that of the list before this installation, so below 2 means that this was the
    // last package.
    if (m_packages.size() < 2) {
        ::MessageBox(
            m_hWnd,
            "В данном обновлении нет файлов для копирования.\nЗакрытие приложения не требуется, продолжайте "
            "работу!",
            "Сообщение", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
        return;
    }
    // The version comes first, because RefreshPackages numbers and judges the remaining packages
    // against m_installed.
    ShowInstalledVersion();
    RefreshPackages();
}

// The list read again after a package went; a package left incomplete is told.
void CUpgradeListDlg::RefreshPackages() {
    SetStatus("");
    FillPackageList();
    OnPackageSelChange();
    if (m_hasIncomplete)
        SetDlgItemText(IDC_UPG_INFO,
                       "Внимание! Есть незавершенные обновления!\r\nВы можете завершить установку обновления "
                       "версии или провести специальное обновлениие");
}
