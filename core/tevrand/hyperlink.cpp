/*
 * Turns text with HTML-style anchors into a static control whose links can be clicked or walked
 * with the keyboard, and starts an external program for a link target. New text passes through
 * ParseLinks, which strips the anchors and records where each visible text lies in the stripped
 * string. Layout then breaks that string into lines, draws it and stores the links' rectangles,
 * which the mouse handlers query through LinkAt. m_nFocusedLink ties mouse, keyboard and focus
 * together; -1 means no link. Activating a link sends a click to the owner or parent and opens
 * nothing by itself: OpenLinkTarget is a separate call.
 */
#include "hyperlink.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/ui/driver.h"

#ifndef WM_UPDATEUISTATE
#define WM_UPDATEUISTATE 0x0128
#endif

namespace {

// Searched for in the lower-cased text, so both tags must stay in lower case here.
const std::string kStartTag = "<a href=";
const std::string kEndTag = "</a>";

// Changes ASCII letters only, byte for byte. The length stays the same, so a position found in the
// result is also valid in the original string.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool IsWordEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

IMPLEMENT_DYNCREATE(CLinkStatic, CStatic)

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMsg)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUiState)
END_MESSAGE_MAP()

CLinkStatic::CLinkStatic() : m_hHandCursor(IDC_HAND), m_crText(GetSysColor(COLOR_WINDOWTEXT)) {}

CLinkStatic::~CLinkStatic() = default;

// Returns the text with its anchors replaced by their visible texts; links may be null when just
// that text is wanted. An anchor without a quote or an end tag ends the search, and the rest stays
// as it is. Example: 'Go <a href="a.b">here</a> now' gives "Go here now" and one link with start
// 3, text "here" and target "a.b"; the search resumes at 7.
CString CLinkStatic::ParseLinks(const CString& text, std::vector<std::unique_ptr<CLink>>* links) {
    if (links) links->clear();
    std::string s = text.str();
    size_t from = 0;
    long index = 0;
    while (true) {
        // Made again on each pass because the replacement below shifts everything after the
        // anchor.
        std::string lower = Lower(s);
        size_t start = lower.find(kStartTag, from);
        if (start == std::string::npos) break;
        size_t quote = lower.find('"', start + kStartTag.size());
        if (quote == std::string::npos) break;
        size_t endTag = lower.find(kEndTag, quote + 1);
        if (endTag == std::string::npos) break;
        size_t end = endTag + kEndTag.size();
        std::string anchor = s.substr(start, end - start);

        // The target lies between the anchor's first two quotes, the visible
        // text between its first ">" and the next "<".
        std::string target;
        size_t q1 = anchor.find('"');
        size_t q2 = q1 == std::string::npos ? std::string::npos : anchor.find('"', q1 + 1);
        if (q2 != std::string::npos) target = anchor.substr(q1 + 1, q2 - q1 - 1);
        std::string visible;
        size_t gt = anchor.find('>');
        if (gt != std::string::npos) {
            size_t lt = anchor.find('<', gt + 1);
            visible = anchor.substr(gt + 1, (lt == std::string::npos ? anchor.size() : lt) - gt - 1);
        }
        if (links) {
            auto link = std::make_unique<CLink>();
            // Earlier anchors are already replaced at this point, so the position counts in the
            // final display text, which Layout relies on.
            link->m_nStart = static_cast<long>(start);
            link->m_nIndex = index;
            link->m_strText = CString(visible);
            link->m_strTarget = CString(target);
            links->push_back(std::move(link));
        }
        ++index;
        s.replace(start, end - start, visible);
        // Go on from the same place: the visible text holds no "<".
        from = start;
        // An empty visible text cannot cause an endless loop, since the replacement has removed
        // the whole anchor from the string.
        if (visible.empty()) continue;
        from = start + visible.size();
    }
    return CString(s);
}

// The old link objects are destroyed here, so pointers from GetLink or GetFocusedLink end with
// this call. The focus index belonged to the old list and is dropped, and the cleared layout flag
// makes LinkAt measure again.
CString CLinkStatic::SetLinkText(const CString& text) {
    m_strDisplay = ParseLinks(text, &m_Links);
    m_nFocusedLink = -1;
    m_bLaidOut = false;
    return m_strDisplay;
}

const CLinkStatic::CLink* CLinkStatic::GetFocusedLink() const {
    return GetLink(m_nFocusedLink);
}

const CLinkStatic::CLink* CLinkStatic::GetLink(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Links.size())) return nullptr;
    return m_Links[static_cast<size_t>(index)].get();
}

