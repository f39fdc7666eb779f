// The frame's status bar.
#include "platform/win/mfc/framebars.h"

#include <algorithm>
#include <cstring>

// Holds a row of text panes in m_panes and paints them in one child window. No layout is stored:
// OnPaint asks GetItemRect for each pane's rectangle, which is worked out from the pane widths and
// the current client size. Panes may be set before or after Create, since the methods that touch
// the window check m_hWnd first. The window text is pane 0, so the text messages go through
// SetPaneText and GetPaneText.
IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

namespace {
// Insets the panes from the window's edge and the text from its pane's sides.
constexpr int kBorder = 2;
constexpr int kGap = 2;
// Measuring and painting share this font, so that a width found in SetIndicators fits the text
// OnPaint draws.
LOGFONT BarFont() {
    return orn::gdi::DefaultGuiFont();
}
} // namespace

int CStatusBar::GetHeight() const {
    return orn::gdi::FontMetrics(BarFont()).tmHeight + 2 * kBorder + 4;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    CRect client;
    parent->GetClientRect(&client);
    const int h = GetHeight();
    // The alignment bits belong to the bar and are not window styles, so they are taken out; the
    // bar starts at the bottom whichever was given.
    const DWORD windowStyle = (style & ~(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) | WS_CHILD;
    if (!CreateEx(0, nullptr, nullptr, windowStyle, 0, client.bottom - h, client.Width(), h,
                  parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // The frame makes room for the bar.
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent)) frame->RecalcLayout();
    return TRUE;
}

// Replaces all panes. Null ids with a count of 0 simply leave the bar empty.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (!ids && count > 0) return FALSE;
    m_panes.clear();
    BOOL ok = TRUE;
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        if (p.id == ID_SEPARATOR) {
            p.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else if (!p.text.LoadString(p.id)) {
            ok = FALSE; // an indicator without its string still gets its pane
        }
        // The bare text width; GetItemRect adds a border on both sides.
        p.width = static_cast<int>(orn::gdi::TextWidth(BarFont(), p.text, p.text.GetLength()));
        m_panes.push_back(p);
    }
    if (m_hWnd) Invalidate();
    return ok;
}

// Where an id occurs more than once, as separators may, the first pane wins.
int CStatusBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id) return static_cast<int>(i);
    return -1;
}

// An index out of range gives the same answer as a separator pane, so check it against GetCount
// when the difference matters.
UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].id : ID_SEPARATOR;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
    if (index < 0 || index >= GetCount()) return FALSE;
    const CString t = text ? text : "";
    // Unchanged text leaves early, with neither a repaint nor a notification.
    if (m_panes[index].text == t) return TRUE;
    m_panes[index].text = t;
    if (update && m_hWnd) {
        Invalidate();
        orn::wnd::Notify(m_hWnd, orn::wnd::Event::Text);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount()) return;
    m_panes[index].id = id;
    m_panes[index].style = style;
    m_panes[index].width = width;
    if (m_hWnd) Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    id = GetItemID(index);
    style = GetPaneStyle(index);
    width = index >= 0 && index < GetCount() ? m_panes[index].width : 0;
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (index >= 0 && index < GetCount()) m_panes[index].style = style;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect) return;
    *rect = RECT{};
    if (index < 0 || index >= GetCount() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // Fixed panes take their width from the right; stretching panes share what is left.
    int fixed = 0, stretching = 0;
    for (const Pane& p : m_panes) {
        if (p.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += p.width + kGap + 2 * kBorder;
    }
    // With a client width of 300, one stretching pane and then one of width 30, fixed is 30 + 2 +
    // 4 = 36 and spare is 300 - 36 - 2 = 262. The panes span 2 to 264 and 266 to 300.
    const int spare = std::max(0, client.Width() - fixed - kBorder);
    int x = kBorder;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& p = m_panes[i];
        const int w = (p.style & SBPS_STRETCH) ? spare / std::max(1, stretching) : p.width + 2 * kBorder;
        if (i == index) {
            *rect = CRect(x, kBorder, x + w, client.bottom - kBorder);
            return;
        }
        x += w + kGap;
    }
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    CFont font;
    LOGFONT lf = BarFont();
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (!(m_panes[i].style & SBPS_NOBORDERS))
            dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
        CRect text = r;
        text.DeflateRect(kBorder, 0);
        dc.DrawText(m_panes[i].text, &text,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The old font goes back first because a GDI font must not be deleted while selected, and font
    // is destroyed before dc at the end of the method.
    dc.SelectObject(old);
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Stretching panes change width with the window and move those after them, so the whole bar is
    // repainted.
    Invalidate();
}

// The window text of the bar is its first pane's text (the frame's message line).
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    // A bar without panes gets a message pane here, so that text arriving before SetIndicators has
    // a place.
    if (m_panes.empty()) m_panes.push_back(Pane{ID_SEPARATOR, SBPS_NOBORDERS | SBPS_STRETCH, 0, CString()});
    SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam));
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    const int max = static_cast<int>(wParam);
    if (!buffer || max <= 0) return 0;
    const CString t = GetPaneText(0);
    // The size counts the terminator: "Ready" with room for 4 copies "Rea" and a null, and returns
    // 3.
    const int n = std::min(t.GetLength(), max - 1);
    std::memcpy(buffer, t.GetString(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    return GetPaneText(0).GetLength();
}
