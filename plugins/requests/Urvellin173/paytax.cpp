/*
 * Converts the certificate's two text parameters, the table of payment orders and the names of
 * payment kinds, to rows and names and back, checks and completes the query, and looks after its
 * link to a salary list. The check strips line breaks, parses both texts with the same readers
 * that are offered to callers, and derives the printed phrases from the resulting rows. All parts
 * share one query type description, loaded on first need, from which captions for messages come.
 * Around a delete, the question has to come first, because it may copy the link into the record
 * that the clearing step reads afterwards.
 */
#include "paytax.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/stdlog.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "tabletext.h"
#include "waitcursor.h"

namespace urvellin {

namespace {

// This array and the two below are indexed by the kind number, so their entries must keep the same
// order: 0 for income tax up to 3 for professional pension contributions.
const char* const kBuiltInNames[kKinds] = {
    "Подоходный налог", "Обязательные страховые взносы в бюджет фонда",
    "Страховые взносы в БРУСП \"Белгосстрах\"",
    "Взносы на профессиональное пенсионное страхование в бюджет фонда"};
// Kinds in the genitive, for the certificate's heading and for its text.
const char* const kHeaderTexts[kKinds] = {
    "подоходного налога", "обязательных страховых взносов в бюджет фонда", "страховых взносов страховщику",
    "взносов на профессиональное пенсионное страхование в бюджет фонда"};
const char* const kFieldTexts[kKinds] = {
    "подоходного налога",
    "обязательных страховых взносов в бюджет государственного внебюджетного фонда социальной защиты "
    "населения "
    "Республики Беларусь",
    "страховых взносов по обязательному страхованию от несчастных случаев на производстве и профессиональных "
    "заболеваний",
    "взносов на профессиональное пенсионное страхование в бюджет государственного внебюджетного фонда "
    "социальной защиты населения Республики Беларусь"};
// Indexed by StatusDebt, 0 to 2, which the check verifies before it picks a phrase. Each phrase
// ends a sentence, hence the full stops.
const char* const kStatusPrint[] = {"исполнены.", "отсутствуют.", "срок их исполнения не наступил."};

// Takes three strings: the caption, the parameter name and the document number. The names' message
// below takes only the first two.
const char* const kTableFormatError =
    "Параметр \"%s\" (%s) - содержит неверную форматную строку. Заявление N %s.\r\n\r\nФормат значения "
    "должен "
    "быть:\r\nNPP1=номер_типа_документа1~NDoc1=номер_докуента1~DateDoc1=дата_документа1~Sum1=сумма_"
    "документа1~["
    "Npp1=номер_типа_документа2~NDoc1=номер_докуента2~DateDoc1=дата_документа2~Sum1=сумма_документа2~...]"
    "\r\n\r\n"
    "Для параметра DateDoc1 формат значения должен быть - DD.MM.YYYY\r\nЗначение параметра NPP1 должно "
    "быть:\r\n0 - \tПодоходный налог\r\n1 - \tОбязательные страховые взносы в бюджет фонда\r\n3 - \tВзносы "
    "на "
    "профессиональное пенсионное страхование в бюджет фонда.";
const char* const kEmptyValue =
    "Параметр \"%s\" (%s)\r\nсодержит незаполненное значение параметра \"%s\" (%s).";
const char* const kFractionalAmount =
    "Параметр \"%s\" (%s)\r\nсодержит некорректное значение параметра \"%s\" (%s).\r\nЗначение не должно "
    "содержать нулевую дробную часть или она должна отсутствовать.";
const char* const kNegativeAmount =
    "Параметр \"%s\" (%s)\r\nсодержит некорректное значение параметра \"%s\" (%s).\r\nСумма не может быть "
    "отрицательной.";
// Has no placeholders and is shown as it stands.
const char* const kKindRange =
    "Значение параметра NPP1 должно быть:\r\n0 - \tПодоходный налог\r\n1 - \tОбязательные страховые взносы в "
    "бюджет фонда\r\n3 - \tВзносы на профессиональное пенсионное страхование в бюджет фонда.";
const char* const kNamesFormatError =
    "Параметр \"%s\" (%s) содержит неверную форматную строку.\r\n\r\nФормат значения должен "
    "быть:\r\nNPP1=номер_типа_документа1~Name1=наименование_платежного_поручения1~[NPP1=номер_типа_"
    "документа2~"
    "Name1=наименование_платежного_поручения2~...]\r\n\r\nДля параметра NPP1 диапазон значений должен быть "
    "от 0 "
    "до 3.";
const char* const kNamesRange = "Значение параметра \"NPP1\" должно быть в диапазоне от 0 до 3.";
const char* const kNoOrderChosen = "Не выбрано ни одно платежное поручение из списка.";

const char* const kReaderPlace = "CRefPayTaxDlg::MakeVectorFromStr";
const char* const kCheckPlace = "CRefPayTaxDlg::CheckQueryInternal";

// A kind written as a whole number from 0 to 3, or -1.
long ReadKind(const std::string& value) {
    // Two characters at most let "03" through as 3, while "7" and "12" pass the digit test and
    // fail the range below. A sign or a blank is not a digit, so "-1" is refused before
    // conversion.
    if (value.empty() || value.size() > 2) return -1;
    for (char c : value)
        if (c < '0' || c > '9') return -1;
    const long kind = std::atol(value.c_str());
    return kind < kKinds ? kind : -1;
}

CString Caption(const char* name) {
    return GetQueryParamCaption(name, TaxCertQueryType());
}

// The table text is read only when it ends its last cell: a text cut short
// would otherwise lose its last order without a word.
bool EndsWhole(const char* text) {
    // Null and empty texts count as whole: they are a table without orders, not a damaged one.
    const size_t n = text ? std::strlen(text) : 0;
    return n == 0 || text[n - 1] == orn::tabletext::kCellEnd;
}

sInputParam* FindParam(CLIENT_SQUERY::sQuery& q, const char* name) {
    // The pointer leads into the query's own list, so writing through it changes the query. Look
    // the parameter up again after adding one, as AskBeforeDelete does.
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return &p;
    return nullptr;
}

long ReadLong(const CString& text) {
    // Text that does not start with a number gives 0, which the link functions take as no link.
    return std::atol(text.GetString());
}

} // namespace

// One description shared by the whole module, created at the first call and empty until
// LoadTaxCertQueryType fills it.
sQueryType& TaxCertQueryType() {
    static sQueryType type;
    return type;
}

void LoadTaxCertQueryType() {
    sQueryType& type = TaxCertQueryType();
    type.QueryType = kQueryType;
    type.Load(MainConnection);
    // The number is set again after Load, so that the parameters are loaded for this type whatever
    // Load has left in the field.
    type.QueryType = kQueryType;
    type.LoadParams(0, MainConnection, 1);
}

const char* BuiltInName(long kind) {
    // The range is tested first, so an unknown kind gives an empty name instead of a read past the
    // array.
    return kind >= 0 && kind < kKinds ? kBuiltInNames[kind] : "";
}

void SetDefaultNames(KindNames& names) {
    for (long k = 0; k < kKinds; ++k)
        names[k] = kBuiltInNames[k];
}

// Gives the starting table: one bare row for each of the kinds 0, 1 and 3. Names are set for all
// four kinds, because the array is indexed by kind and has no gaps.
void SetDefaultRows(PayTaxRows& rows, KindNames& names) {
    rows.clear();
    for (long kind : {0L, 1L, 3L}) {
        sPayTaxRow row;
        row.Kind = kind;
        rows.push_back(row);
    }
    SetDefaultNames(names);
}

// The check runs this over both texts before parsing: a line break after the last cell would
// otherwise hide the cell end that EndsWhole looks for.
CString StripLineBreaks(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '\r' && text[i] != '\n') out += text[i];
    return out;
}

