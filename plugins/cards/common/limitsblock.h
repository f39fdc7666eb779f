// The block of the card limits forms (the limits application and the limits
// change application): the card account, the currency of the account, the
// eight limits of a card (numbers and amounts of cashless payments and of
// cash withdrawals, a day and seven days) and the application date; and the
// check of that block.
#pragma once
#include "cardform.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/money.h"

namespace orn::cards {

// What tells one limits form from the other.
struct LimitsSetup {
    int currencyButtons[4];  // EUR, USD, national, RUB
    CurrencyFilter accounts; // the accounts listed
    bool nationalByDenomination; // Val of the national currency: 933/974 by the denomination, else the session's
};

class CLimitsForm : public CCardForm {
public:
    CLimitsForm(UINT templateId, orn::accountcert::CCertHost* host, const LimitsSetup& setup);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool ClicksOnEnter(int) const override { return false; }

    // Start-up of the block: accounts, limits of the counts, stored values.
    void InitBlock();
    // Reads Val and the eight limits (after the plug-in's own values).
    void ReadLimits(CString& failures);
    // Writes Val, the eight limits and the date, stopping at the first refusal.
    void SaveLimits(CString& errors);
    // The currency follows the account (the limits application's rule).
    virtual void OnAccountChanged();
    long NationalCode() const;

    const LimitsSetup& m_setup;
    int m_position = 0; // 0 EUR, 1 USD, 2 national, 3 RUB
    long m_counts[4] = {0, 0, 0, 0};
    Money m_sums[4];
    Date m_date;
    bool m_denomination = false;
    NumEdit m_countEdits[4];
    MoneyEdit m_sumEdits[4];
    DateEdit m_dateEdit;
};

// The limits' names in the order of their controls: counts 1050, 1051, 1054,
// 1055; amounts 1052, 1053, 1056, 1057.
extern const char* const kCountNames[4];
extern const char* const kSumNames[4];
extern const int kCountControls[4];
extern const int kSumControls[4];

// The rules of the block after the card account (the counts and amounts set,
// the date, Val a currency of the dictionary, the account listed in its
// currency); 1 or the refusal. strings3 and 9 are the plug-in's account texts.
long CheckLimits(RecordParams& params, CardCheck& check, CurrencyFilter accounts, const char* string3,
                 const char* string9);

} // namespace orn::cards
