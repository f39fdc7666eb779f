// The grids of the enterprise activity page on the grid base: each shows one
// list of the page's activity tables (fixed rows among them), its period
// labels in the second title row, typed where they stand, and changes its
// rows through its row dialog. Context menu 137, the keys Insert, Enter and
// Delete, a double click.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "activity.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/resources/resources.h"

namespace tressal {

constexpr UINT kGridMenu = 137;
constexpr UINT kGridAdd = 32771, kGridEdit = 32772, kGridDelete = 32773;
constexpr UINT kProductionDialog = 143, kCapacityDialog = 144, kPartnerDialog = 146, kVolumeDialog = 151,
               kTradeDialog = 159, kStructureSaleDialog = 160, kInvestmentDialog = 163;

class CActivityGridWnd : public CBaseGridWnd {
public:
    struct Column {
        const char* title;
        int width;
        bool left = false;
    };
    struct Join {
        ROWCOL first, last;
        BOOL coverAll;
    };
    CActivityGridWnd(const char* className, const char* title, std::vector<Column> columns);

    // Takes the place of the page's frame control.
    BOOL Create(CWnd* page, UINT id);

    // ---- what each table gives ----
    std::vector<Join> joins;
    std::vector<ROWCOL> ownTitles;          // joined under the double title, titled above their label
    std::vector<const char*> secondTitles;  // the second title row's fixed texts, by column
    std::vector<CString>* labels = nullptr; // the period labels, over the columns from labelCol
    ROWCOL labelCol = 0;
    int numberWidth = 0; // the row numbers' column, when the table sets it
    bool greyWhenDisabled = false;
    std::function<size_t()> count;
    std::function<CString(size_t index, ROWCOL col)> cell;
    std::function<int(size_t index)> weight; // 700 bold, 400 plain, -1 italic
    std::function<void()> add;               // null: rows are not added
    std::function<bool(size_t index)> canEdit, canDelete;
    std::function<void(size_t index)> edit;
    // Removes the rows of the indexes (ascending, each once).
    std::function<void(const std::vector<size_t>&)> remove;
    // A data cell typed where it stands (the sales table): its limit, or 0.
    std::function<int(size_t index, ROWCOL col)> cellLimit;
    std::function<void(size_t index, ROWCOL col, const CString& text)> storeCell;
    // The name a single row's delete question shows.
    std::function<CString(size_t index)> name;

    CString GetClassNameA() override { return m_className; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride,
                          int type = 0) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    void OnAdd();
    void OnEdit();
    void OnDel();
    // Enter in a cell being typed into: the text is kept and the next cell
    // taken (along the labels, then to the first row). False when no cell is edited.
    bool EnterInCell();
    void ShowMenu(CPoint screen);
    // The row of a grid row (data from row 2), or -1.
    int RowIndex(ROWCOL row);
    bool IsLabelCell(ROWCOL row, ROWCOL col) const;

protected:
    afx_msg void OnAddCommand() { OnAdd(); }
    afx_msg void OnEditCommand() { OnEdit(); }
    afx_msg void OnDelCommand() { OnDel(); }
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CString m_className, m_title;
    std::vector<Column> m_columns;
};

// The grids over the page's tables; owner: the page window, for the dialogs.
std::unique_ptr<CActivityGridWnd> MakeProductionWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeCapacityWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeTradeWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeTransferWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeBuildingWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeStructureSaleWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeInvestmentWnd(ActivityTables& t);
std::unique_ptr<CActivityGridWnd> MakeSupplierBuyerWnd(ActivityTables& t, int selector);

// The row dialogs: true when OK wrote the row; nothing is written before every check passed.
bool EditProduction(sActivityRow& row, int mode, CWnd* parent, const std::vector<CString>& labels);
bool EditCapacity(sCapacityRow& row, int mode, CWnd* parent);
// type: 0 wholesale, 1 retail, 2 commission; the chosen one comes back.
bool EditTrade(sActivityRow& row, int mode, int& type, CWnd* parent, const std::vector<CString>& labels);
bool EditVolume(sActivityRow& row, int mode, CWnd* parent, const std::vector<CString>& labels);
bool EditStructureSale(sStructureSaleRow& row, CWnd* parent);
bool EditInvestment(sInvestmentRow& row, int mode, CWnd* parent, const std::vector<CString>& labels);
bool EditSupplierBuyer(sSupplierBuyerRow& row, int mode, CWnd* parent);

// A row dialog laid out a line a field: its label (labelId, or the layout's
// no-id) and its control, kind 'e' an edit, 'n' digits only, 'l' a drop-down
// list, 'r' an option of a group (no label), 's' the label alone (a group's
// caption); OK and Cancel below.
struct DialogLine {
    int labelId;
    const char* label;
    int id;
    char kind;
};
orn::res::DialogTemplate LinedDialog(UINT id, const std::vector<DialogLine>& lines, short width,
                                     short labelWidth);

std::vector<orn::res::DialogTemplate> ActivityDialogTemplates();
orn::res::MenuTemplate GridMenuTemplate();

} // namespace tressal
