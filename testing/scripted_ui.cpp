/*
 * Plays the user in tests of the interface. While a ScriptedUi lives it is the installed driver,
 * and message boxes, modal dialogs and choosers are answered from the queues and handlers the test
 * filled beforehand. RunModal hands the window to a handler as a Dialog, whose methods send clicks
 * and key strokes and then pump the messages they cause. A request without a script is a test
 * failure and gets a cancelling answer, so the program under test can carry on.
 */
#include "testing/scripted_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/win/window/window.h"

namespace test {
namespace {

std::string Utf8(const CString& s) {
    return Cp1251ToUtf8(s);
}

CString ClassOf(HWND h) {
    char cls[64] = "";
    GetClassName(h, cls, sizeof cls);
    return CString(cls);
}

// A direct child wins over a deeper one with the same id; after that the children are searched
// depth first. This finds controls on a page or panel nested in the dialog.
HWND FindDescendant(HWND parent, int id) {
    if (HWND direct = GetDlgItem(parent, id)) return direct;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (HWND found = FindDescendant(c, id)) return found;
    return nullptr;
}

// The character a key brings along; 0 for keys that type nothing, such as VK_HOME.
UINT CharForKey(UINT vk) {
    switch (vk) {
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_TAB:
        return '\t';
    case VK_BACK:
        return '\b';
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

// One key stroke with the modifiers held around it, as a user's fingers give it.
void Stroke(UINT vk, UINT ch, unsigned mods) {
    // Modifiers go down before the key and come up after it in reverse order, so the key's handler
    // sees them held.
    if (mods & Shift) orn::wnd::KeyDown(VK_SHIFT);
    if (mods & Ctrl) orn::wnd::KeyDown(VK_CONTROL);
    if (mods & Alt) orn::wnd::KeyDown(VK_MENU);
    orn::wnd::KeyDown(vk, ch);
    orn::wnd::KeyUp(vk);
    if (mods & Alt) orn::wnd::KeyUp(VK_MENU);
    if (mods & Ctrl) orn::wnd::KeyUp(VK_CONTROL);
    if (mods & Shift) orn::wnd::KeyUp(VK_SHIFT);
}

// The buttons a box of the type offers.
std::vector<int> Buttons(UINT type) {
    // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION still offers Yes
    // and No. A plain MB_OK takes the default case.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// The most careful button the box has: Cancel, then No, then Abort. A Yes/No box gets IDNO, an
// Abort/Retry/Ignore box IDABORT, and a box with OK alone IDOK.
int CancellingAnswer(UINT type) {
    auto b = Buttons(type);
    if (std::find(b.begin(), b.end(), IDCANCEL) != b.end()) return IDCANCEL;
    if (std::find(b.begin(), b.end(), IDNO) != b.end()) return IDNO;
    if (std::find(b.begin(), b.end(), IDABORT) != b.end()) return IDABORT;
    return IDOK;
}

} // namespace

// ---- Dialog ----

Dialog::Dialog(HWND hwnd, orn::ui::ModalLoop* loop) : m_hwnd(hwnd), m_loop(loop) {}

UINT Dialog::templateId() const {
    // Without a modal loop the dialog is known by its window alone, and the template is looked up
    // from the handle.
    return m_loop ? m_loop->TemplateId() : orn::dlg::TemplateId(m_hwnd);
}

CString Dialog::caption() const {
    return orn::wnd::RawText(m_hwnd);
}

HWND Dialog::item(int id) const {
    return IsWindow(m_hwnd) ? FindDescendant(m_hwnd, id) : nullptr;
}

// A modal loop can have ended while its window still exists, so both are asked.
bool Dialog::ended() const {
    return !IsWindow(m_hwnd) || (m_loop ? m_loop->Ended() : false);
}

void Dialog::pump() {
    if (m_loop)
        m_loop->Pump(false);
    else
        orn::wnd::PumpPending(IsWindow(m_hwnd) ? m_hwnd : nullptr);
}

bool Dialog::pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        pump();
        // Asked after the pump and before the clock, so a condition met by the messages just
        // handled counts even when the minute is over.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "what was awaited in \"" << Utf8(caption()) << "\" never came";
            return false;
        }
        ::WaitMessage();
    }
}

// Gives the control only if a user could act on it now; otherwise it records a failure naming the
// action and answers null, and the caller does nothing.
HWND Dialog::usable(int id, const char* action) const {
    if (ended()) {
        ADD_FAILURE() << action << " " << id << ": the dialog \"" << Utf8(caption()) << "\" has ended";
        return nullptr;
    }
    HWND h = item(id);
    if (!h) {
        ADD_FAILURE() << action << ": no control " << id << " in \"" << Utf8(caption()) << "\"";
        return nullptr;
    }
    bool enabled = true;
    // IsWindowEnabled tells of one window alone, so the parents are asked as well, up to and
    // including the first that is not a child: a control in a disabled panel, or in a dialog
    // disabled by another above it, counts as disabled. IsWindowVisible takes the parents into
    // account by itself.
    for (HWND w = h; w; w = (orn::wnd::Style(w) & WS_CHILD) ? GetParent(w) : nullptr)
        enabled = enabled && IsWindowEnabled(w);
    if (!IsWindowVisible(h) || !enabled) {
        ADD_FAILURE() << action << ": control " << id << " (\"" << Utf8(orn::wnd::RawText(h)) << "\") is "
                      << (IsWindowVisible(h) ? "disabled" : "hidden");
        return nullptr;
    }
    return h;
}

void Dialog::focus(int id) {
    HWND h = usable(id, "focus");
    if (!h) return;
    // A combo box with an edit part takes the click in its edit.
    if (ClassOf(h).CompareNoCase(WC_COMBOBOX) == 0)
        if (HWND edit = FindWindowEx(h, nullptr, WC_EDIT, nullptr)) h = edit;
    RECT r;
    GetClientRect(h, &r);
    // Clicked at the right edge, so in a left-aligned edit the caret lands behind a short text: a
    // client area of 100 by 20 is clicked at (99, 10). The maximum keeps the point from going
    // negative when the area is empty.
    orn::wnd::Click(h, POINT{std::max<LONG>(r.right - 1, 0), r.bottom / 2});
    pump();
}

void Dialog::keys(const char* text) {
    // A null text types nothing. The dialog is asked before each character because a key may end
    // it, as Enter on a default button does.
    for (const char* p = text; p && *p && !ended(); ++p) {
        unsigned char ch = static_cast<unsigned char>(*p);
        bool shift = false;
        UINT vk = orn::wnd::KeyForChar(ch, &shift);
        // Enter brings a carriage return, so a line feed in the text is sent as one. The character
        // is unsigned, so Cyrillic letters above 127 do not turn negative.
        Stroke(vk, ch == '\n' ? '\r' : ch, shift ? Shift : NoMods);
        pump();
    }
}

void Dialog::press(UINT vk, unsigned mods) {
    if (ended()) {
        ADD_FAILURE() << "press " << vk << ": the dialog has ended";
        return;
    }
    // With Ctrl held the stroke carries no character: Ctrl+Enter arrives as the key without '\r'.
    Stroke(vk, (mods & Ctrl) ? 0 : CharForKey(vk), mods);
    pump();
}

void Dialog::close() {
    if (ended()) {
        ADD_FAILURE() << "close: the dialog has ended";
        return;
    }
    // Posted as the title bar's close command, so the dialog's own handling of it runs during the
    // pump and may refuse to close.
    PostMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    pump();
}

void Dialog::pressChar(char ch, unsigned mods) {
    if (ended()) {
        ADD_FAILURE() << "press: the dialog has ended";
        return;
    }
    bool shift = false;
    UINT vk = orn::wnd::KeyForChar(static_cast<unsigned char>(ch), &shift);
    // Shift is added when the character needs it, on top of the modifiers the caller asked for.
    Stroke(vk, static_cast<unsigned char>(ch), shift ? mods | Shift : mods);
    pump();
}

void Dialog::type(int id, const char* text) {
    if (!usable(id, "type")) return;
    focus(id);
    keys(text);
    // Tab moves the focus on, so whatever the dialog does when the field is left happens too. It
    // is left out when the typing ended the dialog, where press would record a failure.
    if (!ended()) press(VK_TAB);
}

void Dialog::retype(int id, const char* text) {
    if (!usable(id, "retype")) return;
    focus(id);
    // Home and then Shift+End select the line, and the first character typed replaces the
    // selection.
    press(VK_HOME);
    press(VK_END, Shift);
    keys(text);
    if (!ended()) press(VK_TAB);
}

namespace {
// Where a user clicks a control: the middle of its client area.
POINT Middle(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return POINT{r.right / 2, r.bottom / 2};
}
} // namespace

void Dialog::click(int id) {
    HWND h = usable(id, "click");
    if (!h) return;
    orn::wnd::Click(h, Middle(h));
    pump();
}

void Dialog::doubleClick(int id) {
    HWND h = usable(id, "double-click");
    if (!h) return;
    orn::wnd::DoubleClick(h, Middle(h));
    pump();
}

void Dialog::choose(int id, const char* itemText) {
    HWND h = usable(id, "choose");
    if (!h) return;
    CString cls = ClassOf(h);
    bool combo = cls.CompareNoCase(WC_COMBOBOX) == 0;
    UINT find = combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
    // The -1 starts the search at the first item. The whole text must match, though Windows
    // ignores case here.
    int index =
        static_cast<int>(SendMessage(h, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(itemText)));
    if (index < 0) {
        CString items;
        int count = static_cast<int>(SendMessage(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            int len = static_cast<int>(
                SendMessage(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
            // One byte more for the closing zero. An error answers a negative length, which is
            // taken as 0.
            std::string buf(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
            SendMessage(h, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(buf.data()));
            items += CString(" \"") + buf.c_str() + "\"";
        }
        ADD_FAILURE() << "choose: no item \"" << Utf8(CString(itemText)) << "\" in control " << id
                      << "; items:" << Utf8(items);
        return;
    }
    if (combo) {
        // Open the list with a click, then click the item.
        RECT r;
        GetClientRect(h, &r);
        // The low two bits of the style are the kind of combo box. A simple one shows its list all
        // the time, and a list already open would be closed by another click.
        if (!SendMessage(h, CB_GETDROPPEDSTATE, 0, 0) && (orn::wnd::Style(h) & 3) != CBS_SIMPLE) {
            orn::wnd::Click(h, POINT{std::max<LONG>(r.right - 8, 0), r.bottom / 2});
            pump();
        }
        PostMessage(h, orn::controls::kComboListClick, static_cast<WPARAM>(index), 0);
        pump();
    } else {
        // The item is scrolled into view before its rectangle is read, or the click could fall
        // outside the list.
        SendMessage(h, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT ir;
        SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ir));
        orn::wnd::Click(h, POINT{(ir.left + ir.right) / 2 + 16, (ir.top + ir.bottom) / 2});
        pump();
    }
}

void Dialog::check(int id, bool on) {
    HWND h = usable(id, "check");
    if (!h) return;
    // A three-state box may need more than one click: from undetermined, a click gives unchecked
    // and the next checked, which the third pass finds. Undetermined counts as not checked. When
    // the box already stands as asked, nothing is clicked.
    for (int i = 0; i < 3 && !ended(); ++i) {
        LRESULT state = SendMessage(h, BM_GETCHECK, 0, 0);
        if ((state == BST_CHECKED) == on) return;
        click(id);
    }
    // The state after the third click is looked at here, unless a click ended the dialog and the
    // control with it.
    if (!ended() && (SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
        ADD_FAILURE() << "check: control " << id << " does not change its check by a click";
}

// Like the other queries, this works on hidden and disabled controls and records no failure: a
// missing control reads as an empty text.
CString Dialog::text(int id) const {
    HWND h = item(id);
    if (!h) return CString();
    int len = GetWindowTextLength(h);
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    int n = GetWindowText(h, buf.data(), len + 1);
    return CString(buf.data(), n);
}

bool Dialog::isEnabled(int id) const {
    HWND h = item(id);
    return h && IsWindowEnabled(h);
}

bool Dialog::isVisible(int id) const {
    HWND h = item(id);
    return h && IsWindowVisible(h);
}

int Dialog::checked(int id) const {
    HWND h = item(id);
    return h ? static_cast<int>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

int Dialog::selection(int id) const {
    HWND h = item(id);
    // The same -1 that Windows answers when nothing is selected.
    if (!h) return -1;
    bool combo = ClassOf(h).CompareNoCase(WC_COMBOBOX) == 0;
    return static_cast<int>(SendMessage(h, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

int Dialog::focusId() const {
    HWND f = GetFocus();
    // The focus may be deeper than the dialog's own controls, as in the edit of a combo box;
    // climbing to the dialog's direct child gives the combo's id. The climb stops at a window that
    // is not a child, because GetParent would go on to its owner, and the answer is then 0.
    for (HWND h = f; h; h = GetParent(h)) {
        if (GetParent(h) == m_hwnd) return GetDlgCtrlID(h);
        if (!(orn::wnd::Style(h) & WS_CHILD)) break;
    }
    return 0;
}

// ---- ScriptedUi ----

ScriptedUi::ScriptedUi() {
    // The driver before this one is kept and put back by the destructor, so scripts may nest as
    // long as the inner one ends first.
    m_previous = orn::ui::SetDriver(this);
    orn::wnd::SetUiThread(orn::wnd::CurrentThreadId());
}

ScriptedUi::~ScriptedUi() {
    orn::ui::SetDriver(m_previous);
    // An answer left over means the program asked less often than the test expected.
    if (!m_answers.empty()) ADD_FAILURE() << m_answers.size() << " message box answer(s) left unused";
    if (!m_files.empty()) ADD_FAILURE() << m_files.size() << " file chooser answer(s) left unused";
}

void ScriptedUi::onDialog(UINT templateId, Handler handler) {
    m_byId[templateId] = std::move(handler);
}
void ScriptedUi::onDialog(const char* caption, Handler handler) {
    m_byCaption[CString(caption)] = std::move(handler);
}
void ScriptedUi::answer(int button) {
    m_answers.push_back(button);
}
void ScriptedUi::onMessage(MessageHandler handler) {
    m_messageHandler = std::move(handler);
}
void ScriptedUi::answerFile(const CString& path) {
    answerFile(path, 0);
}

void ScriptedUi::answerFile(const CString& path, int filterIndex) {
    // The path and its filter are queued together and taken together, so the two queues stay in
    // step. A filter of 0 keeps the one the program asked for.
    m_files.push_back(path);
    m_fileFilters.push_back(filterIndex);
}

void ScriptedUi::answerColor(COLORREF colour) {
    m_colors.emplace_back(true, colour);
}

void ScriptedUi::cancelColor() {
    m_colors.emplace_back(false, 0);
}

void ScriptedUi::answerFont(const CString& faceName, int pointSize, bool bold, bool italic) {
    m_fonts.push_back({true, faceName, pointSize, bold, italic});
}

void ScriptedUi::cancelFont() {
    m_fonts.push_back({});
}

int ScriptedUi::MessageBox(HWND, const CString& text, const CString& caption, UINT type) {
    MessageRecord rec;
    rec.text = text;
    rec.caption = caption;
    rec.type = type;
    // Queued answers go first, in order; the handler is asked once they are used up. With neither,
    // the box is a failure and gets the cancelling answer.
    if (!m_answers.empty()) {
        rec.answer = m_answers.front();
        m_answers.pop_front();
    } else if (m_messageHandler) {
        rec.answer = m_messageHandler(rec);
    } else {
        ADD_FAILURE() << "unexpected message box \"" << Utf8(caption) << "\": " << Utf8(text);
        rec.answer = CancellingAnswer(type);
    }
    // A button the box does not offer is a failure, since no user could have pressed it; the
    // answer is still recorded and returned.
    auto offered = Buttons(type);
    if (std::find(offered.begin(), offered.end(), rec.answer) == offered.end())
        ADD_FAILURE() << "the script answers " << rec.answer
                      << " to a box without that button: " << Utf8(text);
    m_messages.push_back(rec);
    return rec.answer;
}

void ScriptedUi::RunModal(orn::ui::ModalLoop& loop) {
    HWND h = loop.Window();
    UINT id = loop.TemplateId();
    // Read before the first pump, which may close the window and take its caption along.
    CString caption = orn::wnd::RawText(h);
    // Shown, even when what it waits for (a worker's end) is already queued
    // and it closes before its script would act.
    m_dialogs.emplace_back(id, caption);
    loop.Pump(false);
    if (loop.Ended()) return;
    Handler handler;
    // The template id is tried first, then the caption, then the handler for all dialogs. An id of
    // 0 names no template and goes straight to the caption. The handler is copied, so a script may
    // register another for the same dialog while it runs.
    if (auto it = m_byId.find(id); id && it != m_byId.end()) handler = it->second;
    if (!handler)
        if (auto it = m_byCaption.find(caption); it != m_byCaption.end()) handler = it->second;
    if (!handler) handler = m_anyDialog;
    if (!handler) {
        ADD_FAILURE() << "unexpected dialog " << id << " \"" << Utf8(caption) << "\"";
        loop.End(IDCANCEL);
        loop.Pump(false);
        return;
    }
    Dialog d(h, &loop);
    handler(d);
    loop.Pump(false);
    // A script has to close its dialog. One left open is a failure and is cancelled here, so that
    // the code which opened it gets control back.
    if (!loop.Ended()) {
        ADD_FAILURE() << "dialog " << id << " \"" << Utf8(caption) << "\" is still open after its script";
        loop.End(IDCANCEL);
        loop.Pump(false);
    }
}

bool ScriptedUi::ChooseFile(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths) {
    // Recorded before the answer is looked for, so a test can also inspect a request it had no
    // answer for.
    m_fileRequests.push_back(request);
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << Utf8(request.title) << "\"";
        return false;
    }
    CString path = m_files.front();
    m_files.pop_front();
    if (!m_fileFilters.empty()) m_fileFilters.pop_front();
    // An empty path stands for a user who cancels the chooser; it uses up its place in the queue
    // like a real one.
    if (path.IsEmpty()) return false;
    paths.assign(1, path);
    return true;
}

bool ScriptedUi::ChooseFileAndFilter(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths,
                                     int& filterIndex) {
    filterIndex = request.filterIndex;
    // The filter is only read here; ChooseFile removes it together with its path. A value above 0
    // replaces the requested filter, as when the user picks another file type: with 1 requested
    // and 2 queued, the program gets 2.
    if (!m_fileFilters.empty() && m_fileFilters.front() > 0) filterIndex = m_fileFilters.front();
    return ChooseFile(request, paths);
}

bool ScriptedUi::ChooseColor(COLORREF& colour) {
    if (m_colors.empty()) {
        ADD_FAILURE() << "unexpected colour chooser";
        return false;
    }
    auto [chosen, answer] = m_colors.front();
    m_colors.pop_front();
    // A cancelled chooser leaves the caller's colour as it was.
    if (chosen) colour = answer;
    return chosen;
}

bool ScriptedUi::ChooseFont(CString& faceName, int& pointSize, bool& bold, bool& italic) {
    if (m_fonts.empty()) {
        ADD_FAILURE() << "unexpected font chooser \"" << Utf8(faceName) << "\"";
        return false;
    }
    FontAnswer a = m_fonts.front();
    m_fonts.pop_front();
    // Returns before the outputs are written, so a cancelled chooser leaves the caller's font
    // unchanged.
    if (!a.chosen) return false;
    faceName = a.face;
    pointSize = a.size;
    bold = a.bold;
    italic = a.italic;
    return true;
}

} // namespace test
