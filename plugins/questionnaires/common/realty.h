// "Наличие недвижимого имущества" ("_TableRealty" of an entrepreneur,
// "_TableRealtyJuridic" of a legal entity): real estate owned or rented, its
// address set in parts through the address dialog, and its row dialog.
#pragma once
#include "platform/win/resources/resources.h"
#include "tables.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kRealtyDialog = 159;

// variant 0 the entrepreneur's table, any other the legal entity's (keys ending in J).
class CRealtyWnd : public CTableWnd<sRealtyRow> {
public:
    explicit CRealtyWnd(int variant);
};
bool EditRealty(sRealtyRow& row, int mode, CWnd* parent);
orn::res::DialogTemplate RealtyDialogTemplate();

} // namespace quest
