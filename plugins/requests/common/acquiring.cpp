/*
 * Runs the dialog shared by the acquiring applications: a host window with the OK and cancel
 * buttons, and inside it a scrolling form made by the module. RunHost builds the host, whose
 * CreateForm asks the module's setup for the form. The form owns the rows of key persons, and the
 * grid edits them in place through a pointer. ReadFaces and WriteFaces carry such rows from and to
 * the parameters, gathering errors instead of stopping at the first. The module's own check judges
 * the query, and FocusControl leads the user to a control in the form.
 */
#include "acquiring.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checkmsg.h"
#include "controls/plovent/dateedit.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "passport.h"
#include "platform/grid/control.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"

namespace acquiring {

namespace {
// Serves both as the edits' typing limit and as the length test on saving, so the two cannot drift
// apart.
constexpr int kFoundersTextLimit = 500;
constexpr UINT kFormViewId = 0xE900;
} // namespace

// ---------------------------------------------------------------- defaults

PassportDefaults LoadPassportDefaults() {
    // Name, address and bank name are cut to 105 characters, the length the grid allows in its
    // cells other than the position. The other values are taken uncut.
    PassportDefaults d;
    Passport passport;
    LoadPassport(passport, MainConnection);
    d.clientName = CString(passport.NameFirma).Left(105);
    d.clientAddress = CString(passport.Adress).Left(105);
    d.unn = passport.UNN;
    d.bankName = CString(passport.BankName).Left(105);
    d.bankCode = passport.MFO;
    d.mfo = CBankDict::GetBICByDate(passport.MFO).c_str();
    // An installation whose passport keeps no operational date dates the application today.
    d.date = passport.CurrDate > Date(0L) ? passport.CurrDate : Date();
    return d;
}

CString DefaultClientAccount() {
    sChoiceAnalytic code;
    code.AnalyticType = 810;
    // IsOpen is cleared first, so the 1 tested below can only have come from the Select. A failed
    // lookup or an account that is not open gives an empty string.
    code.AnalyticCode = 2;
    code.IsOpen = 0;
    if (code.Select(3810, MainConnection) == 1 && code.IsOpen == 1) return CString(code.AnalyticName);
    return CString();
}

void SetTextLimits(CWnd* form, std::vector<CParam>& params, const LimitedEdit* edits, size_t count) {
    // The limits come from the parameters' own formats. A format with a comma, or one that yields
    // no positive limit, leaves its edit alone. The form's controls must exist by now; those not
    // found are passed over. The search goes on after a match, so two edits listed under one name
    // both get the limit.
    for (const CParam& p : params) {
        if (p.Format.Find(',') >= 0) continue;
        const int limit = GetParamFormatLimit(p.Format);
        if (limit <= 0) continue;
        const CString name = p.ShortName();
        for (size_t i = 0; i < count; ++i)
            if (name == edits[i].name)
                if (CEdit* edit = static_cast<CEdit*>(form->GetDlgItem(edits[i].id)))
                    edit->SetLimitText(limit);
    }
}

void ReadTexts(std::vector<CParam>& params, std::initializer_list<FormText> texts, MissingText missing,
               CString& errors) {
    for (const FormText& t : texts) {
        // With Emptied the value is read straight into the field, so whatever GetParamValue leaves
        // there stands. Otherwise it goes through a temporary and is copied only on a result of 0,
        // so a failed read keeps the field's earlier text.
        if (missing == MissingText::Emptied) {
            GetParamValue(params, t.name, *t.value, errors);
            continue;
        }
        CString value;
        if (GetParamValue(params, t.name, value, errors) == 0) *t.value = value;
    }
}

void ReadFaces(std::vector<CParam>& params, std::vector<sFaceRow>& rows, CString& phys, CString& ur,
               bool withFounderPost, CString& errors) {
    // Row r of the vector belongs to entry r of kFaceParams, an order WriteFaces and the grid rely
    // on too. Without withFounderPost the founder's position is not read and keeps what the row
    // already held.
    rows.resize(kFaceRows);
    for (int r = 0; r < kFaceRows; ++r) {
        const FaceParams& names = kFaceParams[r];
        GetParamValue(params, names.fio, rows[r].FIO, errors);
        if (r != kFounder || withFounderPost) GetParamValue(params, names.post, rows[r].Post, errors);
        GetParamValue(params, names.pasp, rows[r].Pasp, errors);
        GetParamValue(params, names.addr, rows[r].Addr, errors);
    }
    GetParamValue(params, "FacesInfoPhys", phys, errors);
    GetParamValue(params, "FacesInfoUr", ur, errors);
}

void WriteFaces(std::vector<CParam>& params, const std::vector<sFaceRow>& rows, const CString& phys,
                const CString& ur, bool withFounderPost, CString& errors) {
    // Stops at the shorter of the two, so a vector with too few rows leaves the remaining
    // parameters as they were. withFounderPost should be the same here as in ReadFaces, or the
    // founder's position is read but not stored, or the reverse.
    for (int r = 0; r < kFaceRows && r < static_cast<int>(rows.size()); ++r) {
        const FaceParams& names = kFaceParams[r];
        SetParamValue(params, names.fio, rows[r].FIO, errors);
        SetParamValue(params, names.pasp, rows[r].Pasp, errors);
        if (r != kFounder || withFounderPost) SetParamValue(params, names.post, rows[r].Post, errors);
        SetParamValue(params, names.addr, rows[r].Addr, errors);
    }
    SetParamValue(params, "FacesInfoPhys", phys, errors);
    SetParamValue(params, "FacesInfoUr", ur, errors);
}

// ---------------------------------------------------------------- founders dialog

CFoundersInfoDlg::CFoundersInfoDlg(const CString& phys, const CString& ur, CWnd* parent)
    : CDialog(IDD_FOUNDERS_INFO, parent), m_phys(phys), m_ur(ur) {}

// Returns FALSE because the focus has been set here; TRUE would let Windows put it on the default
// control.
BOOL CFoundersInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* first = GetDlgItem(IDC_FOUNDERS_PHYS)) GotoDlgCtrl(first);
    return FALSE;
}

