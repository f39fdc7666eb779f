// The directory of local budget accounts: its document, its grid and its two
// dialogs (one account, the import of the bank's file).
#pragma once
#include <cstddef>
#include <vector>

#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/iban.h"
#include "dirloader.h"
#include "importfile.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "plugins/requests/common/dirgridview.h"
#include "sortchain.h"

CBaseChildFrame* OpenWendalorWindow();

// Holds the accounts and the loader that fetches them; the view draws from m_shown and tells the
// document when to rebuild or sort it.
class CWendalorDoc : public CDocument {
    DECLARE_DYNCREATE(CWendalorDoc)
public:
    // Needed by DECLARE_DYNCREATE. It leaves m_frame null, which is why OnLoaded tests the frame
    // before using it.
    CWendalorDoc() = default;
    explicit CWendalorDoc(CBaseChildFrame* frame) : m_frame(frame) {}
    // Nothing is written, as the accounts live in the database and not in a document file.
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    // The shown list again from all records (every record is shown).
    void Refilter();
    void SortShown(const std::vector<int>& columns);

    CBaseChildFrame* m_frame = nullptr;
    std::vector<sLocalBudgetAccount> m_all;
    // Pointers into m_all in display order. They become invalid when m_all is assigned or grows,
    // until Refilter has run.
    std::vector<const sLocalBudgetAccount*> m_shown;
    CSortChain m_sort;
    CDirLoader<sLocalBudgetAccount> m_loader;
};

class CWendalorView : public CDirGridView<CWendalorDoc> {
    DECLARE_DYNCREATE(CWendalorView)
public:
    CWendalorView();
    void OnInitialUpdate() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    const sLocalBudgetAccount* CurrentRecord();

protected:
    // This and SortShown are how the shared grid class reaches the document's list without knowing
    // its record type.
    std::size_t ShownCount() override { return Doc()->m_shown.size(); }
    void SortShown(const std::vector<int>& columns) override { Doc()->SortShown(columns); }
    afx_msg void OnAdd();
    afx_msg void OnEdit() override;
    afx_msg void OnDelete();
    afx_msg void OnImport();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The cell that was current when Refresh began, carried over to OnLoaded. Row 0 means none.
    ROWCOL m_keptRow = 0, m_keptCol = 0;
};

class CWendalorEditDlg : public CDialog {
public:
    CWendalorEditDlg(const sLocalBudgetAccount& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    bool Refuse(const char* text, const char* caption, UINT focus);
    // A record held by value and not a pointer into the document's list, which a new load would
    // leave hanging.
    sLocalBudgetAccount m_record;
    IBAN m_account;
    long m_currency = 0;
    CString m_code, m_unp, m_nameBud, m_nameBenef;
    IbanEdit m_accountEdit;
    CurrComboBox m_currencyCombo;
    UNNEdit m_unpEdit;
};

// Opened by the view's OnImport, which loads the grid again after it closes, so the dialog itself
// has no grid to update.
class CWendalorImportDlg : public CDialog {
public:
    explicit CWendalorImportDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnBrowse();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Import();
    // Tells that no file is at the path; true when one is.
    bool FileThere(const CString& path);
    void SetText(UINT id, const char* format, size_t count, size_t total);
};