// Parses in two passes. The first walks the cells and collects finished orders in text order; the
// second regroups them by kind into the layout the table shows. Orders of kinds 3, 1, 1 come out
// as a bare row for 0, a heading and a further row for 1, and a heading row for 3. On failure rows
// stays empty and error holds the message.
bool MakeVectorFromStr(const char* text, const char* docNumber, PayTaxRows& rows, CString& error) {
    rows.clear();
    const CString tableCaption = Caption("_Table");
    auto formatError = [&] {
        error.Format(kTableFormatError, tableCaption.GetString(), "_Table", docNumber);
        return false;
    };
    // Orders gather here and not in rows, so a text that fails halfway leaves no partial table.
    PayTaxRows read;
    sPayTaxRow order;
    // True from an order's NPP1 until its Sum1 has been accepted.
    bool open = false;
    // The last cell accepted in the current order: 1 kind, 2 number, 3 date. Each cell demands the
    // step before it, which enforces the order NPP1, NDoc1, DateDoc1, Sum1; only a new NPP1 sets
    // it back.
    int step = 0;
    auto fail = [&](const CString& message) {
        error = message;
        return false;
    };
    if (!EndsWhole(text)) return formatError();
    const auto walked = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            if (key == "NPP1") {
                // A new kind while an order is open means the previous one never got its amount.
                if (open) return formatError();
                if (value.empty()) {
                    CString m;
                    m.Format(kEmptyValue, tableCaption.GetString(), "_Table", "Тип платежного поручения",
                             "NPP1");
                    return fail(m);
                }
                const long kind = ReadKind(value);
                if (kind < 0) return fail(kKindRange);
                // Starts from a fresh row so that nothing of the previous order carries over.
                order = sPayTaxRow();
                order.Kind = kind;
                open = true;
                step = 1;
            } else if (key == "NDoc1") {
                if (step != 1) return formatError();
                // At most 16 characters of the number are kept; a longer one is cut, not refused.
                std::snprintf(order.NumDoc, sizeof order.NumDoc, "%.16s", value.c_str());
                step = 2;
            } else if (key == "DateDoc1") {
                if (step != 2) return formatError();
                try {
                    const Date date(value.c_str(), Date::GetFormat());
                    // A zero date is accepted and kept as empty text; any other is written back in
                    // the common format.
                    order.DateDoc[0] = 0;
                    if (date.ToLong() != 0)
                        date.ToStr(order.DateDoc, sizeof order.DateDoc, Date::GetFormat());
                } catch (...) {
                    CStdLog::WriteToLog(1, "", kReaderPlace,
                                        "Ошибка при преобразовании параметра в тип Date");
                    return formatError();
                }
                step = 3;
            } else if (key == "Sum1") {
                // An order is closed by its amount: a second amount would repeat it.
                if (step != 3 || !open) return formatError();
                double amount = 0;
                try {
                    // The conversion may throw on text that is not an amount; this becomes a
                    // format error that stops the walk.
                    amount = Money(value.c_str()).ToDouble();
                } catch (...) {
                    CStdLog::WriteToLog(1, "", kReaderPlace,
                                        "Ошибка при преобразовании параметра в тип Money");
                    return formatError();
                }
                CString m;
                // Rounding up exceeds the amount only if there is a fraction: 10.5 gives 11 and is
                // refused, 10.00 gives 10 and passes. This runs before the sign test, so -0.5 is
                // reported as fractional and -5 as negative.
                if (std::ceil(amount) > amount) {
                    m.Format(kFractionalAmount, tableCaption.GetString(), "_Table", "Сумма документа",
                             "Sum1");
                    return fail(m);
                }
                if (amount < 0) {
                    m.Format(kNegativeAmount, tableCaption.GetString(), "_Table", "Сумма документа", "Sum1");
                    return fail(m);
                }
                // The amount is whole by now, so nothing is rounded away; "100.00" is stored as
                // "100".
                std::snprintf(order.SumDoc, sizeof order.SumDoc, "%.0f", amount);
                read.push_back(order);
                // The step stays at 3, so this flag alone is what refuses a second Sum1 for the
                // same order.
                open = false;
            }
            // Cells with other keys fall through to here and are passed over without an error.
            return true;
        },
        true);
    // The callback has already put its own message into error; a general format error would
    // overwrite it.
    if (walked == orn::tabletext::WalkResult::Stopped) return false;
    // A last order without its amount is a table cut short.
    if (walked == orn::tabletext::WalkResult::BadFormat || open) return formatError();
    for (long kind = 0; kind < kKinds; ++kind) {
        // Orders of the dropped kind pass the reading above but get no row, so they vanish from
        // the table and from any text made from it later.
        if (kind == kDroppedKind) continue;
        bool first = true;
        for (const sPayTaxRow& r : read) {
            if (r.Kind != kind) continue;
            sPayTaxRow row = r;
            // The first order of a kind doubles as its heading row, switched on; the rest hang
            // below it. MakeStrFromVector relies on this order.
            row.State = first ? kKindRowOn : kFurtherRow;
            first = false;
            rows.push_back(row);
        }
        // A kind without orders still gets a row, with the default state, so the table shows it
        // and the user can fill it in.
        if (first) {
            sPayTaxRow row;
            row.Kind = kind;
            rows.push_back(row);
        }
    }
    return true;
}

