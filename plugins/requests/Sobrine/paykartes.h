// The list of card-index documents inside the application's dialog: the
// grid that shows the rows and the dialog that adds or changes one.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "paydocs.h"
#include "plugins/shared/appframe/appgrid.h"
#include "rowcommands.h"

namespace sobrine {

constexpr UINT kListMenu = 133;
constexpr UINT kRowDialog = 134;
constexpr UINT kAddCommand = 32772, kEditCommand = 32771, kDeleteCommand = 32773;

// What the grid asks of the dialog that owns the rows.
class DocumentOwner {
public:
    virtual ~DocumentOwner() = default;
    virtual PayDocRows& Documents() = 0;
    virtual int AddDocument() = 0;
    virtual int EditDocument(int index) = 0;
    virtual bool DeleteDocuments(std::vector<int> indexes) = 0;
};

class CPayKartesWnd : public orn::rowcommands::CRowMenuGrid<CPayKartesWnd, orn::appframe::CAppGrid> {
public:
    static const orn::rowcommands::Handlers<CPayKartesWnd> kRowCommands;

    void Attach(CWnd* dialog, DocumentOwner* owner, UINT id);

    void Add();
    void Change();
    void Delete();

    CString GetClassNameA() override { return "CPayKartesWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

private:
    // The list index of a grid row, or -1.
    int IndexOf(ROWCOL row);
    int CurrentIndex();
    void ShowMenu(CPoint screen) override;

    DocumentOwner* m_owner = nullptr;
};

// "Реквизиты документа": one row added (its name empty) or changed.
class CPayKartesEditDlg : public CDialog {
public:
    CPayKartesEditDlg(sPayDocRow& row, int nameLimit, int numberLimit, CWnd* parent)
        : CDialog(kRowDialog, parent), m_row(row), m_nameLimit(nameLimit), m_numberLimit(numberLimit) {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    bool Refuse(const char* text, int control);

    sPayDocRow& m_row;
    int m_nameLimit, m_numberLimit;
    CString m_name, m_number;
    Date m_date{0L};
    Money m_sum, m_paySum;
    DateEdit m_dateEdit;
    MoneyEdit m_sumEdit, m_paySumEdit;
};

} // namespace sobrine
