// The upgrade installer's entry points: the upgrade list with the hand-over
// to the copying program, and the check after each mail exchange (packages
// waiting, the version the bank announces); and its resources.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "aldervaneres.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "tools/common/upgradeutil.h"
#include "upgradedlg.h"

namespace fs = std::filesystem;

// Gives an entry point its plain C name and keeps it visible outside the shared library even when
// the build hides symbols by default, so that it can be looked up by name at run time. C linkage
// also rules out overloading and leaves the parameter types out of the symbol, so a caller with a
// different signature is not caught by the linker.
#define ALDERVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Filled by a lambda that runs once while the module's static objects are set up, and constant
// from then on. The registrar takes it by reference and AldervaneModule by address, so it has to
// stay one object with static lifetime; a copy would be another table to them.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate list{IDD_UPGRADE_LIST,
                                  "Обновления системы \"Ортана\"",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  400,
                                  262};
    // An item is the control's id, window class, text, style, then x, y, width and height.
    // Captions and frames share 0xFFFF, so they cannot be told apart by id; a control whose text
    // or state must change needs an id of its own. The right-hand buttons start at 333 and are 60
    // wide, ending at 393, which leaves the same margin of 7 in the width of 400 as on the left.
    list.items = {
        {0xFFFF, "Static", "Список имеющихся  обновлений", 0, 7, 5, 200, 9},
        {IDC_UPG_LIST, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 15, 320, 60},
        {IDC_UPG_DELETE, "Button", "Удалить", WS_TABSTOP | BS_PUSHBUTTON, 333, 15, 60, 14},
        {IDC_UPG_SEARCH, "Button", "Поиск...", WS_TABSTOP | BS_PUSHBUTTON, 333, 33, 60, 14},
        {0xFFFF, "Static", "Установленное в настоящее время обновление версии", 0, 7, 80, 200, 9},
        {IDC_UPG_VERSION, "Edit", "", ES_READONLY | WS_BORDER, 210, 79, 60, 12},
        {IDC_UPG_WARNING, "Static", "", 0, 7, 95, 386, 18},
        {0xFFFF, "Static", "Краткая информация об обновлении", 0, 7, 115, 200, 9},
        {IDC_UPG_README, "Edit", "", ES_READONLY | ES_MULTILINE | WS_BORDER | WS_VSCROLL, 7, 125, 386, 50},
        {IDC_UPG_INFO, "Static", "", 0, 7, 178, 386, 18},
        {0xFFFF, "Button", "Пользователи, подключенные к системе Клиент-Банк", BS_GROUPBOX, 7, 197, 386, 26},
        {IDC_UPG_USERS_LABEL, "Static", "Количество подключенных пользователей:", 0, 13, 208, 150, 9},
        {IDC_UPG_USER_COUNT, "Edit", "", ES_READONLY | WS_BORDER, 165, 206, 30, 12},
        {IDC_UPG_REFRESH, "Button", "Обновить", WS_TABSTOP | BS_PUSHBUTTON, 270, 205, 55, 14},
        {IDC_UPG_DETAILS, "Button", "Подробнее", WS_TABSTOP | BS_PUSHBUTTON, 331, 205, 55, 14},
        {IDC_UPG_PROGRESS, "msctls_progress32", "", 0, 7, 227, 386, 8},
        {IDC_UPG_STATUS, "Static", "Ожидание начала установки обновлений...", 0, 7, 238, 220, 9},
        {IDC_UPG_RIGHTS, "Button", "Права на процедуры", BS_PUSHBUTTON, 382, 2, 10, 8},
        {IDOK, "Button", "Провести обновление", WS_TABSTOP | BS_DEFPUSHBUTTON, 233, 242, 90, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 333, 242, 60, 14},
    };
    orn::res::DialogTemplate users{IDD_CONNECTED_USERS,
                                   "Подключенные пользователи",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   260,
                                   130};
    // The list is in report style and a template cannot carry columns, so they have to be inserted
    // at run time before rows can show.
    users.items = {
        {IDC_USERS_LIST, "SysListView32", "", WS_TABSTOP | WS_BORDER | LVS_REPORT, 7, 7, 246, 95},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 108, 60, 14},
    };
    orn::res::DialogTemplate recovery{IDD_RECOVERY,
                                      "Восстановление документов системы \"Ортана\"",
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      0,
                                      400,
                                      290};
    // WS_GROUP on the first radio button opens the group and the second carries none, which makes
    // "заменить" and "пропустить" exclude each other. The counters form a grid with columns at x =
    // 40, 105, 170, 235 and 300: the row at y = 241 is for the current query type, the one at 253
    // for the totals, which has no type cell. A new counter needs a heading and a cell in both
    // rows at the same x.
    recovery.items = {
        {0xFFFF, "Static",
         "ВНИМАНИЕ! Данная операция может длиться продолжительное количество времени (до нескольких часов в "
         "зависимости от параметров восстановления).",
         0, 7, 4, 386, 18},
        {0xFFFF, "Button", "Информация", BS_GROUPBOX, 7, 24, 386, 52},
        {1008, "Static", "Перед восстановлением базы данных рекомендуется выполнить", 0, 13, 35, 220, 9},
        {IDC_REC_BACKUP, "Button", "резервное копирование", WS_TABSTOP | BS_PUSHBUTTON, 236, 33, 100, 13},
        {0xFFFF, "Static", "В случае использования сетевой версии, требуется отключение всех пользователей.",
         0, 13, 48, 370, 9},
        {1007, "Static", "Количество подключенных пользователей:", 0, 13, 61, 150, 9},
        {1012, "Edit", "", ES_READONLY | WS_BORDER, 165, 59, 30, 12},
        {1013, "Button", "Обновить", WS_TABSTOP | BS_PUSHBUTTON, 270, 58, 55, 14},
        {1014, "Button", "Подробнее", WS_TABSTOP | BS_PUSHBUTTON, 331, 58, 55, 14},
        {0xFFFF, "Static", "Список имеющихся файлов восстановления:", 0, 7, 80, 200, 9},
        {IDC_REC_PACKAGES, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 90, 320, 34},
        {IDC_REC_DELETE, "Button", "Удалить", WS_TABSTOP | BS_PUSHBUTTON, 333, 90, 60, 14},
        {0xFFFF, "Button", "Параметры восстановления", BS_GROUPBOX, 7, 127, 386, 76},
        {0xFFFF, "Static", "За период  С", 0, 13, 140, 50, 9},
        {IDC_REC_FROM, "Edit", "", ES_READONLY | WS_BORDER, 65, 138, 60, 12},
        {0xFFFF, "Static", "ПО", 0, 132, 140, 15, 9},
        {IDC_REC_TO, "Edit", "", ES_READONLY | WS_BORDER, 150, 138, 60, 12},
        {0xFFFF, "Static", "Типы запросов:", 0, 13, 155, 60, 9},
        {IDC_REC_TYPES, "Edit", "", ES_READONLY | ES_MULTILINE | WS_BORDER, 80, 153, 306, 12},
        {0xFFFF, "Static", "Состояния запросов:", 0, 13, 170, 65, 9},
        {IDC_REC_STATES, "Edit", "", ES_READONLY | ES_MULTILINE | WS_BORDER, 80, 168, 306, 12},
        {0xFFFF, "Static", "Действие в случае дублирования документа:", 0, 13, 187, 160, 9},
        {IDC_REC_REPLACE, "Button", "заменить", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 180, 186, 60, 10},
        {IDC_REC_SKIP, "Button", "пропустить", BS_AUTORADIOBUTTON, 250, 186, 70, 10},
        {0xFFFF, "Button", "Выполнение", BS_GROUPBOX, 7, 206, 386, 62},
        {1036, "Static", "Ход восстановления ...", 0, 13, 217, 80, 9},
        {IDC_REC_PROGRESS, "msctls_progress32", "", 0, 95, 216, 250, 10},
        {IDC_REC_PERCENT, "Static", "0%", 0, 350, 217, 36, 9},
        {0xFFFF, "Static", "Тип запроса", 0, 40, 230, 60, 9},
        {0xFFFF, "Static", "Обработано", 0, 105, 230, 60, 9},
        {0xFFFF, "Static", "Загружено", 0, 170, 230, 60, 9},
        {0xFFFF, "Static", "Заменено", 0, 235, 230, 60, 9},
        {0xFFFF, "Static", "Пропущено", 0, 300, 230, 60, 9},
        {IDC_REC_TYPE, "Static", "---", 0, 40, 241, 60, 9},
        {IDC_REC_PROCESSED, "Static", "---", 0, 105, 241, 60, 9},
        {IDC_REC_LOADED, "Static", "---", 0, 170, 241, 60, 9},
        {IDC_REC_REPLACED, "Static", "---", 0, 235, 241, 60, 9},
        {IDC_REC_SKIPPED, "Static", "---", 0, 300, 241, 60, 9},
        {0xFFFF, "Static", "Все", 0, 13, 253, 25, 9},
        {IDC_REC_ALL_PROCESSED, "Static", "---", 0, 105, 253, 60, 9},
        {IDC_REC_ALL_LOADED, "Static", "---", 0, 170, 253, 60, 9},
        {IDC_REC_ALL_REPLACED, "Static", "---", 0, 235, 253, 60, 9},
        {IDC_REC_ALL_SKIPPED, "Static", "---", 0, 300, 253, 60, 9},
        {IDOK, "Button", "Провести восстановление ", WS_TABSTOP | BS_DEFPUSHBUTTON, 213, 272, 110, 14},
        {IDCANCEL, "Button", "Выход", WS_TABSTOP | BS_PUSHBUTTON, 333, 272, 60, 14},
    };
    t.dialogs = {list, users, recovery};
    // These are format strings, so the arguments must fit: texts 1 to 3 take one string, the
    // package name, and text 5 takes one int, the number of users. Texts 1, 2 and 3 word the same
    // refusals as Undefined, Older and Newer in Installability.
    t.strings = {
        {1, "ВНИМАНИЕ! Обновление %s не может быть установлено, т.к. не определен его тип."},
        {2, "ВНИМАНИЕ! Обновление %s не может быть установлено, т.к. имеет более раннюю версию."},
        {3,
         "ВНИМАНИЕ! Обновление %s не может быть установлено, т.к. имеет версию более старшую, чем текущая."},
        {5, "В данный момент к системе подключено %d пользователя(ей).\r\nУбедитесь что все пользователи "
            "отключены "
            "от системы и повторите попытку.\r\n\r\nПовторить?"},
    };
    return t;
}();

