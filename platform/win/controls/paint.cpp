// What the standard controls draw: the parent chooses the colours through
// WM_CTLCOLOR* as it does on Windows, and the drawing is recorded by the DC.
#include "platform/win/controls/controls_internal.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <vector>

namespace orn::controls {

// Draws edit, static and button controls in reply to a paint request. Apart from owner-drawn
// buttons, each painter gets its DC from BeginControlPaint, which sets default colours, lets the
// parent replace them and fills the client area, so the painters add only content. A null DC means
// nothing was begun and the painter returns at once; otherwise EndControlPaint must be reached on
// every path with the same PAINTSTRUCT. Control state such as selection, check and pushed comes in
// as arguments, while text, style, focus and enabled state are read from the window.
HDC BeginControlPaint(HWND h, UINT ctlColorMessage, PAINTSTRUCT& ps) {
    HDC dc = BeginPaint(h, &ps);
    if (!dc) return nullptr;
    if (HFONT font = orn::wnd::Font(h)) SelectObject(dc, font);
    bool disabled = !IsWindowEnabled(h);
    bool window = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    // Defaults go in before the parent is asked, so whatever colours its handler sets on this DC
    // win, and a parent that sets none still leaves readable text.
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : (window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT)));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(h))
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    // With no parent, or a null reply, the background falls back to a system brush. Neither kind
    // of brush is deleted here: the parent keeps its own, and system brushes are shared.
    if (!brush) brush = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
    RECT client;
    GetClientRect(h, &client);
    FillRect(dc, &client, brush);
    return dc;
}

void EndControlPaint(HWND h, PAINTSTRUCT& ps) {
    EndPaint(h, &ps);
}

namespace {
// Measures count characters starting at offset from. A count of zero or less gives 0 without
// touching the DC, so callers can measure the empty stretch before a line's first character.
int TextWidth(HDC dc, const CString& text, int from, int count) {
    SIZE size{0, 0};
    if (count > 0) GetTextExtentPoint32(dc, text.GetString() + from, count, &size);
    return size.cx;
}
} // namespace