void CLinkStatic::SetBackgroundColor(COLORREF colour) {
    m_crBackground = colour;
    if (GetSafeHwnd()) Invalidate();
}
void CLinkStatic::SetTextColor(COLORREF colour) {
    m_crText = colour;
    if (GetSafeHwnd()) Invalidate();
}
void CLinkStatic::SetLinkColor(COLORREF colour) {
    m_crLink = colour;
    if (GetSafeHwnd()) Invalidate();
}

void CLinkStatic::BeginModalState() {
    EnableWindow(FALSE);
}
void CLinkStatic::EndModalState() {
    EnableWindow(TRUE);
}

// Runs before the window exists, so that PreSubclassWindow can tell a window made through Create
// from one taken over from a template.
BOOL CLinkStatic::PreCreateWindow(CREATESTRUCT& cs) {
    m_bSelfCreated = TRUE;
    return CStatic::PreCreateWindow(cs);
}

// A control of a dialog template brings its anchors in its window text; a
// control this class made has parsed its text already.
void CLinkStatic::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    if (!m_bSelfCreated) {
        CString raw;
        GetWindowText(raw);
        CString display = SetLinkText(raw);
        // Makes OnSetText hand the stripped text straight on. Parsed a second time, it would show
        // no anchors and the links just found would be lost.
        m_bPassText = true;
        ::SendMessage(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(display)));
        m_bPassText = false;
    }
    m_bSelfCreated = FALSE;
}

// Returns 1 and replaces text with the display text on success; otherwise returns 0 and leaves
// text alone. The window is created empty and gets its text last, through OnSetText.
int CLinkStatic::CreateLinkText(const RECT& rect, CString& text, CFont* font, CWnd* parent, UINT id) {
    if (text.IsEmpty() || !font || !font->GetSafeHandle() || !parent || !::IsWindow(parent->GetSafeHwnd()))
        return 0;
    // Replacing an anchor always shortens the text, so equal strings mean that none was found.
    if (ParseLinks(text, nullptr) == text) return 0; // no link in it
    m_bSelfCreated = TRUE;
    if (!Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id)) {
        m_bSelfCreated = FALSE;
        return 0;
    }
    m_bSelfCreated = FALSE;
    SetFont(font);
    BuildUnderlineFont(static_cast<HFONT>(font->GetSafeHandle()));
    SetWindowText(text);
    // Filled by OnSetText during the SetWindowText call above, so the order of the two matters.
    text = m_strDisplay;
    return 1;
}

// The window itself stores the stripped text, and the result is the length of that text, not of
// the one passed in.
LRESULT CLinkStatic::OnSetText(WPARAM wParam, LPARAM lParam) {
    if (m_bPassText) return Default();
    CString display = SetLinkText(CString(reinterpret_cast<LPCTSTR>(lParam)));
    DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(display)));
    Invalidate();
    return display.GetLength();
}

LRESULT CLinkStatic::OnUpdateUiState(WPARAM, LPARAM) {
    Default();
    Invalidate();
    return 0;
}

// Derives the link font from the given one and remembers its handle, by which Layout notices a
// changed font. If the font cannot be read, the previous state stays and Layout tries again next
// time.
void CLinkStatic::BuildUnderlineFont(HFONT font) {
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT lf{};
    if (!::GetObject(font, sizeof lf, &lf)) return;
    lf.lfUnderline = TRUE;
    m_UnderlineFont.DeleteObject();
    m_UnderlineFont.CreateFontIndirect(&lf);
    m_hUnderlineBase = font;
}

