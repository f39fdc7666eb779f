// Nestoral's resources: the one-line form of the IBAN account request.
#pragma once
#include "platform/win/types.h"

namespace nestoral {

enum : UINT { IDD_IBAN_REQUEST = 129, IDC_IBAN_TEXT = 1000 };

HINSTANCE Instance();

} // namespace nestoral