// Draws the whole text first, then goes over it line by line to add the selection and the caret.
// Both are placed by measuring text with the DC's current font, so that font must stay selected
// throughout.
void PaintEdit(HWND h, const EditPaint& e) {
    DWORD style = orn::wnd::Style(h);
    // A read-only or disabled edit asks for the colours of a static.
    UINT ctl = (style & ES_READONLY) || !IsWindowEnabled(h) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, ctl, ps);
    if (!dc) return;
    CString text = orn::wnd::RawText(h);
    // The mask has one character for each real one, so selection and caret offsets still fit, and
    // every later measurement uses the masked widths.
    if (style & ES_PASSWORD) text = CString(e.passwordChar ? e.passwordChar : '*', text.GetLength());
    RECT r;
    GetClientRect(h, &r);
    // The margin moves r itself, because the highlight and caret positions below are worked out
    // from r.left too.
    r.left += e.leftMargin;
    UINT align = (style & ES_CENTER) ? DT_CENTER : ((style & ES_RIGHT) ? DT_RIGHT : DT_LEFT);
    bool multi = (style & ES_MULTILINE) != 0;
    DrawText(dc, text, text.GetLength(), &r,
             align | DT_NOPREFIX | (multi ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE));

    // The selection and the caret show while the edit has the focus; ES_NOHIDESEL keeps the
    // selection shown without it. The selected characters are drawn again over the highlight.
    bool focused = GetFocus() == h;
    int len = text.GetLength();
    // The selection may run backwards or past the end of the text. With selStart 7, selEnd 2 and 5
    // characters this gives 2 to 5; equal ends give an empty range, which is not shown.
    int selFrom = std::clamp(std::min(e.selStart, e.selEnd), 0, len);
    int selTo = std::clamp(std::max(e.selStart, e.selEnd), 0, len);
    bool showSelection = selFrom < selTo && (focused || (style & ES_NOHIDESEL));
    if (!showSelection && !focused) {
        EndControlPaint(h, ps);
        return;
    }
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int lineHeight = tm.tmHeight > 0 ? tm.tmHeight : kLineHeight;
    // Lines as the edit keeps them: a single line, or the lines between "\r\n".
    struct Line {
        int start, length;
    };
    std::vector<Line> lines;
    if (multi) {
        int start = 0;
        for (int i = 0; i < len; ++i)
            if (text[i] == '\n') {
                // Drops the '\r' of a pair from the line's length; a bare '\n' also ends a line.
                // For "ab\r\ncd" the '\n' is at 3, so the first line is {0, 2} and the next starts
                // at 4. The i > start test keeps the look back inside the current line.
                int end = (i > start && text[i - 1] == '\r') ? i - 1 : i;
                lines.push_back({start, end - start});
                start = i + 1;
            }
        // The rest after the last '\n' is always added, even when empty, so empty text or text
        // ending in a line break still has a line to hold the caret.
        lines.push_back({start, len - start});
    } else {
        lines.push_back({0, len});
    }
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Read back from the DC, not from the system colours, since the parent may have changed them;
    // they are restored after each highlighted run.
    COLORREF normalText = GetTextColor(dc);
    COLORREF normalBk = GetBkColor(dc);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int width = TextWidth(dc, text, line.start, line.length);
        // Repeats the alignment DrawText applied, so the overlay lands on the text. Centring a 40
        // pixel line between 0 and 100 gives x = 30.
        int x = r.left;
        if (align == DT_RIGHT)
            x = r.right - width;
        else if (align == DT_CENTER)
            x = r.left + (r.right - r.left - width) / 2;
        int top = r.top + static_cast<int>(li) * lineHeight;
        // Cuts the selection down to this line. For lines {0, 2} and {4, 2}, a selection from 1 to
        // 5 highlights 1 to 2 on the first and 4 to 5 on the second; a line outside it gets from
        // >= to and is skipped.
        int from = std::max(selFrom, line.start), to = std::min(selTo, line.start + line.length);
        if (showSelection && from < to) {
            int left = x + TextWidth(dc, text, line.start, from - line.start);
            int right = left + TextWidth(dc, text, from, to - from);
            RECT box{left, top, right, top + lineHeight};
            HBRUSH brush = CreateSolidBrush(highlight);
            FillRect(dc, &box, brush);
            // This brush was created for the run, so it is freed here, unlike the system brush
            // used for the caret.
            DeleteObject(brush);
            SetTextColor(dc, highlightText);
            SetBkColor(dc, highlight);
            DrawText(dc, text.GetString() + from, to - from, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            SetTextColor(dc, normalText);
            SetBkColor(dc, normalBk);
        }
        // The end is inclusive because the caret can stand after the last character. Drawing it
        // after the highlight keeps it visible over selected text.
        if (focused && e.caret >= line.start && e.caret <= line.start + line.length) {
            int cx = x + TextWidth(dc, text, line.start, e.caret - line.start);
            RECT caret{cx, top, cx + 1, top + lineHeight};
            FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
            SetCaretPos(cx, top);
            focused = false; // one caret, on the first line that holds its position
        }
    }
    EndControlPaint(h, ps);
}

void PaintStatic(HWND h) {
    DWORD style = orn::wnd::Style(h);
    // The type is a number held in the low bits, not a set of flags, so it is masked out once and
    // compared for equality.
    DWORD type = style & SS_TYPEMASK;
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h, WM_CTLCOLORSTATIC, ps);
    if (!dc) return;
    RECT r;
    GetClientRect(h, &r);
    if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
        int colour = type == SS_BLACKFRAME ? COLOR_WINDOWFRAME
                                           : (type == SS_GRAYFRAME ? COLOR_BTNSHADOW : COLOR_WINDOW);
        FrameRect(dc, &r, GetSysColorBrush(colour));
    } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        int colour =
            type == SS_BLACKRECT ? COLOR_WINDOWFRAME : (type == SS_GRAYRECT ? COLOR_BTNSHADOW : COLOR_WINDOW);
        FillRect(dc, &r, GetSysColorBrush(colour));
    } else if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    } else if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = h;
        dis.hDC = dc;
        dis.rcItem = r;
        // SendMessage returns only when the parent has handled the message, so a structure on the
        // stack is enough; the DC in it is good only until EndControlPaint.
        SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else if (type == SS_BITMAP) {
        // The picture STM_SETIMAGE gave: centred with SS_CENTERIMAGE, else at the top left.
        auto picture = reinterpret_cast<HBITMAP>(SendMessage(h, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP info{};
        if (picture && GetObject(picture, sizeof info, &info)) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, picture);
            const bool centre = (style & SS_CENTERIMAGE) != 0;
            BitBlt(dc, centre ? (r.right - r.left - info.bmWidth) / 2 : 0,
                   centre ? (r.bottom - r.top - info.bmHeight) / 2 : 0, info.bmWidth, info.bmHeight, source,
                   0, 0, SRCCOPY);
            // The picture belongs to the control, not to this function, so it is taken out of the
            // memory DC before that DC is deleted.
            SelectObject(source, old);
            DeleteDC(source);
        }
    } else if (type != SS_ICON) {
        CString text = orn::wnd::RawText(h);
        UINT format = type == SS_CENTER ? DT_CENTER : (type == SS_RIGHT ? DT_RIGHT : DT_LEFT);
        if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
            format |= DT_SINGLELINE;
        else
            format |= DT_WORDBREAK;
        if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        // DT_VCENTER works only together with DT_SINGLELINE, so centring also overrides the word
        // wrap chosen above.
        if (style & SS_CENTERIMAGE) format |= DT_SINGLELINE | DT_VCENTER;
        DrawText(dc, text, text.GetLength(), &r, format);
    }
    // Drawn last so the content can't cover the sunken edge.
    if (style & SS_SUNKEN) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    EndControlPaint(h, ps);
}

