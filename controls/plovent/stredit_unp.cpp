// The check of a payer's registration number (UNP): "0" (no number) or a
// number by the one rule the database's check keeps too.
#include "stredit.h"

#include "database/taxnumber.h"

bool UNNEdit::IsUNN(const CString& value) {
    if (value == "0") return true;
    return orn::db::IsTaxNumber(std::string_view(value.GetString(), static_cast<size_t>(value.GetLength())));
}
