// What the currency, standing and conversion payment forms share of their
// typed edits: the rate edit's digits from the rate's format, and the
// beneficiary's UNP field that is a UNP edit or a restricted edit by the
// kind of the order.
#pragma once
#include <initializer_list>
#include <utility>

class CWnd;
class FloatEdit;
class UNNEdit;
class CRestrStrEdit;

// The digits of a rate edit from the rate's parameter format "N(n,m)" (or
// "C(n)"): n - m - 1 before the point and m after it. False, nothing set,
// when the format gives no length.
bool RateEditDigits(const char* format, int& integers, int& decimals);
// Sets the rate edit's format from the parameter format (see above).
void ApplyRateFormat(FloatEdit& edit, const char* format);

// Control `id` of `form` becomes the UNP edit (nine characters) or the
// restricted edit of `limit` characters (0: no limit of its own) from
// `symbols`; the other object lets the window go. The text stays.
void AttachUnpField(CWnd& form, int id, UNNEdit& unp, CRestrStrEdit& restricted, bool asUnp, int limit,
                    const char* symbols);

// The template's control `id` of `form` becomes `control` (subclassed),
// when the template has it.
void AttachTypedControl(CWnd& form, CWnd& control, int id);
// Each restricted edit attached so, allowing only the characters of `symbols`.
void AttachRestrictedEdits(CWnd& form, std::initializer_list<std::pair<CRestrStrEdit*, int>> edits,
                           const char* symbols);
