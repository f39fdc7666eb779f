// The form of the card lock request: the card account, the contract, the
// card (picked from the card register or typed), the operation and its reason.
#pragma once
#include "cardform.h"
#include "cardregister.h"
#include "controls/plovent/dateedit.h"

class CLockForm : public orn::cards::CCardForm {
public:
    explicit CLockForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id == 1019; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitInputParam();
    void ApplyOperation();
    void ApplyReason();
    void OnPickCard();

    orn::cards::FirmPicker m_picker;
    CString m_holder, m_rbs, m_other;
    long m_lock = -1, m_reason = -1;
    Date m_date{0L};
    DateEdit m_dateEdit;
    StrEdit m_edits[6];
};
