// The customs guarantee application's form: the principal, the customs
// authority and its bank, the amount in EUR, the documents, the obligations
// and their period (from which the validity follows); the bank's standard
// terms are shown locked.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "plugins/guarantees/common/guaranteeedits.h"
#include "plugins/guarantees/common/termsvalues.h"

namespace lendravo {

class CQnGuarantyCustomView : public guarantees::CGuarantyView {
public:
    explicit CQnGuarantyCustomView(guarantees::CGuarantyDlg* dlg);
    int SaveToQuery() override;
    void LoadFromQuery(int initialising) override;

    int m_draft = 0;
    CString m_principalName, m_principalUNP, m_principalAddress, m_principalTel, m_benefName, m_benefAddress;
    long m_benefCountry = 112;
    CString m_benefUNP = "0", m_bankBenefName, m_bankBenefSwift;
    Money m_amount{0.0};
    int m_exp = 0;
    Date m_expDate{0L};
    CString m_expDays;
    int m_docs[3] = {}, m_obligations[3] = {};
    CString m_docOther;
    int m_period = -1;
    Date m_po1{0L}, m_s2{0L}, m_po2{0L};
    guarantees::TermsValues m_terms;

    // The validity: the period's end plus five years.
    void UpdateValidity();

protected:
    void InitForm() override;
    const std::vector<guarantees::FrameEntry>& FrameTable() const override;
    bool IsMultiLine(int id) const override { return id == 1021 || id == 1078 || id == 1084; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnField(int id, int code) override;
    void ApplyRules();

    guarantees::CCaretHomeEdit m_edits[20];
    guarantees::CLatinDigitEdit m_swiftEdit;
    StrEdit m_daysEdit;
    DateEdit m_dates[4];
    MoneyEdit m_amountEdit;
    UNNEdit m_principalUnpEdit, m_benefUnpEdit;
    AnalyticComboBox m_country{18};
};

} // namespace lendravo