// The names' messages do not name the document.
bool MakeNamesFromStr(const char* text, const char* /*docNumber*/, KindNames& names, CString& error) {
    // Defaults come first, so a kind the text does not mention keeps its built-in name. A text
    // with only NPP1=2 and its Name1 replaces one name of the four.
    SetDefaultNames(names);
    const CString caption = Caption("_Table2");
    auto formatError = [&] {
        error.Format(kNamesFormatError, caption.GetString(), "_Table2");
        return false;
    };
    // The kind whose name is expected next, or -1 between pairs. It makes NPP1 and Name1
    // alternate: a second NPP1, or a Name1 without one, is a format error.
    long waiting = -1;
    if (!EndsWhole(text)) return formatError();
    const auto walked = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            if (key == "NPP1") {
                if (waiting >= 0) return formatError();
                if (value.empty()) {
                    error.Format(kEmptyValue, caption.GetString(), "_Table2", "Индекс", "NPP1");
                    return false;
                }
                waiting = ReadKind(value);
                if (waiting < 0) {
                    error = kNamesRange;
                    return false;
                }
            } else if (key == "Name1") {
                if (waiting < 0) return formatError();
                if (value.empty()) {
                    error.Format(kEmptyValue, caption.GetString(), "_Table2", "Наименование ПП", "Name1");
                    return false;
                }
                // Names longer than kNameLength are cut. A kind given twice keeps the later name.
                names[waiting] = CString(value.c_str()).Left(kNameLength);
                waiting = -1;
            }
            return true;
        },
        true);
    if (walked == orn::tabletext::WalkResult::BadFormat) return formatError();
    // When the callback stopped the walk, error already holds its message.
    return walked == orn::tabletext::WalkResult::Done;
}

