// The document of a statement attachment window: the rows of the statement's
// documents read on a worker with a connection of its own, the attachments
// extracted into the window's private folder, and the subset the filter form
// lets through. One class serves rouble (3, 4, 400) and currency (5, 6, 600)
// statements; the two named classes tell them apart.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/afx.h"
#include "pluginlib/squery.h"
#include "plugins/statements/common/loader.h"
#include "vpskarchive.h"
#include "vpskrows.h"

class CVpskChildFrame;
class CVpskFormView;
class CBaseGridView;

// Message a grid view gets from its document's worker when the rows are read
// (lParam: the load's rows, for the document to take over).
constexpr UINT WM_VPSK_ROWS_READY = WM_USER + 2;

class CVpskDoc : public CDocument {
    DECLARE_DYNAMIC(CVpskDoc)
public:
    // What a load read, handed to the window's thread.
    // The rows stay where they are made: the shown lists point into them.
    struct LoadResult {
        VpskRows rows;
        std::vector<sVpskRow*> order; // the rows in the order a window first shows them
        sVpskRowsSummary summary;     // of the rows in order
        sVpskStatement statement;
        long answerResult = 1;
    };

    CVpskDoc(bool currency = false);
    ~CVpskDoc() override;
    void Init(CVpskChildFrame* frame, const CLIENT_SQUERY::sQuery& query);

    // Starts a load for the view (which has begun its wait state).
    void StartLoad(CBaseGridView* view);
    // Takes over a load's rows on the window's thread and hands the accounts
    // and the date limits to the form, which filters and sorts them.
    void TakeRows(std::unique_ptr<LoadResult> result);
    // The load has ended: the extraction's result and folder become the document's.
    void TakeExtraction();
    void ApplyFilter(sVpskFilter filter);
    // Sorts the shown rows by the document's keys.
    void SortShown();
    void SortAll();
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    void WaitLoad() { m_loader.Wait(); }
    bool IsBusy() const { return m_loader.IsBusy(); }

    bool IsCurrency() const { return m_bCurrency; }
    int Edition() const { return m_nBankNo; }
    // The folder the attachments are read from: the extraction folder when the
    // archive was extracted, else the program's "Docs" folder; ends with "\".
    CString DocumentsFolder() const;
    // The window's own folder for its temporary files (empty before a load made it).
    const CString& WorkFolder() const { return m_workFolder; }
    // The same, made now when no load has made it yet.
    CString EnsureWorkFolder();

    CVpskChildFrame* m_pFrame = nullptr;
    CVpskFormView* m_pForm = nullptr;
    std::vector<sVpskRow*> m_shownRows;
    std::vector<sVpskRow*> m_allRows;
    sVpskStatement m_statement;
    CLIENT_SQUERY::sQuery m_query;
    int m_nExtracted = 0;
    std::vector<int> m_sortKeys;
    int m_nSortAppend = 0;
    long m_lastAnswerResult = 1;
    std::vector<CString> m_swiftCopies;

protected:
    // The worker's part: lines, rows, extraction.
    void LoadAttachments(HWND view);
    void MakeSwiftOriginal(const CString& folder, const sVpskRow& row);

    bool m_bCurrency;
    int m_nBankNo = 0;
    VpskRows m_rows;
    CStatementLoader m_loader;
    // Written by the worker, taken on the window's thread when the load ends.
    std::mutex m_extractGuard;
    std::unique_ptr<CVpskArchive> m_archive;
    CString m_pendingFolder;
    int m_pendingExtracted = 0;
    CString m_workFolder;
    std::vector<CString> m_folders; // every private folder a load made
    DECLARE_MESSAGE_MAP()
};

class CVpskBYRDoc : public CVpskDoc {
    DECLARE_DYNCREATE(CVpskBYRDoc)
public:
    CVpskBYRDoc() : CVpskDoc(false) {}
};

class CVpskCURDoc : public CVpskDoc {
    DECLARE_DYNCREATE(CVpskCURDoc)
public:
    CVpskCURDoc() : CVpskDoc(true) {}
};
