#include "dealfields.h"

#include "plugins/shared/dealframe/dealframe.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "platform/win/afx.h"

namespace currency {

namespace {

template <class T>
T& Value(const DealField& f) {
    return *std::get<T*>(f.value);
}

} // namespace

void ReadDealFields(const DealFields& fields, DealParamReader& read, bool edit) {
    for (const DealField& f : fields) {
        if ((f.rule & kWriteOnly) || ((f.rule & kEditOnly) && !edit)) continue;
        switch (f.format) {
        case DealFormat::Text: read.Text(f.code, Value<CString>(f)); break;
        case DealFormat::Long:
            if (std::holds_alternative<int*>(f.value)) {
                long v = Value<int>(f);
                read.Long(f.code, v);
                Value<int>(f) = static_cast<int>(v);
            } else {
                read.Long(f.code, Value<long>(f));
            }
            break;
        case DealFormat::Iban: read.Iban(f.code, Value<IBAN>(f)); break;
        case DealFormat::Amount: read.Amount(f.code, Value<Money>(f)); break;
        case DealFormat::Rate: read.Double(f.code, Value<double>(f)); break;
        case DealFormat::DateOf: read.DateOf(f.code, Value<Date>(f)); break;
        }
    }
}

bool WriteDealFields(const DealFields& fields, DealParamWriter& write) {
    for (const DealField& f : fields) {
        if (f.rule & kReadOnly) continue;
        bool ok = true;
        if (f.when && !*f.when) {
            if (!write.Text(f.code, "")) return false;
            continue;
        }
        switch (f.format) {
        case DealFormat::Text: ok = write.Text(f.code, Value<CString>(f)); break;
        case DealFormat::Long: {
            if (f.chosenIn && f.chosenIn->GetCurSel() < 0) break;
            const long v = std::holds_alternative<int*>(f.value) ? Value<int>(f) : Value<long>(f);
            ok = write.Long(f.code, (f.rule & kZeroBelow) && v < 0 ? 0 : v);
            break;
        }
        case DealFormat::Iban: ok = write.Iban(f.code, Value<IBAN>(f)); break;
        case DealFormat::Amount: ok = write.Amount(f.code, Value<Money>(f)); break;
        case DealFormat::Rate: ok = write.Text(f.code, FormatMinDecimals(Value<double>(f), f.decimals)); break;
        case DealFormat::DateOf: ok = write.DateOf(f.code, Value<Date>(f)); break;
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace currency
