// What of the office's settings (kOfficeSettingsTypes, the administrators')
// a user who is no administrator stores, each from the one road of the
// program that stores it, and nothing else of those types:
// - the multi-signature mode that the import of a personal certificate reads
//   from the certificate's own attribute: type 810, code 15 under the state
//   PKI's crypto module and 20 under the others, the mode "1", "2" or "3";
// - the user name the dial-up connection logs on with, as the dial-up
//   dialog's OK keeps it: type 571, code 13 (the client's e-mail address) or
//   14 (his mail identifier), open or closed.
// OfficeChoiceStore (@AnalyticType, @AnalyticCode, @AnalyticName: the mode,
// @IsOpen: the choice) stores them on every engine: on an office's server
// through the owner's function orn_office_choice, which keeps the same rule,
// for a holder of the mail's task.
#pragma once

namespace orn::db {

class Catalogue;
class Database;

inline constexpr long kSignModeType = 810;
inline constexpr long kSignModeCodes[] = {15, 20};
inline constexpr const char* kSignModes[] = {"1", "2", "3"};

inline constexpr long kDialUpType = 571;
struct DialUpChoice {
    long code;
    const char* name; // stored with the code when it is first chosen
};
inline constexpr DialUpChoice kDialUpChoices[] = {
    {13, "Настройка удаленного соединения: использовать при синхронизации в качестве имени пользователя "
         "email адрес клиента."},
    {14, "Настройка удаленного соединения: использовать при синхронизации в качестве имени пользователя "
         "почтовый идентификатор клиента."}};

// The owner's function on an office's server (nothing on the embedded database).
void CreateOfficeChoiceFunction(Database& db);
void RegisterOfficeChoiceProcedures(Catalogue& c);

} // namespace orn::db