// Writes the cells in the order MakeVectorFromStr demands. Rows belong to the nearest heading
// above them: with kind 0 on, kind 1 off with a further row, and kind 3 on with a further row, the
// text holds one order of kind 0 and two of kind 3.
CString MakeStrFromVector(const PayTaxRows& rows) {
    CString text;
    bool included = false;
    for (const sPayTaxRow& r : rows) {
        // Only a heading row changes the switch; further rows take over the value it left.
        if (r.State == kKindRowOn || r.State == kKindRowOff) included = r.State == kKindRowOn;
        // Rows in any other state, such as the bare ones for kinds without orders, are never
        // written.
        if (!included || (r.State != kKindRowOn && r.State != kFurtherRow)) continue;
        CString kind;
        kind.Format("%d", static_cast<int>(r.Kind));
        orn::tabletext::AppendCell(text, "NPP1", kind);
        orn::tabletext::AppendCell(text, "NDoc1", r.NumDoc);
        orn::tabletext::AppendCell(text, "DateDoc1", r.DateDoc);
        orn::tabletext::AppendCell(text, "Sum1", r.SumDoc);
    }
    return text;
}

CString MakeStrFromNames(const KindNames& names) {
    CString text;
    // All names are written, including the dropped kind's and unchanged ones, so reading the text
    // back does not depend on the defaults.
    for (long kind = 0; kind < kKinds; ++kind) {
        CString number;
        number.Format("%d", static_cast<int>(kind));
        orn::tabletext::AppendCell(text, "NPP1", number);
        orn::tabletext::AppendCell(text, "Name1", names[kind]);
    }
    return text;
}

