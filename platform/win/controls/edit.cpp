// The "Edit" control: text, caret and selection, typing, deleting, clipboard,
// undo, limit, styles and notifications as the standard edit gives them.
#include <algorithm>

#include "platform/win/controls/controls_internal.h"

namespace orn::controls {
namespace {

// Implements a text edit control over the window's own text, with selection, caret and undo kept
// beside it in an EditState. EditProc receives the messages: keys go to OnKeyDown and OnChar,
// mouse positions through CharFromX. Typing, deleting, pasting and EM_REPLACESEL meet in
// ReplaceRange, which applies the limit, saves undo, stores the text and notifies the parent,
// while WM_SETTEXT and Undo store the text directly. Lines are worked out from the text whenever
// they are needed, so there is no line table to keep in step. Positions are byte offsets into the
// text.
struct EditState : orn::wnd::ControlState {
    // The selection lies between anchor and caret, in either order, and the caret is the end that
    // moves. Equal values mean no selection.
    int anchor = 0;
    int caret = 0;
    // Binds insertions made through ReplaceRange. WM_SETTEXT does not look at it, so the text can
    // already be longer than the limit.
    int limit = 30000;
    bool modified = false;
    bool overwrite = false;
    bool canUndo = false;
    // A single level of undo: the whole text and selection from before the last change or typing
    // run.
    CString undoText;
    int undoAnchor = 0;
    int undoCaret = 0;
    // True while typed characters follow one another and share one undo step.
    bool typingRun = false;
    char passwordChar = 0;
    bool mouseDown = false;
    int leftMargin = 1;
    int rightMargin = 1;
    int firstLine = 0;
};

EditState& S(HWND h) {
    return StateOf<EditState>(h);
}

CString Text(HWND h) {
    return orn::wnd::RawText(h);
}
bool Multi(HWND h) {
    return (orn::wnd::Style(h) & ES_MULTILINE) != 0;
}
bool ReadOnly(HWND h) {
    return (orn::wnd::Style(h) & ES_READONLY) != 0;
}

int SelMin(const EditState& s) {
    return std::min(s.anchor, s.caret);
}
int SelMax(const EditState& s) {
    return std::max(s.anchor, s.caret);
}

CString ApplyCase(HWND h, CString text) {
    DWORD style = orn::wnd::Style(h);
    if (style & ES_UPPERCASE) text.MakeUpper();
    if (style & ES_LOWERCASE) text.MakeLower();
    return text;
}

void Clamp(HWND h, EditState& s) {
    int len = Text(h).GetLength();
    s.anchor = std::clamp(s.anchor, 0, len);
    s.caret = std::clamp(s.caret, 0, len);
}

void SaveUndo(HWND h, EditState& s, bool typing) {
    // Must run before the text changes. During a typing run the older snapshot is kept, so after
    // typing "abc" an undo brings back the text from before the "a". A caret move, a paste or a
    // deletion ends the run.
    if (!(typing && s.typingRun)) {
        s.undoText = Text(h);
        s.undoAnchor = s.anchor;
        s.undoCaret = s.caret;
        s.canUndo = true;
    }
    s.typingRun = typing;
}

void EditChanged(HWND h) {
    NotifyCommand(h, EN_UPDATE);
    NotifyCommand(h, EN_CHANGE);
}

// Replaces [from, to) with text as a change made through the control; the limit
// cuts what does not fit and tells the parent.
void ReplaceRange(HWND h, EditState& s, int from, int to, CString ins, bool honourLimit, bool typing) {
    CString text = Text(h);
    if (honourLimit) {
        // Room counts the text that will remain after the range is removed: with limit 10, 8
        // characters of text and 3 of them selected, 10 - (8 - 3) leaves 5, so a 7-character
        // insertion is cut to 5. Room is negative when the text is already too long.
        int room = s.limit - (text.GetLength() - (to - from));
        if (room < ins.GetLength()) {
            ins = ins.Left(std::max(room, 0));
            NotifyCommand(h, EN_MAXTEXT);
            // With a selection the change goes on even if nothing fits: the selected text is still
            // removed.
            if (ins.IsEmpty() && from == to) return;
        }
    }
    SaveUndo(h, s, typing);
    CString result = text.Left(from) + ins + text.Mid(to);
    // Caret and flags are updated before the parent is told, so an EN_CHANGE handler that asks for
    // the selection gets the new one.
    s.anchor = s.caret = from + ins.GetLength();
    s.modified = true;
    orn::wnd::SetRawText(h, result);
    EditChanged(h);
}

void ReplaceSelection(HWND h, EditState& s, const CString& ins, bool typing) {
    ReplaceRange(h, s, SelMin(s), SelMax(s), ApplyCase(h, ins), true, typing);
}

// Line layout of a multi-line edit: lines end at "\r\n".
struct Line {
    int start;
    int length;
};
// Gives at least one line, {0, 0} for an empty text, so callers may index the result of LineOf.
// "ab\r\ncd" gives {0, 2} and {4, 2}; lengths leave out the line break. A lone "\n" also ends a
// line, a lone "\r" does not.
std::vector<Line> Lines(const CString& text) {
    std::vector<Line> lines;
    int start = 0;
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n') {
            int end = static_cast<int>(i);
            if (end > start && s[end - 1] == '\r') --end;
            lines.push_back({start, end - start});
            start = static_cast<int>(i) + 1;
        }
    lines.push_back({start, static_cast<int>(s.size()) - start});
    return lines;
}
int LineOf(const std::vector<Line>& lines, int pos) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (pos < lines[i + 1].start) return static_cast<int>(i);
    return static_cast<int>(lines.size()) - 1;
}

