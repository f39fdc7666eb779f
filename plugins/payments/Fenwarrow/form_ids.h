// The identifiers of the currency request's editor frame and form.
#pragma once
#include "plugins/payments/common/payrequest.h"

namespace fenwarrow {

// The controls both request forms share, and this form's own.
using namespace payreq::form;

constexpr int IDD_FRAME = 130;
constexpr int IDD_FORM = 3751;
constexpr int IDC_FORM_WINDOW = 3832;
constexpr int IDI_REQUEST = 141;

constexpr int IDC_CURRENCY = 21002;
constexpr int IDC_CONVERSION = 1028;
constexpr int IDC_PURCHASE = 1029;
constexpr int IDC_SALE = 1031;
constexpr int IDC_CONVERTED = 1017;
constexpr int IDC_CONV_CURRENCY = 21020;
constexpr int IDC_RATE = 1024;
constexpr int IDC_PAYEE_BANK_NAME_LABEL = 1032;
constexpr int IDC_DOC_NUMBER = 1033;
constexpr int IDC_DOC_DATE = 1035;

} // namespace fenwarrow
