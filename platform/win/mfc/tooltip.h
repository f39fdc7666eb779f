// Tool tips: which control shows which tip, and which tip the mouse brings up.
// Nothing pops up without a screen; the state is what a test (or a presenter)
// reads.
#pragma once
#include <utility>
#include <vector>

#include "platform/win/mfc/wnd.h"

#define TOOLTIPS_CLASS "tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_TRANSPARENT 0x0100
#ifndef LPSTR_TEXTCALLBACK
#define LPSTR_TEXTCALLBACK ((LPSTR)-1)
#endif
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    LPSTR lpszText = nullptr;
    LPARAM lParam = 0;
};
typedef TOOLINFO* LPTOOLINFO;

// A tool whose text is LPSTR_TEXTCALLBACK asks its window's parent (WM_NOTIFY) when shown.
#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFO (TTN_FIRST - 0)
#define TTN_NEEDTEXT TTN_GETDISPINFO
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
struct NMTTDISPINFO {
    NMHDR hdr;
    LPSTR lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
typedef NMTTDISPINFO TOOLTIPTEXT;
typedef NMTTDISPINFO* LPNMTTDISPINFO;

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A hidden pop-up window owned by the parent.
    BOOL Create(CWnd* parent, DWORD style = 0);

    // A tool is a whole window (no rectangle, id 0) or a rectangle of it with an id.
    BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId = 0);
    void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId = 0);
    void GetText(CString& text, CWnd* wnd, UINT_PTR toolId = 0) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void SetToolRect(CWnd* wnd, UINT_PTR toolId, LPCRECT rect);

    void Activate(BOOL activate);
    BOOL IsActive() const { return m_active; }
    // Mouse messages of the tools' windows: the tool under the mouse becomes the current one
    // (its tip would show while the control is active); a button press or leaving hides it.
    void RelayEvent(LPMSG msg);
    void Pop() { m_current = -1; }
    void SetDelayTime(UINT delay) { m_delay[TTDT_INITIAL] = delay; }
    void SetDelayTime(DWORD which, int delay) {
        if (which < 4) m_delay[which] = static_cast<UINT>(delay);
    }
    int GetDelayTime(DWORD which) const { return which < 4 ? static_cast<int>(m_delay[which]) : 0; }
    int SetMaxTipWidth(int width) { return std::exchange(m_maxWidth, width); }
    void SetTipBkColor(COLORREF c) { m_bk = c; }
    void SetTipTextColor(COLORREF c) { m_text = c; }

    // The tip the mouse brought up: its text, or empty when none shows.
    CString ShownTip() const;

private:
    struct Tool {
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        CString text;
        bool callback = false;
        bool wholeWindow = true;
    };
    Tool* Find(CWnd* wnd, UINT_PTR id);
    const Tool* Find(CWnd* wnd, UINT_PTR id) const;

    std::vector<Tool> m_tools;
    BOOL m_active = TRUE;
    int m_current = -1;
    UINT m_delay[4] = {500, 100, 5000, 500};
    int m_maxWidth = -1;
    COLORREF m_bk = RGB(255, 255, 225);
    COLORREF m_text = RGB(0, 0, 0);
};