// Must stay below the table: static objects of one source file are set up in the order they are
// defined, and the registrar is handed a reference to a table that has to be filled by then.
const orn::res::Registrar g_registrar(g_resources);

// Gives a null handle when there is no main window yet or any more; MessageBox accepts that as "no
// owner", so callers here pass the result on unchecked.
HWND MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

void CloseForMaintenance() {
    // Stored before the close is posted, so the code is in place by the time the window handles
    // the message. Without a main window this is the only effect.
    GetGlobalData()->CloseCode = 42;
    // Posted, not sent: the call returns at once and the close is handled when messages are next
    // dispatched, so the caller's code goes on running after it and must return by itself.
    if (HWND main = MainWindow()) ::PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The first folder of the pattern's prefix without its package marker; one
// that waits for the database owner's road (WaitsForOwner) is named in
// `waiting` instead, when asked.
bool Pending(const char* prefix, CString* waiting = nullptr) {
    const CString dir = GetUpgradeDir();
    std::error_code ec;
    // With the error code a folder that is missing or cannot be opened gives an empty loop, and
    // the answer is false instead of an exception. The order of entries is not specified, so the
    // first folder is the first one met, not the lowest version.
    for (const auto& e : fs::directory_iterator(orn::path::NativeString(dir), ec)) {
        CString name = orn::path::FromNative(e.path().filename().string());
        // A name with a dot is passed over even if it is a folder, so something like
        // "OrnUP1003.old" is never taken for a package.
        if (name.Find('.') >= 0 || !e.is_directory(ec)) continue;
        // Only the prefix is compared, without regard to case: "ORNUP1003" matches "OrnUP".
        // Whether the rest of the name is a well-formed version is not looked at here;
        // ParsePackageName does that.
        if (name.Left(static_cast<int>(std::strlen(prefix))).CompareNoCase(prefix) != 0) continue;
        // The marker file inside the folder means the package is done with; as long as it is
        // absent the package is reported at each check.
        if (fs::exists(orn::path::NativeString(dir + name + "\\loaded.orn"), ec)) continue;
        if (waiting && WaitsForOwner(name)) {
            // Only the first name is kept, but the scan goes on, because a later folder that can
            // be installed now must still make the answer true.
            if (waiting->IsEmpty()) *waiting = name;
            continue;
        }
        return true;
    }
    return false;
}

// Text that does not start with a digit gives 0, as atol does, so a malformed announcement ends up
// as zero fields and not as an error.
long Digits2(const CString& t, int from) {
    return std::atol(t.Mid(from, 2).GetString());
}

// The major, minor and patch of an announced version text (without its last
// character), two digits each from the left; a missing patch is -1.
struct VersionFields {
    long a, b, c;
};

// "1003" gives 10, 3, -1 and "100306" gives 10, 3, 6. An odd last digit is ignored: "100" gives
// 10, 0, -1. Only the patch tells "missing" from zero; a missing minor is plain 0.
VersionFields AnnouncedFields(const CString& t) {
    return {t.GetLength() >= 2 ? Digits2(t, 0) : 0, t.GetLength() >= 4 ? Digits2(t, 2) : 0,
            t.GetLength() >= 6 ? Digits2(t, 4) : -1};
}

} // namespace