// Filling sets the typing limit, and saving tests the length again, because an edit's limit does
// not shorten text put in by the program. A stored text of 620 characters, for instance, appears
// in full and is refused on OK.
void CFoundersInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    const struct {
        UINT id;
        CString* text;
    } texts[] = {{IDC_FOUNDERS_PHYS, &m_phys}, {IDC_FOUNDERS_UR, &m_ur}};
    for (const auto& t : texts) {
        DDX_Text(pDX, t.id, *t.text);
        if (!pDX->m_bSaveAndValidate) {
            if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(t.id))) edit->SetLimitText(kFoundersTextLimit);
        } else if (t.text->GetLength() > kFoundersTextLimit) {
            CString text;
            text.Format("Введите не более %d символов.", kFoundersTextLimit);
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            // Names the control before Fail, which puts the focus back on it and ends the exchange
            // by an exception, so the dialog stays open and a later text is not read.
            pDX->PrepareEditCtrl(t.id);
            pDX->Fail();
        }
    }
}

orn::res::DialogTemplate FoundersInfoTemplate() {
    constexpr WORD kNoId = 0xFFFF;
    // ES_WANTRETURN makes Enter start a new line in these edits instead of pressing the default OK
    // button.
    constexpr DWORD kText =
        WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    orn::res::DialogTemplate t{IDD_FOUNDERS_INFO,
                               "Информация об учредителях ОТС",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               252,
                               175};
    t.items = {
        {kNoId, "Static",
         "а) для физических лиц: ФИО, паспорт (серия, номер, личный номер), доля в уставном фонде", 0, 7, 7,
         238, 16},
        {IDC_FOUNDERS_PHYS, "Edit", "", kText, 7, 25, 238, 55},
        {kNoId, "Static", "б) для юридических лиц: наименование, УНП, доля в уставном фонде", 0, 7, 85, 238,
         10},
        {IDC_FOUNDERS_UR, "Edit", "", kText, 7, 97, 238, 55},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 67, 156, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 135, 156, 50, 14},
    };
    return t;
}

// ---------------------------------------------------------------- grid

bool GridKey(CGXGridCore& grid, CWnd* form, UINT key, ROWCOL lastCol, ROWCOL rows) {
    // Returns true when the key has been used up. Tab stores the cell and leaves the grid
    // altogether, whatever cell is current; the move is posted, so it happens after this key has
    // been dealt with.
    if (key == VK_TAB) {
        grid.TransferCurrentCell();
        if (form && form->GetParent()) form->GetParent()->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return true;
    }
    if (key != VK_RETURN) return false;
    ROWCOL row = 0, col = 0;
    // With no current cell, or on a title row or column, Enter is left to the caller.
    if (!grid.GetCurrentCell(row, col) || row == 0 || col == 0) return false;
    if (!grid.TransferCurrentCell()) return true; // a refused value stays for correcting
    // Enter walks along the row, then to the start of the next, and from the last cell back to the
    // first. With lastCol 4 and rows 3, cell (2, 4) leads to (3, 1) and (3, 4) to (1, 1).
    if (col < lastCol) {
        ++col;
    } else {
        col = 1;
        row = row < rows ? row + 1 : 1;
    }
    grid.SetCurrentCell(row, col);
    if (grid.StartEditing())
        // A masked cell is typed over from its first place.
        if (auto* mask = dynamic_cast<CGXMaskControl*>(grid.GetCurrentCellControl()))
            if (HWND edit = mask->GetHwnd()) ::SendMessage(edit, EM_SETSEL, 0, -1);
    return true;
}

