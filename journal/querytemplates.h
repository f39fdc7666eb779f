// Query templates: stored queries kept under a description, from which new
// queries are copied. The description dialog, the template choice dialog
// and its grids (the general one and the one of payment orders).
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

// The description of a new template (add mode) or a new description of one
// (change mode).
class CAddTemplateDlg : public CDialog {
public:
    explicit CAddTemplateDlg(CWnd* parent = nullptr);
    CAddTemplateDlg(const CString& description, CWnd* parent = nullptr);
    CString m_Description;
    long m_Mode = 0; // 0 add, 1 change

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// One template of the list.
struct sTemplateRow {
    long ID = 0;      // the template's own number
    long QueryID = 0; // the stored query the template copies
    char Description[260] = {};
    Account Acc;
    IBAN SenderIBAN;
    long Archive = 0; // 2: the query lives in the archive
    Money Amount;
    bool AmountRead = true; // false: a text before it or the amount did not read
    CString Bank;
    CString Receiver;
    IBAN ReceiverIBAN; // payment orders
};

class CSelectTemplateWnd : public CBaseGridWnd {
public:
    explicit CSelectTemplateWnd(long queryType);
    ~CSelectTemplateWnd() override;

    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Reads the templates of the type (0: of every type).
    virtual void Load(long queryType);

    // The query of the current row and its archive mark; 0 without a current row.
    long GetSelected(long* archive);
    // The row of the current cell, null without one.
    sTemplateRow* CurrentRow();
    void RemoveRow(const sTemplateRow* row);

    std::vector<std::unique_ptr<sTemplateRow>> m_Rows;
    std::vector<long> m_Keys;
    long m_TitleClick = 0;
    long m_QueryType = 0;

protected:
    // -1, 0 or 1 by the keys in order, the first that tells the rows apart deciding.
    int Compare(const sTemplateRow& a, const sTemplateRow& b) const;
    virtual int CompareKey(const sTemplateRow& a, const sTemplateRow& b, long key) const;
    // The texts of a listed template into its row.
    virtual void Convert(sTemplateRow& row, const char* bank, const char* receiver, const char* amount,
                         const char* sender);
    void Sort();
    long DataIndex(ROWCOL row) const;
};

// The grid of payment orders: accounts, bank and amount.
class CSelectTemplateWnd_9 : public CSelectTemplateWnd {
public:
    CSelectTemplateWnd_9();
    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void LoadTemplates(long queryType) { Load(queryType); }

protected:
    int CompareKey(const sTemplateRow& a, const sTemplateRow& b, long key) const override;
    void Convert(sTemplateRow& row, const char* bank, const char* receiver, const char* amount,
                 const char* sender) override;
};

// "Список шаблонов": the templates of a type, to choose, rename or delete.
class CSelectTemplateDlg : public CDialog {
public:
    CSelectTemplateDlg(long queryType, CWnd* parent = nullptr);
    ~CSelectTemplateDlg() override;

    long m_QueryType;
    long m_ChosenID = 0; // the chosen template's query
    long m_Archive = 0;  // 2: read it from the archive
    CSelectTemplateWnd* Grid() const { return m_grid.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    CString SizeSection() const;

    std::unique_ptr<CSelectTemplateWnd> m_grid;
    HICON m_icon = nullptr;
    int m_lastCx = 0, m_lastCy = 0;
    int m_width = 0, m_height = 0;
    DECLARE_MESSAGE_MAP()
};