// Works in three steps: collect the parameters, refuse the first bad one, then fill the printed
// texts from the parsed rows. It returns 1 when the query passes and kRefused otherwise, with
// control naming the field to return to, or -1 when no single field is to blame. Some parameters
// are rewritten while being collected, so even a refused query may come back changed.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* second) {
    // Must be read before control is reset to -1 below, or every call would look like one from the
    // form. A null pointer does not count as outside.
    const bool fromOutside = control && *control == 0;
    // Stand in for pointers the caller left null, so the code below can write without testing.
    int dummyControl = -1, dummySecond = -1;
    if (!control) control = &dummyControl;
    if (!second) second = &dummySecond;
    *control = -1;
    *second = -1;
    if (!query) return kRefused;
    orn::plug::WaitCursor wait;
    return orn::checkmsg::Guard(kCheckPlace, kRefused, [&]() -> int {
        // The captions in the messages come from this description, so it is loaded before the
        // first refusal can occur.
        if (TaxCertQueryType().Params.empty()) LoadTaxCertQueryType();
        Date date(0L);
        CString acc, cbu, cbuAddress, period, table, table2;
        // -1 marks a parameter that the query lacks.
        long month = -1, year = -1, periodType = -1, status = -1;
        sInputParam *platPr = nullptr, *headerPr = nullptr, *fieldPr = nullptr, *periodParam = nullptr,
                    *statusPrint = nullptr;
        // An empty text becomes 0, while an absent parameter stays -1; this is why month and year
        // are tested for both values below.
        auto number = [](const CString& v) { return v.IsEmpty() ? 0L : ReadLong(v); };
        for (sInputParam& p : query->InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "Version")) {
                p.Value = "3";
            } else if (!std::strcmp(n, "003")) {
                try {
                    date = Date(p.Value.GetString(), Date::GetFormat());
                } catch (const DateError&) {
                    date = Date(0L); // refused below as a date not given
                }
            } else if (!std::strcmp(n, "Acc")) {
                acc = p.Value;
            } else if (!std::strcmp(n, "CBU")) {
                cbu = p.Value;
            } else if (!std::strcmp(n, "CBUAddress")) {
                cbuAddress = p.Value;
            } else if (!std::strcmp(n, "Period")) {
                period = p.Value;
                periodParam = &p;
            } else if (!std::strcmp(n, "_Table")) {
                table = p.Value;
            } else if (!std::strcmp(n, "_Table2")) {
                table2 = p.Value;
            } else if (!std::strcmp(n, "Month")) {
                month = number(p.Value);
            } else if (!std::strcmp(n, "Year")) {
                year = number(p.Value);
            } else if (!std::strcmp(n, "PeriodType")) {
                periodType = number(p.Value);
            } else if (!std::strcmp(n, "StatusDebt")) {
                // Empty text becomes -1 here, not 0 as for the other numbers, because 0 is a real
                // status and would pick the first phrase.
                status = p.Value.IsEmpty() ? -1 : ReadLong(p.Value);
            } else if (!std::strcmp(n, "BankAppFace1") || !std::strcmp(n, "BankFace1")) {
                // The signer's position and name are blanked in the query at every check.
                p.Value.Empty();
            } else if (!std::strcmp(n, "RefSalaryID")) {
                // A link to a salary list survives only a check made from the form; from outside
                // it is cleared.
                if (fromOutside) p.Value.Empty();
            } else if (!std::strcmp(n, "PlatPr")) {
                // This and the similar branches only remember where the parameter is; its value is
                // filled in after everything has been verified.
                platPr = &p;
            } else if (!std::strcmp(n, "HeaderPr")) {
                headerPr = &p;
            } else if (!std::strcmp(n, "FieldPr")) {
                fieldPr = &p;
            } else if (!std::strcmp(n, "StatusDebtPrint")) {
                statusPrint = &p;
            }
        }
        auto refuse = [&](const CString& text, int id) {
            orn::checkmsg::Show(parent, text);
            *control = id;
            return kRefused;
        };
        auto notSet = [&](const char* name, int id) {
            CString text = orn::checkmsg::ParamNotSet(Caption(name), name, "отсутствует");
            // Only the first line of the common message is shown, cut at the first line break.
            const int lineEnd = text.FindOneOf("\r\n");
            if (lineEnd >= 0) text = text.Left(lineEnd);
            return refuse(text, id);
        };
        if (date.ToLong() == 0) return notSet("003", 1000);
        if (IBAN(acc.GetString()).IsEmpty()) return notSet("Acc", 1001);
        // A code longer than three characters gets the same message as a missing one.
        if (cbu.IsEmpty() || cbu.GetLength() > 3) return notSet("CBU", 1024);
        if (cbuAddress.IsEmpty()) return notSet("CBUAddress", 1025);
        if (periodType != 0 && periodType != 1) return notSet("PeriodType", 1016);
        // Month and year are needed only for period type 0, and the free text in Period only for
        // type 1.
        if (periodType == 0 && (month == 0 || month == -1)) return notSet("Month", 1014);
        if (periodType == 0 && (year == 0 || year == -1)) return notSet("Year", 1015);
        if (periodType == 1 && period.IsEmpty()) return notSet("Period", 1018);
        if (status < 0 || status > 2) return notSet("StatusDebt", 1023);

        // Safe as an index because the status was just limited to 0 to 2.
        if (statusPrint) statusPrint->Value = kStatusPrint[status];

        KindNames names;
        PayTaxRows rows;
        CString error;
        // The names are read first and the table only if they succeed, so error belongs to the
        // first text that failed.
        if (!MakeNamesFromStr(StripLineBreaks(table2), "отсутствует", names, error) ||
            !MakeVectorFromStr(StripLineBreaks(table), "отсутствует", rows, error))
            return refuse(error, -1);

        // The phrases are built only when all three parameters are present; the refusal for having
        // no order chosen depends on this too.
        if (platPr && headerPr && fieldPr) {
            CString header, field;
            for (const sPayTaxRow& r : rows) {
                // Only heading rows count, so a kind with three orders is named once. Orders of
                // kinds 0 and 1 give "подоходного налога, обязательных страховых взносов в бюджет
                // фонда" in the heading.
                if (r.State != kKindRowOn) continue;
                if (!header.IsEmpty()) header += ", ";
                header += kHeaderTexts[r.Kind];
                if (!field.IsEmpty()) field += ", ";
                field += kFieldTexts[r.Kind];
            }
            platPr->Value.Empty();
            // No heading row was switched on, which means the table held no order of a kind that
            // is kept.
            if (header.IsEmpty()) {
                headerPr->Value.Empty();
                return refuse(kNoOrderChosen, 1008);
            }
            headerPr->Value = header;
            fieldPr->Value = field;
        }

        // For period type 0 the Period text is made from the month's name and the year, such as
        // the name followed by ", 2024 г."; if the name is not found, the text stays as it came.
        // For type 1 the given text is left alone.
        if (periodParam && periodType == 0) {
            sChoiceAnalytic monthCode;
            monthCode.AnalyticType = 920;
            monthCode.AnalyticCode = month;
            bool found = false;
            if (monthCode.Select(0, MainConnection, &found) == 1 && found)
                periodParam->Value.Format("%s, %d г.", monthCode.AnalyticName, static_cast<int>(year));
        }
        return 1;
    });
}