HINSTANCE AldervaneModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

// The announced version, without its last character, is the next one.
bool IsNextVersion(const CString& t) {
    const auto [a, b, c] = AnnouncedFields(t);
    const long v = GetPassport()->UpgradeVersion;
    const long A = v / 10000, B = (v / 100) % 100, C = v % 100;
    // Exactly one step forward counts. With 100205 installed (10, 2, 5), "100206" is the next
    // patch, "1003" or "100300" the next minor and "11" the next major, while "100207", "1004" and
    // "100205" itself are not. The tests for a > 0 keep an empty or unreadable text, whose fields
    // are zero, from passing as a next minor or major.
    return (c > 0 && a == A && b == B && c == C + 1) || (c <= 0 && b > 0 && a > 0 && a == A && b == B + 1) ||
           (c <= 0 && b == 0 && a > 0 && a == A + 1);
}

// Whether a version request for the announced version (its "NextVersion")
// is stored already: the announcement is served, whoever could not clear it
// (a user who is no administrator writes none of the bank's settings).
bool VersionRequested(const CString& announced) {
    // Without a connection, or when sending fails, the answer is "not requested", so the caller
    // goes on towards making a request.
    if (!MainConnection) return false;
    long count = 0;
    MainConnection->SetLangCmd("SELECT count(*) FROM OrnQuery q WHERE q.QueryType = 21 AND EXISTS (SELECT 1 "
                               "FROM OrnQueryInputParam p WHERE p.QueryID = q.ID AND p.NameParam = "
                               "'NextVersion' AND p.Value = ?)");
    // The text is bound as a parameter and compared for equality, so it must be the announcement
    // exactly as the request stored it, last character included.
    MainConnection->SetParam("@Value", announced.GetString());
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            // Results that are not rows are passed over. For the row result the variable is bound
            // first and each Fetch writes into it, which is why the inner loop has no body; it
            // only runs the rows to their end.
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&count);
            while (MainConnection->Fetch()) {
            }
        }
    return count > 0;
}