void MoveCaret(HWND h, EditState& s, int pos, bool extend) {
    int len = Text(h).GetLength();
    // Callers pass caret - 1 or caret + 1 without a test of their own and rely on this clamp.
    pos = std::clamp(pos, 0, len);
    s.caret = pos;
    if (!extend) s.anchor = pos;
    s.typingRun = false;
    InvalidateRect(h, nullptr, TRUE); // the caret and the selection are part of the picture
    orn::wnd::Notify(h, orn::wnd::Event::State);
}

bool IsWordChar(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// Skips the blanks before the position, then the word: in "one two" it goes from 7 to 4 and from
// there to 0. WordRight skips the word first and then the blanks, so from 0 it also stops at 4.
int WordLeft(const CString& t, int pos) {
    while (pos > 0 && !IsWordChar(t[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(t[pos - 1]))
        --pos;
    return pos;
}
int WordRight(const CString& t, int pos) {
    int len = t.GetLength();
    while (pos < len && IsWordChar(t[pos]))
        ++pos;
    while (pos < len && !IsWordChar(t[pos]))
        ++pos;
    return pos;
}

void Copy(HWND h, EditState& s) {
    // A password edit or an empty selection leaves the clipboard as it was.
    if ((orn::wnd::Style(h) & ES_PASSWORD) || SelMin(s) == SelMax(s)) return;
    SetClipboardText(Text(h).Mid(SelMin(s), SelMax(s) - SelMin(s)));
}

void Clear(HWND h, EditState& s) {
    if (ReadOnly(h) || SelMin(s) == SelMax(s)) return;
    // The limit is not applied, since a deletion can only shorten the text.
    ReplaceRange(h, s, SelMin(s), SelMax(s), CString(), false, false);
}

void Paste(HWND h, EditState& s) {
    if (ReadOnly(h)) return;
    CString clip = ClipboardText();
    if (clip.IsEmpty()) return;
    if (!Multi(h)) {
        // A single line takes the clipboard up to its first line break.
        int cut = clip.FindOneOf("\r\n");
        if (cut >= 0) clip = clip.Left(cut);
    }
    ReplaceSelection(h, s, clip, false);
}

void Undo(HWND h, EditState& s) {
    if (!s.canUndo || ReadOnly(h)) return;
    CString text = Text(h);
    CString back = s.undoText;
    int backAnchor = s.undoAnchor, backCaret = s.undoCaret;
    // The undone state becomes the one that undo brings back again.
    s.undoText = text;
    s.undoAnchor = s.anchor;
    s.undoCaret = s.caret;
    s.anchor = std::min(backAnchor, back.GetLength());
    s.caret = std::min(backCaret, back.GetLength());
    s.typingRun = false;
    s.modified = true;
    orn::wnd::SetRawText(h, back);
    Clamp(h, s);
    EditChanged(h);
}

void OnChar(HWND h, EditState& s, UINT ch) {
    switch (ch) {
    case 0x01:
        // The first call puts the anchor at 0 and the second extends to the end, so everything is
        // selected with the caret last.
        MoveCaret(h, s, 0, false), MoveCaret(h, s, Text(h).GetLength(), true);
        return; // Ctrl+A
    case 0x03:
        // Sent as a message rather than called directly, so a procedure that subclasses the edit
        // sees the command too. These keys come before the read-only test because copying is
        // allowed there.
        SendMessage(h, WM_COPY, 0, 0);
        return;
    case 0x16:
        SendMessage(h, WM_PASTE, 0, 0);
        return;
    case 0x18:
        SendMessage(h, WM_CUT, 0, 0);
        return;
    case 0x1A:
        SendMessage(h, WM_UNDO, 0, 0);
        return;
    default:
        break;
    }
    if (ReadOnly(h)) return;
    if (ch == '\b') {
        if (SelMin(s) != SelMax(s))
            ReplaceRange(h, s, SelMin(s), SelMax(s), CString(), false, false);
        else if (s.caret > 0) {
            CString t = Text(h);
            int from = s.caret - 1;
            // A line break is deleted as a pair: with the caret at 4 in "ab\r\ncd", from goes from
            // 3 to 2, so no stray "\r" is left behind.
            if (Multi(h) && from > 0 && t[from] == '\n' && t[from - 1] == '\r') --from;
            ReplaceRange(h, s, from, s.caret, CString(), false, false);
        }
        return;
    }
    if (ch == '\r' || ch == '\n') {
        if (Multi(h)) ReplaceSelection(h, s, "\r\n", false);
        return;
    }
    if (ch == '\t') {
        if (Multi(h)) ReplaceSelection(h, s, "\t", true);
        return;
    }
    if (ch < 0x20 || ch == 0x7F) return;
    if ((orn::wnd::Style(h) & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
        Beep();
        return;
    }
    CString ins(static_cast<char>(ch));
    if (s.overwrite && SelMin(s) == SelMax(s)) {
        CString t = Text(h);
        // At the end of the text or before a line break there is nothing to overwrite, so the
        // character is inserted and the lines stay apart.
        if (s.caret < t.GetLength() && t[s.caret] != '\r') {
            ReplaceRange(h, s, s.caret, s.caret + 1, ApplyCase(h, ins), true, true);
            return;
        }
    }
    ReplaceSelection(h, s, ins, true);
}

LRESULT OnKeyDown(HWND h, EditState& s, UINT vk, LPARAM lParam) {
    bool shift = KeyHeld(VK_SHIFT);
    bool ctrl = KeyHeld(VK_CONTROL);
    CString t = Text(h);
    // In a combo box the edit hands list keys to the combo.
    HWND parent = GetParent(h);
    if (parent && (vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || vk == VK_PRIOR || vk == VK_NEXT)) {
        char cls[32] = "";
        GetClassName(parent, cls, sizeof cls);
        if (lstrcmpi(cls, WC_COMBOBOX) == 0) return SendMessage(parent, WM_KEYDOWN, vk, lParam);
    }
    switch (vk) {
    case VK_LEFT:
        // Without Shift the first press only collapses the selection to its left edge and does not
        // step further.
        if (!shift && SelMin(s) != SelMax(s))
            MoveCaret(h, s, SelMin(s), false);
        else {
            int pos = ctrl ? WordLeft(t, s.caret) : s.caret - 1;
            // The caret must not stop between "\r" and "\n": from 4 in "ab\r\ncd", pos 3 becomes
            // 2.
            if (Multi(h) && pos > 0 && t[pos] == '\n' && t[pos - 1] == '\r') --pos;
            MoveCaret(h, s, pos, shift);
        }
        return 0;
    case VK_RIGHT:
        if (!shift && SelMin(s) != SelMax(s))
            MoveCaret(h, s, SelMax(s), false);
        else {
            int pos = ctrl ? WordRight(t, s.caret) : s.caret + 1;
            // The same rule going right: from 2 in "ab\r\ncd" the caret jumps over both characters
            // to 4.
            if (Multi(h) && s.caret < t.GetLength() && t[s.caret] == '\r') pos = s.caret + 2;
            MoveCaret(h, s, pos, shift);
        }
        return 0;
    case VK_HOME:
        if (Multi(h) && !ctrl) {
            auto lines = Lines(t);
            MoveCaret(h, s, lines[LineOf(lines, s.caret)].start, shift);
        } else {
            MoveCaret(h, s, 0, shift);
        }
        return 0;
    case VK_END:
        if (Multi(h) && !ctrl) {
            auto lines = Lines(t);
            Line l = lines[LineOf(lines, s.caret)];
            MoveCaret(h, s, l.start + l.length, shift);
        } else {
            MoveCaret(h, s, t.GetLength(), shift);
        }
        return 0;
    case VK_UP:
    case VK_DOWN:
        if (Multi(h)) {
            auto lines = Lines(t);
            int li = LineOf(lines, s.caret);
            // The column is taken from the caret at each press, so passing through a shorter line
            // shortens it for the lines after. On the first or last line the target is out of
            // range and the caret stays.
            int col = s.caret - lines[li].start;
            int target = li + (vk == VK_UP ? -1 : 1);
            if (target >= 0 && target < static_cast<int>(lines.size()))
                MoveCaret(h, s, lines[target].start + std::min(col, lines[target].length), shift);
        } else {
            MoveCaret(h, s, vk == VK_UP ? s.caret - 1 : s.caret + 1, shift);
        }
        return 0;
    case VK_DELETE:
        if (ReadOnly(h)) return 0;
        if (shift) {
            SendMessage(h, WM_CUT, 0, 0);
        } else if (SelMin(s) != SelMax(s)) {
            ReplaceRange(h, s, SelMin(s), SelMax(s), CString(), false, false);
        } else if (s.caret < t.GetLength()) {
            int to = s.caret + 1;
            // Takes the "\n" along with the "\r", so half a line break does not remain in the
            // text.
            if (Multi(h) && t[s.caret] == '\r' && to < t.GetLength() && t[to] == '\n') ++to;
            ReplaceRange(h, s, s.caret, to, CString(), false, false);
        }
        return 0;
    case VK_INSERT:
        if (shift)
            SendMessage(h, WM_PASTE, 0, 0);
        else if (ctrl)
            SendMessage(h, WM_COPY, 0, 0);
        return 0;
    default:
        return DefWindowProc(h, WM_KEYDOWN, vk, lParam);
    }
}

int CharFromX(HWND h, EditState& s, int x, int y) {
    CString t = Text(h);
    int start = 0, length = t.GetLength();
    if (Multi(h)) {
        auto lines = Lines(t);
        // Clamped to the existing lines, so a drag above or below the text picks the first or last
        // line.
        int li = std::clamp(s.firstLine + y / kLineHeight, 0, static_cast<int>(lines.size()) - 1);
        start = lines[li].start;
        length = lines[li].length;
    }
    // Half a cell is added to round to the nearest gap between characters: with margin 1 and cells
    // of 6, x = 3 gives column 0 and x = 4 gives column 1.
    int col = (x - s.leftMargin + kCharWidth / 2) / kCharWidth;
    return start + std::clamp(col, 0, length);
}

} // namespace

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditState& s = S(h);
    switch (msg) {
    case WM_NCCREATE: {
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        // Runs after the default handling, so that the text the window was created with also
        // follows ES_UPPERCASE or ES_LOWERCASE.
        orn::wnd::SetRawText(h, ApplyCase(h, Text(h)));
        return r;
    }
    case WM_CREATE:
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* m = reinterpret_cast<const MSG*>(lParam);
        // Only the Return key of a multi-line edit with ES_WANTRETURN is claimed in full. Without
        // the style IsDialogMessage uses Return for the default button; Tab is not claimed, so it
        // moves the focus.
        if (Multi(h) && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
            (orn::wnd::Style(h) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        orn::wnd::SetRawText(h, ApplyCase(h, CString(text ? text : "")));
        // A text set from outside starts afresh: caret at the start, not modified, nothing to
        // undo.
        s.anchor = s.caret = 0;
        s.modified = false;
        s.canUndo = false;
        s.typingRun = false;
        // A multi-line edit does not report EN_CHANGE for a text set from outside.
        NotifyCommand(h, EN_UPDATE);
        if (!Multi(h)) NotifyCommand(h, EN_CHANGE);
        return TRUE;
    }
    case WM_CHAR:
        OnChar(h, s, static_cast<UINT>(wParam) & 0xFF);
        return 0;
    case WM_KEYDOWN:
        return OnKeyDown(h, s, static_cast<UINT>(wParam), lParam);
    case WM_CUT:
        // In a read-only edit a cut does nothing, not even the copy.
        if (!ReadOnly(h)) {
            Copy(h, s);
            Clear(h, s);
        }
        return 0;
    case WM_COPY:
        Copy(h, s);
        return 0;
    case WM_PASTE:
        Paste(h, s);
        return 0;
    case WM_CLEAR:
        Clear(h, s);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Undo(h, s);
        return s.canUndo;
    case EM_CANUNDO:
        return s.canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        s.canUndo = false;
        s.typingRun = false;
        return 0;
    case EM_GETSEL: {
        int a = SelMin(s), b = SelMax(s);
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
        // The packed result has 16 bits for each end and is capped at 0xFFFF. Longer texts need
        // the pointers, which receive the full values.
        return MAKELRESULT(std::min(a, 0xFFFF), std::min(b, 0xFFFF));
    }
    case EM_SETSEL: {
        int len = Text(h).GetLength();
        int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        int end = static_cast<int>(lParam);
        if (start < 0) {
            s.anchor = s.caret; // no selection, the caret stays
        } else {
            // A negative or too large end means the end of the text, so 0 and -1 select
            // everything. Start and end are not swapped: a start behind the end puts the caret at
            // the front of the selection.
            if (end < 0 || end > len) end = len;
            s.anchor = std::min(start, len);
            s.caret = end;
        }
        s.typingRun = false;
        InvalidateRect(h, nullptr, TRUE);
        orn::wnd::Notify(h, orn::wnd::Event::State);
        return 0;
    }
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        ReplaceRange(h, s, SelMin(s), SelMax(s), ApplyCase(h, CString(text ? text : "")), true, false);
        // ReplaceRange has just saved an undo step; without the caller's consent in wParam it is
        // dropped again.
        if (!wParam) s.canUndo = false;
        return 0;
    }
    case EM_GETMODIFY:
        return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        s.modified = wParam != 0;
        return 0;
    case EM_LIMITTEXT:
        // Zero lifts the limit to the largest value used here. The cap keeps a large wParam from
        // turning negative as an int.
        s.limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return s.limit;
    case EM_SETREADONLY: {
        DWORD style = orn::wnd::Style(h);
        SetWindowLongPtr(h, GWL_STYLE,
                         static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        s.passwordChar = static_cast<char>(wParam);
        DWORD style = orn::wnd::Style(h);
        // The style follows the character, because Copy tests ES_PASSWORD and not passwordChar.
        SetWindowLongPtr(h, GWL_STYLE,
                         static_cast<LONG>(wParam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(s.passwordChar ? s.passwordChar
                                                         : ((orn::wnd::Style(h) & ES_PASSWORD) ? '*' : 0));
    case EM_GETLINECOUNT:
        return Multi(h) ? static_cast<LRESULT>(Lines(Text(h)).size()) : 1;
    case EM_LINEINDEX: {
        auto lines = Lines(Text(h));
        int line = static_cast<int>(static_cast<INT_PTR>(wParam));
        // A negative index asks for the line that holds the caret; an index past the last line
        // answers -1.
        if (line < 0) line = LineOf(lines, s.caret);
        return line < static_cast<int>(lines.size()) ? lines[line].start : -1;
    }
    case EM_LINELENGTH: {
        auto lines = Lines(Text(h));
        int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (pos < 0) return lines[LineOf(lines, s.caret)].length;
        return lines[LineOf(lines, pos)].length;
    }
    case EM_LINEFROMCHAR: {
        auto lines = Lines(Text(h));
        int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        return LineOf(lines, pos < 0 ? s.caret : pos);
    }
    case EM_GETLINE: {
        auto lines = Lines(Text(h));
        char* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam >= lines.size()) return 0;
        // The first word of the buffer holds its size; the line is not terminated.
        WORD max = *reinterpret_cast<WORD*>(buf);
        int n = std::min<int>(max, lines[wParam].length);
        Text(h).str().copy(buf, static_cast<size_t>(n), static_cast<size_t>(lines[wParam].start));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        return s.firstLine;
    case EM_LINESCROLL:
        s.firstLine = std::max(0, s.firstLine + static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLLCARET:
    case EM_SCROLL:
        return TRUE;
    case EM_SETMARGINS:
        if (wParam & EC_LEFTMARGIN) s.leftMargin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN) s.rightMargin = HIWORD(lParam);
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(s.leftMargin, s.rightMargin);
    case EM_POSFROMCHAR: {
        CString t = Text(h);
        int pos = static_cast<int>(wParam);
        if (pos < 0 || pos > t.GetLength()) return -1;
        auto lines = Lines(t);
        int li = LineOf(lines, pos);
        // The inverse of CharFromX: with margin 1, column 3 gives x = 1 + 3 * 6 = 19, and 19 maps
        // back to (19 - 1 + 3) / 6 = 3. The y value is negative for lines above firstLine.
        return MAKELONG(s.leftMargin + (pos - lines[li].start) * kCharWidth,
                        (li - s.firstLine) * kLineHeight);
    }
    case EM_CHARFROMPOS: {
        int pos = CharFromX(h, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return MAKELONG(pos, LineOf(Lines(Text(h)), pos));
    }
    case EM_GETRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r) {
            GetClientRect(h, r);
            r->left += s.leftMargin;
            r->right -= s.rightMargin;
        }
        return 0;
    }
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_SETTABSTOPS:
    case EM_FMTLINES:
        return TRUE;
    case kEditSetOverwrite:
        s.overwrite = wParam != 0;
        return 0;
    case WM_SETFOCUS:
        CreateCaret(h, nullptr, 1, kLineHeight);
        InvalidateRect(h, nullptr, TRUE);
        NotifyCommand(h, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.mouseDown = false;
        DestroyCaret();
        InvalidateRect(h, nullptr, TRUE);
        NotifyCommand(h, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != h) SetFocus(h);
        // Focus handlers run inside SetFocus and may send the focus elsewhere; the click then
        // neither moves the caret nor captures the mouse.
        if (GetFocus() != h) return 0;
        int pos = CharFromX(h, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        MoveCaret(h, s, pos, (wParam & MK_SHIFT) != 0);
        s.mouseDown = true;
        // The capture keeps mouse moves coming when the drag leaves the window, so the selection
        // goes on growing.
        SetCapture(h);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.mouseDown) MoveCaret(h, s, CharFromX(h, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (s.mouseDown) {
            s.mouseDown = false;
            // Released only if this window still holds it, so that another window's capture is not
            // ended.
            if (GetCapture() == h) ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        CString t = Text(h);
        int pos = CharFromX(h, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        int a = pos, b = pos;
        // Grows both ways from the click to the nearest blanks or line breaks. Between two blanks
        // a and b stay equal and nothing is selected.
        while (a > 0 && IsWordChar(t[a - 1]))
            --a;
        while (b < t.GetLength() && IsWordChar(t[b]))
            ++b;
        MoveCaret(h, s, a, false);
        MoveCaret(h, s, b, true);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        EditPaint e;
        e.leftMargin = s.leftMargin;
        e.passwordChar = s.passwordChar;
        // The ends are passed unsorted, since EditPaint takes the selection in either order.
        e.selStart = s.anchor;
        e.selEnd = s.caret;
        e.caret = s.caret;
        PaintEdit(h, e);
        return 0;
    }
    case WM_CONTEXTMENU:
        return 0;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

} // namespace orn::controls
