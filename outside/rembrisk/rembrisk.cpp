// The history pop-up: a borderless window beside the mouse with the lines of
// the text, and the history text read through the access class.
#include "rembrisk.h"

#include <algorithm>
#include <cstdio>

#include "platform/marvosql/marvosql.h"

namespace {

// The size of the pop-up is reckoned from these fixed cells; no font is measured.
constexpr int kRembriskCharWidth = 7;
constexpr int kRembriskLineHeight = 16;
constexpr int kRembriskMargin = 4;
// The pop-up sits below and to the right of the mouse so that it does not cover the cell.
constexpr int kRembriskOffset = 16;

// Registers the window class at the first call and keeps the outcome: after a failed registration
// the name stays null and Create answers FALSE from then on.
LPCTSTR RembriskPopupClass() {
    static const LPCTSTR name = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.style = CS_SAVEBITS;
        wc.lpszClassName = "RembriskPopup";
        return RegisterClass(&wc) != 0 ? "RembriskPopup" : nullptr;
    }();
    return name;
}

} // namespace

// Keeps no copy of the text. The window text is the only store: Show sets it, OnPaint and
// CPopupHelper::GetText read it back.
class CPopupWnd : public CWnd {
public:
    // The window starts hidden and without size; Show gives it both place and size.
    BOOL Create(CWnd* owner) {
        LPCTSTR cls = RembriskPopupClass();
        if (!cls) return FALSE;
        return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                        owner ? owner->GetSafeHwnd() : nullptr, nullptr);
    }
    // Places the text at a screen point, sized to its lines.
    void Show(const CString& text, CPoint screen) {
        SetWindowText(text);
        int lines = 0, widest = 0, len = 0;
        // The loop runs one step past the last character so that a line without a closing line
        // feed counts too. "row 1\r\nsecond line" gives 2 lines and a widest of 11, hence 11 * 7 +
        // 8 = 85 by 2 * 16 + 8 = 40 pixels.
        for (int i = 0; i <= text.GetLength(); ++i) {
            if (i == text.GetLength() || text[i] == '\n') {
                ++lines;
                widest = std::max(widest, len);
                len = 0;
            } else if (text[i] != '\r') {
                ++len;
            }
        }
        MoveWindow(screen.x, screen.y, widest * kRembriskCharWidth + 2 * kRembriskMargin,
                   lines * kRembriskLineHeight + 2 * kRembriskMargin, FALSE);
        // Showing without activation leaves the focus where it was.
        ShowWindow(SW_SHOWNOACTIVATE);
        Invalidate();
    }

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CString text;
        GetWindowText(text);
        int y = kRembriskMargin, start = 0;
        // Splits the text by the same rule as Show, so the lines drawn match the height reckoned
        // there. The length is tested first, which keeps text[i] inside the string.
        for (int i = 0; i <= text.GetLength(); ++i) {
            if (i < text.GetLength() && text[i] != '\n') continue;
            CString line = text.Mid(start, i - start);
            line.TrimRight("\r");
            dc.TextOut(kRembriskMargin, y, line);
            y += kRembriskLineHeight;
            start = i + 1;
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPopupWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPopupHelper::CPopupHelper() = default;

// Defined here and not in the header because deleting the pop-up needs the full CPopupWnd type.
// The handle is tested first, as the window may already have gone with its owner.
CPopupHelper::~CPopupHelper() {
    Detach();
    if (m_popup && m_popup->GetSafeHwnd()) m_popup->DestroyWindow();
}

void CPopupHelper::Attach(IGetData* data, CWnd* wnd) {
    Hide();
    m_data = data;
    m_wnd = wnd;
}

void CPopupHelper::Detach() {
    Hide();
    m_data = nullptr;
    m_wnd = nullptr;
}

void CPopupHelper::Hide() {
    if (m_popup && m_popup->GetSafeHwnd()) m_popup->ShowWindow(SW_HIDE);
    m_row = m_col = -1;
}

void CPopupHelper::OnMoveMouse(CPoint point) {
    // Hiding comes first, so every early return below leaves nothing on the screen and the cell at
    // -1.
    Hide();
    if ((point.x == 0 && point.y == 0) || !m_data || !m_wnd || !m_wnd->GetSafeHwnd()) return;
    long row = -1, col = -1;
    // The order counts: row and col mean something only after get_rowcol has answered 1.
    if (!m_data->get_rowcol(point, &row, &col) || !m_data->have_tooltip(row, col)) return;
    CString text;
    if (!m_data->get_tooltipstr(row, col, text) || text.IsEmpty()) return;
    // The window dies with its owner; make it again when that happened.
    if (m_popup && !m_popup->GetSafeHwnd()) m_popup.reset();
    if (!m_popup) {
        // Made at the first text to show and then reused. A failed creation drops the object, so
        // the next call tries again.
        m_popup = std::make_unique<CPopupWnd>();
        if (!m_popup->Create(m_wnd)) {
            m_popup.reset();
            return;
        }
    }
    // The offset is added in client co-ordinates and the sum then turned into screen ones: (60,
    // 25) becomes (76, 41) before the conversion.
    CPoint screen(point.x + kRembriskOffset, point.y + kRembriskOffset);
    m_wnd->ClientToScreen(&screen);
    m_popup->Show(text, screen);
    m_row = row;
    m_col = col;
}

// Asks the window itself rather than a flag, so a pop-up destroyed along with its owner counts as
// hidden.
bool CPopupHelper::IsShown() const {
    return m_popup && m_popup->GetSafeHwnd() && m_popup->IsWindowVisible();
}

CString CPopupHelper::GetText() const {
    CString text;
    if (IsShown()) m_popup->GetWindowText(text);
    return text;
}

CWnd* CPopupHelper::GetPopupWnd() const {
    return m_popup.get();
}

int get_StateChangedHistoryStr(double queryId, CString& text, int extended) {
    text.Empty();
    if (!MainConnection || !MainConnection->IsConnected()) return 0;
    long id = static_cast<long>(queryId);
    long ext = extended ? 1 : 0;
    MainConnection->SetProcCmd("OrnQueryStateHistory");
    MainConnection->SetParam("@QueryID", &id);
    MainConnection->SetParam("@Extended", &ext);
    if (!MainConnection->Send()) return 0;
    // Each buffer is bound with one byte less than it holds, which leaves room for the closing
    // zero.
    char when[32] = {}, name[256] = {}, error[256] = {}, answer[1024] = {};
    long state = 0;
    int result = 0;
    while (MainConnection->Exec()) {
        if (MainConnection->ResType != CS_ROW_RESULT) continue;
        // Only row results are counted, so other kinds in between do not shift the numbering: the
        // first set holds the changes of state, any later one the bank's answers.
        ++result;
        MainConnection->Flush();
        if (result == 1) {
            MainConnection->Bind(when, sizeof when - 1);
            MainConnection->Bind(&state);
            MainConnection->Bind(name, sizeof name - 1);
            MainConnection->Bind(error, sizeof error - 1);
            while (MainConnection->Fetch()) {
                CString line;
                // A state without a name is shown by its number, for instance "2" after the time.
                if (name[0])
                    line.Format("%s  %s", when, name);
                else
                    line.Format("%s  %ld", when, state);
                if (extended && error[0]) line += CString("  ") + error;
                if (!text.IsEmpty()) text += "\r\n";
                text += line;
            }
        } else {
            MainConnection->Bind(answer, sizeof answer - 1);
            while (MainConnection->Fetch())
                if (answer[0]) {
                    if (!text.IsEmpty()) text += "\r\n";
                    text += answer;
                }
        }
    }
    // Asked after all results have been read. Any value but 1 throws away the lines gathered so
    // far, so a caller never gets half a history.
    if (MainConnection->GetReturnValue() != 1) {
        text.Empty();
        return 0;
    }
    return 1;
}
