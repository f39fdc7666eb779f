// A deal form's parameters as one table: each row names the parameter, the
// form's control that shows it, how its value is kept and written and when it
// is read or written; one reader and one writer go through the rows in order.
#pragma once
#include <variant>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

class CComboBox;

namespace currency {

class DealParamReader;
class DealParamWriter;

// How the value is kept and written: Long as a whole number (a long or an int), Rate as a number
// written with at least `decimals` decimals ("%lf" without trailing zeros).
enum class DealFormat { Text, Long, Iban, Amount, Rate, DateOf };

// When a row is read and how it is written.
enum DealRule : unsigned {
    kEveryMode = 0,
    kEditOnly = 1,  // read when an application is edited, not into a copy
    kZeroBelow = 2, // a negative code is written as 0
    kWriteOnly = 4, // the form reads the parameter its own way
    kReadOnly = 8,  // the form writes the parameter its own way
};

using DealValue = std::variant<CString*, long*, int*, IBAN*, Money*, double*, Date*>;

struct DealField {
    const char* code;
    int control; // the form's control that shows the value (0: none)
    DealFormat format;
    unsigned rule;
    DealValue value;
    int decimals = 0;
    // A code chosen from this list is written only when the list has a choice.
    CComboBox* chosenIn = nullptr;
    // Written as an empty text while this is false.
    const bool* when = nullptr;
};

using DealFields = std::vector<DealField>;

// The rows read from the parameters (edit: the application is edited, not
// copied); a row that fails is named in the reader's report.
void ReadDealFields(const DealFields& fields, DealParamReader& read, bool edit);
// The rows written in order; false at the first the writer refuses.
bool WriteDealFields(const DealFields& fields, DealParamWriter& write);

} // namespace currency
