// The pages every guarantor questionnaire has: the title page ("Анкета":
// the borrower and the collateral offered) and the attachments page ("К
// анкете прилагается") of each kind and questionnaire type.
#pragma once
#include <array>

#include "pagebase.h"
#include "pluginlib/colorstatic.h"

namespace ebrinthal {

class CStatementView : public CGuarantorPage {
public:
    explicit CStatementView(CCordaviDlg* dlg);
    ~CStatementView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The heading by the kind and the questionnaire type.
    void UpdateTitle();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOtherCollateral();
    void ClearCollateral();
    // A line break at the start of the edit's selection; the caret after it.
    void InsertLineBreak(int id);

    CColorStatic m_borrowerHint;
    CString m_title;
};

// The fill date of every attachments page ("003", today's on load and save)
// and, on the legal entity's pages, the persons who must not be told.
class CAttachedPage : public CGuarantorPage {
public:
    CAttachedPage(UINT templateId, CCordaviDlg* dlg, bool noTell);
    ~CAttachedPage() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    bool m_noTell;
};

class CAttachedToStatementView : public CAttachedPage {
public:
    explicit CAttachedToStatementView(CCordaviDlg* dlg);
    void InitPage() override;
    CString GetClassName() const override { return "CAttachedToStatementView"; }
};

// The legal entity's page under simplified taxation (also while no type is chosen).
class CAttachedToStatementSimpleView : public CAttachedPage {
public:
    explicit CAttachedToStatementSimpleView(CCordaviDlg* dlg);
    void InitPage() override;
};

class CAttachedToStatementIPView : public CAttachedPage {
public:
    explicit CAttachedToStatementIPView(CCordaviDlg* dlg);
    ~CAttachedToStatementIPView() override;
    void InitPage() override;
    CString GetClassName() const override { return "CAttachedToStatementIPView"; }

protected:
    std::array<CColorStatic, 11> m_colored;
};

} // namespace ebrinthal