CFacesGrid::CFacesGrid(const FacesGridLayout& layout) : m_layout(layout) {}

CFacesGrid::~CFacesGrid() = default;

// The grid keeps the pointer and does not own the rows, so the vector must outlive it. The window
// is created on the first call only; a later call just binds other rows and sets the grid up
// again.
void CFacesGrid::Attach(CWnd* form, UINT id, std::vector<sFaceRow>* rows) {
    m_form = form;
    m_rows = rows;
    if (!m_hWnd) Create(form, id);
    m_nColCount = 4;
    OnInitialUpdate();
    SetWidthColumn(0, m_layout.titleWidth);
    Invalidate(FALSE);
}

CString CFacesGrid::GetClassNameA() {
    return m_layout.registryName;
}

char* CFacesGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Ключевые лица");
    return buffer;
}

// The base fills the buffer first, and only the column titles 1 to 4 and the titles of the face
// rows replace its text. The null at the end of kColumns is not read, since column 4 takes the
// layout's address title. The buffer must hold 256 characters.
char* CFacesGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    static const char* const kColumns[] = {"", "ФИО", "Должность", "Паспорт", nullptr};
    if (row == 0 && col >= 1 && col <= 4)
        std::snprintf(buffer, 256, "%s", col == 4 ? m_layout.addressTitle : kColumns[col]);
    if (col == 0 && row >= 1 && row <= kFaceRows)
        std::snprintf(buffer, 256, "%s", m_layout.rowTitles[row - 1]);
    return buffer;
}

// The face rows are added to the base's own count, not put in its place.
ROWCOL CFacesGrid::GetRowCount() {
    return CStdGridWnd::GetRowCount() + kFaceRows;
}

// Grid rows count from 1 because row 0 holds the titles, while the vector counts from 0: grid row
// 2 is element 1. Null comes back for a title row, a row past the end, no vector, or a vector of
// the wrong size. Callers test for it before touching a cell.
sFaceRow* CFacesGrid::Row(ROWCOL row) {
    if (!m_rows || m_rows->size() != kFaceRows || row < 1 || row > kFaceRows) return nullptr;
    return &(*m_rows)[row - 1];
}

// Where the layout asks for it, the position cells of rows 1 and 3 are closed. GetString,
// CanEditCell and StoreCell all ask here, so display and editing agree.
bool CFacesGrid::Grey(ROWCOL row, ROWCOL col) const {
    return m_layout.greyPositions && col == 2 && (row == 1 || row == 3);
}

// Gives the cell's text and its style together. A grey cell is shown empty even if its row holds a
// position. The buffer must hold 1024 characters.
char* CFacesGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    sFaceRow* r = Row(row);
    if (!r || col < 1 || col > 4) return buffer;
    if (Grey(row, col)) {
        style.SetReadOnly(TRUE).SetInterior(RGB(200, 200, 200));
        return buffer;
    }
    // Indexed by grid column, hence the null for title column 0; StoreCell uses the same order,
    // and the two must change together.
    const CString* texts[] = {nullptr, &r->FIO, &r->Post, &r->Pasp, &r->Addr};
    std::snprintf(buffer, 1024, "%s", texts[col]->GetString());
    const bool position = col == 2;
    style.SetControl(GX_IDS_CTRL_EDIT)
        .SetMaxLength(static_cast<WORD>(position ? m_layout.positionLimit : 105));
    return buffer;
}

BOOL CFacesGrid::CanEditCell(ROWCOL row, ROWCOL col) {
    return Row(row) && col >= 1 && col <= 4 && !Grey(row, col);
}

void CFacesGrid::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    // Tests the cell again, so a text meant for a grey cell or a title never reaches the rows.
    if (!CanEditCell(row, col)) return;
    sFaceRow* r = Row(row);
    CString* texts[] = {nullptr, &r->FIO, &r->Post, &r->Pasp, &r->Addr};
    *texts[col] = text;
    RedrawRowCol(row, col, row, col);
}

