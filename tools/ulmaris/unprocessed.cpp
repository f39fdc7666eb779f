// The exit check: the count of the queries waiting for processing, the
// dialog that lists them by type and the opening of their journal.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/exceptions.h"
#include "pluginlib/checkmsg.h"
#include "platform/win/module.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/querystream.h"
#include "pluginlib/querytype.h"
#include "pluginlib/textfuncs.h"
#include "ulmaris.h"
#include "ulmarisres.h"

// Tells a closing host whether queries still wait for processing and, if so, asks the user whether
// to handle them now. CheckUnprocessedDocs counts them over MainConnection and goes on to
// ShowDialog only when the count is above zero; ShowDialog itself does not count first. The dialog
// reads the queries again over a connection of its own, to list them by type. Choosing to process
// them opens the journal window and passes it back through the caller's sModuleWindow. An
// exception is reported and ends in 2, the answer for leaving.
#define ULMARIS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Used by both exports when the caller passes null. A comma follows each state, the last one too.
const char* const kDefaultStatuses = "30,71,72,";

// Has to stand before g_registrar: objects of one source file are built in the order of their
// definition, and the registrar takes this table.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d{IDD_UNPROCESSED,
                               "Проверка",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               300,
                               160};
    // The heading font is larger than the dialog's: its lines get their room,
    // the sentence two lines where the screen's font is wider.
    d.items = {
        {IDC_UNPROCESSED_HEAD, "Static", "Уважаемый клиент!", SS_CENTER, 7, 7, 286, 12},
        {IDC_UNPROCESSED_TEXT, "Static", "У Вас имеются следующие документы, ожидающие обработки:", SS_CENTER,
         7, 21, 286, 28},
        {IDC_UNPROCESSED_LIST, "Static", "Информация", SS_LEFT, 7, 52, 286, 80},
        {IDOK, "Button", "Перейти к обработке", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 138, 90, 14},
        {IDCANCEL, "Button", "Выход", WS_TABSTOP | BS_PUSHBUTTON, 170, 138, 60, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

HINSTANCE UlmarisModule() {
    // The table's address is the key, so this must be the same object that was given to
    // g_registrar.
    return orn::res::ModuleOfTable(&g_resources);
}

// All officers' queries in the report mode, else the logged-on officer's.
long Officer() {
    // Count and list both take their officer from here, so they cover the same person's queries.
    const GlobalData* g = GetGlobalData();
    return g->ModeReport != 0 ? -1 : g->CurrOfficer;
}

// The answer dates the lists take as "not given".
Date NoDate() {
    return Date("01.01.1900", static_cast<sDateFormat>(3));
}

class CUnprocessedDocsDlg : public CDialog {
public:
    CUnprocessedDocsDlg(int mode, sModuleWindow* window, const char* statuses)
        : CDialog(IDD_UNPROCESSED), m_window(window), m_statuses(statuses), m_mode(mode) {
        // The fonts are members because a control does not own the font set on it; they must last
        // as long as the dialog's window.
        m_headFont.CreateFont(16, 4, 0, 0, 600, 0, 0, 0, 1, 0, 0, 0, 0x31, "MS Sans Serif");
        m_textFont.CreateFont(16, 4, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x31, "MS Sans Serif");
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (int id : {IDC_UNPROCESSED_HEAD, IDC_UNPROCESSED_TEXT})
            if (CWnd* w = GetDlgItem(id)) w->SetFont(&m_headFont, TRUE);
        if (CWnd* w = GetDlgItem(IDC_UNPROCESSED_LIST)) w->SetFont(&m_textFont, TRUE);
        // Any other mode keeps the template's "Выход".
        if (m_mode == 0)
            if (CWnd* w = GetDlgItem(IDCANCEL)) w->SetWindowText("Продолжить");
        SetDlgItemText(IDC_UNPROCESSED_LIST, ListText());
        return TRUE;
    }

    // The waiting queries counted by type, in the order the types are first met.
    CString ListText() {
        CString caption;
        GetWindowText(caption);
        SetWindowText(caption + " (Загрузка...)");
        // A vector searched from the front keeps the order of first meeting, which a map sorted by
        // type would lose.
        std::vector<std::pair<long, long>> counts;
        {
            MarvoSql own;
            if (own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
                // Type -1 sets no limit to one type; the rows are told apart below by h.type.
                long officer = Officer(), type = -1;
                Date first = NoDate(), second = first;
                own.SetProcCmd("OrnQueryListStatusMulti");
                own.SetParam("@Officer", &officer);
                own.SetParam("@QueryType", &type);
                own.SetParam("@StatusChar", m_statuses.GetString());
                own.SetParam("@DateAnswer1", &first);
                own.SetParam("@DateAnswer2", &second);
                ReadQueryRows(
                    own, own.IsADO() != 0,
                    [&](const sQueryHeaderRow& h) {
                        // Rows of types 9, 9, 18, 9 end as (9, 3) and (18, 1).
                        for (auto& c : counts)
                            if (c.first == h.type) {
                                ++c.second;
                                return;
                            }
                        counts.emplace_back(h.type, 1);
                    },
                    [](const sQueryParamRow&) {}, [] {});
                own.ShutConnection();
            }
        }
        CString text;
        // Entries end in ";" and a line break, the last one in "."; (9, 3) and (18, 1) give "N 9 -
        // ... (3);" and "N 18 - ... (1).". With no rows the text stays empty.
        for (size_t i = 0; i < counts.size(); ++i) {
            sQueryType type;
            type.QueryType = counts[i].first;
            // A type that cannot be read is listed without its name.
            if (type.Load(MainConnection) != 1 || type.QueryType != counts[i].first) type.Name[0] = 0;
            text.AppendFormat("N %d - %s (%d)", static_cast<int>(counts[i].first), type.Name,
                              static_cast<int>(counts[i].second));
            text += i + 1 < counts.size() ? ";\r\n" : ".";
        }
        SetWindowText(caption);
        return text;
    }

    // Their journal shows nothing the user's rights on the types do not show
    // him already: offered to whoever is told of them.
    void OnOK() override {
        HMODULE module = LoadLibrary("Raventhal.dll");
        using PFN_BUILD = CFrameWnd* (*)(CWnd*, long);
        // Each step needs the one before it, so frame is null if the library, its export or the
        // window could not be had.
        auto build =
            module ? reinterpret_cast<PFN_BUILD>(GetProcAddress(module, "MainRunBuildQuery")) : nullptr;
        CFrameWnd* frame = build ? build(AfxGetMainWnd(), 0) : nullptr;
        if (frame && m_window) {
            std::snprintf(m_window->ModuleName, sizeof m_window->ModuleName, "%s", "Raventhal.dll");
            std::snprintf(m_window->EntryName, sizeof m_window->EntryName, "%s", "MainRunBuildQuery");
            // The library must stay loaded while the journal is open, since the window runs its
            // code; that is why the handle goes into the record and is not freed here.
            m_window->hModule = module; // the host's from now on
            m_window->hWnd = frame->GetSafeHwnd();
        } else if (module) {
            FreeLibrary(module);
        }
        EndDialog(IDOK);
    }

private:
    // The caller's record, not owned here; it is written only in OnOK, so leaving the dialog keeps
    // it as it came.
    sModuleWindow* m_window;
    CString m_statuses;
    int m_mode;
    CFont m_headFont;
    CFont m_textFont;
};

} // namespace

ULMARIS_EXPORT int ShowDialog(int mode, sModuleWindow* window, const char* statuses) {
    try {
        // Set up before the dialog and kept until DoModal returns, so that the template is looked
        // up among this module's resources.
        CModuleResourceManage resources(UlmarisModule());
        CUnprocessedDocsDlg dialog(mode, window, statuses ? statuses : kDefaultStatuses);
        return dialog.DoModal() == IDOK ? 1 : 2;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "ShowDialog");
    } catch (...) {
        orn::checkmsg::ReportUnknown("ShowDialog");
    }
    return 2;
}