// Measuring and drawing share this one pass, so the rectangles for hit tests match the words on
// screen. With draw false nothing is painted, but the rectangles are still rebuilt.
void CLinkStatic::Layout(CDC* dc, bool draw) {
    CRect client;
    GetClientRect(&client);
    for (auto& link : m_Links)
        link->m_Rects.clear();

    CFont* plainFont = GetFont();
    HFONT plainHandle = plainFont ? static_cast<HFONT>(plainFont->GetSafeHandle())
                                  : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!m_UnderlineFont.GetSafeHandle() || m_hUnderlineBase != plainHandle) BuildUnderlineFont(plainHandle);
    CFont* plain = CFont::FromHandle(plainHandle);
    CFont* underline = m_UnderlineFont.GetSafeHandle() ? &m_UnderlineFont : plain;
    CFont* oldFont = dc->SelectObject(plain);

    if (draw) {
        // A background of -1 means no colour of its own: the parent is asked for its brush, with
        // the system face colour as the fallback.
        if (m_crBackground != static_cast<COLORREF>(-1)) {
            dc->FillSolidRect(&client, m_crBackground);
        } else {
            CWnd* parent = GetParent();
            HBRUSH brush =
                parent ? reinterpret_cast<HBRUSH>(::SendMessage(parent->GetSafeHwnd(), WM_CTLCOLORSTATIC,
                                                                reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                                                reinterpret_cast<LPARAM>(m_hWnd)))
                       : nullptr;
            if (brush)
                ::FillRect(dc->GetSafeHdc(), &client, brush);
            else
                dc->FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
        }
        dc->SetBkMode(TRANSPARENT);
    }

    // Runs of plain text and of links, in order.
    struct Run {
        int from, to;
        long link; // -1 plain
    };
    // For "Go here now" with a link at 3 of length 4 the runs are 0-3 plain, 3-7 link 0 and 7-11
    // plain.
    std::vector<Run> runs;
    const std::string& s = m_strDisplay.str();
    int at = 0;
    for (auto& link : m_Links) {
        int start = static_cast<int>(link->m_nStart);
        int end = start + link->m_strText.GetLength();
        if (start > at) runs.push_back({at, start, -1});
        runs.push_back({start, end, link->m_nIndex});
        at = end;
    }
    if (at < static_cast<int>(s.size())) runs.push_back({at, static_cast<int>(s.size()), -1});

    int x = client.left, y = client.top;
    int width = client.Width();
    for (const Run& run : runs) {
        bool isLink = run.link >= 0;
        dc->SelectObject(isLink ? underline : plain);
        if (draw) dc->SetTextColor(isLink ? m_crLink : m_crText);
        int lineHeight = dc->GetTextExtent("XXX", 3).cy;
        int pos = run.from;
        while (pos < run.to) {
            char c = s[static_cast<size_t>(pos)];
            if (c == '\n') {
                x = client.left;
                y += lineHeight;
                ++pos;
                continue;
            }
            if (c == '\r') {
                ++pos;
                continue;
            }
            int wordEnd = pos;
            while (wordEnd < run.to && !IsWordEnd(s[static_cast<size_t>(wordEnd)]) &&
                   s[static_cast<size_t>(wordEnd)] != '\r')
                ++wordEnd;
            // One following blank is drawn with the word but left out of the width test, so it
            // cannot push the word to the next line.
            int chunkEnd = wordEnd;
            if (chunkEnd < run.to &&
                (s[static_cast<size_t>(chunkEnd)] == ' ' || s[static_cast<size_t>(chunkEnd)] == '\t'))
                ++chunkEnd;
            CString word(s.data() + pos, wordEnd - pos);
            CString chunk(s.data() + pos, chunkEnd - pos);
            int wordWidth = word.IsEmpty() ? 0 : dc->GetTextExtent(word).cx;
            // Width 100 and x at 80: a word of 20 still fits, one of 21 wraps. A word at the left
            // edge never wraps, so one wider than the control is drawn there and runs over.
            if (x > client.left && x - client.left + wordWidth > width) {
                x = client.left;
                y += lineHeight;
                // One blank that would lead the new line is dropped.
                if (word.IsEmpty()) {
                    pos = chunkEnd;
                    continue;
                }
            }
            if (draw && !chunk.IsEmpty()) dc->TextOut(x, y, chunk);
            // Each word gets its own rectangle, as a link may spread over several lines. The
            // blanks between its words belong to none.
            if (isLink && wordWidth > 0) {
                CRect r(x, y, x + wordWidth, y + lineHeight);
                m_Links[static_cast<size_t>(run.link)]->m_Rects.push_back(r);
                if (draw && run.link == m_nFocusedLink && ::GetFocus() == m_hWnd) dc->DrawFocusRect(&r);
            }
            x += chunk.IsEmpty() ? 0 : dc->GetTextExtent(chunk).cx;
            pos = chunkEnd;
        }
    }
    dc->SelectObject(oldFont);
    m_bLaidOut = true;
}

void CLinkStatic::OnPaint() {
    CPaintDC dc(this);
    Layout(&dc, true);
}

// Takes client coordinates and returns a link index or -1. Hit tests can arrive before the first
// paint, hence the measuring pass.
long CLinkStatic::LinkAt(CPoint client) {
    if (!m_bLaidOut) {
        CClientDC dc(this);
        Layout(&dc, false);
    }
    for (auto& link : m_Links)
        for (const CRect& r : link->m_Rects)
            if (r.PtInRect(client)) return link->m_nIndex;
    return -1;
}

// Over a link the control is an ordinary client area; elsewhere the mouse
// passes through to the window below.
LRESULT CLinkStatic::OnNcHitTest(CPoint point) {
    CPoint client = point;
    ScreenToClient(&client);
    return LinkAt(client) >= 0 ? HTCLIENT : HTTRANSPARENT;
}

