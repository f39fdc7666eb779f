// The picker through which a financing questionnaire binds a new document to
// a row of a register the bank sent: the rows still waiting for a document of
// that type, or, for a dossier document (503), none at all.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "reestrdoc.h"

class CSelectReestrDocDlg;

class CSelectReestrDocGrid : public CBaseGridWnd {
public:
    void Init(UINT controlId, CSelectReestrDocDlg* dialog);

    CString GetClassNameA() override { return "CSelectReestrDocGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    ROWCOL GetRowCount() override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override { return TRUE; }
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The current row's register and number into the dialog's results: 0
    // when its campaign has ended, 1 otherwise (also without a row).
    int TakeSelection();

private:
    ROWCOL FirstDataRow() const { return m_bDoubleTitle ? 2 : 1; }
    const sReestrDoc* RowDoc(ROWCOL row) const;
    void SelectWholeRow(ROWCOL row);
    void PressOk();

    CSelectReestrDocDlg* m_dialog = nullptr;
};

class CSelectReestrDocDlg : public CDialog {
public:
    // Reads the offered rows; sets *error when there is none for a type that
    // needs a register.
    CSelectReestrDocDlg(long docType, long reestrStatus, long* reestrId, long* num, CString* error,
                        CWnd* parent, const char* text);
    ~CSelectReestrDocDlg() override;

    std::vector<sReestrDoc>& Rows() { return m_rows; }
    void SetResult(long reestrId, long num);

    CSelectReestrDocGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString SizeSection() const;

    long m_docType;
    long* m_reestrId;
    long* m_num;
    std::vector<sReestrDoc> m_rows;
    CFont m_bold;
    CSize m_lastClient{0, 0};
};

namespace lastova {
// Whether a row may be offered for a new document: no document yet, or one
// in a state that is still the client's (5, 7, 16, 21, 60).
bool Offered(const sReestrDoc& row);
} // namespace lastova
