// Query deletion: the dialog that chooses the period, types and states, its
// special settings, and the worker that counts and removes the queries one
// (type, state) pair at a time on a connection of its own.
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "admintree.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "servicedialogs.h"
#include "vantreelres.h"

namespace {

const UINT WM_SETRANGE0 = ::RegisterWindowMessage("SETRANGE0");
const UINT WM_SETPOS0 = ::RegisterWindowMessage("SETPOS0");
const UINT WM_SETTEXT0 = ::RegisterWindowMessage("SETTEXT0");
const UINT WM_SETRANGE1 = ::RegisterWindowMessage("SETRANGE");
const UINT WM_SETPOS1 = ::RegisterWindowMessage("SETPOS");
const UINT WM_SETTEXT1 = ::RegisterWindowMessage("SETTEXT");
const UINT WM_STOPTHREAD = ::RegisterWindowMessage("STOPTHREAD");

// A box the worker asks the dialog to show on its own thread (wParam: the
// sAskBox); the dialog answers the button.
constexpr UINT WM_ASK_BOX = WM_USER + 321;
struct sAskBox {
    const char* text;
    const char* caption;
    UINT type;
};

int AskDialog(HWND dialog, const char* text, const char* caption, UINT type) {
    sAskBox box{text, caption, type};
    return static_cast<int>(::SendMessage(dialog, WM_ASK_BOX, reinterpret_cast<WPARAM>(&box), 0));
}

// Cleared by "Остановить"; one deletion runs at a time in the library.
std::atomic<bool> g_keepRunning{true};

const long kArchivable[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 19, 20, 21, 25, 26, 27, 28};

bool IsArchivable(long state) {
    for (long s : kArchivable)
        if (s == state) return true;
    return false;
}

struct sQueryTypeItem {
    long Type = 0;
    CString Name;
    int Check = 1;
};

struct sQueryStateItem {
    long State = 0;
    CString Name;
    int Check = 1;
    int Enabled = 1;
};

// The six deletion flags, in the order the procedure takes them.
struct sDeleteFlags {
    int ToArchive = 1, Headers = 1, Answers = 1, Inputs = 1, OrphanAnswers = 0, OrphanInputs = 0;
};

class CDeleteSettingsDialog : public CDialog {
public:
    explicit CDeleteSettingsDialog(sDeleteFlags& flags, CWnd* parent)
        : CDialog(IDD_DELETE_SETTINGS, parent), m_flags(flags) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        UpdateData(TRUE);
        if (m_flags.ToArchive == 1) EnablePerQuery(false);
        else HeadersRule();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Check(dx, IDC_DS_ARCHIVE, m_flags.ToArchive);
        DDX_Check(dx, IDC_DS_HEADERS, m_flags.Headers);
        DDX_Check(dx, IDC_DS_ANSWERS, m_flags.Answers);
        DDX_Check(dx, IDC_DS_INPUTS, m_flags.Inputs);
        DDX_Check(dx, IDC_DS_ORPHAN_ANSWERS, m_flags.OrphanAnswers);
        DDX_Check(dx, IDC_DS_ORPHAN_INPUTS, m_flags.OrphanInputs);
    }

protected:
    afx_msg void OnArchive() {
        UpdateData(TRUE);
        if (m_flags.ToArchive == 1) {
            m_flags.Headers = m_flags.Answers = m_flags.Inputs = 1;
            EnablePerQuery(false);
            UpdateData(FALSE);
        } else {
            EnablePerQuery(true);
            HeadersRule();
        }
    }
    afx_msg void HeadersRule() {
        UpdateData(TRUE);
        if (m_flags.Headers == 1) m_flags.Inputs = 1;
        GetDlgItem(IDC_DS_INPUTS)->EnableWindow(m_flags.Headers != 1 && m_flags.ToArchive != 1);
        UpdateData(FALSE);
    }
    DECLARE_MESSAGE_MAP()

private:
    void EnablePerQuery(bool on) {
        for (UINT id : {IDC_DS_HEADERS, IDC_DS_ANSWERS, IDC_DS_INPUTS})
            GetDlgItem(id)->EnableWindow(on);
    }
    sDeleteFlags& m_flags;
};

BEGIN_MESSAGE_MAP(CDeleteSettingsDialog, CDialog)
ON_BN_CLICKED(IDC_DS_ARCHIVE, OnArchive)
ON_BN_CLICKED(IDC_DS_HEADERS, HeadersRule)
END_MESSAGE_MAP()

