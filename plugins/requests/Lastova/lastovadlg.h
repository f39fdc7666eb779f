// The register of financing documents as the client works through it: the
// dialog with the deadline notice and the grid of requested documents, from
// which each document is made or edited through its own plug-in, allowed for
// sending ("+", signed first) or held back ("-").
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "reestrdoc.h"
#include "reestrview.h"

class CLastovaDlg;

// The payment-instruction module's signing call.
typedef long (*PFN_LASTOVA_CREATESIGNQUERY)(CLIENT_SQUERY::sQuery* query, BYTE** data, LONG* length,
                                            char* message, char* right, LONG rightSize);

class CLastovaGrid : public CBaseGridWnd {
public:
    CLastovaGrid();
    ~CLastovaGrid() override;

    void Init(UINT controlId, CLastovaDlg* owner, bool editable);
    // The columns as wide as their titles and texts within the window, unless
    // the user set their widths; the window's width that shows them whole (0
    // with the user's widths).
    void FitColumns();
    int FittingWidth();

    CString GetClassNameA() override { return "CLastovaGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Makes the current row's document through its type's plug-in (mode 3)
    // and links it to the row, or opens the linked one for editing (mode 1).
    // A plug-in that linked its new document itself is left its link.
    void CreateEdit();
    // The rows read again; whether the row of that ID answers a query now.
    bool LineAnswered(long rowId);
    // 17 allows the selected rows' documents to be sent (each signed first),
    // 16 holds them back.
    void EnableDisableSend(long newState);
    // One row's document: 1 changed or left as it was, else the failure's code.
    long MainEnableDisableQuery(long newState, size_t index);
    // The payment-instruction module builds and signs the query: 1, -1 (no
    // module) or the module's code.
    long CreateSignedInstruction(CLIENT_SQUERY::sQuery& query);
    // The current row's document in the viewer.
    void ShowReestrDoc();
    // The signatures of the current row's document.
    void ShowSigns();

    // The current data row's index, or -1.
    int CurrentIndex();
    // The first grid row that holds data.
    ROWCOL FirstDataRow() const { return m_bDoubleTitle ? 2 : 1; }

private:
    bool UserWidths();
    // Loads the row's query into m_query; a row without one is told and false.
    bool LoadRowQuery(const sReestrDoc& row);
    void DeleteSigns(const CLIENT_SQUERY::sQuery& query);
    void ShowMenu(CPoint screen);
    size_t RowCount() const;

    CLastovaDlg* m_owner = nullptr;
    bool m_editable = true;
    std::vector<int> m_sortKeys;
    sQueryType m_type;
    std::vector<CParam> m_params;
    CLIENT_SQUERY::sQuery m_query;
    Account m_account;
    std::vector<sChoiceAnalytic> m_colors;
    HMODULE m_instruction = nullptr;
    PFN_LASTOVA_CREATESIGNQUERY m_createSign = nullptr;
    // Set when a row's failure was already told to the user.
    bool m_failureShown = false;
};

class CLastovaDlg : public CDialog {
public:
    CLastovaDlg(long mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                CWnd* parent);
    ~CLastovaDlg() override;

    // The register's current rows, with their parameters.
    void LoadReestrDocs();
    long FirstReestrID() const { return m_rows.empty() ? 0 : m_rows.front().ReestrID; }
    Date FirstSendTill() const { return m_rows.empty() ? Date(0L) : m_rows.front().SendTill; }
    long ReestrStatus() const { return m_status; }
    std::vector<sReestrDoc>& Rows() { return m_rows; }

    CLastovaGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString SizeSection() const;

    long m_mode;
    long m_id;
    long m_status;
    std::vector<sReestrDoc> m_rows;
    sQueryType m_type;
    CSize m_lastClient{0, 0};
};
