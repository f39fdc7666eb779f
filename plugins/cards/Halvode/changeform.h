// The form of the card limits change application: the limits block with the
// variant of the change, by a card (its RBS number, holder and period) or by
// a contract, both picked from the card register.
#pragma once
#include <vector>

#include "cardregister.h"
#include "limitsblock.h"

class CChangeForm : public orn::cards::CLimitsForm {
public:
    explicit CChangeForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id == 1021 || id == 1022; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnAccountChanged() override;

private:
    void InitInputParam();
    void FillRbsNumbers();
    void ApplyLimitVariant();
    // The card record picked for the chosen account: false when none was
    // picked or it does not fit the account (the user was told).
    bool PickFitting(sFirm& record, CString parts[3]);
    void OnSelectCard();
    void OnSelectContract();

    orn::cards::FirmPicker m_picker;
    long m_variant = 0, m_period = 0, m_version = 0;
    CString m_rbs, m_holder, m_second[3];
    Date m_from{0L}, m_to{0L};
    std::vector<CString> m_rbsList;
    DateEdit m_fromEdit, m_toEdit;
};