class CDeleteQueriesDialog;

// The worker: copies the ticked types and states, then counts and removes
// each pair; a call the database refuses is reported and ends the run.
class CThreadDelQuery : public CWinThread {
public:
    CThreadDelQuery(const Date& begin, const Date& end, std::vector<sQueryTypeItem> types,
                    std::vector<sQueryStateItem> states, sDeleteFlags flags, CWnd* dialog)
        : m_begin(begin), m_end(end), m_types(std::move(types)), m_states(std::move(states)), m_flags(flags),
          m_dialog(dialog->GetSafeHwnd()) {}
    BOOL InitInstance() override;
    int ExitInstance() override {
        ::SendMessage(m_dialog, WM_STOPTHREAD, m_failed ? 1 : 0, 0);
        return CWinThread::ExitInstance();
    }

private:
    // One call; the rows' first columns go to values. False when the database
    // refused it (shown on the worker's connection).
    bool Call(MarvoSql& sql, long type, long state, long remove, bool perQuery, std::vector<LONG>* first,
              std::vector<LONG>* second, long pairCount);
    void Fail(const CString& text) {
        m_failed = true;
        CString full = text;
        if (!m_error.IsEmpty()) full += "\n" + m_error;
        full += "\nУдаление запросов прервано.";
        AskDialog(m_dialog, full, "Ошибка", MB_OK | MB_ICONERROR);
    }

    Date m_begin, m_end;
    std::vector<sQueryTypeItem> m_types;
    std::vector<sQueryStateItem> m_states;
    sDeleteFlags m_flags;
    HWND m_dialog;
    bool m_failed = false;
    CString m_error; // the text of the refused call's code
};

bool CThreadDelQuery::Call(MarvoSql& sql, long type, long state, long remove, bool perQuery,
                           std::vector<LONG>* first, std::vector<LONG>* second, long pairCount) {
    long toArchive = perQuery ? m_flags.ToArchive : 0, headers = perQuery ? m_flags.Headers : 0;
    long answers = perQuery ? m_flags.Answers : 0, inputs = perQuery ? m_flags.Inputs : 0;
    long orphanAnswers = perQuery ? 0 : m_flags.OrphanAnswers, orphanInputs = perQuery ? 0 : m_flags.OrphanInputs;
    sql.SetProcCmd("OrnDeleteQuerys");
    sql.SetParam("Date1", &m_begin);
    sql.SetParam("Date2", &m_end);
    sql.SetParam("Type", &type);
    sql.SetParam("State", &state);
    sql.SetParam("bFlagDel", &remove);
    sql.SetParam("bDelToArch", &toArchive);
    sql.SetParam("bDelHead", &headers);
    sql.SetParam("bDelAnsw", &answers);
    sql.SetParam("bDelInp", &inputs);
    sql.SetParam("bDelAnswW", &orphanAnswers);
    sql.SetParam("bDelInpW", &orphanInputs);
    long rows = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            LONG a = 0, b = 0;
            sql.Flush();
            sql.Bind(&a);
            if (second) sql.Bind(&b);
            while (sql.Fetch()) {
                if (first) first->push_back(a);
                if (second) second->push_back(b);
                if (pairCount >= 0) ::SendMessage(m_dialog, WM_SETPOS1, static_cast<WPARAM>(++rows), 0);
            }
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1) {
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, sql);
        m_error.Format("%s\nКод ошибки = %ld", text, rc);
        return false;
    }
    return true;
}