void CFacesGrid::CopyFounderToDirector() {
    if (!m_rows || m_rows->size() != kFaceRows) return;
    // Stores the cell being edited first; otherwise text still in the editor would be missing from
    // the copy. The whole row is then copied, position included, over what the director's row
    // held.
    TransferCurrentCell();
    (*m_rows)[kDirector] = (*m_rows)[kFounder];
    RedrawRowCol(2, 1, 2, 4);
}

// Takes Enter and Tab before the dialog's own key handling can use them. A key used here is not
// dispatched, so OnKeyDown does not act on it a second time.
BOOL CFacesGrid::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_TAB))
        if (GridKey(*this, m_form, static_cast<UINT>(msg->wParam), 4, kFaceRows)) return TRUE;
    return CStdGridWnd::PreTranslateMessage(msg);
}

void CFacesGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (GridKey(*this, m_form, key, 4, kFaceRows)) return;
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- form base

BEGIN_MESSAGE_MAP(CAcqForm, CFormView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAcqForm::CAcqForm(UINT templateId, CAcqHostDlg* host, const FacesGridLayout& faces)
    : CFormView(templateId), m_faces(kFaceRows), m_pHost(host),
      m_facesGrid(std::make_unique<CFacesGrid>(faces)) {}

CAcqForm::~CAcqForm() = default;

BOOL CAcqForm::Create(CWnd* parent) {
    CRect rect;
    parent->GetClientRect(&rect);
    // Leaves a strip of 45 pixels for the host's buttons, the same 45 as in the host's OnSize: a
    // client area 400 high gives a form of 355. A parent lower than the strip gives height 0, not
    // a negative one.
    rect.bottom = std::max(0L, static_cast<long>(rect.bottom) - 45);
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, kFormViewId))
        return FALSE;
    // The host's tab order runs through the form's controls, then OK and "Отмена".
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    SetFocusScrollMargin(7);
    // Comes after the window exists, so InitForm can reach the form's controls.
    InitForm();
    return TRUE;
}

void CAcqForm::AttachFacesGrid() {
    // Empties all rows, so faces read from parameters before this call would be lost. It also
    // gives the vector the exact size that the grid's Row insists on.
    m_faces.assign(kFaceRows, sFaceRow());
    m_facesGrid->Attach(this, IDC_FACES_GRID, &m_faces);
}

// The dialog works on copies, so cancelling leaves the form's two texts untouched.
void CAcqForm::OnFoundersInfo() {
    CFoundersInfoDlg dlg(m_facesInfoPhys, m_facesInfoUr, nullptr);
    if (dlg.DoModal() != IDOK) return;
    m_facesInfoPhys = dlg.m_phys;
    m_facesInfoUr = dlg.m_ur;
}

BOOL CAcqForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_COPY_FOUNDER) {
        m_facesGrid->CopyFounderToDirector();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_FOUNDERS_INFO) {
        OnFoundersInfo();
        return TRUE;
    }
    if (id == IDOK && code == BN_CLICKED) {
        // The OK command from inside the form goes to the host's OK.
        if (LeaveForSave(m_pHost->GetDlgItem(IDOK))) m_pHost->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

// Enter pressed in the grid comes to the grid's own PreTranslateMessage first, and reaches this
// one only if the grid leaves it. Escape skips the view's handling and passes on to the host.
BOOL CAcqForm::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // The host's OK moves on to the next control, or stores with Ctrl or Alt held.
        m_pHost->SendMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

// Widens or narrows the controls in m_widened by the change in the form's width: from 500 to 560,
// one of 200 becomes 260. The first call only notes the width, having nothing to compare with. A
// width of 0 is ignored, so the last real one is kept for the next comparison.
void CAcqForm::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    if (cx <= 0) return;
    if (m_lastWidth > 0 && cx != m_lastWidth)
        for (UINT id : m_widened)
            if (CWnd* control = GetDlgItem(id)) {
                CRect r;
                control->GetWindowRect(&r);
                ScreenToClient(&r);
                control->MoveWindow(r.left, r.top,
                                    std::max(0, static_cast<int>(r.Width()) + cx - m_lastWidth), r.Height());
            }
    m_lastWidth = cx;
}