// Declared here because the check below calls it with 0 when a recovery package is pending.
ALDERVANE_EXPORT int OrnInstRecovery(double ask);

// Shows the upgrade list and passes the chosen package on for copying. Refusal, cancel, failure
// and success all return 0, so a caller learns nothing from the result. The handlers at the end
// keep exceptions from crossing the C boundary.
ALDERVANE_EXPORT int Aldervane(int, int) {
    try {
        if (!orn::tools::AdministratorRuns(MainWindow(), "Обновления системы")) return 0;
        // Declared before the dialog and therefore destroyed after it, so the module's resources
        // are managed for the dialog's whole life.
        CModuleResourceManage resources(AldervaneModule());
        CUpgradeListDlg dialog;
        // A confirmed dialog is not enough: when it ends with no files left to copy, the copying
        // program is not started.
        if (dialog.DoModal() != IDOK || !dialog.m_filesToCopy) return 0;
        orn::tools::HandOverToVostrelin(dialog.m_packagePath);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "Aldervane");
    } catch (...) {
        orn::checkmsg::ReportUnknown("Aldervane");
    }
    return 0;
}

// Works from the most to the least urgent: recovery package, installable upgrade, upgrade waiting
// for the database owner, and last the bank's announcement. A later upgrade step is reached only
// if the earlier ones found nothing, so at most one upgrade matter is raised per call. The result
// is 0 on every path.
ALDERVANE_EXPORT int OrnCheckAndInstUpgrade(int, int) {
    try {
        const HWND owner = MainWindow();
        // A recovery first, then the upgrade.
        if (Pending("OrnREC")) {
            if (orn::tools::IsDbaUser()) {
                OrnInstRecovery(0);
            } else {
                ::MessageBox(
                    owner,
                    "Из банка поступила информация для восстановления документов.\n\nВЫ НЕ ОБЛАДАЕТЕ "
                    "ДОСТАТОЧНЫМИ ПРАВАМИ для установки обновления\n(у Вас нет прав DBA, т. е. роли "
                    "\"Системный администратор\").\n\nПрограмма ЗАВЕРШИТ РАБОТУ.\nОбратитесь к системному "
                    "администратору для установки обновления!",
                    "Сообщение", MB_OK | MB_ICONERROR);
                CloseForMaintenance();
            }
        }
        CString waiting;
        // `waiting` counts only if this is false: a folder that can be installed now wins over one
        // that waits, whichever is met first.
        if (Pending("OrnUP", &waiting)) {
            if (orn::tools::IsDbaUser()) {
                if (::MessageBox(
                        owner,
                        "Обнаружено обновление системы Ортана.\n\nУстановка обновления ОБЯЗАТЕЛЬНА!!!\nЕсли "
                        "Вы "
                        "выберите \"Отмена\", программа ЗАВЕРШИТ РАБОТУ!\n\nБудете устанавливать сейчас?",
                        "Сообщение", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
                    Aldervane(0, 0);
                else
                    CloseForMaintenance();
            } else {
                ::MessageBox(
                    owner,
                    "Обнаружено обновление системы Ортана.\nУстановка обновления ОБЯЗАТЕЛЬНА!!!\n\nВЫ НЕ "
                    "ОБЛАДАЕТЕ ДОСТАТОЧНЫМИ ПРАВАМИ для установки обновления\n(у Вас нет прав DBA, т. е. "
                    "роли "
                    "\"Системный администратор\").\n\nПрограмма ЗАВЕРШИТ РАБОТУ.\nОбратитесь к системному "
                    "администратору для установки обновления!",
                    "Сообщение", MB_OK | MB_ICONERROR);
                CloseForMaintenance();
            }
            // Leaves even after an installation was started, so no further version is requested in
            // the same call that dealt with a package.
            return 0;
        }
        if (!waiting.IsEmpty()) {
            // Its database part is the database owner's to install: every
            // workstation goes on working meanwhile.
            const CString text = "Обновление " + waiting +
                                 " ждет установки его SQL-части владельцем базы данных на сервере "
                                 "(scripts/make-database --upgrade), затем его завершает администратор в "
                                 "списке обновлений.";
            // Only a DBA sees a message box; for others the text goes to the log, so their work is
            // not interrupted at each check.
            if (orn::tools::IsDbaUser())
                ::MessageBox(owner, text, "Сообщение", MB_OK | MB_ICONINFORMATION);
            else
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "OrnCheckAndInstUpgrade", text);
            return 0;
        }
        // The version the bank announces in its settings.
        char announced[256] = {};
        // Setting 13 holds the announced version and 14 its deadline. They belong together, so
        // wherever one is cleared below the other is cleared too.
        if (GetBankSetting(13, announced, MainConnection) != 1 || !announced[0]) return 0;
        const CString t = announced;
        // The text is not empty at this point, so the length passed is never negative. A single
        // character leaves nothing, which IsNextVersion rejects.
        const CString digits = t.Left(t.GetLength() - 1);
        const long n = t.GetLength() >= 2 ? std::atol(digits.GetString()) : 0;
        // Also how a served announcement goes away: once 100300 is installed, "1003" is no longer
        // one step ahead and both settings are emptied. An announcement that skips a version is
        // dropped in the same way.
        if (!IsNextVersion(digits)) {
            SetBankSetting(13, "", MainConnection);
            SetBankSetting(14, "", MainConnection);
            return 0;
        }
        if (n == 0) return 0;
        if (VersionRequested(t)) {
            SetBankSetting(13, "", MainConnection);
            SetBankSetting(14, "", MainConnection);
            return 0;
        }
        char deadlineText[256] = {};
        // Zero stands for "passed", so an announcement without a deadline gets its request without
        // a question.
        long days = 0;
        if (GetBankSetting(14, deadlineText, MainConnection) == 1 && deadlineText[0]) {
            // Has its own handler because the outer one would end the whole check, and an
            // unreadable date would then block the request.
            try {
                const Date deadline(deadlineText, static_cast<sDateFormat>(3));
                // A deadline of tomorrow gives 1 and the user may still decline; a deadline of
                // today gives 0 and the request is made automatically.
                days = deadline.ToLong() - Date().ToLong();
            } catch (...) {
                // A deadline that cannot be read counts as passed.
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "OrnCheckAndInstUpgrade",
                                    "Ошибка при преобразовании параметра в тип Date");
                days = 0;
            }
        }
        // The version is told as the fields that made it the next one:
        // "1003" is v.10.03.00, "11" v.11.00.00.
        const VersionFields f = AnnouncedFields(digits);
        const long patch = f.c < 0 ? 0 : f.c;
        CString text;
        // Starts as consent, since the branch for a passed deadline asks nothing and leaves it
        // unchanged.
        int answer = IDOK;
        if (days > 0) {
            text.Format(
                "Для Вас на сервере банка подготовлено новое обновление системы Ортана.\r\n\r\nВам "
                "необходимо "
                "выполнить получение обновления версии v.%02ld.%02ld.%02ld и его установку.\r\nCформировать "
                "запрос на получение обновления?\r\n\r\nДо принудительного формирования запроса версии "
                "осталось дней: %ld",
                f.a, f.b, patch, days);
            answer = ::MessageBox(owner, text, "Сообщение", MB_OKCANCEL | MB_ICONINFORMATION);
        } else {
            text.Format("Для Вас на сервере банка подготовлено новое обновление системы Ортана.\r\n\r\nВам "
                        "необходимо "
                        "выполнить получение обновления версии v.%02ld.%02ld.%02ld и его установку.\r\nБудет "
                        "автоматически создан запрос на получение обновления.",
                        f.a, f.b, patch);
            ::MessageBox(owner, text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        }
        // Declining leaves both settings in place, so the next check asks again with fewer days
        // left.
        if (answer != IDOK) return 0;
        CLIENT_SQUERY::sQuery request;
        // The same type number that VersionRequested searches for; the two must be changed
        // together, as must the parameter name "NextVersion".
        request.QueryType = 21;
        request.Officer = GetGlobalData()->CurrOfficer;
        request.Err.Status = 17;
        CString current;
        current.Format("%d", static_cast<int>(GetPassport()->UpgradeVersion));
        request.AddParam(sInputParam(0, 1, "CurVersion", current));
        request.AddParam(sInputParam(0, 2, "Type", "2"));
        // Stores the full announced text, not the shortened `digits`, because VersionRequested
        // compares with the full text; otherwise the same version would be requested again.
        request.AddParam(sInputParam(0, 3, "NextVersion", t));
        GetClientInfoParams(request.InputParams, 21, nullptr, MainConnection);
        const long rc = request.Insert(MainConnection, 1);
        // The announcement is cleared only after the request is stored. On failure it stays, the
        // error is shown, and the next check tries again.
        if (rc == 1) {
            SetBankSetting(13, "", MainConnection);
            SetBankSetting(14, "", MainConnection);
        } else {
            ShowError(rc);
        }
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "OrnCheckAndInstUpgrade");
    } catch (...) {
        orn::checkmsg::ReportUnknown("OrnCheckAndInstUpgrade");
    }
    return 0;
}