BOOL CThreadDelQuery::InitInstance() {
    MarvoSql sql;
    try {
        if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            Fail("Нет соединения с базой данных.");
            return FALSE;
        }
        const bool perQuery = m_flags.ToArchive == 1 || m_flags.Headers == 1 || m_flags.Answers == 1 ||
                              m_flags.Inputs == 1;
        const long pairs = perQuery ? static_cast<long>(m_types.size() * m_states.size()) : 0;
        ::SendMessage(m_dialog, WM_SETRANGE0, 0, pairs);
        ::SendMessage(m_dialog, WM_SETPOS0, 0, 0);
        bool stopped = false;
        long done = 0;
        for (size_t t = 0; perQuery && t < m_types.size() && !stopped && !m_failed; ++t) {
            const long type = m_types[t].Type;
            ::SendMessage(m_dialog, WM_SETPOS1, 0, 0);
            for (size_t s = 0; s < m_states.size() && !stopped && !m_failed; ++s) {
                const long state = m_states[s].State;
                std::vector<LONG> count;
                CString failure;
                failure.Format("Не удалось удалить запросы тип №%ld состояние №%ld.", type, state);
                if (!Call(sql, type, state, 0, true, &count, nullptr, -1)) {
                    Fail(failure);
                    break;
                }
                const long n = count.empty() ? 0 : count.back();
                if (n > 0) {
                    ::SendMessage(m_dialog, WM_SETRANGE1, 0, n);
                    ::SendMessage(m_dialog, WM_SETPOS1, 0, 0);
                    ::SendMessage(m_dialog, WM_SETTEXT1, static_cast<WPARAM>(type), state);
                    if (!Call(sql, type, state, 1, true, nullptr, nullptr, n)) {
                        Fail(failure);
                        break;
                    }
                }
                ::SendMessage(m_dialog, WM_SETPOS0, static_cast<WPARAM>(++done), 0);
                if (!g_keepRunning) stopped = true;
            }
        }
        if (!stopped && !m_failed && (m_flags.OrphanAnswers == 1 || m_flags.OrphanInputs == 1) &&
            AskDialog(m_dialog,
                         "Внимание! Сейчас будет произведен поиск и удаление записей таблиц \"Ответов\" и\n "
                         "\"Входных параметров\", для которых не существует запись в таблице \"Запросы\".\nЭта "
                         "операция может занять несколько минут.\nВыполнить операцию?",
                         "Вопрос", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            CWaitCursor wait;
            ::SendMessage(m_dialog, WM_SETPOS0, 0, 0);
            ::SendMessage(m_dialog, WM_SETPOS1, 0, 0);
            ::SendMessage(m_dialog, WM_SETTEXT1, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("Определение числа записей без заголовков..."));
            std::vector<LONG> lines, params;
            const char* failure = "Не удалось удалить записи без заголовков.";
            if (!Call(sql, 0, 0, 0, false, &lines, &params, -1)) {
                Fail(failure);
            } else if ((!lines.empty() && lines.back() > 0) || (!params.empty() && params.back() > 0)) {
                ::SendMessage(m_dialog, WM_SETTEXT1, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>("Удаление записей без заголовков..."));
                if (!Call(sql, 0, 0, 1, false, nullptr, nullptr, -1)) Fail(failure);
            }
        }
    } catch (const std::exception&) {
        Fail("Ошибка при удалении запросов.");
    }
    ::SendMessage(m_dialog, WM_SETPOS0, 0, 0);
    ::SendMessage(m_dialog, WM_SETPOS1, 0, 0);
    if (!m_failed) ::SendMessage(m_dialog, WM_SETTEXT1, static_cast<WPARAM>(-1), 0);
    sql.ShutConnection();
    return FALSE;
}

