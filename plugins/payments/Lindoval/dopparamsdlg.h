// The additional parameters of a conversion payment order ("Дополнительные
// параметры"): the charges, the commission account, the deal registration and
// the currency control codes, and the further deal passports in a grid, each
// added or changed in its own dialog.
#pragma once
#include <vector>

#include "form.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "plugins/payments/common/dopparamrow.h"
#include "rowcommands.h"

namespace lindoval {

class CDopParamsDlg;

class CDopParamsGridWnd : public orn::rowcommands::CRowMenuGrid<CDopParamsGridWnd, CBaseGridWnd> {
public:
    static const orn::rowcommands::Handlers<CDopParamsGridWnd> kRowCommands;

    explicit CDopParamsGridWnd(CDopParamsDlg* owner);
    void Init();
    void Refresh();

    CString GetClassNameA() override { return "CDopParamsGridWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // The grid's menu at a screen point: editing and deleting only on a passport's row.
    void ShowMenu(CPoint screen) override;
    void Add();
    void Edit();
    void Delete();
    // The shown row of the current cell, or -1.
    int CurrentItem();

protected:
    // The context-menu key opens the menu at the grid's top-left corner.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CDopParamsDlg* m_owner;
};

class CDopParamsDlg : public CDialog {
public:
    CDopParamsDlg(CWnd* parent, int bank, const sDopValues& values, const sDopLimits& limits);
    INT_PTR DoModal() override;
    const sDopValues& Values() const { return m_v; }

    // All rows (deleted ones marked) and the shown ones, in order.
    std::vector<sDopParamRow> m_rows;
    std::vector<size_t> m_shown;
    void RebuildShown();
    const sDopLimits& Limits() const { return m_limits; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void SetRegistrationKind(int kind);
    void OnSeveral();
    void OnDetailField();
    void UpdateChargeOptions();
    void BuildTableText();
    void FromControls();
    void ToControls();
    int RegistrationKind() const;
    CString Text(int id) const;
    void SetText(int id, const CString& text);
    void Enable(int id, bool enable);
    bool Refuse(const char* text, int focus, const char* caption = "Ошибка", UINT icon = MB_ICONERROR);

    int m_bank;
    sDopValues m_v;
    sDopLimits m_limits;
    CDopParamsGridWnd m_grid;
    DateEdit m_dateEdit;
    MoneyEdit m_sumEdit;
    CurrComboBox m_commCurrency, m_valuationCurrency;
};

// One further deal passport: its date, numbers and amount.
class CAddDopParamDlg : public CDialog {
public:
    CAddDopParamDlg(CWnd* parent, const sDopParamRow* item, const sDopLimits& limits);
    INT_PTR DoModal() override;
    sDopParamRow m_item;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    sDopLimits m_limits;
    DateEdit m_dateEdit;
    MoneyEdit m_sumEdit;
};

} // namespace lindoval