// The caller passes the check state and whether the button is down; the type in the style then
// picks owner drawing, group box, box with label, or push button.
void PaintButton(HWND h, UINT check, bool pushed) {
    DWORD style = orn::wnd::Style(h);
    DWORD type = style & BS_TYPEMASK;
    RECT r;
    GetClientRect(h, &r);
    // Owner-drawn buttons bypass BeginControlPaint: no colour message is sent and no background is
    // filled, so the whole face is left to the parent's WM_DRAWITEM handler.
    if (type == BS_OWNERDRAW) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (pushed ? ODS_SELECTED : 0) | (GetFocus() == h ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
        dis.hwndItem = h;
        dis.hDC = dc;
        dis.rcItem = r;
        SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        EndPaint(h, &ps);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginControlPaint(h,
                               type == BS_GROUPBOX || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON
                                   ? WM_CTLCOLORBTN
                                   : WM_CTLCOLORSTATIC,
                               ps);
    if (!dc) return;
    CString text = orn::wnd::RawText(h);
    if (type == BS_GROUPBOX) {
        RECT frame = r;
        // Lowers the frame by half a text line so that its top edge runs level with the middle of
        // the label, which is drawn afterwards over it.
        frame.top += kLineHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        RECT label{8, 0, r.right - 8, kLineHeight};
        DrawText(dc, text, text.GetLength(), &label, DT_LEFT | DT_SINGLELINE);
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
               type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        // Centres a 13 pixel box vertically: a height of 21 gives top 4 and bottom 17. BS_LEFTTEXT
        // then moves the box to the right edge.
        int top = (r.bottom - 13) / 2;
        RECT box{0, top, 13, top + 13};
        if (style & BS_LEFTTEXT) OffsetRect(&box, r.right - 13, 0);
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
        if (check == BST_CHECKED || check == BST_INDETERMINATE) {
            RECT mark = box;
            // Insetting by 3 on each side leaves a 7 pixel mark inside the sunken edge; its colour
            // alone tells checked from indeterminate.
            InflateRect(&mark, -3, -3);
            FillRect(dc, &mark, GetSysColorBrush(check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        // The 17 pixels taken off the label are the 13 of the box plus a gap of 4, on whichever
        // side the box stands.
        RECT label = r;
        if (style & BS_LEFTTEXT)
            label.right -= 17;
        else
            label.left += 17;
        DrawText(dc, text, text.GetLength(), &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    } else {
        RECT face = r;
        DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (type == BS_DEFPUSHBUTTON) FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        // A bitmap button shows its picture in place of the text, centred (a
        // pixel lower while pushed); without one it shows the text.
        auto picture = (style & BS_BITMAP)
                           ? reinterpret_cast<HBITMAP>(SendMessage(h, BM_GETIMAGE, IMAGE_BITMAP, 0))
                           : nullptr;
        BITMAP info{};
        if (picture && GetObject(picture, sizeof info, &info)) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, picture);
            const int shift = pushed ? 1 : 0;
            BitBlt(dc, (r.right - r.left - info.bmWidth) / 2 + shift,
                   (r.bottom - r.top - info.bmHeight) / 2 + shift, info.bmWidth, info.bmHeight, source, 0, 0,
                   SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        } else {
            // Also reached when BS_BITMAP is set but there is no picture or its size can't be
            // read.
            DrawText(dc, text, text.GetLength(), &face, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
    }
    EndControlPaint(h, ps);
}

} // namespace orn::controls