// Returns 1 to let the delete go on and 0 to stop it. A missing link, or one that does not lead to
// a loadable query of the salary list type, is no obstacle and raises no question.
int AskBeforeDelete(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return 1;
    sInputParam* ref = FindParam(*query, "RefSalaryID");
    // The journal hands over the record with the parameters of its columns:
    // the link is read from the stored query and kept in the record, so that
    // the notice after the delete finds it too.
    if (!ref && query->ID > 0) {
        CLIENT_SQUERY::sQuery own;
        own.ID = query->ID;
        if (own.Load(MainConnection, 1, 1, 1) == 1)
            if (const sInputParam* stored = FindParam(own, "RefSalaryID")) {
                query->AddParam(*stored);
                // Looked up again so that ref points at the copy now held in the record, not at
                // the one in the local query, which is gone after this block.
                ref = FindParam(*query, "RefSalaryID");
            }
    }
    const long listId = ref ? ReadLong(ref->Value) : 0;
    if (listId <= 0) return 1;
    CLIENT_SQUERY::sQuery list;
    list.ID = listId;
    if (list.Load(MainConnection, 1, 1, 1) != 1 || list.QueryType != kSalaryListType) return 1;
    CString number, date;
    list.GetParam("N_sp", number);
    list.GetParam("Date", date);
    // Passing through a number drops leading zeros and trailing text: "007" is shown as "7".
    number.Format("%ld", ReadLong(number));
    sQueryType certType, listType;
    certType.QueryType = kQueryType;
    certType.Load(MainConnection);
    listType.QueryType = kSalaryListType;
    listType.Load(MainConnection);
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    CString question;
    question.Format(
        "Удаляемый документ \"%s\" (Тип 173, ID: %d) связан с документом\r\n\"%s № %s от %s\" (Тип %d, "
        "ID: %d).\r\nПри удалении данного запроса удалятся и ссылки на него.\r\n\r\nПродолжить "
        "удаление?",
        certType.Name, static_cast<int>(query->ID), listType.Name, number.GetString(), date.GetString(),
        static_cast<int>(kSalaryListType), static_cast<int>(listId));
    // Anything but a yes, closing the box included, stops the delete.
    if (::MessageBox(owner, question, "Предупреждение", MB_YESNO) != IDYES) return 0;
    // A list in another status brings a second question; the delete needs a yes to both.
    if (list.Err.Status != 16) {
        question.Format("Невозможно удалить ссылки, т.к. документ \"%s № %s от %s\" (Тип %d, ID: %d)\r\nне "
                        "находится в статусе 16 - \"Подготовлен\".\r\n\r\nПродолжить удаление?",
                        listType.Name, number.GetString(), date.GetString(),
                        static_cast<int>(kSalaryListType), static_cast<int>(listId));
        if (::MessageBox(owner, question, "Предупреждение", MB_YESNO) != IDYES) return 0;
    }
    return 1;
}

// Runs after the certificate is deleted and removes the list's reference back to it. The list is
// stored only if such a reference was found, and a missing query, link or list ends the work
// quietly.
void ClearSalaryListLink(CLIENT_SQUERY::sQuery* query) {
    if (!query) return;
    sInputParam* ref = FindParam(*query, "RefSalaryID");
    const long listId = ref ? ReadLong(ref->Value) : 0;
    if (listId == 0) return;
    CLIENT_SQUERY::sQuery list;
    list.ID = listId;
    if (list.Load(MainConnection, 1, 1, 1) != 1) return;
    for (sInputParam& p : list.InputParams) {
        // The reference must hold this certificate's ID, so a list that meanwhile points to
        // another certificate is left as it is.
        if (std::strcmp(p.Name, "RefPayTaxID") != 0 || ReadLong(p.Value) != query->ID) continue;
        p.Value.Empty();
        list.Update(1, MainConnection, 1);
        return;
    }
}

} // namespace urvellin
