#include "rubplatdlg.h"

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/checkmsgbox.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/profile.h"
#include "tandrivalres.h"

namespace {

// The worker's request to run something on the dialog's thread.
constexpr UINT WM_IMPORT_UI_CALL = WM_USER + 0x2A1;

// The duplicate question (4510): each button takes the box's state, then closes.
class CDuplicateQueryDlg : public CDialog {
public:
    explicit CDuplicateQueryDlg(CWnd* parent) : CDialog(IDD_DUPLICATE_QUERY, parent) {}
    int m_all = 0;

protected:
    void Close(int id) {
        m_all = IsDlgButtonChecked(IDC_DUP_ALL) == BST_CHECKED ? 1 : 0;
        EndDialog(id);
    }
    void OnOK() override { Close(IDC_DUP_GO_ON); }
    void OnCancel() override { Close(IDCANCEL); }
    afx_msg void OnGoOn() { Close(IDC_DUP_GO_ON); }
    afx_msg void OnSkip() { Close(IDC_DUP_SKIP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDuplicateQueryDlg, CDialog)
ON_BN_CLICKED(IDC_DUP_GO_ON, OnGoOn)
ON_BN_CLICKED(IDC_DUP_SKIP, OnSkip)
END_MESSAGE_MAP()

} // namespace

BEGIN_MESSAGE_MAP(CRubPlatDialog, CDialog)
ON_MESSAGE(WM_IMPORT_UI_CALL, OnUiCall)
ON_MESSAGE(WM_SQL_ERROR_TEXT, OnSqlText)
END_MESSAGE_MAP()

CRubPlatDialog::CRubPlatDialog(CWnd* parent, CBaseChildFrame* frame, sImportContext& context)
    : CDialog(IDD_IMPORT_PROGRESS, parent), m_frame(frame), m_ctx(context), m_run(context, *this) {}

CRubPlatDialog::~CRubPlatDialog() {
    m_run.Cancel();
    if (m_worker.joinable()) m_worker.join();
}

long CRubPlatDialog::OnUiThread(const std::function<long()>& call) {
    if (!m_hwndSafe) return call();
    return static_cast<long>(
        ::SendMessage(m_hwndSafe, WM_IMPORT_UI_CALL, reinterpret_cast<WPARAM>(&call), 0));
}

LRESULT CRubPlatDialog::OnUiCall(WPARAM call, LPARAM) {
    return (*reinterpret_cast<const std::function<long()>*>(call))();
}

LRESULT CRubPlatDialog::OnSqlText(WPARAM kind, LPARAM text) {
    if (kind == 1 && text) MessageBox(reinterpret_cast<const char*>(text), "Ошибка!", MB_OK | MB_ICONERROR);
    return 0;
}

int CRubPlatDialog::Box(const CString& text, const char* caption, UINT type) {
    return static_cast<int>(OnUiThread([&] { return static_cast<long>(MessageBox(text, caption, type)); }));
}

int CRubPlatDialog::CheckBox(const CString& text, const char* caption, UINT type, const char* checkText,
                             int& state) {
    // No time-out: the question waits for the user's answer.
    return static_cast<int>(OnUiThread([&] {
        return static_cast<long>(StdCheckMessageBox(this, text, caption, type, checkText, &state, -1));
    }));
}

int CRubPlatDialog::AskDuplicate(int& applyToAll) {
    return static_cast<int>(OnUiThread([&] {
        CDuplicateQueryDlg dialog(this);
        const long answer = static_cast<long>(dialog.DoModal());
        applyToAll = dialog.m_all;
        return answer;
    }));
}

int CRubPlatDialog::ChooseAccount(const char* label, std::vector<sIbanAccChoice>& rows) {
    return static_cast<int>(
        OnUiThread([&] { return static_cast<long>(ShowAccountChoice(label, rows, this)); }));
}

void CRubPlatDialog::Progress(int position) {
    OnUiThread([&] {
        if (CWnd* bar = GetDlgItem(IDC_IMP_PROGRESS))
            bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
        return 0L;
    });
}

void CRubPlatDialog::Status(const CString& text) {
    OnUiThread([&] {
        SetDlgItemText(IDC_IMP_TEXT, text);
        return 0L;
    });
}

void CRubPlatDialog::FrameStatus(const CString& text) {
    OnUiThread([&] {
        if (m_frame) m_frame->SetStatusText(text);
        return 0L;
    });
}

void CRubPlatDialog::Finished() {
    OnUiThread([&] {
        SetDlgItemText(IDCANCEL, "Закрыть");
        m_finished = true;
        return 0L;
    });
}

BOOL CRubPlatDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const int format = ProbeImportFileFormat(m_ctx.Path);
    const int count = CountImportQueries(m_ctx.Path, format, m_ctx.Settings.m_ImpLimitSymbol);
    if (count < 0) {
        MessageBox("Не могу прочитать файл " + m_ctx.Path, "Ошибка", MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (CWnd* bar = GetDlgItem(IDC_IMP_PROGRESS)) {
        bar->SendMessage(PBM_SETRANGE32, 0, count);
        bar->SendMessage(PBM_SETPOS, 0, 0);
    }
    m_run.SetTotal(count);
    SetDlgItemText(IDC_IMP_TEXT, "Импорт запросов...");
    if (format != kOldFormat) {
        CString section;
        section.Format("DialogParameters\\%s\\CRubPlatDialog", GetPassport()->ID);
        orn::profile::WriteInt(section, "IsNotAskSrokPlt", 0);
    }
    m_hwndSafe = GetSafeHwnd();
    m_worker = std::thread([this, format] { m_run.Run(format); });
    return TRUE;
}

void CRubPlatDialog::OnCancel() {
    if (!m_finished) {
        m_run.Cancel();
        return;
    }
    if (m_worker.joinable()) m_worker.join();
    CDialog::OnCancel();
}
