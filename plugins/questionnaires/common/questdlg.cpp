/*
 * Runs the frame shared by the questionnaires' dialogs, from creating the pages to checking and
 * storing the answers. Pages are added first and then placed, and their order in the list has to
 * match the tab indexes, since the current page is looked up by the selected tab. A page that
 * fails to load raises a flag that MayStore reads; CheckAndStore does not look at it, so the
 * caller asks MayStore first. The draft button goes through the same OnOK as OK, told apart only
 * by a flag set for that press.
 */
#include "questdlg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/view.h"
#include "pluginlib/paramio.h"
#include "pluginlib/squery.h"
#include "querydlg.h"

namespace quest {

// The number is read up to the first character that is not a digit, so "N(12,2)" gives 12. Zero
// stands for "no limit" here, which is why LimitEdits skips it under this rule.
int FormatLimit(const CString& format) {
    if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") return 0;
    const int open = format.Find('(');
    return open < 0 ? 0 : std::atoi(format.Mid(open + 1));
}

namespace {

// A whole-number format's n, none where the format sets no limit.
std::optional<int> WholeFormatLimit(const CString& format) {
    if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" ||
        format.Find(',') >= 0)
        return std::nullopt;
    // Both parentheses have to be there and in order: "C(20)" gives 20, "C(20" none. "C(0)" gives
    // a real 0, which the optional keeps apart from no limit at all.
    const int open = format.Find('('), close = format.Find(')');
    if (open < 0 || close < open) return std::nullopt;
    return std::atoi(format.Mid(open + 1, close - open - 1));
}

} // namespace

void LimitEdits(const std::vector<CParam>& params, const LimitedEdits& edits, LimitRule rule) {
    for (const CParam& p : params) {
        const std::optional<int> whole = rule.wholeOnly ? WholeFormatLimit(p.Format) : std::nullopt;
        const int limit = rule.wholeOnly ? whole.value_or(0) : FormatLimit(p.Format);
        // Under wholeOnly a limit of 0 passes and is sent; an edit control takes EM_LIMITTEXT with
        // 0 as its own largest length, not as "no text". Under the other rule 0 leaves the edit
        // untouched.
        if (rule.wholeOnly ? !whole : limit <= 0) continue;
        const CString name = rule.shortNames ? p.ShortName() : p.Name;
        // One parameter may limit several edits. A null page or an id the page lacks is passed
        // over, and when two parameters match one name the later one's limit stays.
        for (const auto& [page, names] : edits)
            for (const auto& [wanted, id] : names)
                if (page && name == wanted)
                    if (CWnd* c = page->GetDlgItem(id))
                        c->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
}

BEGIN_MESSAGE_MAP(CQuestDlg, CDialog)
ON_BN_CLICKED(kDlgDraft, OnDraft)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CQuestDlg::CQuestDlg(UINT templateId, CWnd* parent, const char* sizeSection)
    : CDialog(templateId, parent), m_sizeSection(CString("DialogParameters\\") + sizeSection) {}

CQuestDlg::~CQuestDlg() = default;

void CQuestDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The first exchange attaches the members to their windows. Until then m_tabs has no handle,
    // which is why GetCurrentPage and OnSize test it.
    DDX_Control(pDX, kDlgHint2, m_hint2);
    DDX_Control(pDX, kDlgHint1, m_hint1);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, kDlgDraft, m_draftButton);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, kDlgPages, m_tabs);
    DDX_Radio(pDX, kDlgHintRadio, m_hintRadio);
}

// The range test also covers the -1 that a tab control returns when no tab is selected.
CWnd* CQuestDlg::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)]
                                                                  : nullptr;
}

CWnd* CQuestDlg::GetCurrentPage() const {
    return m_tabs.GetSafeHwnd() ? PageAt(m_tabs.GetCurSel()) : nullptr;
}

