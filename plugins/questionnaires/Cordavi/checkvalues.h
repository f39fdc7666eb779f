// The questionnaire's parameters as the check reads them: found by their
// exact name (the later of two records wins), typed as the check needs them,
// and written back where the query has them.
#pragma once
#include <initializer_list>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "pluginlib/squery.h"
#include "plugins/questionnaires/common/address.h"

namespace cordavi {

class CheckValues {
public:
    explicit CheckValues(CLIENT_SQUERY::sQuery& query) : m_query(query) {}

    sInputParam* Find(const char* name);
    bool Has(const char* name) { return Find(name) != nullptr; }
    CString Text(const char* name);
    // A choice: -1 when empty or absent.
    long Choice(const char* name);
    // A counter or flag: 0 when empty or absent.
    long Counter(const char* name);
    // A whole number: -1 when empty, 0 when absent.
    long Whole(const char* name);
    double Number(const char* name);
    // Zero when absent; throws MoneyStrError for a text that is no amount.
    Money Amount(const char* name);
    // The empty date when empty or absent; throws DateError for an impossible date.
    Date DateOf(const char* name);
    bool AllZero(std::initializer_list<CString> names);
    // Writes the value where the query has the parameter.
    void Set(const char* name, const CString& value);
    void SetLong(const char* name, long value);
    // An empty founding currency is the old rouble's.
    void PrepareFundCurrencies();

private:
    CLIENT_SQUERY::sQuery& m_query;
};

// An address from its parameters (codes 0 where empty), its line as stored.
sAddress AddressFromValues(CheckValues& v, const AddressParams& names);

// A refusal: the text is shown as it is (empty: nothing shown); the control
// and the tab (-1: a control of the dialog) that hold the value.
struct Refusal {
    CString text;
    int ctrl = -1;
    int page = -1;
};

// The caption of the parameter's definition (empty when there is none).
CString Caption(const char* name);
// "Параметр "<caption>" не задан либо выбрано некорректное значение."
Refusal StandardRefusal(const char* fault, int ctrl, int page);

} // namespace cordavi
