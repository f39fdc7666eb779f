// Restoration of the queries deleted to the archive: the dialog chooses the
// period and the types; a worker under the progress window counts them and
// brings them back type by type on a connection of its own.
#include <exception>
#include <vector>

#include "admintree.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/progress.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/sync.h"
#include "servicedialogs.h"
#include "vantreelres.h"

namespace {

const UINT WM_RESTORE_STOPEXEC = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CRestoreQueriesDialog)");

struct sRestoreType {
    long Type = 0;
    CString Name;
};

class CRestoreQueriesDialog : public CDialog {
public:
    CRestoreQueriesDialog() : CDialog(IDD_RESTORE_QUERIES, nullptr) {}
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnRun();
    afx_msg void OnAll() { Tick(1); }
    afx_msg void OnNone() { Tick(0); }
    afx_msg LRESULT OnStopExec(WPARAM, LPARAM);
    void OnOK() override {
        if (!m_running) CDialog::OnOK();
    }
    void OnCancel() override {
        if (!m_running) CDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()

private:
    static UINT Restore(LPVOID param);
    void Tick(int check) {
        for (int i = 0; i < m_list.GetCount(); ++i)
            m_list.SetCheck(i, check);
    }
    void EnableChoice(bool idle) {
        for (UINT id : {static_cast<UINT>(IDOK), 1025u, 1026u, static_cast<UINT>(IDC_RQ_RUN),
                        static_cast<UINT>(IDC_RQ_BEGIN), static_cast<UINT>(IDC_RQ_END), 1023u})
            GetDlgItem(id)->EnableWindow(idle);
    }
    CCheckListBox m_list;
    std::vector<sRestoreType> m_types;
    // What the worker works on and tells back; touched by it only between
    // the start and its end message.
    std::vector<long> m_chosen;
    Date m_begin{0L}, m_end{0L};
    CString m_failure; // empty when the run did all it was asked
    bool m_running = false;
};

BEGIN_MESSAGE_MAP(CRestoreQueriesDialog, CDialog)
ON_BN_CLICKED(IDC_RQ_RUN, OnRun)
ON_BN_CLICKED(1025, OnAll)
ON_BN_CLICKED(1026, OnNone)
ON_REGISTERED_MESSAGE(WM_RESTORE_STOPEXEC, OnStopExec)
END_MESSAGE_MAP()

BOOL CRestoreQueriesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(1023, this);
    ShowDateField(*this, IDC_RQ_END, GetGlobalData()->OperDate);
    SetDlgItemText(IDC_RQ_BEGIN, "");
    for (const sQueryTypeName& t : ReadQueryTypes())
        m_types.push_back({t.Type, t.Name});
    for (const sRestoreType& t : m_types) {
        CString text;
        text.Format("%ld - %s", t.Type, static_cast<const char*>(t.Name));
        m_list.SetCheck(m_list.AddString(text), 1);
    }
    return TRUE;
}

void CRestoreQueriesDialog::OnRun() {
    if (!ReadDateField(*this, IDC_RQ_BEGIN, m_begin) || !ReadDateField(*this, IDC_RQ_END, m_end)) return;
    m_chosen.clear();
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_list.GetCheck(static_cast<int>(i)) == 1) m_chosen.push_back(m_types[i].Type);
    if (m_end != Date(0L)) {
        unsigned char d = 0, m = 0;
        long y = 0;
        m_end.CalcClassic(d, m, y);
        m_end.Reset(d, m, y, 23, 59, 0);
    }
    m_failure.Empty();
    EnableChoice(false);
    m_running = true;
    if (!StdThreadProgress(this, &CRestoreQueriesDialog::Restore, this, WM_RESTORE_STOPEXEC)) {
        m_running = false;
        EnableChoice(true);
    }
}

// On the worker: counts, then restores type by type; the first call the
// database refuses ends the run with its type and text.
UINT CRestoreQueriesDialog::Restore(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CRestoreQueriesDialog*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    MarvoSql sql;
    try {
        if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            dlg->m_failure = "Нет соединения с базой данных.";
        } else {
            bool stop = ::WaitForSingleObject(progress->GetStopEvent(), 0) == WAIT_OBJECT_0;
            auto call = [&](long type, long count, long& rows) {
                sql.SetProcCmd("OrnRestoreQuery");
                sql.SetParam("@QueryType", &type);
                sql.SetParam("@DateFrom", &dlg->m_begin);
                sql.SetParam("@DateTo", &dlg->m_end);
                sql.SetParam("@FlagCount", &count);
                if (sql.Send())
                    while (sql.Exec()) {
                        if (sql.ResType != CS_ROW_RESULT) continue;
                        LONG value = 0;
                        sql.Flush();
                        sql.Bind(&value);
                        while (sql.Fetch()) {
                            if (count) rows = value;
                            else progress->SetPos(++rows);
                        }
                    }
                const long rc = sql.GetReturnValue();
                if (rc != 1) {
                    char text[kErrorTextSize] = {};
                    GetErrorMessage(rc, text, sql);
                    dlg->m_failure.Format("Не удалось восстановить запросы тип №%ld.\n%s\nКод ошибки = %ld", type,
                                          text, rc);
                }
                return rc == 1;
            };
            progress->SetInfoText("Подсчет колличества запросов...");
            long total = 0;
            for (long type : dlg->m_chosen) {
                long count = 0;
                if (!call(type, 1, count)) break;
                total += count;
            }
            if (dlg->m_failure.IsEmpty()) {
                progress->SetRange(0, total);
                long restored = 0;
                for (long type : dlg->m_chosen) {
                    if (stop) break;
                    CString text;
                    text.Format("Восстановление запросов тип %ld", type);
                    progress->SetInfoText(text);
                    if (!call(type, 0, restored)) break;
                    stop = ::WaitForSingleObject(progress->GetStopEvent(), 0) == WAIT_OBJECT_0;
                }
            }
            sql.ShutConnection();
        }
    } catch (const std::exception&) {
        if (dlg->m_failure.IsEmpty()) dlg->m_failure = "Ошибка при восстановлении запросов.";
    }
    ::SetEvent(progress->GetStopEvent());
    if (CThreadProgressDialog* window = progress->GetDialog()) window->SendMessage(WM_CLOSE);
    return 0;
}

LRESULT CRestoreQueriesDialog::OnStopExec(WPARAM, LPARAM) {
    m_running = false;
    EnableChoice(true);
    GetDlgItem(IDOK)->SetFocus();
    if (!m_failure.IsEmpty())
        ::MessageBox(GetSafeHwnd(), m_failure + "\nВосстановление запросов прервано.", "Ошибка", MB_OK | MB_ICONERROR);
    return 0;
}

} // namespace

void RunRestoreQueries() {
    CModuleResourceManage resources(VantreelInstance());
    CRestoreQueriesDialog dlg;
    dlg.DoModal();
}
