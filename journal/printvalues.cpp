#include "printvalues.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "cparam.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "queryexport.h"
#include "querytype.h"
#include "squery.h"
#include "platform/win/afx.h"

namespace {

// A whole number read from the text and nothing else.
bool PrintValueNumber(const CString& text, long& out) {
    if (text.IsEmpty()) return false;
    char* end = nullptr;
    out = std::strtol(text.GetString(), &end, 10);
    return end && *end == '\0';
}

bool PrintValueAmountType(long type) {
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 400:
    case 600:
        return true;
    case 197:
        return GetBankNoByName(GetPassport()->BankName) == 17;
    case 198:
        return GetBankNoByName(GetPassport()->BankName) == 5;
    default:
        return false;
    }
}

} // namespace

void CheckItemIsSpecialType(sItemDocShow* item, int listSwitch, CDocShowArray* list,
                            std::vector<CParam>* params, sQueryType* type) {
    if (!item) return;
    CString format;
    if (listSwitch) {
        if (params)
            for (const auto& p : *params)
                // Parameters are stored under the name without the definition's group.
                if (p.Name == item->strCode || p.ShortName() == item->strCode) {
                    format = p.Format;
                    break;
                }
    } else if (type) {
        const CString special = CString(type->Text5) + type->Text6 + type->Text7 + type->Text8;
        const int at = item->strCode.IsEmpty() ? -1 : special.Find(item->strCode);
        if (at >= 0) {
            const int tilde = special.Find('~', at);
            if (tilde < 0) return;
            const int caret = special.Find('^', tilde + 1);
            if (caret < 0) return;
            format = special.Mid(tilde + 1, caret - tilde - 1);
        }
        if (const sQueryTypeParam* answer = type->FindParam(item->strCode, 1)) format = answer->Type;
    }
    if (format.IsEmpty()) return;
    switch (format[0]) {
    case 'A': {
        if (format.GetLength() < 3) return;
        const long analyticType = std::atol(format.GetString() + 2);
        if (analyticType == 0) return;
        sChoiceAnalytic code;
        code.AnalyticType = analyticType;
        code.AnalyticCode = std::atol(item->strValue);
        bool found = false;
        code.Select(0, MainConnection, &found);
        if (!found) {
            item->strValue = " ";
            return;
        }
        if (list) {
            list->Add(sItemDocShow(0, item->strCode + "cd", item->strValue));
            if (analyticType == 4) list->Add(sItemDocShow(0, item->strCode + "ms", code.Measure));
        }
        item->strValue = code.AnalyticName;
        return;
    }
    case 'B': {
        long flag = -1;
        if (PrintValueNumber(item->strValue, flag) && flag == 0)
            item->strValue = "Нет";
        else if (PrintValueNumber(item->strValue, flag) && flag == 1)
            item->strValue = "Да";
        return;
    }
    case 'N': {
        if (format != "N(25,2)" || !type || !PrintValueAmountType(type->QueryType)) return;
        if (!(GetGlobalData()->Options & 1)) return;
        try {
            Money amount;
            amount = item->strValue.GetString();
            char text[64] = {};
            item->strValue = amount.ToStr(text);
        } catch (...) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "Raventhal.dll:CheckItemIsSpecialType",
                                "Ошибка при преобразовании параметра в тип Money");
        }
        return;
    }
    default:
        return;
    }
}

void FillDocShowAnswers(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, int plain, sQueryType* type,
                        std::vector<CParam>* params) {
    if (!list) return;
    CWaitCursor wait;
    list->Add(sItemDocShow(-1, "", type ? CString(type->PrintForm) : CString()));
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    long id = query.ID;
    char line[256] = {};
    own.SetProcCmd("OrnQueryAnswerList");
    own.SetParam("ID", &id);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(line, 254);
            while (own.Fetch()) {
                const CString text = line;
                const int eq = text.Find('=');
                const CString name = eq >= 0 ? text.Left(eq) : text;
                const CString value = eq >= 0 ? text.Mid(eq + 1) : CString();
                // "name#n" continues the field before it.
                if (list->GetSize() > 0) {
                    sItemDocShow& last = list->ElementAt(list->GetSize() - 1);
                    const int n = last.strCode.GetLength();
                    if (n > 0 && name.GetLength() > n && name.Left(n) == last.strCode && name[n] == '#') {
                        last.strValue += value;
                        continue;
                    }
                }
                sItemDocShow item(0, name, value);
                if (!plain) CheckItemIsSpecialType(&item, 0, list, params, type);
                list->Add(item);
                if (name == "AppSign" || name == "FIOSign" || name == "KeySign")
                    list->Add(sItemDocShow(0, "B" + name, item.strValue));
            }
        }
    const long rc = own.GetReturnValue();
    own.ShutConnection();
    if (rc != 1) ShowError(rc);
}

void WriteQueryParamsText(CDocShowArray* list, std::FILE* file, const sParamExpImp& settings) {
    if (!list) return;
    std::vector<std::pair<CString, CString>> fields;
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
        fields.emplace_back(list->GetAt(i).strCode, list->GetAt(i).strValue);
    WriteQueryParamsText(fields, file, settings);
}
