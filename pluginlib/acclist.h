// One stored payment order of a picker list (the recall plug-ins' order
// pickers, the text message's order picker), and the cell style of the grids
// that list them.
//
// An item comes in one of two forms, which number its columns differently:
// - the form with the beneficiary (rouble orders): keys 0 number, 1 account,
//   2 amount, 3 date, 4 beneficiary name, 5 beneficiary account, 6 bank
//   identifier, 7 bank name, 8 state name; grid columns 1 to 9 are keys 0 to 8;
// - the currency form: keys 0 number, 1 account, 2 amount, 3 date, 4 state
//   name; grid columns 1 number, 2 account, 3 amount, 4 currency, 5 date,
//   6 state name.
#pragma once
#include <string>
#include <vector>

#include "core/carbonel/money.h"
#include "interfaces.h"

class CGXStyle;

class CAccList : public CICompareClass {
    DECLARE_DYNAMIC(CAccList)
public:
    enum Form { kBeneficiaryForm, kCurrencyForm };

    explicit CAccList(Form form = kBeneficiaryForm) : m_form(form) {}
    CAccList(const CAccList&) = default;
    CAccList& operator=(const CAccList&) = default;
    ~CAccList() override = default;

    // Texts by the key of Compare and GetData: -1 0 or 1 (byte order of code
    // page 1251 for texts, the value at two decimals for the amount); other keys 0.
    int Compare(int key, CICompareClass* other) override;
    // At most size - 1 characters of the key's text; an empty text for the
    // amount and unknown keys. Always 1.
    int GetData(int key, char* buffer, int size) override;
    // The amount for key 2, else 0. Always 1.
    int GetData(int key, Money* value) override;
    // By the picker's grid columns, the first that differs deciding: negative
    // when this item comes first. Dates are read as day.month.year (an
    // unreadable date counts as the empty one, so it comes first); the
    // currency as a number (a text that is none counts as 0).
    int CompareByColumns(const CAccList& other, const std::vector<int>& columns) const;

    // The text shown in a grid column of the item's form (the amount in its
    // text form); empty for another column.
    std::string ColumnText(int column) const;

    Form GetForm() const { return m_form; }

    std::string Number;
    std::string Account;
    Money Amount;
    std::string DateText;
    std::string ReceiverName;
    std::string ReceiverAcc;
    std::string ReceiverBank;
    std::string ReceiverBankName;
    std::string Status;
    std::string ID;
    std::string Currency;
    long QueryType = 0;

private:
    const std::string* TextOfKey(int key) const;
    Form m_form;
};

// The cell style of the order grids: title cells centred in a font of normal
// weight; value cells read-only, right-aligned unless the column sets its own
// alignment (DT_LEFT, DT_CENTER; 0 keeps the right alignment).
void StyleAccListCell(CGXStyle& style, bool title, unsigned align = 0);
