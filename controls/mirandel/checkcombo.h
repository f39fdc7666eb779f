// A drop-down list whose items carry check boxes, with an optional all-items
// item first; the closed field shows the checked items joined by "; ".
#pragma once
#include <vector>

#include "platform/win/afx.h"

class CCheckComboBox : public CComboBox {
public:
    CCheckComboBox();
    ~CCheckComboBox() override;

    // The style's four low bits become a drop-down list with variable-height
    // owner-drawn items that hold strings.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // Answers the previous state (0 or 1); the index must name an item.
    int SetCheck(int index, int state);
    int GetCheck(int index) const;
    void CheckAll(int state);

    // On: appends the all-items item (call before adding the others); off:
    // removes item 0 when it is the all-items item.
    void SetAllCheckOp(int on);
    int GetAllCheckOp() const { return m_bAllCheckOp; }
    long GetAllCheckOpValue() const { return m_lAllData; }
    CString GetAllCheckOpStr() const { return m_strAllText; }

    // The item data (or the texts) of the checked items in list order; only
    // the all-items item when it is checked.
    void SaveToArray(CDWordArray& data);
    void SaveToArray(CStringArray& texts);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

    // The text of the closed field.
    CString GetDisplayText();

    // Toggles an item of the dropped list as a click on it does: the
    // all-items rule runs, the list is repainted and the parent notified.
    void ToggleFromList(int index);
    // A right click in the dropped list: all checked, or none when all were.
    void ToggleAllFromList();

protected:
    void RecalcText();
    void ApplyAllItemsRule(int toggled);
    void NotifyParent();
    bool IsAllItem(int index) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg HBRUSH OnCtlColorListBox(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg BOOL OnDropDown();

    CString m_strText;
    HWND m_hListBox = nullptr;
    int m_bTextValid = 0;
    int m_bItemHeightSet = 0;
    std::vector<BYTE> m_checks;
    int m_bAllCheckOp = 0;
    CString m_strAllText = "-- Все --";
    long m_lAllData = -1;

    friend LRESULT CALLBACK ComboBoxListBoxProc(HWND, UINT, WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The procedure that takes over the drop-down list of the check list that
// was opened last.
LRESULT CALLBACK ComboBoxListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
