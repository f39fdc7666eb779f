// The scripted UI driver of the tests. Installed for the life of a test, it
// runs a handler for each modal dialog that opens (found by template id or by
// caption) that acts as a user would: focus by a click, keys one by one through
// the message pump, clicks, choices. Message boxes are answered from the script
// and recorded. A dialog or a box that the script does not expect fails the test
// with its text and is cancelled.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/win/afx.h"

namespace test {

// Modifier keys held around a key press.
enum Mods : unsigned { NoMods = 0, Shift = 1, Ctrl = 2, Alt = 4 };

class Dialog {
public:
    // A dialog in its modal loop, or any window (a modeless dialog) pumped directly.
    explicit Dialog(HWND hwnd, orn::ui::ModalLoop* loop = nullptr);

    HWND hwnd() const { return m_hwnd; }
    UINT templateId() const;
    CString caption() const;
    // The control with the id (searched through nested containers too), or null.
    HWND item(int id) const;

    // Focus by a click, each character as a key, then Tab to move on.
    void type(int id, const char* text);
    // Focus by a click, select the whole text with Home and Shift+End, type, then Tab.
    void retype(int id, const char* text);
    // Characters as keys to the window that has the focus.
    void keys(const char* text);
    // One key (virtual-key code) with modifiers held.
    void press(UINT vk, unsigned mods = NoMods);
    // The key of a character (as the keyboard layout gives it) with modifiers held.
    void pressChar(char ch, unsigned mods = NoMods);
    // A left click in the middle of the control.
    void click(int id);
    void doubleClick(int id);
    // Focus by a click at the control's end, nothing typed.
    void focus(int id);
    // Picks the item with this text (any case) in a combo or list box as a user does.
    void choose(int id, const char* itemText);
    // Clicks a check box or radio button until it has the state.
    void check(int id, bool on = true);
    // The close box of the caption (WM_SYSCOMMAND SC_CLOSE), as the user closes a window.
    void close();
    // Pumps what is pending.
    void pump();
    // Pumps, waiting for the next message between rounds, until done() holds: a
    // worker's results reach this thread as messages. Answers done(); fails the
    // test when a minute passes without it.
    bool pumpUntil(const std::function<bool()>& done);

    CString text(int id) const;
    bool isEnabled(int id) const;
    bool isVisible(int id) const;
    int checked(int id) const;
    int selection(int id) const;
    // The id of the control holding the focus (0 when outside the dialog).
    int focusId() const;
    bool ended() const;

private:
    HWND usable(int id, const char* action) const;
    HWND m_hwnd;
    orn::ui::ModalLoop* m_loop;
};

struct MessageRecord {
    CString text;
    CString caption;
    UINT type = 0;
    int answer = 0;
    UINT icon() const { return type & MB_ICONMASK; }
    UINT buttons() const { return type & MB_TYPEMASK; }
    UINT defaultButton() const { return type & MB_DEFMASK; }
};

// A help call: the file, the command and its data.
struct HelpRecord {
    CString file;
    UINT command = 0;
    DWORD_PTR data = 0;
};

class ScriptedUi : public orn::ui::Driver {
public:
    using Handler = std::function<void(Dialog&)>;
    using MessageHandler = std::function<int(const MessageRecord&)>;

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The handler runs each time the dialog opens.
    void onDialog(UINT templateId, Handler handler);
    void onDialog(const char* caption, Handler handler);
    // The handler of every dialog that no handler by id or caption takes.
    void onAnyDialog(Handler handler) { m_anyDialog = std::move(handler); }
    // Answers for the next message boxes, in order.
    void answer(int button);
    // Answers every box (after the queued answers are used up).
    void onMessage(MessageHandler handler);
    // The next file or folder chooser returns the path; an empty path cancels it.
    void answerFile(const CString& path);
    // The same, leaving the filter with this number (from 1) chosen.
    void answerFile(const CString& path, int filterIndex);
    // The next colour chooser answers the colour.
    void answerColor(COLORREF colour);
    // The next font chooser answers the font (size in points).
    void answerFont(const CString& faceName, int pointSize, bool bold = false, bool italic = false);
    // The next colour or font chooser is cancelled.
    void cancelColor();
    void cancelFont();
    // What the file choosers were asked, in order.
    const std::vector<orn::ui::FileDialogRequest>& fileRequests() const { return m_fileRequests; }

    const std::vector<MessageRecord>& messages() const { return m_messages; }
    void clearMessages() { m_messages.clear(); }
    int beeps() const { return m_beeps; }
    // The help calls made, in order.
    const std::vector<HelpRecord>& helpCalls() const { return m_helpCalls; }
    // Dialogs that opened: their template ids (0 for none) and captions.
    const std::vector<std::pair<UINT, CString>>& dialogs() const { return m_dialogs; }

    // The driver.
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
    void Beep(UINT type) override { ++m_beeps; }
    bool HasUser() const override { return true; }
    void RunModal(orn::ui::ModalLoop& loop) override;
    CString GetClipboardText() override { return m_clipboard; }
    void SetClipboardText(const CString& text) override { m_clipboard = text; }
    bool ChooseFile(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths) override;
    bool ChooseFileAndFilter(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths,
                             int& filterIndex) override;
    bool ChooseColor(COLORREF& colour) override;
    bool ChooseFont(CString& faceName, int& pointSize, bool& bold, bool& italic) override;
    void Help(const CString& file, UINT command, DWORD_PTR data) override {
        m_helpCalls.push_back({file, command, data});
    }

private:
    orn::ui::Driver* m_previous = nullptr;
    std::map<UINT, Handler> m_byId;
    std::map<CString, Handler> m_byCaption;
    Handler m_anyDialog;
    std::deque<int> m_answers;
    MessageHandler m_messageHandler;
    std::deque<CString> m_files;
    std::deque<int> m_fileFilters; // 0: keep the request's
    std::vector<orn::ui::FileDialogRequest> m_fileRequests;
    struct FontAnswer {
        bool chosen = false;
        CString face;
        int size = 0;
        bool bold = false, italic = false;
    };
    std::deque<std::pair<bool, COLORREF>> m_colors;
    std::deque<FontAnswer> m_fonts;
    std::vector<MessageRecord> m_messages;
    std::vector<std::pair<UINT, CString>> m_dialogs;
    CString m_clipboard;
    int m_beeps = 0;
    std::vector<HelpRecord> m_helpCalls;
};

// A child's rectangle in its parent's client coordinates.
inline RECT ClientRectOf(HWND parent, HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace test