// Returns 1 when there is nothing to report, and 0 after showing the gathered errors.
int CAcqForm::ReportSaveErrors(const CString& errors) {
    if (errors.IsEmpty()) return 1;
    MessageBox("Недопустимые значения полей:\n" + errors, "Ошибка", MB_OK | MB_ICONERROR);
    return 0;
}

// ---------------------------------------------------------------- host

BEGIN_MESSAGE_MAP(CAcqHostDlg, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAcqHostDlg::CAcqHostDlg(UINT templateId, HostSetup setup, int mode, std::vector<CParam>* params,
                         Account* account, long id, long status, CWnd* parent)
    : CStdFormDlg(templateId, mode, params, account, &m_id, &m_status, parent), m_setup(std::move(setup)),
      m_id(id), m_status(status) {}

CAcqHostDlg::~CAcqHostDlg() = default;

CString CAcqHostDlg::GetLayoutKey() const {
    // The same key whatever the module, so the hosts of all modules share it.
    return "DialogParameters\\Dravent\\CStdFormDlg";
}

void CAcqHostDlg::CreateForm() {
    m_pForm = m_setup.makeForm(this);
    if (!m_pForm->Create(this)) {
        // The null makes SaveForm, OnSize, LoadWindowSize and FocusControl pass over a form that
        // could not be created.
        m_pForm = nullptr;
        return;
    }
    CRect client;
    GetClientRect(&client);
    // OnSize measures its first change from this size, so it is noted once the form stands.
    m_client = CSize(client.Width(), client.Height());
    if (m_setup.icon) SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(m_setup.icon)), FALSE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetFocus();
}

void CAcqHostDlg::LoadWindowSize() {
    // As wide as the whole form with its frame and scroll bar; the template's height.
    if (m_pForm) {
        CRect window;
        GetWindowRect(&window);
        const int width = m_pForm->GetTotalSize().cx + 2 * ::GetSystemMetrics(SM_CXSIZEFRAME) +
                          ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CYVTHUMB);
        // The window is only ever widened here, and the base runs afterwards, so a size it sets
        // has the last word.
        if (width > window.Width())
            SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CStdFormDlg::LoadWindowSize();
}

void CAcqHostDlg::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // Before the form exists there is no noted size to compare with, and a minimised window
    // reports 0; neither may overwrite m_client.
    if (!m_pForm || !m_pForm->GetSafeHwnd() || cx <= 0 || cy <= 0) return;
    m_pForm->MoveWindow(0, 0, cx, cy > 45 ? cy - 45 : 0);
    // The buttons stay centred under the form and at the bottom.
    const int dx = cx - m_client.cx, dy = cy - m_client.cy;
    for (UINT id : {IDOK, IDCANCEL})
        if (CWnd* button = GetDlgItem(id)) {
            CRect r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            // Half the change in width and all of the change in height: going from 400 by 300 to
            // 460 by 320 moves each button 30 right and 20 down.
            button->MoveWindow(r.left + dx / 2, r.top + dy, r.Width(), r.Height());
        }
    m_client = CSize(cx, cy);
}

int CAcqHostDlg::SaveForm() {
    // Without a form the result is 0, the value ReportSaveErrors also gives for a failed save.
    return m_pForm ? m_pForm->SaveToParams() : 0;
}

long CAcqHostDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    // The form is a single page, so the caller gets -1 for the page.
    if (page) *page = -1;
    const int rc = m_setup.check(query, parent, controlId);
    // The warning follows only a passed check, in modes other than 1, and does not alter the
    // result.
    if (rc == 1 && m_nMode != 1 && m_setup.storeWarning)
        MessageBox(m_setup.storeWarning, "Печать приложений", MB_OK | MB_ICONWARNING);
    return rc;
}

void CAcqHostDlg::FocusControl(int controlId, int) {
    if (!m_pForm || controlId <= 0) return;
    CWnd* control = m_pForm->GetDlgItem(controlId);
    // A disabled or hidden control cannot take the focus, so the request is dropped.
    if (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()) return;
    // For the founders' button its dialog opens at once, as the texts at fault are there and not
    // on the form; the focus goes to the button after it closes.
    if (controlId == IDC_FOUNDERS_INFO) m_pForm->OnFoundersInfo();
    control->SetFocus();
}

int RunHost(UINT templateId, HostSetup setup, int mode, std::vector<CParam>* params, Account* account,
            long id, long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    // No exception leaves the module: each is reported, and the caller then gets IDCANCEL, the
    // same as when the user cancels or no parameters were given.
    try {
        CAcqHostDlg dlg(templateId, std::move(setup), mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

} // namespace acquiring
