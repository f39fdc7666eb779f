// The questionnaire's values, page by page, in the order they are written:
// each is one named parameter and one control of its page. The pages' forms
// and their exchange with the parameters are made from these lists.
#pragma once
#include <vector>

#include "plugins/questionnaires/common/address.h"

namespace tressal {

constexpr long kQueryType = 502;

enum class Kind {
    Text,     // the text as typed
    Series,   // a document's series, as typed: Latin capitals and digits only
    Digits,   // a document's number, as typed: digits and "-" only
    Trimmed,  // a text whose blanks at both ends are removed, also in the page
    Tel,      // a telephone number, trimmed; its operator list (in oper) follows it
    Check,    // a check box: 1 or 0
    Radio,    // an option group: the chosen option's number, -1 for none
    Flag,     // a "Да"/"Нет" group: "1" for the first option, "0" otherwise
    Answer,   // a "Да"/"Нет" group kept as "1", "0" or empty for none
    Oper,     // a telephone operator list: the operator's number, -1 for none
    Code,     // a dictionary list (analytic type in `analytic`): the code, -1 for none
    Date,     // dd.mm.yyyy, empty for none
    Amount,   // an amount with two decimals
    Number,   // a whole number
    Address,  // a structured address: the twelve parameters of `address`, the line in this one
    Table,    // a table text, its grid in place of the control; the "Да"/"Нет" options govern it
    Activity, // an activity table with its fixed rows and period labels, which its page keeps
    Help,     // a help button beside a question: no value, its pop-up shows the question's topic
    Note,     // a text of the form (an example, a declaration): no value
    Words,    // the amount of the fund named in `governor` in words, which the page keeps itself
};

struct Option {
    int id;
    const char* text;
};

struct Field {
    const char* param;
    int id;
    Kind kind;
    const char* caption = "";
    std::vector<Option> options = {};
    // Radio: the letters the print form shows the choice with ("A" writes A0, A1...).
    const char* letters = nullptr;
    int analytic = 0;
    const AddressParams* address = nullptr;
    // Table: the option field whose "Да" (its first option) opens the table.
    const char* governor = nullptr;
    // Tel: the operator list beside the number (0: none).
    int oper = 0;
};

// The button of an address field that opens its dialog.
int AddressButton(const Field& field);

// Pages by their number in the dialog: 0 organization, 1 key persons,
// 2 activity, 3 additional information.
const std::vector<Field>& PageFields(int page);
// The field of that parameter on any page, or null.
const Field* FindField(const char* param, int* page = nullptr);

// The number of a mobile operator from a number written after "+375 ":
// 0 "МТС", 1 "Velcom", 2 "Life", 3 "DIALLOG", 4 "Городской", -1 none.
int GetMobileOperator(const CString& phone);
const char* OperatorName(int oper);

} // namespace tressal