class CDeleteQueriesDialog : public CDialog {
public:
    CDeleteQueriesDialog() : CDialog(IDD_DELETE_QUERIES, nullptr) {}
    BOOL OnInitDialog() override;
    bool IsRunning() const { return m_running; }

protected:
    afx_msg void OnRun();
    afx_msg void OnStop() { g_keepRunning = false; }
    afx_msg void OnSettings();
    afx_msg void OnTypesAll() { TickTypes(1); }
    afx_msg void OnTypesNone() { TickTypes(0); }
    afx_msg void OnStatesAll() { TickStates(1); }
    afx_msg void OnStatesNone() { TickStates(0); }
    afx_msg LRESULT OnSetRange0(WPARAM low, LPARAM high) { return SetRange(m_upper, m_upperStep, low, high); }
    afx_msg LRESULT OnSetRange1(WPARAM low, LPARAM high) { return SetRange(m_lower, m_lowerStep, low, high); }
    afx_msg LRESULT OnSetPos0(WPARAM pos, LPARAM);
    afx_msg LRESULT OnSetPos1(WPARAM pos, LPARAM) {
        m_lower.SetPos(static_cast<int>(pos));
        return 0;
    }
    afx_msg LRESULT OnSetText0(WPARAM value, LPARAM) {
        if (static_cast<long>(value) != -1) SetDlgItemText(IDC_DQ_PERCENT, "");
        return 0;
    }
    afx_msg LRESULT OnSetText1(WPARAM value, LPARAM second);
    afx_msg LRESULT OnStopThread(WPARAM, LPARAM);
    afx_msg LRESULT OnAskBox(WPARAM box, LPARAM) {
        const auto* b = reinterpret_cast<const sAskBox*>(box);
        return ::MessageBox(GetSafeHwnd(), b->text, b->caption, b->type);
    }
    void OnOK() override {
        if (!m_running) CDialog::OnOK();
    }
    void OnCancel() override {
        if (!m_running) CDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()

private:
    LRESULT SetRange(CProgressCtrl& bar, double& step, WPARAM low, LPARAM high) {
        step = (static_cast<double>(high) - static_cast<double>(low)) * 0.01;
        bar.SetRange32(static_cast<int>(low), static_cast<int>(high));
        return 0;
    }
    void TickTypes(int check) {
        for (int i = 0; i < m_typeList.GetCount(); ++i)
            m_typeList.SetCheck(i, check);
    }
    void TickStates(int check) {
        for (int i = 0; i < m_stateList.GetCount(); ++i)
            if (m_stateList.IsEnabled(i)) m_stateList.SetCheck(i, check);
    }
    void EnableChoice(bool idle);

    CCheckListBox m_typeList, m_stateList;
    CProgressCtrl m_upper, m_lower;
    double m_upperStep = 0, m_lowerStep = 0;
    std::vector<sQueryTypeItem> m_types;
    std::vector<sQueryStateItem> m_states;
    sDeleteFlags m_flags;
    bool m_running = false;
};

BEGIN_MESSAGE_MAP(CDeleteQueriesDialog, CDialog)
ON_BN_CLICKED(IDC_DQ_RUN, OnRun)
ON_BN_CLICKED(IDC_DQ_STOP, OnStop)
ON_BN_CLICKED(IDC_DQ_SETTINGS, OnSettings)
ON_BN_CLICKED(IDC_DQ_TYPES_ALL, OnTypesAll)
ON_BN_CLICKED(IDC_DQ_TYPES_NONE, OnTypesNone)
ON_BN_CLICKED(IDC_DQ_STATES_ALL, OnStatesAll)
ON_BN_CLICKED(IDC_DQ_STATES_NONE, OnStatesNone)
ON_REGISTERED_MESSAGE(WM_SETRANGE0, OnSetRange0)
ON_REGISTERED_MESSAGE(WM_SETRANGE1, OnSetRange1)
ON_REGISTERED_MESSAGE(WM_SETPOS0, OnSetPos0)
ON_REGISTERED_MESSAGE(WM_SETPOS1, OnSetPos1)
ON_REGISTERED_MESSAGE(WM_SETTEXT0, OnSetText0)
ON_REGISTERED_MESSAGE(WM_SETTEXT1, OnSetText1)
ON_REGISTERED_MESSAGE(WM_STOPTHREAD, OnStopThread)
ON_MESSAGE(WM_ASK_BOX, OnAskBox)
END_MESSAGE_MAP()

BOOL CDeleteQueriesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_typeList.SubclassDlgItem(IDC_DQ_TYPES, this);
    m_stateList.SubclassDlgItem(IDC_DQ_STATES, this);
    m_upper.SubclassDlgItem(IDC_DQ_UPPER_BAR, this);
    m_lower.SubclassDlgItem(IDC_DQ_LOWER_BAR, this);
    Date end = GetGlobalData()->OperDate;
    if (end != Date(0L)) {
        try {
            end.AddMonth(-1);
        } catch (const std::exception&) {
        }
    }
    ShowDateField(*this, IDC_DQ_END, end);
    SetDlgItemText(IDC_DQ_BEGIN, "");

    for (const sQueryTypeName& t : ReadQueryTypes()) {
        sQueryTypeItem item;
        item.Type = t.Type;
        item.Name = t.Name;
        for (long off : {3, 4, 5, 6, 7, 9, 18})
            if (t.Type == off) item.Check = 0;
        m_types.push_back(item);
    }
    for (const sQueryTypeItem& t : m_types) {
        CString text;
        text.Format("%ld - %s", t.Type, static_cast<const char*>(t.Name));
        const int i = m_typeList.AddString(text);
        m_typeList.SetCheck(i, t.Check);
    }
    std::vector<sAnalytic> names;
    LoadAnalyticNames(names, 550, MainConnection, 1);
    for (const sAnalytic& a : names) {
        sQueryStateItem item;
        item.State = a.AnalyticCode;
        item.Name = a.Name;
        item.Check = item.Enabled = IsArchivable(item.State) ? 1 : 0;
        m_states.push_back(item);
        CString text;
        text.Format("%ld - %s", item.State, a.Name);
        const int i = m_stateList.AddString(text);
        m_stateList.SetCheck(i, item.Check);
        m_stateList.Enable(i, item.Enabled);
    }
    GetDlgItem(IDC_DQ_STOP)->EnableWindow(FALSE);
    return TRUE;
}

