// The check of a payer's registration number (UNP): the one rule of every
// field and procedure that takes one (the database's CheckUNNClass too), "0"
// standing for an empty field.
#include "database/taxnumber.h"
#include "stredit.h"

bool UNNEdit::IsUNN(const CString& value) {
    if (value == "0") return true;
    return orn::db::IsTaxNumber(std::string_view(value.GetString(), value.GetLength()),
                                orn::db::TaxNumberText::Cp1251);
}
