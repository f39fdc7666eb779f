// The card-index documents of an account (query type 800): the rows read
// from the answer lines, the window's document and grid view with their print
// commands, and the choice of one document for a recall application.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "plugins/statements/common/answerlines.h"
#include "plugins/statements/common/loader.h"
#include "pluginlib/squery.h"
#include "vpskarchive.h"

struct sKartotekaRow {
    virtual ~sKartotekaRow() = default;
    double DocID = 0;
    Date DocDate{0L};   // "DateDoc", "DocDate"
    Date PutDate{0L};   // "DatePom", "Date"
    Date TermDate{0L};  // "SrokPlt"
    CString Number;     // "NDoc", at most 16 characters
    CString MFO;        // "MFO"
    IBAN Account;       // "AccKorr"
    double Amount = 0;  // "Amount": not yet paid
    double Placed = 0;  // "StartAmount"
    long Code = 0;      // "Code"
    CString Name;       // "ReceiverName", at most 255 characters
    CString Currency;   // "CurrCode" (card-index state)
    bool State = false; // a row of the card-index state (type 900)
    // By the sort columns: -1, 0 or 1.
    virtual int CompareTo(const sKartotekaRow& other, const std::vector<long>& columns) const;
};

// Rows from the answer lines: one current row for the whole answer, a row
// appended at each "DocID" that has both dates and an account.
// The card-index state (state set) reads "CurrCode", takes "NDoc" as a number
// and, in bank edition 7, its amounts from "AmountQ" and "StartAmountQ".
void ParseKartotekaAnswers(const std::vector<sAnswerItem>& items, std::vector<sKartotekaRow>& rows,
                           CString& keySign, bool state = false, int edition = 0);

class CKartotekaDoc : public CDocument {
    DECLARE_DYNCREATE(CKartotekaDoc)
public:
    CKartotekaDoc();
    ~CKartotekaDoc() override;
    // withArchive: a window's document, which extracts the attachments.
    void Init(CBaseChildFrame* frame, const CLIENT_SQUERY::sQuery& query, HWND caller, int withArchive);

    // The whole load on the calling thread (the document choice); answers the procedure's result.
    long LoadNow();
    void StartLoad(CBaseGridView* view);
    // The load's results taken over on the window's thread.
    void TakeLoad();
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    void WaitLoad() { m_loader.Wait(); }
    CString DocumentsFolder() const;
    CString EnsureWorkFolder();

    CBaseChildFrame* m_pFrame = nullptr;
    HWND m_hCaller = nullptr;
    std::vector<sKartotekaRow> m_rows;
    std::vector<sKartotekaRow*> m_shownRows;
    CString m_keySign;
    CLIENT_SQUERY::sQuery m_query;
    int m_nExtracted = 0;
    int m_nBankNo = 0;
    std::vector<long> m_sortColumns;
    int m_nSortMode = 0;
    long m_lastAnswerResult = 1;
    CString m_workFolder;

protected:
    void Load(bool extract);
    bool m_bArchive = false;

public:
    bool m_bState = false;

protected:
    CStatementLoader m_loader;
    std::mutex m_guard;
    // Written by the worker, taken on the window's thread.
    std::vector<sKartotekaRow> m_pendingRows;
    CString m_pendingKey;
    long m_pendingResult = 1;
    int m_pendingExtracted = 0;
    CString m_pendingFolder;
    std::unique_ptr<CVpskArchive> m_archive;
    std::vector<CString> m_folders;
    DECLARE_MESSAGE_MAP()
};

// The card-index state of an account (query type 900).
class CKembrinDoc : public CKartotekaDoc {
    DECLARE_DYNCREATE(CKembrinDoc)
public:
    CKembrinDoc() { m_bState = true; }
};

class CKartotekaView : public CBaseGridView {
    DECLARE_DYNCREATE(CKartotekaView)
public:
    CKartotekaView();
    CKartotekaDoc* GetDoc() const;
    CString GetClassNameA() override { return "CKartotekaView"; }
    char* GetTitleWnd(char* buffer) override;
    void OnInitialUpdate() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void Refresh() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    int DocRow(ROWCOL row) const;
    CString GetKeyIdText() const;
    CString GetKeyIdRtf() const;

    afx_msg void OnViewPrintDocument();
    afx_msg void OnPrintShownDocuments();
    afx_msg void OnCreateRecallApplication();

protected:
    // The attachment of a row for F4 (tested) or F6; the form it has (1 RTF) in form.
    CString AttachmentFor(const sKartotekaRow& row, bool forShown, int& form, bool& found);
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnUpdateOnRow(CCmdUI* ui);
    afx_msg void OnUpdateAlways(CCmdUI* ui);
    HWND m_hFrame = nullptr;
    HWND m_hCaller = nullptr;
    bool State() const;
    DECLARE_MESSAGE_MAP()
};

class CKembrinView : public CKartotekaView {
    DECLARE_DYNCREATE(CKembrinView)
public:
    CString GetClassNameA() override { return "CKembrinView"; }
};

// The document to recall: none received (2, the number reads "empty"), the
// only one (1), or the one the user picks in "Выберите документ" (1; 2 when
// cancelled).
int ChooseCardIndexDocument(CKartotekaDoc& doc, sKartotekaRow& chosen);

// The parameters of a recall application (query type 89) for a card-index
// document of the query: "003", "Acc", "ClientName", "BankName", "_Table",
// "ReceiverAcc", "ReceiverBank", "ReceiverName".
void FillRecallSource(const sKartotekaRow& row, const CLIENT_SQUERY::sQuery& cardIndex,
                      CLIENT_SQUERY::sQuery& source);