void CDeleteQueriesDialog::EnableChoice(bool idle) {
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDC_DQ_TYPES_ALL), static_cast<UINT>(IDC_DQ_TYPES_NONE),
                    static_cast<UINT>(IDC_DQ_STATES_ALL), static_cast<UINT>(IDC_DQ_STATES_NONE),
                    static_cast<UINT>(IDC_DQ_RUN), static_cast<UINT>(IDC_DQ_SETTINGS),
                    static_cast<UINT>(IDC_DQ_BEGIN), static_cast<UINT>(IDC_DQ_END),
                    static_cast<UINT>(IDC_DQ_TYPES), static_cast<UINT>(IDC_DQ_STATES)})
        GetDlgItem(id)->EnableWindow(idle);
    GetDlgItem(IDC_DQ_STOP)->EnableWindow(!idle);
}

void CDeleteQueriesDialog::OnRun() {
    Date begin(0L), end(0L);
    if (!ReadDateField(*this, IDC_DQ_BEGIN, begin) || !ReadDateField(*this, IDC_DQ_END, end)) return;
    std::vector<sQueryTypeItem> types;
    std::vector<sQueryStateItem> states;
    for (size_t i = 0; i < m_types.size(); ++i) {
        m_types[i].Check = m_typeList.GetCheck(static_cast<int>(i)) == 1 ? 1 : 0;
        if (m_types[i].Check) types.push_back(m_types[i]);
    }
    for (size_t i = 0; i < m_states.size(); ++i) {
        m_states[i].Check = m_stateList.GetCheck(static_cast<int>(i)) == 1 ? 1 : 0;
        if (m_states[i].Check) states.push_back(m_states[i]);
    }
    EnableChoice(false);
    GetDlgItem(IDC_DQ_STOP)->SetFocus();
    if (end != Date(0L)) {
        unsigned char d = 0, m = 0;
        long y = 0;
        end.CalcClassic(d, m, y);
        end.Reset(d, m, y, 23, 59, 59);
    }
    g_keepRunning = true;
    m_running = true;
    auto* worker = new CThreadDelQuery(begin, end, std::move(types), std::move(states), m_flags, this);
    if (!worker->CreateThread()) {
        delete worker;
        m_running = false;
        EnableChoice(true);
    }
}

void CDeleteQueriesDialog::OnSettings() {
    CDeleteSettingsDialog(m_flags, this).DoModal();
    for (size_t i = 0; i < m_states.size(); ++i) {
        sQueryStateItem& s = m_states[i];
        if (IsArchivable(s.State)) continue;
        s.Enabled = s.Check = m_flags.ToArchive != 1 ? 1 : 0;
        m_stateList.Enable(static_cast<int>(i), s.Enabled);
        m_stateList.SetCheck(static_cast<int>(i), s.Check);
    }
}

LRESULT CDeleteQueriesDialog::OnSetPos0(WPARAM pos, LPARAM) {
    m_upper.SetPos(static_cast<int>(pos));
    CString text = "0%";
    if (m_upperStep > 0) text.Format("%d%%", static_cast<int>(static_cast<double>(pos) / m_upperStep));
    SetDlgItemText(IDC_DQ_PERCENT, text);
    return 0;
}

LRESULT CDeleteQueriesDialog::OnSetText1(WPARAM value, LPARAM second) {
    CString text;
    if (static_cast<long>(value) != -1)
        text.Format("Удаляем запросы тип №%ld состояние №%ld", static_cast<long>(value), static_cast<long>(second));
    else if (second)
        text = reinterpret_cast<const char*>(second);
    SetDlgItemText(IDC_DQ_TEXT, text);
    return 0;
}

LRESULT CDeleteQueriesDialog::OnStopThread(WPARAM failed, LPARAM) {
    m_running = false;
    EnableChoice(true);
    GetDlgItem(IDOK)->SetFocus();
    if (failed) SetDlgItemText(IDC_DQ_TEXT, "Удаление запросов завершилось с ошибкой.");
    return 0;
}

} // namespace

void RunDeleteQueries() {
    CModuleResourceManage resources(VantreelInstance());
    CDeleteQueriesDialog dlg;
    dlg.DoModal();
}
