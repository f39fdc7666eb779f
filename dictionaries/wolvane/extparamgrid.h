// The grid in which a user sees and enters one object's extended parameter
// values: one row per parameter, its caption and its value. The owner gives
// the list (GetExtParams) and stores the values; the grid only edits them.
#pragma once
#include <vector>

#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/extparam.h"
#include "platform/quintarel/basegridwnd.h"

class MarvoSql;
class CIDtStdExtParam;

class CExtParamGrid : public CBaseGridWnd {
    DECLARE_DYNAMIC(CExtParamGrid)
public:
    CExtParamGrid();
    ~CExtParamGrid() override;

    // Takes over the dialog's control and registers the cell controls.
    virtual BOOL Create(UINT id, CDialog* dialog);
    void SetSqlConnect(MarvoSql* connection);
    // Unless the user keeps widths of his own: the names' column as wide as
    // the names, the values' as wide as the values and, for an account, as
    // the widest account its cell lays out.
    void FitColumnsToValues();
    // The parameters shown; a derived grid gives its owner's list.
    virtual std::vector<sExtParam>* GetExtParams() { return nullptr; }
    // Nonzero when the current cell lies on a record; its index.
    virtual int _IsValidCheck(int& index);

    CString GetClassNameA() override { return "CExtParamGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
    // Why an entered text is refused for the parameter; empty when it is taken.
    static CString RefusalOf(const sExtParam& p, const CString& text);
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    virtual void MoveToNextCell();

    afx_msg void OnEditParam();
    afx_msg void OnDelParam();

    // Turns an entered text into the stored value of the parameter's kind.
    void StoreText(sExtParam& p, const CString& text);
    // The text shown for a stored value; kinds 9 to 11 show a stored text of
    // another length as it is, and the stored value is kept.
    CString DisplayText(sExtParam& p);

protected:
    afx_msg void OnUpdateNeedsRecord(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void LoadAnalytics(long type);
    sExtParam* Record(ROWCOL row);

    CDialog* m_dialog = nullptr;
    CClassLoader m_dbLoader;
    CIDtStdExtParam* m_db = nullptr;
    MarvoSql* m_sql = nullptr;
    std::vector<sAnalytic> m_analytics;
    long m_analyticType = 0;
    bool m_esc = false;
};
