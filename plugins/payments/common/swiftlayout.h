// The editor frame and the form layouts of the SWIFT transfers: Cindravel's
// layouts 4017 (default), 4024 (bank number 1), 4026 (bank number 13) and
// 4029 (bank number 7) and Dunstaval's 7017, built from one description with
// the edition's and bank's differences, and the editions' string tables.
#pragma once
#include "platform/win/resources/resources.h"
#include "swiftcheck.h"

namespace swift {

enum : UINT {
    IDD_CIN_FRAME = 4018,
    IDD_DUN_FRAME = 7018,
    IDD_CIN_FORM = 4017,
    IDD_CIN_FORM_1 = 4024,
    IDD_CIN_FORM_13 = 4026,
    IDD_CIN_FORM_7 = 4029,
    IDD_DUN_FORM = 7017,
    IDC_FORM_WINDOW = 3832,
    IDC_KEY_HINT = 1014,
    IDI_TRANSFER = 4019, // the editor's small icon
};

// The layout of the edition for a bank number.
UINT FormLayoutOf(Edition edition, int bank);
// The module's resource table: the frame, every layout, the strings.
orn::res::Table MakeResources(Edition edition);

} // namespace swift
