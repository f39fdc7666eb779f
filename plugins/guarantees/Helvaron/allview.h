// The general guarantee application's form: the parties, the amount in one
// of two ways, validity, the kind of guarantee, transfer, language and text
// (with the beneficiary's file), delivery, commissions, rules and law.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "plugins/guarantees/common/guaranteeedits.h"
#include "plugins/guarantees/common/termsvalues.h"

namespace helvaron {

class CQnGuarantyAllView : public guarantees::CGuarantyView {
public:
    explicit CQnGuarantyAllView(guarantees::CGuarantyDlg* dlg);
    int SaveToQuery() override;
    void LoadFromQuery(int initialising) override;

    // The values the form shows.
    int m_draft = 0;
    CString m_principalName, m_principalAddress, m_benefName, m_benefAddress, m_benefUNP;
    long m_benefCountry = -1;
    CString m_bankBenefName, m_bankBenefSwift;
    int m_amountT = -1;
    long m_currCode = -1, m_currCode2 = -1, m_currEqual = -1;
    Money m_amountCifr{0.0}, m_amountEqual{0.0};
    CString m_amountStr, m_course;
    int m_term = -1, m_exp = -1;
    Date m_expDate{0L};
    CString m_expDays, m_doc, m_obligat;
    int m_typeByObl = -1, m_class = -1;
    CString m_typeByOblOther, m_classOther;
    int m_typeBySide = -1;
    CString m_kontr;
    int m_isTransfer = -1;
    CString m_transferObj;
    int m_lang = -1, m_text = -1;
    guarantees::DeliveryValues m_delivery;
    guarantees::ClosingValues m_closing;
    CString m_file;

    // The rules that lock and unlock fields by the options chosen.
    void ApplyRules();
    void UpdateAmountInWords();

protected:
    void InitForm() override;
    const std::vector<guarantees::FrameEntry>& FrameTable() const override;
    bool IsMultiLine(int id) const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnField(int id, int code) override;

    void AmountVariantRule();
    void RateRule();
    void TextRule();
    void ChooseFile();
    // Locks fields and empties their values (the caller's values).
    void Lock(std::initializer_list<int> ids) { Enable(ids, false); }
    CString FirstAttachedFile();

    guarantees::CCaretHomeEdit m_edits[40];
    guarantees::CLatinDigitEdit m_swiftEdit;
    StrEdit m_daysEdit;
    MoneyEdit m_amountEdit, m_equalEdit;
    DateEdit m_dateEdit;
    CurrComboBox m_curr1, m_curr2, m_curr3;
    AnalyticComboBox m_country{18};
    UNNEdit m_unpEdit;
    CComboBox m_rateList;
    CEdit m_wordsEdit;
};

} // namespace helvaron
