// The grid of a statement attachment window: one row per statement document,
// coloured by attachment kind, sorted by title clicks, with the commands that
// show, print and save the documents' attachments.
#pragma once
#include <vector>

#include "platform/quintarel/basegridview.h"
#include "vpskrows.h"

class CVpskDoc;
class CVpskFormView;

class CVpskView : public CBaseGridView {
    DECLARE_DYNAMIC(CVpskView)
public:
    explicit CVpskView(bool currency = false);
    ~CVpskView() override;

    CVpskDoc* GetDoc() const;
    CVpskFormView* Form() const;
    int Edition() const;

    void OnInitialUpdate() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void Refresh() override;
    BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The form's sort list: column = list index + 1.
    void SortByColumn(int column);
    // The document rows of the selection (the current cell counts when nothing
    // is selected); nonzero when at least one is a data row.
    int GetSelectedDocRows(std::vector<int>& rows);
    // The row's attachment file by the table of names; empty settles nothing.
    CString AttachmentPath(sVpskRow& row);
    // The key identifier block of the statement.
    CString GetKeyIdText() const;
    CString GetKeyIdRtf() const;

    afx_msg void OnViewPrintDocument();
    afx_msg void OnPrintShownDocuments();
    afx_msg void OnLegend();
    afx_msg void OnPrintWithPreview();
    afx_msg void OnPrintDocuments();
    afx_msg void OnSaveDocumentsAs();

    // The document row of a grid row, -1 for a title row.
    int DocRow(ROWCOL row) const;
    int m_bMultiSort = 0;

protected:
    void LoadColumnWidth(ROWCOL col, int defaultWidth);
    void SortTitleClick(ROWCOL col);
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRowsReady(WPARAM, LPARAM);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    // The first load widens the columns once; answers whether it did now.
    bool FitFirstLoad();
    afx_msg void OnUpdateViewPrint(CCmdUI* ui);
    afx_msg void OnUpdateAlways(CCmdUI* ui);

    bool m_bCurrency;
    bool m_bFitted = false;
    HWND m_hOpener = nullptr;
    HWND m_hFrame = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CVpskBYRView : public CVpskView {
    DECLARE_DYNCREATE(CVpskBYRView)
public:
    CVpskBYRView() : CVpskView(false) {}
    CString GetClassNameA() override { return "CVpskBYRView"; }
};

class CVpskCURView : public CVpskView {
    DECLARE_DYNCREATE(CVpskCURView)
public:
    CVpskCURView() : CVpskView(true) {}
    CString GetClassNameA() override { return "CVpskCURView"; }
};

// Colour of a row's text by its attachment kind.
COLORREF VpskKindColour(long subType);
// Inserts "\page" after the first "\pard" behind the header and footer groups.
std::string InsertRtfPageBreak(const std::string& rtf);