void CQuestDlg::AddPage(CStdFormView* page, UINT windowId, const char* caption) {
    // The page is a child of the strip and is created with no size; PlacePages or a later FitPage
    // gives it its area.
    page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_tabs, windowId, nullptr);
    m_tabs.AddPage(caption, page);
    m_pages.push_back(page);
}

void CQuestDlg::PlacePages() {
    m_tabs.SetCurSel(0);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        FitPage(m_tabs, *m_pages[i]);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CQuestDlg::RestoreSize() {
    // The first time as large as the pages' whole forms, as far as the screen
    // allows. A size kept on a larger screen, and a form taller than this one,
    // give way to its work area: the pages scroll by themselves, never inside a
    // window that scrolls the whole form round them.
    const CSize whole = SizeShowingWholeViews(*this);
    int width = static_cast<int>(AfxGetApp()->GetProfileInt(m_sizeSection, "CXSize", whole.cx));
    int height = static_cast<int>(AfxGetApp()->GetProfileInt(m_sizeSection, "CYSize", whole.cy));
    RECT area{};
    // When the work area cannot be read or is empty, the size is left as it was. Otherwise each
    // side is cut on its own: a kept width of 1900 on a work area 1280 wide becomes 1280.
    if (::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0) && area.right > area.left &&
        area.bottom > area.top) {
        width = std::min<int>(width, area.right - area.left);
        height = std::min<int>(height, area.bottom - area.top);
    }
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CQuestDlg::StyleHints() {
    // The hint's own font is copied and only its weight changed, so face and height stay those of
    // the template.
    LOGFONT lf{};
    if (CFont* font = m_hint1.GetFont()) font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_hintFont.CreateFontIndirect(&lf);
    for (CColorStatic* s : {&m_hint1, &m_hint2}) {
        // The control does not take ownership of the font, so it has to live in a member as long
        // as the hints show it.
        s->SetFont(&m_hintFont);
        s->SetTextColor(RGB(18, 97, 175));
    }
}

void CQuestDlg::TabsInPlaceOf(CWnd& label, CWnd& above) {
    label.ShowWindow(SW_HIDE);
    above.ShowWindow(SW_HIDE);
    CRect top, tabs;
    above.GetWindowRect(&top);
    m_tabs.GetWindowRect(&tabs);
    ScreenToClient(&top);
    ScreenToClient(&tabs);
    // Only the top edge moves, in the dialog's client coordinates: a strip from 40 to 400 below a
    // control at 10 becomes 10 to 400. The visible page is then fitted to the taller strip.
    tabs.top = top.top;
    m_tabs.MoveWindow(&tabs);
    if (CWnd* page = GetCurrentPage()) FitPage(m_tabs, *page);
}

// An index beyond the last tab does nothing, and neither does a control id that is not found.
void CQuestDlg::ShowProblem(int ctrlId, int page) {
    if (page < 0) {
        CWnd* control = GetDlgItem(ctrlId);
        if (control && control->IsWindowEnabled() && control->IsWindowVisible()) control->SetFocus();
    } else if (CWnd* view = PageAt(page)) {
        ShowOnPage(*this, m_tabs, kDlgPages, page, view, ctrlId);
    }
}

void CQuestDlg::SetModeTitle(const CString& name, int mode, const char* separator) {
    CString title = name;
    if (mode == 1) title += CString(separator) + "Редактирование";
    if (mode == 2) title += CString(separator) + "Копия";
    if (mode == 0 || mode == 3) title += CString(separator) + "Добавление";
    SetWindowText(title);
}

void CQuestDlg::ReadReestrLine(std::vector<CParam>& params, long* reestrId, long* numDoc) {
    CString error;
    // A getter's nonzero result means failure and stops before the second read. The thrown CString
    // is what Guarded shows as a warning, so call this inside such a step.
    if (GetParamLong(params, "ReestrID", *reestrId, error) || GetParamLong(params, "NumDoc", *numDoc, error))
        throw error;
}

void CQuestDlg::WriteReestrLine(std::vector<CParam>& params, long reestrId, long numDoc) {
    CString error;
    if (SetParamLong(params, "ReestrID", reestrId, error) || SetParamLong(params, "NumDoc", numDoc, error))
        throw error;
}

void CQuestDlg::LoadPage(CStdFormView* page, const char* place) {
    // One failed page is enough to block storing; a later page that loads well does not clear the
    // flag.
    if (!Guarded(this, place, [page] { page->LoadFromParams(); })) m_loadStopped = true;
}

bool CQuestDlg::MayStore() {
    if (!m_loadStopped) return true;
    RefuseStoppedLoad(this);
    return false;
}

bool CQuestDlg::CheckAndStore(std::vector<CParam>& params, long queryType, CheckRoutine check,
                              const char* transName, int mode, long reestrId, long numDoc, long* id,
                              long* status) {
    CLIENT_SQUERY::sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = queryType;
    q.SetParams(params);
    // A check that fails without naming a place leaves both at -1, and ShowProblem then finds no
    // control and moves no focus.
    int ctrlId = -1, page = -1;
    if (check(&q, this, &ctrlId, &page, m_draft ? 0 : 1) != 1) {
        ShowProblem(ctrlId, page);
        return false;
    }
    // The check wrote its normalised and print values into the query: the
    // journal's list takes them too.
    for (const sInputParam& ip : q.InputParams)
        if (CParam* p = FindParamByShortName(params, ip.Name)) p->Value = ip.Value;
    // With any other mode the answers are checked and the parameters updated, but nothing is
    // written to the database and the dialog may still close.
    if (mode >= 0 && mode <= 3) {
        // Mode 1 updates the record of this id; for an insert StoreQuery resets it to 0 first. If
        // storing fails, the dialog stays open with the check's values already in the parameters.
        q.ID = *id;
        if (StoreQuery(*MainConnection, q, transName, mode, m_draft != 0, reestrId, numDoc, id, status) != 1)
            return false;
    }
    return true;
}

BOOL CQuestDlg::PreTranslateMessage(MSG* msg) {
    // The frame's keys are tried before the base class, whose dialog handling would otherwise use
    // up Tab and Enter.
    if (TabKeys(*this, msg, m_ok, m_tabs, GetCurrentPage())) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CQuestDlg::OnDraft() {
    m_draft = 1;
    // OnOK runs to its end within this call, so the flag holds for the whole check and store, and
    // is cleared also when the save was refused.
    OnOK();
    m_draft = 0; // one press, one kind of save
}

void CQuestDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 200;
    info->ptMinTrackSize.y = 200;
}

void CQuestDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first size has nothing to be compared with and is only recorded, as is one that arrives
    // before the controls are attached.
    if (m_lastWidth != 0 && m_tabs.GetSafeHwnd()) {
        // Everything moves by the difference from the last size. Going from 800 to 900 wide, the
        // buttons shift by 50 and so keep their place about the middle, while the strip widens by
        // 100.
        const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
        MoveChild(*this, m_hint1, 0, dy, 0, 0);
        MoveChild(*this, m_hint2, 0, dy, 0, 0);
        if (CWnd* radio = GetDlgItem(kDlgHintRadio)) MoveChild(*this, *radio, 0, dy, 0, 0);
        for (CButton* b : {&m_ok, &m_draftButton, &m_cancel})
            MoveChild(*this, *b, dx / 2, dy, 0, 0);
        MoveChild(*this, m_tabs, 0, 0, dx, dy);
        if (m_widened) MoveChild(*this, *m_widened, 0, 0, dx, 0);
        // This has to follow the strip's own move, because the page's area is worked out from the
        // strip's new size.
        if (CWnd* page = GetCurrentPage()) FitPage(m_tabs, *page);
        Invalidate();
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
}

BOOL CQuestDlg::DestroyWindow() {
    // The size is read while the window still exists; after the base call there would be no
    // rectangle to keep.
    SaveWindowSize(*this, m_sizeSection);
    return CDialog::DestroyWindow();
}

} // namespace quest
