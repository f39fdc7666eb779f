// The amount of an order of a type whose signatures the amount rules limit,
// read alike by the signing rules (signlines.h writes this same choice in
// SQL for every engine), the payment module and the bank: the field the
// type's order names as its amount ("004" of a payment order, a request or a
// conversion order, "005" of a currency order or transfer) and, where a
// conversion is asked ("Conv" set) and that amount is empty or zero, the
// converted amount "AmConv" in "CurrConv"; a payment order without either
// reads "A04", as the bank does. An order with both amounts of a conversion
// given reads as none (every signature an amount limits is asked, and the
// bank refuses it). A field's text is its row and the pieces that follow it
// in order, as the program loads it (the store refuses pieces stored any
// other way).
#pragma once

#include <string>

namespace orn::amount {

inline bool LimitedType(long type) {
    return type == 9 || type == 18 || type == 29 || type == 48 || type == 49 || type == 62;
}
inline bool CurrencyType(long type) {
    return type == 18 || type == 48 || type == 49;
}

// Whether an amount's text reads as none or zero (digits 0, points, commas, spaces).
inline bool ZeroText(const std::string& text) {
    return text.find_first_not_of("0., ") == std::string::npos;
}

struct Field {
    std::string name;        // the field read ("" none)
    bool twoAmounts = false; // both amounts of a conversion given: none is read
};

// The amount's field of an order of `type` (an instruction type too: a
// currency payment request, 229, reads as a payment order), `get(name)`
// giving a field's text.
template <class Get> Field AmountField(long type, Get get) {
    const std::string main = CurrencyType(type) ? "005" : "004";
    const std::string conv = get("Conv");
    const bool converted = !conv.empty() && conv != "0";
    const std::string mainText = get(main.c_str()), convText = converted ? get("AmConv") : std::string();
    if (converted && !ZeroText(mainText) && !ZeroText(convText)) return {"", true};
    if (!ZeroText(mainText) || (!mainText.empty() && convText.empty())) return {main};
    if (converted && !convText.empty()) return {"AmConv"};
    if (!mainText.empty()) return {main};
    if (!CurrencyType(type) && !get("A04").empty()) return {"A04"};
    return {};
}

} // namespace orn::amount
