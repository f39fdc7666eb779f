// The grid window of a questionnaire table: the rows a page holds, shown one
// a grid row under the column titles, an add row at the end (or a fixed set
// of rows), the row buttons, and the row operations through the table's row
// dialog. The text of the rows is the table's parameter (tabletexts.h).
#pragma once
#include <functional>
#include <vector>

#include "pluginlib/stdgridwnd_plugin.h"
#include "tabletexts.h"

namespace quest {

// Where the questionnaires show the kit's tables and row dialogs differently.
// Each module keeps its own copy of the kit and sets its questionnaire's look
// once, as its resources are made; a table or dialog takes it when it is made.
struct TableLook {
    // The title of the row buttons' column (empty: none).
    const char* buttonTitle = "Действие";
    // The founder's dialog: its help buttons show the line help picture (else
    // the one of every other help button), and its share takes so many whole
    // digits before its four decimals.
    bool founderLinePicture = true;
    int founderShareDigits = 4;
};
TableLook& ModuleTableLook();

class CTableWndBase : public orn::plug::CStdGridWnd {
public:
    struct Column {
        const char* title;
        int width;
        bool left = false; // the text aligned left (else centred)
    };
    // addRows: rows are added and deleted; else every row is only edited.
    CTableWndBase(const char* className, const char* title, std::vector<Column> columns, bool addRows,
                  int headerHeight = 30);
    ~CTableWndBase() override;

    // Takes the place of the page's frame control.
    BOOL Create(CWnd* page, UINT id) override;
    CString GetClassNameA() override { return m_className; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnAdd() override;
    void OnEdit() override;
    void OnDel() override;

    // A title cell the user types into (the periods that head columns): the
    // grid lets its edit start there and hands the typed text to StoreTitle.
    virtual bool CanEditTitle(ROWCOL row, ROWCOL col) { return false; }
    virtual void StoreTitle(ROWCOL row, ROWCOL col, const CString& text) {}
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride,
                          int type = 0) override;

    // The table as a plain grid of its rows, with neither an add row nor a
    // column of row buttons: Insert and the context menu (of that id) add a
    // row, Enter and a double click edit one, Delete deletes.
    void UsePlainRows(UINT menu);
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The row buttons' column titled otherwise than the module's look says.
    void SetButtonTitle(const char* title) { m_buttonTitle = title; }

    virtual size_t RowCount() const = 0;
    // Every row goes (a "Нет" answer switched the table off); the caller redraws.
    virtual void DeleteAllRows() = 0;

protected:
    virtual CString CellText(size_t index, ROWCOL col) = 0;
    // The question before one row of the index is deleted.
    virtual CString DeleteQuestion(size_t index) { return "Вы действительно хотите удалить запись?"; }
    // The row dialog on a new row (appended on OK) or on the row of the index.
    virtual bool AddRow() = 0;
    virtual bool EditRow(size_t index) = 0;
    // Removes the rows of the indexes (in any order, each once).
    virtual void RemoveRows(std::vector<size_t> indexes) = 0;
    int RowIndex(ROWCOL row);
    // Joins the titles of the columns under one heading over a second title
    // row (coverAll: the other titles span both rows); the button column keeps
    // its title in the second row.
    void JoinTitles(ROWCOL first, ROWCOL last, BOOL coverAll);
    // The grid's context menu at the point, each command greyed where false.
    void ShowRowMenu(CWnd* wnd, CPoint point, bool add, bool edit, bool del);

    CString m_className, m_title;
    std::vector<Column> m_columns;
    int m_headerHeight;
    bool m_addRows;
    bool m_plain = false;
    const char* m_buttonTitle = ModuleTableLook().buttonTitle;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnAddCommand() { OnAdd(); }
    afx_msg void OnEditCommand() { OnEdit(); }
    afx_msg void OnDelCommand() { OnDel(); }
};

template <class Row> class CTableWnd : public CTableWndBase {
public:
    using Cell = std::function<CString(const Row&, ROWCOL)>;
    // The row dialog on a row: true when OK changed it (mode 0 add, 1 edit).
    using Editor = std::function<bool(Row&, int mode, CWnd* parent)>;

    CTableWnd(const TableSpec<Row>& spec, const char* title, std::vector<Column> columns, Cell cell,
              Editor editor, bool addRows = true)
        : CTableWndBase(spec.ClassName, title, std::move(columns), addRows), m_spec(spec),
          m_cell(std::move(cell)), m_editor(std::move(editor)) {}

    Rows<Row>& GetRows() { return m_rows; }
    size_t RowCount() const override { return m_rows.size(); }
    // A table its page switched off draws its text grey (the guarantor's
    // pledges, sureties and debts: their titles only).
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override {
        const BOOL got = CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
        if (type != -1 && !IsWindowEnabled() && (m_greyData || IsTitle(row, col)))
            style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        return got;
    }
    void DeleteAllRows() override { m_rows.clear(); }
    // The rows read from the parameter's text in place of those held.
    bool Load(const char* text, const TableParam& param, CString& error) {
        m_rows.clear();
        return ReadTable(m_spec, m_rows, text, param, error);
    }
    bool Save(CString& text, CString* badKey = nullptr) const {
        return WriteTable(m_spec, m_rows, text, badKey);
    }

protected:
    bool m_greyData = true;
    // Set, one row's delete question names the row: the format's "%s" is the name.
    const char* m_deleteFormat = nullptr;
    std::function<CString(const Row&)> m_deleteName;
    CString DeleteQuestion(size_t index) override {
        if (!m_deleteFormat || !m_deleteName) return CTableWndBase::DeleteQuestion(index);
        CString question;
        question.Format(m_deleteFormat, m_deleteName(*m_rows[index]).GetString());
        return question;
    }
    CString CellText(size_t index, ROWCOL col) override { return m_cell(*m_rows[index], col); }
    bool AddRow() override {
        auto row = std::make_unique<Row>();
        if (!m_editor(*row, 0, this)) return false;
        m_rows.push_back(std::move(row));
        return true;
    }
    bool EditRow(size_t index) override { return m_editor(*m_rows[index], 1, this); }
    void RemoveRows(std::vector<size_t> indexes) override {
        std::vector<bool> gone(m_rows.size(), false);
        for (size_t i : indexes)
            if (i < gone.size()) gone[i] = true;
        Rows<Row> kept;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (!gone[i]) kept.push_back(std::move(m_rows[i]));
        m_rows = std::move(kept);
    }

private:
    const TableSpec<Row>& m_spec;
    Rows<Row> m_rows;
    Cell m_cell;
    Editor m_editor;
};

} // namespace quest
