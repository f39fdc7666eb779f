// Date and time fields: fixed-width texts whose digits are overwritten in
// place; the separators are stepped over.
#pragma once
#include "core/carbonel/date.h"
#include "xcontrols.h"

// "Today" for the date fields: read anew each time, on the layer's clock, so
// that a program left running over midnight offers the new day.
class XCurrentDate {
public:
    Date Get() const { return Date(); }
    operator Date() const { return Get(); }
};
extern const XCurrentDate XCurrDate;

class DateEdit : public XEdit {
    DECLARE_DYNCREATE(DateEdit)
public:
    DateEdit();
    Date GetValue();
    void SetValue(const Date& value);

    // Leaving a field whose text is no date is told and the field takes
    // today's date; the field and the window the focus went to are noted for
    // the save that moved the focus. This is the field whose leave towards
    // `to` was refused since the last call, or null: the note is taken either
    // way, a refusal towards another window forgotten.
    static HWND TakeRefusedLeave(HWND to);
    // A year typed with two digits alone (its last two still the layout's)
    // is this century's: "30.12.26" becomes 30.12.2026, never the year 2600.
    // Done when the field is left and when a form reads it.
    void CompleteShortYear();

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    CString ZeroText() const;

    Date m_dReference{0L};
    char m_cPlaceholder = '0';
    // The positions of the text typed since the field got the focus, one bit each.
    unsigned m_typed = 0;
    DECLARE_MESSAGE_MAP()
};

class TimeEdit : public XEdit {
    DECLARE_DYNCREATE(TimeEdit)
public:
    TimeEdit();
    void SetShowSecond(int on) { m_bShowSecond = on; }
    int GetShowSecond() const { return m_bShowSecond; }
    // Throws DateError for a text that is no time.
    Date GetValueSimple();
    Date GetValue();
    void SetValue(const Date& value);

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT PasteFromClipboard(WPARAM, LPARAM);

    CString ZeroText() const;
    int Length() const { return m_bShowSecond ? 8 : 5; }
    sDateFormat Layout() const { return m_bShowSecond ? DATE_HHMMSS : DATE_HHMM; }

    Date m_dReference;
    int m_bShowSecond = 0;
    char m_cPlaceholder = '0';
    DECLARE_MESSAGE_MAP()
};

// The save of a form (its OK, draft button or Ctrl+Enter) moves the focus to
// `target` as a click on it would, so that the focused field's leave rule
// runs; with `target` null or already focused, the leave that brought the
// focus where it is counts. False when that leave refused the field's value:
// the focus is back on that field and the save stops, storing nothing.
bool LeaveForSave(CWnd* target);

extern "C" void DDX_Date(CDataExchange* pDX, int id, Date& value);
extern "C" void DDX_Time(CDataExchange* pDX, int id, Date& value);