ULMARIS_EXPORT int CheckUnprocessedDocs(int mode, sModuleWindow* window, const char* statuses) {
    try {
        MarvoSql* sql = MainConnection;
        if (!sql) return 2;
        if (!statuses) statuses = kDefaultStatuses;
        // count starts at -1, so a command that fails or returns no row ends like a count of zero:
        // answer 2 and no dialog.
        long officer = Officer(), type = -1, count = -1, value = 0;
        Date first = NoDate(), second = first;
        sql->SetProcCmd("OrnQueryListStatusCountMulti");
        sql->SetParam("@Officer", &officer);
        sql->SetParam("@QueryType", &type);
        sql->SetParam("@StatusChar", statuses);
        sql->SetParam("DateAnswer1", &first);
        sql->SetParam("DateAnswer2", &second);
        if (sql->Send())
            while (sql->Exec()) {
                // A command can return results other than rows; only row results are bound and
                // fetched.
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                sql->Bind(&value);
                while (sql->Fetch())
                    count = value; // the last row read gives the count
            }
        if (count <= 0) return 2;
        // ShowDialog catches its own exceptions, so a failure in the dialog is reported once,
        // under that name.
        return ShowDialog(mode, window, statuses);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CheckUnprocessedDocs");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CheckUnprocessedDocs");
    }
    return 2;
}
