// The registers of stored documents: their five tasks in the host's menu,
// each called with its task code, and the names of the query states the
// registers' period dialog offers (analytic type 550), with the prepared and
// ready-to-send states named by a later step.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateRegisterTasks(Database& db) {
    // Called with the task code (2).
    SeedTasks(db, {{"BELVORANT.DLL", "Реестр документов", "Belvorant", 2, 19.01},
                   {"BELVORANT.DLL", "Реестр паспортов сделки", "OrnReestrPS", 2, 19.02},
                   {"BELVORANT.DLL", "Реестр приложений к ПС/ВО", "OrnReestrPSVO", 2, 19.03},
                   {"BELVORANT.DLL", "Реестр заявок", "OrnHarnoval", 2, 19.04},
                   {"BELVORANT.DLL", "Реестр документов \"Сведения о поступлении средств на счет\"",
                    "OrnReestrQ52", 2, 19.05}});

    struct State {
        long code;
        const char* name;
    };
    const State states[] = {
        {4, "Принят банком"}, {6, "Исполнен"},           {7, "Отозван"}, {18, "Отправлен"}, {21, "Отклонен"},
        {37, "Проведен"},     {41, "Частично исполнен"},
    };
    for (const State& s : states)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 550, ?, 1, ?)",
                {SeedNumber(s.code), SeedText(s.name)});
}

void NameSendStates(Database& db) {
    // The two states the user moves a query between before the mail exchange
    // takes it; a name an installation has already given is kept.
    const struct {
        long code;
        const char* name;
    } states[] = {{16, "Подготовлен"}, {17, "Готов к отправке"}};
    for (const auto& s : states)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 550, ?, 1, ?)",
                {SeedNumber(s.code), SeedText(s.name)});
    // An earlier seed gave the bank's acceptance (4) and the refusal of an
    // answer (21) each other's names, and the bank's refusal (20) none: the
    // journal showed an accepted order as refused. Only those seeded names
    // are corrected; a name an installation gave stays.
    const struct {
        long code;
        const char* wrong;
        const char* name;
    } renamed[] = {{4, "Отвергнут банком", "Принят банком"}, {21, "Принят банком", "Отклонен"}};
    for (const auto& r : renamed)
        SeedRow(db,
                "UPDATE AnalyticCodes SET AnalyticName = ? "
                "WHERE Task = 0 AND AnalyticType = 550 AND AnalyticCode = ? AND AnalyticName = ?",
                {SeedText(r.name), SeedNumber(r.code), SeedText(r.wrong)});
    SeedRow(db,
            "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "VALUES (0, 550, 20, 1, ?)",
            {SeedText("Отвергнут банком")});
}

void NameMailStates(Database& db) {
    // Every state the mail exchange and the bank's answers set has a name,
    // and so does every error type the exchange reports; a name an
    // installation has given is kept.
    const struct {
        long type, code;
        const char* name;
    } names[] = {
        {550, 1, "Обрабатывается ответ"},
        {550, 3, "Ошибка криптозащиты"},
        {550, 5, "Ответ не прочитан"},
        {550, 8, "Формируется"},
        {550, 9, "Не подготовлен к отправке"},
        {550, 12, "Ответ получен"},
        {550, 13, "Передан на почту"},
        {550, 14, "Не отправлен"},
        {550, 28, "Требуются подписи"},
        {550, 30, "Требует обработки"},
        {551, 1, "Общая ошибка"},
        {551, 2, "Ошибка файла"},
        {551, 3, "Ошибка криптозащиты"},
        {551, 4, "Ошибка почты"},
        {551, 5, "Ошибка формата"},
        {551, 6, "Ошибка ЭЦП"},
        {551, 7, "Сохранение ответа"},
        {551, 8, "Отказ банка после принятия"},
    };
    SeedRow(db, "INSERT OR IGNORE INTO AnalyticTypes(AnalyticType, Name, IsSystem) VALUES (551, ?, 1)",
            {SeedText("Типы ошибок")});
    for (const auto& n : names)
        SeedRow(db,
                "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, ?, ?, 1, ?)",
                {SeedNumber(n.type), SeedNumber(n.code), SeedText(n.name)});
}

void NameDraftState(Database& db) {
    // A questionnaire stored "В черновик" (60) shows its state's name, not its number.
    SeedRow(db,
            "INSERT OR IGNORE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "VALUES (0, 550, 60, 1, ?)",
            {SeedText("Черновик")});
}

void BankCodesAsText(Database& db) {
    // The user dictionaries' bank code is a BIC of letters and digits: an
    // integer field kept only the digits of it. A definition the installation
    // changed is left alone.
    db.Exec("UPDATE AddParamsSetup SET ParamType = 1, ParamTypeExt = 11 "
            "WHERE ParamID = 'MFO' AND TypeObject IN (1, 3) AND ParamType = 2 AND ParamTypeExt = 9");
}

} // namespace orn::db
