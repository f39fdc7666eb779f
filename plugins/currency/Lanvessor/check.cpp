/*
 * Decides whether a query of type 252 is acceptable and fills in the parameters derived from its
 * values. CheckQueryInternal prepares the outputs and resources and calls Rules, which walks the
 * parameters once, applies the rules in a fixed order and stops at the first failure. The Outcome
 * carries the result back together with a message, which CheckQueryInternal shows when it is not
 * empty. The walk edits the query in place, so some changes remain after a refusal. The parameter
 * definitions sit in one static record that the form's constructor loads too.
 */
#include "check.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "checkmsg.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/passport.h"

using CLIENT_SQUERY::sQuery;

namespace lanvessor {

namespace {

const char kPlace[] = "CVneshCtrDlg::CheckQueryInternal";

sInputParam* Find(sQuery& q, const char* name) {
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

// Empty and unparsable text both come back as Date(0L), the value Rules treats as no date. A
// mistyped loan date is therefore reported as not set instead of ending the check with an
// exception.
Date ReadDate(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return Date(0L);
    try {
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        return Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        return Date(0L);
    }
}

struct Outcome {
    long result = 1;
    CString message;
};

Outcome Rules(sQuery& q, int& control) {
    sQueryType& type = QueryTypeRecord();
    if (type.Params.empty()) {
        type.QueryType = kQueryType;
        type.Load(MainConnection);
        // Set again so that LoadParams asks for type 252 whatever Load left in the record.
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
    }
    // Stores the number of the field to return to and builds the message for it, taking the
    // caption from the loaded definitions. The built-in format stands in when string 20006 cannot
    // be loaded, and must keep the same three placeholders.
    auto notSet = [&](const char* name, int id) {
        control = id;
        CString format;
        if (!format.LoadString(20006) || format.IsEmpty())
            format = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.";
        Outcome o;
        o.result = -11;
        o.message.Format(format, ftrade::GetParamCaption(type, name).GetString(), name, "отсутствует");
        return o;
    };
    const bool denomination = IsDenomination(MainConnection) == 1;
    IBAN acc;
    // -1 stays when the query has no such parameter. percCh starts at 0, so an absent PercCh
    // counts as switched off.
    long purpose = -1, operCode = -1, percCh = 0;
    CString statusOper, freeText;
    Date zaimBeg(0L), zaimEnd(0L);
    // Values are collected and rewritten in one pass, in the query's own order. The BYR refusal
    // returns from inside the loop, so parameters after that one keep their old values.
    for (sInputParam& p : q.InputParams) {
        const char* n = p.Name;
        if (!std::strcmp(n, "Acc")) acc = IBAN(p.Value.GetString());
        else if (!std::strcmp(n, "Nzp")) purpose = std::atol(p.Value);
        else if (!std::strcmp(n, "Nzp1") || !std::strcmp(n, "Nzp2") || !std::strcmp(n, "Nzp3") ||
                 !std::strcmp(n, "Nzp4") || !std::strcmp(n, "Nzp5") || !std::strcmp(n, "PlatNazn") ||
                 !std::strcmp(n, "ZaimFinish"))
            p.Value.Empty();
        else if (!std::strcmp(n, "Nzp5Text")) freeText = p.Value;
        else if (!std::strcmp(n, "OperCode")) operCode = std::atol(p.Value);
        else if (!std::strcmp(n, "StatusOper")) statusOper = p.Value;
        else if (!std::strcmp(n, "ZaimBeg")) zaimBeg = ReadDate(p.Value);
        else if (!std::strcmp(n, "ZaimEnd")) zaimEnd = ReadDate(p.Value);
        else if (!std::strcmp(n, "PercCh")) percCh = std::atol(p.Value);
        else if (!std::strcmp(n, "Version")) p.Value = "2";
        else if (!std::strncmp(n, "vt", 2) && n[2] >= '1' && n[2] <= '5' && !n[3]) {
            if (denomination && p.Value == "BYR") return notSet(n, 1013);
        } else if (!std::strcmp(n, "SumOutPut") && denomination) {
            p.Value.Replace("BYR", "BYN");
        }
    }
    // Either sign is enough: code 6700 makes a loan under any purpose, and purpose 4 makes one
    // with any code.
    const bool loan = purpose == 4 || (operCode >= 6611 && operCode <= 6824);
    const Date none(0L);
    if (acc.IsEmpty()) return notSet("Acc", 1034);
    if (purpose == -1) return notSet("Nzp", 1044);
    if (operCode == -1) return notSet("OperCode", 1052);
    if (operCode >= 4112 && operCode <= 7424 && statusOper.IsEmpty()) return notSet("StatusOper", 1040);
    // The loan codes already lie inside the range above, so this line matters for purpose 4 with a
    // code outside it, such as 1500.
    if (loan && statusOper.IsEmpty()) return notSet("StatusOper", 1040);
    if (loan && zaimBeg == none) return notSet("ZaimBeg", 1041);
    if (loan && zaimEnd == none) return notSet("ZaimEnd", 1042);
    // Dates are optional outside a loan, but when both are given their order is still checked.
    // Equal dates pass.
    if ((loan || (zaimBeg != none && zaimEnd != none)) && zaimEnd < zaimBeg) {
        control = 1042;
        ::MessageBox(nullptr,
                     "\"Дата окончания договора займа, кредита\" не может быть меньше \"Даты получения cуммы займа, "
                     "кредита\":",
                     "Внимание", MB_OK | MB_ICONEXCLAMATION);
        // The box has already been shown, so the message stays empty and the caller does not show
        // a second one. The result -1 sets this failure apart from the others.
        Outcome o;
        o.result = -1;
        return o;
    }
    if (loan && percCh == 0) return notSet("Perc", 1010);

    ftrade::AccountList accounts;
    Outcome o;
    // Loaded after the rules on single values, so a query refused by them does not cost a read of
    // the accounts.
    if (accounts.Load() != 1) {
        o.result = -11;
        o.message = "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                    "перезапустить программу заново и попробовать ещё раз.";
        return o;
    }
    if (!ftrade::IsIbanInList(acc, accounts.items)) {
        char printed[64] = {};
        acc.Get(printed, sizeof printed, 1);
        o.result = -11;
        o.message.Format("Несоответствие значения параметра \"%s\" (%s): у клиента не заведен данный счет (%s).",
                         "Acc", ftrade::GetParamCaption(type, "Acc").GetString(), printed);
        return o;
    }

    static const char* const kPurposes[] = {"Операции с недвижимостью; ", "Вклады в уставный фонд; ",
                                            "Операции с ценными бумагами; ", "Займы, кредиты; ", "Аренда; ",
                                            "Доходы; "};
    // The walk emptied this text, and it is rebuilt here if the query carries the parameter.
    // Purpose 4 takes kPurposes[3], purpose 7 takes the text from Nzp5Text, and a number outside 1
    // to 7 leaves it empty.
    if (sInputParam* p = Find(q, "PlatNazn"))
        p->Value = purpose >= 1 && purpose <= 6 ? CString(kPurposes[purpose - 1]) : purpose == 7 ? freeText : CString();
    if (sInputParam* p = Find(q, "OperTimeCode")) {
        if (zaimBeg != none && zaimEnd != none && !(zaimEnd < zaimBeg))
            p->Value.Format("%d", GetLoanTermCode(zaimEnd, zaimBeg));
        else
            p->Value.Empty();
    }
    // Depends on OperTimeCode having been settled just above: an empty code empties the printed
    // name too, otherwise the name is looked up in analytic 1004.
    if (sInputParam* print = Find(q, "OperTimePrint")) {
        sInputParam* code = Find(q, "OperTimeCode");
        if (!code || code->Value.IsEmpty()) {
            print->Value.Empty();
        } else if (MainConnection) {
            std::vector<sAnalytic> names;
            ReadAnalyticNames(*MainConnection, 1004, names);
            const long wanted = std::atol(code->Value);
            for (const sAnalytic& a : names)
                if (a.AnalyticCode == wanted) {
                    print->Value = a.Name;
                    break;
                }
        }
    }
    if (percCh == 0)
        if (sInputParam* p = Find(q, "Perc")) p->Value.Empty();
    return o;
}

} // namespace

sQueryType& QueryTypeRecord() {
    static sQueryType type;
    return type;
}

long CheckQueryInternal(sQuery* query, CWnd* parent, int* control, int* spare) {
    // Either output may be null; a local then takes its place. Both are set to -1 before the query
    // is tested, so the caller reads no stale field number even for a null query.
    int ignoredControl = -1, ignoredSpare = -1;
    if (!control) control = &ignoredControl;
    if (!spare) spare = &ignoredSpare;
    *control = -1;
    *spare = -1;
    if (!query) return -11;
    // Set up before Rules runs, because the rules load their message format from the string
    // resources.
    CModuleResourceManage resources(Instance());
    return orn::checkmsg::Guard(kPlace, -11, [&] {
        CWaitCursor wait;
        const Outcome o = Rules(*query, *control);
        if (!o.message.IsEmpty())
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, o.message, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        return static_cast<int>(o.result);
    });
}

} // namespace lanvessor
