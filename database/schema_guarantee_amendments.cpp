// Seed of the guarantee amendment applications (types 167, 168 and 169): the
// parameter definitions their forms fill and their checks derive for the
// print forms, and the names of the two types seeded as rows only.
#include <string>
#include <vector>

#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

// Named, so that its names never meet the applications' in one unity batch.
namespace amendments {
namespace {

// A definition whose id and caption own their text, because many are put together at run time from
// a prefix, a number or the side of the change. Plain pointers would be left dangling once the
// joined string is gone.
struct AmendParamRow {
    std::string id;
    std::string caption;
    // Not owned, unlike the other two: it has to point to a literal or to one of the constants
    // below, not to a string built on the spot.
    const char* type;
};

using Rows = std::vector<AmendParamRow>;

// Formats shared by many rows of the three types. Changing one changes each row that uses it in
// all of them, so a single parameter that needs another length gets its own literal, as the
// carriers' BenefName does with C(500).
constexpr const char* kName = "C(250)";
constexpr const char* kLong = "C(1000)";
// For the marks of the print form. The letter codes of currencies have the same C(3) but write it
// out, so that changing the marks leaves them alone.
constexpr const char* kMark = "C(3)";
constexpr const char* kOption = "N(2)";
constexpr const char* kCode = "N(5)";
constexpr const char* kAmount = "N(15,2)";

// Copies the rows to the end, keeping their order. The callers pass a braced list or the result of
// a builder, both separate temporaries; passing the same vector twice would be invalid, since
// insert may not take a range from the vector it grows.
void Add(Rows& rows, const Rows& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// Marks of an option group for the print form: prefix1..prefixN.
void Marks(Rows& rows, const char* prefix, int count, const std::string& caption) {
    // Counts from 1 up to and including count: prefix "A" with 2 gives A1 and A2, captioned
    // "(вариант 1)" and "(вариант 2)". A count of 0 adds nothing.
    for (int i = 1; i <= count; ++i)
        rows.push_back({prefix + std::to_string(i), caption + " (вариант " + std::to_string(i) + ")", kMark});
}

// The three rows that open each amendment, so they take the orders 1 to 3 in all three types. A
// row added here moves everything after it in each of them.
Rows Head() {
    return {{"IsDraft", "Документ является проектом", "N(1)"},
            {"PrincipalName", "Наименование Принципала", kName},
            {"PrincipalAddress", "Адрес Принципала", kName}};
}

// Seven rows on the guarantee being amended. The amount stands three times: as a number, as a
// formatted text for printing and spelled out in words.
Rows Guarantee() {
    return {{"NumGuaranty", "Номер гарантии", "C(50)"},
            {"DateGuaranty", "Дата выдачи гарантии", "D"},
            {"CurrCode", "Валюта гарантии", kCode},
            {"CurrISO", "Валюта гарантии (буквенный код)", "C(3)"},
            {"AmountCifr", "Сумма гарантии", kAmount},
            {"AmountCifrStr", "Сумма гарантии (печать)", "C(30)"},
            {"AmountStr", "Сумма гарантии прописью", "C(255)"}};
}

// The option itself comes first, then its marks A1 and A2, then the old and new dates: five rows
// in all. The letter A is thereby taken in every amendment type.
Rows Validity() {
    Rows rows = {{"Exp", "Изменение срока действия гарантии", kOption}};
    Marks(rows, "A", 2, "Срок действия");
    Add(rows, {{"ExpDateOld", "Прежний срок действия гарантии", "D"},
               {"ExpDateNew", "Новый срок действия гарантии", "D"}});
    return rows;
}

// The other conditions, the delivery, the commissions, the comments and
// the print values every amendment has.
Rows Tail() {
    // Adds 36 rows to the end of each type: ten here, six marks of delivery, eight for each of the
    // two commission parties and four closing ones. It takes the ids D1 to D3 and E1 to E6, which
    // the groups of the single types must therefore leave free.
    Rows rows = {{"D1", "Прежние другие условия", kMark},
                 {"D2", "Новые другие условия", kMark},
                 {"D3", "Изменение других условий не требуется", kMark},
                 {"ConditionOld", "Прежние условия", kLong},
                 {"ConditionNew", "Новые условия", kLong},
                 {"ModeTransfer", "Способ передачи изменения в гарантию Бенефициару", kOption},
                 {"ModeTransferSwift", "Банк, через который передать по системе SWIFT", kName},
                 {"ModeTransferHandFio", "ФИО представителя Бенефициара", "C(100)"},
                 {"ModeTransferHandDoc", "Документ, удостоверяющий личность представителя", "C(100)"},
                 {"ModeTransferOther", "Другой способ передачи", kName}};
    Marks(rows, "E", 6, "Способ передачи");
    // The position gives the number in the id: the first text belongs to CommisPrncpl1 and
    // CommisBenef1. Reordering the texts would give existing ids another meaning.
    static const char* const commissions[] = {"на территории Республики Беларусь",
                                              "вне территории Республики Беларусь",
                                              "на территории страны Бенефициара",
                                              "вне территории страны Бенефициара",
                                              "комиссии банка-гаранта по контр-гарантии",
                                              "все",
                                              "другие"};
    // Both parties get the same boxes, told apart by the id prefix and by the name in the caption.
    // The pairs hold plain pointers, which is why one operand is turned into std::string before
    // the texts are joined.
    for (const auto& [prefix, who] :
         {std::pair{"CommisPrncpl", "Принципала"}, std::pair{"CommisBenef", "Бенефициара"}}) {
        // The 7 must match the number of texts in commissions; a larger bound would read past the
        // array. For example, i = 4 gives CommisBenef5 with the caption "Комиссии за счет
        // Бенефициара: комиссии банка-гаранта по контр-гарантии".
        for (int i = 0; i < 7; ++i)
            rows.push_back({prefix + std::to_string(i + 1),
                            std::string("Комиссии за счет ") + who + ": " + commissions[i], kMark});
        // The free text behind the last box, "другие". It has a name instead of a number and so
        // stays outside the numbering of the marks.
        rows.push_back({std::string(prefix) + "Other", std::string("Другие комиссии за счет ") + who, kName});
    }
    Add(rows, {{"Comments", "Комментарии клиента/банка для проекта", kLong},
               {"IDCopyDraft", "Идентификатор исходного запроса", "N(10)"},
               {"TypeOfDoc", "Вид документа", "C(10)"},
               {"Version", "Версия формы", "N(5)"}});
    return rows;
}

// Builds 100 rows for type 167, and the sequence of calls fixes their orders: the head takes 1 to
// 3, Doc is 21, the old amount starts at 29, the new one at 47 and the tail at 65.
Rows GeneralAmendment() {
    Rows rows = Head();
    Add(rows, {{"BenefName", "Наименование Бенефициара", kName},
               {"BenefAddress", "Адрес Бенефициара", kName},
               {"BenefCountry", "Страна Бенефициара", kCode},
               {"BenefUNP", "УНП Бенефициара", "C(9)"},
               {"BenefUNPPr", "УНП Бенефициара (печать)", "C(3)"},
               {"BenefAddressWCountry", "Адрес Бенефициара со страной", "C(300)"},
               {"BankBenefName", "Банк Бенефициара", kName},
               {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"},
               {"BankGarant", "Банк-гарант", kName},
               {"NumKontrGuaranty", "Номер контр-гарантии", "C(50)"}});
    Add(rows, Guarantee());
    rows.push_back({"Doc", "Документ, на основании которого изменяются условия гарантии", kLong});
    Add(rows, Validity());
    rows.push_back({"NoChangeAmount", "Изменения суммы и валюты не требуются", "N(1)"});
    rows.push_back({"J1", "Изменения суммы не требуются (печать)", kMark});
    // One pass per side adds 18 rows. The letters differ so that the marks do not collide: F1, F2,
    // G1 and G2 belong to the old side, H1, H2, I1 and I2 to the new one, while the term ids
    // differ by their ending, TermOld and TermNew.
    for (const auto& [side, title, choice, first, term] :
         {std::tuple{"Old", "Прежние", "F", "G", "Term"}, std::tuple{"New", "Новые", "H", "I", "Term"}}) {
        // Strings rather than pointers, so that a literal can be joined to them. The side does not
        // stand in the same place in every id: it is inside CurrOldCode and AmountOldStr but at
        // the end of CurrEqualISOOld and AmountEqualStrOld. The ids have to be kept exactly so.
        const std::string s = side, t = title;
        rows.push_back({"AmountT" + s, t + " сумма и валюта: вариант", kOption});
        Marks(rows, choice, 2, t + " сумма и валюта");
        Add(rows, {{"Curr" + s + "Code", t + " валюта", kCode},
                   {"Curr" + s + "ISO", t + " валюта (буквенный код)", "C(3)"},
                   {"Amount" + s, t + " сумма", kAmount},
                   {"Amount" + s + "Str", t + " сумма (печать)", "C(30)"},
                   {"AmountSpell" + s, t + " сумма прописью", "C(255)"},
                   {"Curr2" + s + "Code", t + " валюта суммы", kCode},
                   {"Curr2" + s + "ISO", t + " валюта суммы (буквенный код)", "C(3)"},
                   {"CurrEqual" + s, t + " валюта эквивалента", kCode},
                   {"CurrEqualISO" + s, t + " валюта эквивалента (буквенный код)", "C(3)"},
                   {"AmountEqual" + s, t + " сумма эквивалента", kAmount},
                   {"AmountEqualStr" + s, t + " сумма эквивалента (печать)", "C(30)"},
                   {"Course" + s, t + " курс", "C(100)"},
                   {std::string(term) + s, t + " курс на день", kOption}});
        Marks(rows, first, 2, t + " курс на день");
    }
    Add(rows, Tail());
    return rows;
}

// The amount and currency groups of the carriers' and customs amendments.
Rows AmountAndCurrency() {
    // Fourteen rows in which amount and currency are separate choices, each an option followed by
    // its marks, B1 and B2 or C1 and C2. The general amendment does not use them, as it has one
    // combined choice per side.
    Rows rows = {{"Amount", "Изменение суммы гарантии", kOption}};
    Marks(rows, "B", 2, "Изменение суммы");
    Add(rows, {{"AmountOld", "Прежняя сумма", kAmount},
               {"AmountOldStr", "Прежняя сумма (печать)", "C(30)"},
               {"AmountNew", "Новая сумма", kAmount},
               {"AmountNewStr", "Новая сумма (печать)", "C(30)"},
               {"Curr", "Изменение валюты гарантии", kOption}});
    Marks(rows, "C", 2, "Изменение валюты");
    Add(rows, {{"CurrOldCode", "Прежняя валюта", kCode},
               {"CurrOldISO", "Прежняя валюта (буквенный код)", "C(3)"},
               {"CurrNewCode", "Новая валюта", kCode},
               {"CurrNewISO", "Новая валюта (буквенный код)", "C(3)"}});
    return rows;
}

// Builds 80 rows for type 168. The name, address and bank of the beneficiary have longer formats
// than in the other two types, so these rows are written out here and not shared.
Rows CarriersAmendment() {
    Rows rows = Head();
    Add(rows, {{"PrincipalIDNum", "Идентификационный номер МДП Держателя", "C(50)"},
               {"PrincipalUNP", "УНП Принципала", "C(9)"},
               {"BenefName", "Наименование Бенефициара", "C(500)"},
               {"BenefAddress", "Адрес Бенефициара", kLong},
               {"BenefUNP", "УНП Бенефициара", "C(9)"},
               {"BankBenefName", "Банк Бенефициара", kLong},
               {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"}});
    Add(rows, Guarantee());
    rows.push_back({"Doc", "Документ, на основании которого изменяются условия гарантии", kLong});
    Add(rows, Validity());
    Add(rows, AmountAndCurrency());
    rows.push_back({"Books", "Изменение периода выдачи книжек МДП", kOption});
    // F1 and F2 mean the period of the books here, the old amount in type 167 and the duties in
    // type 169. A mark's id can be understood only together with its type.
    Marks(rows, "F", 2, "Период выдачи книжек МДП");
    Add(rows, {{"BooksOldS", "Прежний период выдачи книжек МДП: с", "D"},
               {"BooksOldPO", "Прежний период выдачи книжек МДП: по", "D"},
               {"BooksNewS", "Новый период выдачи книжек МДП: с", "D"},
               {"BooksNewPO", "Новый период выдачи книжек МДП: по", "D"}});
    Add(rows, Tail());
    return rows;
}

// Builds 90 rows for type 169. The duties are written row by row because each of F1 and F2 is
// followed by three marks of its own, L1 to L3 for the old duties and M1 to M3 for the new, which
// Marks could not interleave.
Rows CustomsAmendment() {
    Rows rows = Head();
    Add(rows, {{"PrincipalUNP", "УНП Принципала", "C(9)"},
               {"PrincipalTel", "Телефон Принципала", "C(50)"},
               {"BenefName", "Наименование Бенефициара", kName},
               {"BenefAddress", "Адрес Бенефициара", kName},
               {"BenefCountry", "Страна Бенефициара", kCode},
               {"BenefUNP", "УНП Бенефициара", "C(9)"},
               {"BenefAddressWCountry", "Адрес Бенефициара со страной", "C(300)"},
               {"BankBenefName", "Банк Бенефициара", kName},
               {"BankBenefSwift", "SWIFT код банка Бенефициара", "C(11)"}});
    Add(rows, Guarantee());
    Add(rows, {{"F1", "Прежние обязанности", kMark},
               {"L1", "Прежние: в качестве таможенного перевозчика", kMark},
               {"L2", "Прежние: в качестве таможенного представителя", kMark},
               {"L3", "Прежние: уполномоченный экономический оператор", kMark},
               {"F2", "Новые обязанности", kMark},
               {"M1", "Новые: в качестве таможенного перевозчика", kMark},
               {"M2", "Новые: в качестве таможенного представителя", kMark},
               {"M3", "Новые: уполномоченный экономический оператор", kMark},
               {"F3", "Изменение обязательств не требуется", kMark}});
    Add(rows, Validity());
    Add(rows, AmountAndCurrency());
    rows.push_back({"Period", "Изменение периода возникновения обязанностей", kOption});
    Marks(rows, "K", 2, "Период возникновения обязанностей");
    Add(rows, {{"PeriodOldS", "Прежний период: с", "D"},
               {"PeriodOldPO", "Прежний период: по", "D"},
               {"PeriodNewS", "Новый период: с", "D"},
               {"PeriodNewPO", "Новый период: по", "D"}});
    Add(rows, Tail());
    return rows;
}

// Owns the rows of one type until its seeding is done. The name may be null, and then the type's
// name is left untouched.
struct AmendTypeSeed {
    long type;
    const char* name; // over "Запрос типа N" only
    Rows params;
};

} // namespace
} // namespace amendments

void CreateGuaranteeAmendmentSeed(Database& db) {
    using namespace amendments;
    // The array keeps the built rows alive through both loops, so the c_str() pointers passed on
    // below stay valid during each call.
    const AmendTypeSeed seeds[] = {
        {167, nullptr, GeneralAmendment()},
        {168, "Заявление на изменение условий банковской гарантии в пользу Ассоциации БАМАП",
         CarriersAmendment()},
        {169, "Заявление на изменение условий таможенной гарантии", CustomsAmendment()},
    };
    for (const AmendTypeSeed& t : seeds) {
        // Raised before use, so the first row gets 1, and reset for each type.
        long order = 0;
        for (const AmendParamRow& p : t.params)
            SeedTypeParam(db, t.type, ++order, p.id.c_str(), p.caption.c_str(), p.type);
        // The test is needed for 167, which has no name here; the other two are named after their
        // parameters are in.
        if (t.name) NameSeededType(db, t.type, t.name);
    }
}

} // namespace orn::db
