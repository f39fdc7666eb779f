// The picker of the order a recall names: the orders of one account entered
// in a period, listed in a grid (sorted by the titles pressed, where the kind
// sorts), one of them handed back to the recall's form.
#pragma once
#include <optional>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/acclist.h"
#include "recallkind.h"
#include "recallorders.h"

namespace recall {

// The grid's columns of a kind: titles, second titles, widths, alignment.
struct sPickerColumn {
    const char* title;
    const char* title2;
    int width;
    unsigned align;
};
std::vector<sPickerColumn> PickerColumns(const sRecallKind& kind);
// Whether pressing titles sorts the list (the rouble and the currency order's pickers).
bool PickerSorts(const sRecallKind& kind);

class CSelAccTabWnd : public CBaseGridWnd {
public:
    explicit CSelAccTabWnd(const sRecallKind& kind);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The first data row: 2 under the second title row, else 1.
    ROWCOL FirstDataRow() const { return m_bDoubleTitle ? 2 : 1; }
    // The item of a grid row, or null for a title row.
    const CAccList* Item(ROWCOL row) const;
    // Orders the rows by the sort columns (the last order asked for: ascending
    // unless the menu asked for descending).
    void SortRows();
    // The menu's "По возрастанию" and "По убыванию": by the titles pressed,
    // or by the current cell's column when none was.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<CAccList> m_rows;
    std::vector<int> m_sortColumns;
    bool m_titlePressed = false;
    bool m_descending = false;

private:
    const sRecallKind& m_kind;
    std::vector<sPickerColumn> m_columns;
};

class CSelectAccountDlg : public CDialog {
public:
    // who: the account whose orders are listed (the period is the dialog's).
    CSelectAccountDlg(const sRecallKind& kind, const sOrderFilter& who, CWnd* parent);

    // After OK: the row chosen, or null when the current row is a title row.
    const CAccList* GetSelectedOrder();

    CSelAccTabWnd m_grid;
    Date m_from{0L};
    Date m_to{0L};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Keeps the current row for the caller, then closes.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The orders of the period, read again.
    void Reload();
    CString PlacementSection() const;
    void PlaceButtons();

    const sRecallKind& m_kind;
    sOrderFilter m_who;
    std::optional<CAccList> m_selected;
    DateEdit m_fromEdit, m_toEdit;
    CSize m_lastClient{0, 0};
    CSize m_minSize{0, 0};
    CSize m_lastWindow{0, 0};
};

} // namespace recall