BOOL CLinkStatic::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    POINT p;
    ::GetCursorPos(&p);
    CPoint client(p);
    ScreenToClient(&client);
    if (LinkAt(client) >= 0) {
        orn::ui::CurrentDriver().SetCursor(m_hHandCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(wnd, hitTest, message);
}

void CLinkStatic::OnLButtonDown(UINT, CPoint point) {
    long link = LinkAt(point);
    // Set before SetFocus, because OnSetFocus picks the first link when none is chosen yet.
    m_nFocusedLink = link;
    if (link >= 0 && ::GetFocus() != m_hWnd) SetFocus();
    Invalidate();
}

void CLinkStatic::OnLButtonUp(UINT, CPoint point) {
    long link = LinkAt(point);
    // The release must hit the link that was pressed. Losing the focus in between resets the
    // index, and the click is dropped.
    if (link >= 0 && link == m_nFocusedLink) Activate();
}

// The receiver learns which link was meant from GetFocusedLink. It should read it before moving
// the focus, since OnKillFocus clears the index.
void CLinkStatic::Activate() {
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (!target) return;
    ::SendMessage(target->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void CLinkStatic::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    switch (ch) {
    case VK_RETURN:
    case VK_SPACE:
        if (m_nFocusedLink >= 0) Activate();
        return;
    case VK_TAB: {
        bool back = ::GetKeyState(VK_SHIFT) < 0;
        long next = m_nFocusedLink + (back ? -1 : 1);
        // With three links, Tab on index 2 gives 3 and changes nothing. OnGetDlgCodeMsg applies
        // the same limits and must be kept in step.
        if (m_nFocusedLink >= 0 && next >= 0 && next < static_cast<long>(m_Links.size())) {
            m_nFocusedLink = next;
            Invalidate();
        }
        return;
    }
    default:
        CStatic::OnKeyDown(ch, repeat, flags);
    }
}

// Tab stays inside the control until its last link (Shift+Tab its first);
// Enter and Space belong to the control while a link has the focus.
LRESULT CLinkStatic::OnGetDlgCodeMsg(WPARAM, LPARAM lParam) {
    LRESULT code = 0;
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Without a focused link no key is claimed, so the dialog handles Tab and Enter as usual.
    if (msg && msg->message == WM_KEYDOWN && m_nFocusedLink >= 0) {
        if (msg->wParam == VK_TAB) {
            bool back = ::GetKeyState(VK_SHIFT) < 0;
            if (back ? m_nFocusedLink > 0 : m_nFocusedLink + 1 < static_cast<long>(m_Links.size()))
                code |= DLGC_WANTTAB;
        } else if (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE) {
            code |= DLGC_WANTALLKEYS;
        }
    }
    return code;
}

void CLinkStatic::OnSetFocus(CWnd* oldWnd) {
    CStatic::OnSetFocus(oldWnd);
    // Starts at the first link whichever way the focus came, but keeps a link that a mouse press
    // has just chosen.
    if (m_nFocusedLink < 0 && !m_Links.empty()) m_nFocusedLink = 0;
    Invalidate();
}

void CLinkStatic::OnKillFocus(CWnd* newWnd) {
    CStatic::OnKillFocus(newWnd);
    m_nFocusedLink = -1;
    Invalidate();
}

// ---------------------------------------------------------------- opening a target

bool IsOpenableLinkTarget(const CString& target) {
    const std::string& t = target.str();
    if (t.empty()) return false;
    // Control characters and blanks anywhere rule the target out; bytes above 0x7F pass.
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    std::string lower = Lower(t);
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:", "www."})
        if (lower.rfind(scheme, 0) == 0 && lower.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

// TRUE means that a program was started, not that it showed the target. With process given, the
// caller receives the handle and has to close it; on failure it holds null.
BOOL OpenLinkTarget(const CString& target, HANDLE* process) {
    if (process) *process = nullptr;
    if (!IsOpenableLinkTarget(target)) return FALSE;
    CString url = target;
    if (Lower(url.str()).rfind("www.", 0) == 0) url = "http://" + url;

    std::vector<CString> command;
    // The variable may carry arguments ahead of the target. When it is unset, empty or splits into
    // nothing, xdg-open is used.
    if (const char* opener = std::getenv("ORN_OPENER"); opener && *opener)
        command = orn::process::SplitCommandLine(orn::path::FromNative(opener));
    if (command.empty()) command.push_back("xdg-open");
    CString program = command.front();
    std::vector<CString> args(command.begin() + 1, command.end());
    // Added after the splitting, so the target stays one argument whatever characters it holds.
    args.push_back(url);
    HANDLE started = orn::process::Launch(program, args);
    if (!started) return FALSE;
    if (process)
        *process = started;
    else
        CloseHandle(started);
    return TRUE;
}
