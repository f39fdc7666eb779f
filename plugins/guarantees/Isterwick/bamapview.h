// The carriers' association guarantee application's form: the principal (a
// TIR carnet holder), the association and its bank from the settings, the
// amount in dollars, the declaration, the kind of guarantee the association
// requires, the carnets, the leased vehicles and the way of handing over;
// the bank's other terms are shown locked.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "plugins/guarantees/common/guaranteeedits.h"
#include "plugins/guarantees/common/termsvalues.h"
#include "transport.h"

namespace isterwick {

class CQnGuarantyBAMAPView : public guarantees::CGuarantyView {
public:
    explicit CQnGuarantyBAMAPView(guarantees::CGuarantyDlg* dlg);
    ~CQnGuarantyBAMAPView() override;
    int SaveToQuery() override;
    void LoadFromQuery(int initialising) override;
    void AfterSwitch() override;

    int m_draft = 0;
    CString m_principalName, m_principalIDNum, m_principalUNP, m_principalAddress;
    CString m_benefName, m_benefAddress, m_benefUNP, m_bankBenefName, m_bankBenefSwift;
    long m_currCode = 840;
    Money m_amount{0.0};
    CString m_amountStr;
    int m_exp = 0;
    Date m_expDate{0L};
    CString m_expDays, m_obligat;
    Date m_docDate{0L};
    int m_typeByBenef = -1, m_books = -1;
    Date m_booksS{0L}, m_booksPO{0L}, m_booksOT{0L};
    CString m_booksN;
    std::vector<sTransport> m_vehicles;
    guarantees::TermsValues m_terms;

    // The validity: the carnets' end, or the lost carnet's date, plus 27 months.
    void UpdateValidity();

protected:
    void InitForm() override;
    const std::vector<guarantees::FrameEntry>& FrameTable() const override;
    bool IsMultiLine(int id) const override { return id == 1078 || id == 1084; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnField(int id, int code) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnDestroy();

    void ReadDefaults();
    void UpdateAmountInWords();
    void TypeRule();
    void BooksRule();
    void OtherRules();

    std::unique_ptr<CTransportGrid> m_grid;
    guarantees::CCaretHomeEdit m_edits[20];
    guarantees::CLatinDigitEdit m_swiftEdit;
    StrEdit m_idEdit, m_daysEdit;
    DateEdit m_dates[5];
    MoneyEdit m_amountEdit;
    UNNEdit m_principalUnpEdit, m_benefUnpEdit;
    CurrComboBox m_currency;
    CEdit m_wordsEdit;
    DECLARE_MESSAGE_MAP()
};

} // namespace isterwick
