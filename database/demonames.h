// The demo organisation the seed names (the tests' installations and the
// demo rely on it), and the rows of it a new office's database goes without:
// an office puts its own names in "Организация" → "Паспорт".
#pragma once

namespace orn::db::demo {

inline constexpr const char* kSystemName = "DEMO";
inline constexpr const char* kOrganisation = "ООО \"Демо\"";
inline constexpr const char* kTaxNumber = "190000020";
inline constexpr const char* kAddress = "г. Минск, ул. Примерная, 10";
inline constexpr const char* kBank = "ОАО \"Демобанк\"";
inline constexpr long kBankCode = 795;
inline constexpr const char* kFirstFace = "Иванов И. И.";
inline constexpr const char* kSecondFace = "Петрова А. А.";
inline constexpr const char* kRoubleIban = "BY71DEMO30120012345678900933";
inline constexpr const char* kDivisionAddress = "г. Минск, пр. Независимости, 1";

} // namespace orn::db::demo
