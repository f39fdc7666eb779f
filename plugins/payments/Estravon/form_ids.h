// The identifiers of the request's editor frame and form.
#pragma once
#include "plugins/payments/common/payrequest.h"
#include "platform/win/types.h"

namespace estravon {

// The controls both request forms share, and this form's own.
using namespace payreq::form;

constexpr int IDD_FRAME = 1328;
constexpr int IDD_FORM = 101;
constexpr int IDC_FORM_WINDOW = 101;
constexpr int IDI_REQUEST = 141;

constexpr int IDC_NON_MEMBER = 1006;
constexpr int IDC_EXTRA_CODE = 1004;
constexpr int IDC_CHOOSE_EXTRA_CODE = 1067;
constexpr int IDC_DOC_NUMBER = 1029;
constexpr int IDC_DOC_DATE = 1031;
constexpr int IDC_REESTR_LABEL1 = 1032;
constexpr int IDC_REESTR_LABEL2 = 1033;
constexpr int IDC_REESTR_LABEL3 = 1035;

HINSTANCE Instance();

} // namespace estravon
