// The guarantee applications (types 164 to 166): the names the journal shows
// and the parameters their forms and checks write, with their formats.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

namespace {

// Id and caption own their text because the marks, commission boxes and vehicle rows are joined
// from parts. The format is a bare pointer and has to refer to a literal or to kMarkFormat.
struct ParamRow {
    std::string id;
    std::string caption;
    const char* type;
};

// Common to the marks of all three applications, whether they are added by Marks, by Commissions
// or written out as single rows.
const char* const kMarkFormat = "C(3)";

// A group's marks "<prefix>1".."<prefix>n", captioned by its options.
void Marks(std::vector<ParamRow>& rows, const char* prefix, const char* caption,
           std::initializer_list<const char*> options) {
    // The number comes from the place in the list, and the list decides how many rows there are:
    // prefix "D" with "нет" and "да" gives D1 "Переводная: нет" and D2 "Переводная: да". An option
    // put in the middle shifts the ids after it, so a new one belongs at the end if the existing
    // ids are to keep their meaning.
    int n = 1;
    for (const char* option : options)
        rows.push_back({prefix + std::to_string(n++), std::string(caption) + ": " + option, kMarkFormat});
}

// The commission boxes of both columns.
void Commissions(std::vector<ParamRow>& rows, const char* prefix, const char* whose) {
    // The order of the texts sets the numbers 1 to 7 in the ids, and the loop below relies on
    // there being exactly seven. The fifth text is worded differently from the amendments' fifth.
    const char* items[] = {"на территории Республики Беларусь",
                           "вне территории Республики Беларусь",
                           "на территории страны Бенефициара",
                           "вне территории страны Бенефициара",
                           "комиссии банка-гаранта при выдаче гарантии под контр-гарантию",
                           "все",
                           "другие"};
    // The caption carries the party as well as the item, since the items are the same for both
    // columns. It also has to begin with "Комиссии за счет ", because NameGuaranteeCommissions
    // takes a caption without that beginning for an old one and puts the prefix in front.
    for (int i = 0; i < 7; ++i)
        rows.push_back({prefix + std::to_string(i + 1), std::string("Комиссии за счет ") + whose + ": " + items[i],
                        kMarkFormat});
    rows.push_back(
        {std::string(prefix) + "Other", std::string("Другие комиссии за счет ") + whose, "C(255)"});
}

// The way of handing over, the commissions, the instructions, the rules,
// the law and the comments, in every application form's order.
void DeliveryAndClosing(std::vector<ParamRow>& r) {
    // Adds 35 rows: five on the handing over, six marks K1 to K6, eight for each commission party,
    // four on instructions, rules and law, three marks L1 to L3 and the comments. The letters K
    // and L are thus taken in all three applications.
    r.insert(r.end(), {{"ModeTransfer", "Способ передачи гарантии", "N(2)"},
                       {"ModeTransferSwift", "Банк для передачи по SWIFT", "C(255)"},
                       {"ModeTransferHandFio", "ФИО представителя Бенефициара", "C(255)"},
                       {"ModeTransferHandDoc", "Документ представителя Бенефициара", "C(255)"},
                       {"ModeTransferOther", "Другой способ передачи", "C(255)"}});
    Marks(r, "K", "Передача",
          {"SWIFT через банк Бенефициара", "SWIFT через банк", "по почте", "Принципалу", "представителю",
           "другой способ"});
    Commissions(r, "CommisPrncpl", "Принципала");
    Commissions(r, "CommisBenef", "Бенефициара");
    r.insert(r.end(), {{"Instruction", "Дополнительные инструкции", "C(2000)"},
                       {"IsSubmit", "Гарантия подчиняется URDG 758", kMarkFormat},
                       {"Law", "Применимое право", "N(2)"},
                       {"LawOther", "Другое право", "C(255)"}});
    Marks(r, "L", "Право", {"Республики Беларусь", "страны Бенефициара", "другое"});
    r.push_back({"Comments", "Комментарии для проекта", "C(2000)"});
}

// Transferability, language and text, then the rest every form shares.
void TransferToClosing(std::vector<ParamRow>& r) {
    // With the rows of DeliveryAndClosing this makes 45. Each choice goes before its marks, and
    // the marks use D, E and F, so the groups of a single application have to avoid these letters
    // too.
    r.insert(r.end(), {{"IsTransfer", "Переводная гарантия", "N(2)"},
                       {"IsTransferObj", "Цель перевода гарантии", "C(255)"}});
    Marks(r, "D", "Переводная", {"нет", "да"});
    r.push_back({"Lang", "Язык гарантии", "N(2)"});
    Marks(r, "E", "Язык", {"русский", "английский"});
    r.push_back({"Text", "Текст гарантии", "N(2)"});
    Marks(r, "F", "Текст", {"банка", "Бенефициара"});
    DeliveryAndClosing(r);
}

// Builds the 107 rows of type 164. It does not call Terms although many rows are the same, because
// the classifier stands between the kind of guarantee and the composition of the parties here, and
// the guarantee text comes before IDCopyDraft. A change to the groups B or C therefore has to be
// made in both places.
std::vector<ParamRow> GeneralApplication() {
    std::vector<ParamRow> r = {
        {"IsDraft", "Проект", "N(1)"},
        {"PrincipalName", "Наименование Принципала", "C(255)"},
        {"PrincipalAddress", "Адрес Принципала", "C(255)"},
        {"BenefName", "Наименование Бенефициара", "C(255)"},
        {"BenefAddress", "Адрес Бенефициара", "C(255)"},
        {"BenefCountry", "Страна Бенефициара", "N(5)"},
        {"BenefUNP", "УНП Бенефициара", "C(20)"},
        {"BankBenefName", "Банк Бенефициара", "C(255)"},
        {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"},
        {"AmountT", "Вариант суммы", "N(1)"},
        {"CurrCode", "Валюта гарантии", "N(3)"},
        {"AmountCifr", "Сумма гарантии", "N(15,2)"},
        {"AmountStr", "Сумма прописью", "C(500)"},
        {"CurrCode2", "Валюта обязательства", "N(3)"},
        {"CurrEqual", "Валюта эквивалента", "N(3)"},
        {"AmountEqual", "Сумма эквивалента", "N(15,2)"},
        {"Course", "Курс", "C(100)"},
        {"Term", "День курса", "N(1)"},
        {"Exp", "Вариант срока действия", "N(2)"},
    };
    // Exp holds the chosen variant and A1 and A2 are the marks for its two options; the date and
    // the days that go with them follow.
    Marks(r, "A", "Срок действия", {"до даты", "дней после выдачи"});
    r.insert(r.end(), {
                          {"ExpDate", "Срок действия до", "D"},
                          {"ExpDays", "Срок действия в днях", "C(5)"},
                          {"Doc", "Документ, предусматривающий выдачу гарантии", "C(2000)"},
                          {"Obligat", "Обязательства Принципала", "C(2000)"},
                          {"TypeByObl", "Вид гарантии", "N(2)"},
                          {"TypeByOblOther", "Другой вид гарантии", "C(255)"},
                      });
    Marks(r, "B", "Вид гарантии",
          {"платежная", "исполнения договора", "тендерная", "возврата аванса", "на гарантийный период",
           "возврата кредита", "другой"});
    r.push_back({"Class", "Отраслевой классификатор", "N(2)"});
    // M stands for the classifier only in this type. The customs application uses M1 to M3 for the
    // underlying documents and the carriers' one M1 to M4 for the kind of guarantee.
    Marks(r, "M", "Классификатор",
          {"таможенные органы", "Министерство финансов", "налоговые органы", "международные организации",
           "ценные бумаги", "государственные закупки", "прочие"});
    r.insert(r.end(), {{"ClassOther", "Прочие гарантии", "C(255)"},
                       {"TypeBySide", "Вид гарантии по составу сторон", "N(2)"},
                       {"TypeBySideKontr", "Банк, выдающий гарантию", "C(255)"}});
    Marks(r, "C", "Состав сторон", {"гарантия банка", "под контр-гарантию"});
    TransferToClosing(r);
    // Fifteen rows that close the application, with the orders 93 to 107. The marks G1, G2, H1 and
    // H2 are for the variant of the amount and the day of the rate, whose parameters AmountT and
    // Term are far above; moving the marks up beside them would renumber the rows between.
    r.insert(r.end(), {{"_FTable", "Текст гарантии Бенефициара", "C(4000)"},
                       {"IDCopyDraft", "Запрос, возвращенный банком", "N(10)"},
                       {"Version", "Версия формы", "N(5)"},
                       {"TypeOfDoc", "Вид документа", "C(20)"},
                       {"G1", "Сумма цифрами", kMarkFormat},
                       {"G2", "Сумма в эквиваленте", kMarkFormat},
                       {"H1", "Курс на день выдачи", kMarkFormat},
                       {"H2", "Курс на день платежа", kMarkFormat},
                       {"CurrISO", "Код валюты гарантии", "C(10)"},
                       {"AmountCifrStr", "Сумма гарантии (печать)", "C(40)"},
                       {"Curr2ISO", "Код валюты обязательства", "C(10)"},
                       {"CurrEqualISO", "Код валюты эквивалента", "C(10)"},
                       {"AmountEqualStr", "Сумма эквивалента (печать)", "C(40)"},
                       {"BenefAddressWCountry", "Адрес Бенефициара со страной", "C(400)"},
                       {"BenefUNPPr", "УНП (печать)", "C(10)"}});
    return r;
}

// The bank's terms of the carriers' and the customs applications, in their
// forms' order, and the parameters every application's check writes.
void Terms(std::vector<ParamRow>& r) {
    // Gives 61 rows, 45 of them from TransferToClosing. Since the carriers' and customs
    // applications share them, an edit here reaches types 165 and 166 but not 164. The letters B
    // and C, and D, E, F, K and L through the nested calls, are used up for both callers.
    r.insert(r.end(),
             {{"TypeByObl", "Вид гарантии", "N(2)"}, {"TypeByOblOther", "Другой вид гарантии", "C(255)"}});
    Marks(r, "B", "Вид гарантии",
          {"платежная", "исполнения договора", "тендерная", "возврата аванса", "на гарантийный период",
           "возврата кредита", "другой"});
    r.insert(r.end(), {{"TypeBySide", "Вид гарантии по составу сторон", "N(2)"},
                       {"TypeBySideKontr", "Банк, выдающий гарантию", "C(255)"}});
    Marks(r, "C", "Состав сторон", {"гарантия банка", "под контр-гарантию"});
    TransferToClosing(r);
    r.insert(r.end(), {{"IDCopyDraft", "Запрос, возвращенный банком", "N(10)"},
                       {"Version", "Версия формы", "N(5)"},
                       {"TypeOfDoc", "Вид документа", "C(20)"}});
}

// Builds the 93 rows of type 166. There is no parameter for the currency: the caption of
// AmountCifr fixes the amount in EUR.
std::vector<ParamRow> CustomsApplication() {
    std::vector<ParamRow> r = {
        {"IsDraft", "Проект", "N(1)"},
        {"PrincipalName", "Наименование Принципала", "C(255)"},
        {"PrincipalUNP", "УНП Принципала", "C(9)"},
        {"PrincipalAddress", "Адрес Принципала", "C(255)"},
        {"PrincipalTel", "Телефон Принципала", "C(50)"},
        {"BenefName", "Наименование таможенного органа", "C(255)"},
        {"BenefAddress", "Адрес таможенного органа", "C(255)"},
        {"BenefCountry", "Страна Бенефициара", "N(5)"},
        {"BenefUNP", "УНП таможенного органа", "C(20)"},
        {"BankBenefName", "Банк Бенефициара", "C(255)"},
        {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"},
        {"AmountCifr", "Сумма гарантии в EUR", "N(15,2)"},
        {"AmountStr", "Сумма гарантии (печать)", "C(500)"},
        {"Exp", "Вариант срока действия", "N(2)"},
    };
    Marks(r, "A", "Срок действия", {"до даты", "дней после выдачи"});
    // M1 to M3 and N1 to N3 are written out because no option parameter precedes them, and
    // DocOther, the text for M3, stands between the two groups.
    r.insert(r.end(), {{"ExpDate", "Срок действия до", "D"},
                       {"ExpDays", "Срок действия в днях", "C(5)"},
                       {"M1", "Положение о деятельности в сфере таможенного дела", kMarkFormat},
                       {"M2", "Положение о реестре уполномоченных экономических операторов", kMarkFormat},
                       {"M3", "Другой документ", kMarkFormat},
                       {"DocOther", "Другой документ (текст)", "C(1000)"},
                       {"N1", "В качестве таможенного перевозчика", kMarkFormat},
                       {"N2", "В качестве таможенного представителя", kMarkFormat},
                       {"N3", "Уполномоченный экономический оператор", kMarkFormat},
                       {"Period", "Период возникновения обязанностей", "N(2)"}});
    Marks(r, "P", "Период", {"с момента выдачи", "с даты"});
    // The ends of the names follow the marks P1 and P2: the first variant needs only an end date,
    // PeriodPO1, while the second has both PeriodS2 and PeriodPO2.
    r.insert(r.end(), {{"PeriodPO1", "Период по (с момента выдачи)", "D"},
                       {"PeriodS2", "Период с", "D"},
                       {"PeriodPO2", "Период по", "D"}});
    Terms(r);
    // Added after the shared terms and so the last row, with the order 93. The carriers'
    // application has no such row, which is why it is not part of Terms.
    r.push_back({"BenefAddressWCountry", "Адрес Бенефициара со страной", "C(400)"});
    return r;
}

// Builds the 121 rows of type 165: 35 on the parties, the amount, the validity and the books, 25
// on the vehicles and the 61 of Terms.
std::vector<ParamRow> CarriersApplication() {
    std::vector<ParamRow> r = {
        {"IsDraft", "Проект", "N(1)"},
        {"PrincipalName", "Наименование Принципала", "C(255)"},
        {"PrincipalIDNum", "Идентификационный номер МДП Держателя", "C(50)"},
        {"PrincipalUNP", "УНП Принципала", "C(9)"},
        {"PrincipalAddress", "Адрес Принципала", "C(255)"},
        {"BenefName", "Наименование Бенефициара", "C(500)"},
        {"BenefAddress", "Адрес Бенефициара", "C(1000)"},
        {"BenefUNP", "УНП Бенефициара", "C(9)"},
        {"BankBenefName", "Банк Бенефициара", "C(1000)"},
        {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"},
        {"CurrCode", "Валюта гарантии", "N(3)"},
        {"CurrISO", "Код валюты гарантии", "C(10)"},
        {"AmountCifrStr", "Сумма гарантии (печать)", "C(40)"},
        {"AmountCifr", "Сумма гарантии", "N(15,2)"},
        {"AmountStr", "Сумма прописью", "C(500)"},
        {"Exp", "Вариант срока действия", "N(2)"},
    };
    Marks(r, "A", "Срок действия", {"до даты", "дней после выдачи"});
    r.insert(r.end(), {{"ExpDate", "Срок действия до", "D"},
                       {"ExpDays", "Срок действия в днях", "C(5)"},
                       {"Doc", "Документ, предусматривающий выдачу гарантии", "C(500)"},
                       {"DocDate", "Дата Декларации-обязательства", "D"},
                       {"Obligat", "Обязательства Принципала", "C(500)"},
                       {"TypeByBenef", "Вид гарантии согласно требованиям Бенефициара", "N(2)"}});
    Marks(r, "M", "Вид гарантии",
          {"допуск к системе МДП", "арендованные транспортные средства", "грузы повышенного риска",
           "утраченная книжка МДП"});
    r.push_back({"Books", "Книжки МДП", "N(2)"});
    Marks(r, "N", "Книжки МДП", {"период выдачи", "утраченная книжка"});
    r.insert(r.end(), {{"BooksS", "Период выдачи книжек с", "D"},
                       {"BooksPO", "Период выдачи книжек по", "D"},
                       {"BooksN", "Номер утраченной книжки МДП", "C(50)"},
                       {"BooksOT", "Дата утраченной книжки МДП", "D"}});
    // The vehicles are laid out by property and not by vehicle: the marks P1 to P5 take the orders
    // 36 to 40, the models 41 to 45, the years 46 to 50, the state numbers 51 to 55 and the
    // chassis numbers 56 to 60. The third vehicle is thus found at 38, 43, 48, 53 and 58. Joining
    // the five loops into one would change these orders.
    for (int k = 1; k <= 5; ++k)
        r.push_back({"P" + std::to_string(k), "Транспортное средство " + std::to_string(k), kMarkFormat});
    for (int k = 1; k <= 5; ++k)
        r.push_back(
            {"Model" + std::to_string(k), "Марка транспортного средства " + std::to_string(k), "C(50)"});
    for (int k = 1; k <= 5; ++k)
        r.push_back(
            {"Year" + std::to_string(k), "Год выпуска транспортного средства " + std::to_string(k), "N(4)"});
    for (int k = 1; k <= 5; ++k)
        r.push_back({"StateN" + std::to_string(k), "Гос. номер транспортного средства " + std::to_string(k),
                     "C(50)"});
    for (int k = 1; k <= 5; ++k)
        r.push_back({"ChassisN" + std::to_string(k),
                     "Номер шасси транспортного средства " + std::to_string(k), "C(50)"});
    Terms(r);
    return r;
}

// Hands the rows over one by one in the order they were built. The c_str() pointers belong to
// strings in rows, which the caller's temporary vector keeps alive until Define returns.
void Define(Database& db, long type, const std::vector<ParamRow>& rows) {
    // The first row gets 1 and the count starts anew for each type, as in the amendments.
    long order = 1;
    for (const ParamRow& p : rows)
        SeedTypeParam(db, type, order++, p.id.c_str(), p.caption.c_str(), p.type);
}

} // namespace

// Defines the parameters of all three types first and then names two of them. Type 164 is left out
// of the names, so whatever name it has is not changed here.
void DefineGuaranteeApplications(Database& db) {
    Define(db, 164, GeneralApplication());
    Define(db, 165, CarriersApplication());
    Define(db, 166, CustomsApplication());
    const struct {
        long type;
        const char* name;
    } names[] = {{165, "Заявление на выдачу банковской гарантии в пользу БАМАП"},
                 {166, "Заявление на выдачу таможенной гарантии"}};
    for (const auto& n : names)
        NameSeededType(db, n.type, n.name);
}

// The commission boxes of both columns name whose they are, as the amendments'
// do: an office's types of before had the same caption for both.
void NameGuaranteeCommissions(Database& db) {
    // Adds the missing party to old captions: "все" under CommisBenef6 becomes "Комиссии за счет
    // Бенефициара: все". The statement has no condition on the query type, so it reaches these ids
    // in every type that has them, the amendments included. The old wording itself is kept and
    // only gets the prefix in front.
    for (const char* whose : {"Принципала", "Бенефициара"}) {
        const std::string prefix = std::string("Комиссии за счет ") + whose + ": ";
        // Compared as strings, by content; comparing the two pointers would not tell whether the
        // texts are equal. The result has to be the same id prefix that the seeding passes to
        // Commissions.
        const std::string code = std::string(whose) == "Принципала" ? "CommisPrncpl" : "CommisBenef";
        // Covers the seven numbered boxes but not the "Other" texts. The condition makes a second
        // run harmless: substr counts characters, and "Комиссии за счет " with its last space has
        // 17, so a caption that already begins so is skipped, whichever party it names. A changed
        // wording needs the 17 changed with it. A NULL caption is skipped too, since the
        // comparison does not come out true.
        for (int i = 1; i <= 7; ++i)
            SeedRow(db,
                    "UPDATE OrnQueryTypesParam SET NameParam = ? || NameParam WHERE IdParam = ? AND "
                    "substr(NameParam, 1, 17) <> ?",
                    {SeedText(prefix.c_str()), SeedText((code + std::to_string(i)).c_str()),
                     SeedText("Комиссии за счет ")});
    }
}

} // namespace orn::db
