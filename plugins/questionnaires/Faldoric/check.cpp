#include "check.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "campaign.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "resource.h"

namespace faldoric {

namespace {

sQueryType g_type;

const char* const kNotBoundQuestion =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в "
    "реестре.\r\n\r\nЖелаете продолжить с выбором реестра?";

// A refusal: the text is shown as it is (empty: nothing shown); the control
// and the tab (-1: none named) that hold the value.
struct Refusal {
    CString text;
    int ctrl = -1;
    int page = -1;
};

CString Value(CLIENT_SQUERY::sQuery& q, const char* name) {
    const sInputParam* p = FindLast(q, name);
    return p ? p->Value : CString();
}

// A whole number: -1 when empty, 0 when absent.
long Whole(CLIENT_SQUERY::sQuery& q, const char* name) {
    const sInputParam* p = FindLast(q, name);
    if (!p) return 0;
    return p->Value.IsEmpty() ? -1 : std::atol(p->Value);
}

// "Параметр "<caption>" не задан либо выбрано некорректное значение."
Refusal Standard(const char* fault, int ctrl, int page) {
    const sQueryTypeParam* def = g_type.FindParamByName(fault);
    CString text;
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" не задан либо выбрано некорректное значение."),
                def ? def->NameParam : "");
    return {text, ctrl, page};
}

void SetWhere(CLIENT_SQUERY::sQuery& q, const char* name, long value) {
    CString text;
    text.Format("%ld", value);
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) p.Value = text;
}

// The rules that run when asked to check; true when one refused.
bool Refused(CLIENT_SQUERY::sQuery& q, CWnd* window, Refusal& r, int& kind) {
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    long reestrId = Whole(q, "ReestrID"), numDoc = Whole(q, "NumDoc");
    if (reestrId < 1 || numDoc < 1) {
        if (::MessageBox(owner, kNotBoundQuestion, "Сообщение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            r = {CString(), -1, -1};
            return true;
        }
        CString error;
        if (quest::CallSelectReestrDoc(kQueryType, &reestrId, &numDoc, &error, window, nullptr) != 1) {
            r = {error.IsEmpty() ? CString(kNotBoundQuestion) : error, -1, -1};
            return true;
        }
        SetWhere(q, "ReestrID", reestrId);
        SetWhere(q, "NumDoc", numDoc);
        kind = LoadApplicantKind(reestrId, numDoc);
    } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
               rc != 1) {
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, *MainConnection);
        r = {CString(text), -1, -1};
        return true;
    }
    // The pages' rules need the register document: without it nothing is accepted.
    if (kind != 1) {
        r = {UnknownApplicantText(reestrId, numDoc), -1, -1};
        return true;
    }
    Campaign c;
    CTextExchange terms;
    LoadRegisterDocParams(reestrId, numDoc, nullptr, &terms, nullptr, MainConnection);
    ReadCampaign(terms, c);
    if (CampaignExpired(c.validTill)) {
        r = {CString("Срок предложения по данной кампании истек ") + ValidTillText(c.validTill) + ".", -1,
             -1};
        return true;
    }
    Money amount(0.0);
    try {
        amount = Money(Value(q, "AmountRequested").GetString());
    } catch (...) {
        amount = Money(0.0);
    }
    if (amount.CompareFromStr(0) == 0) {
        r = Standard("AmountRequested", 1006, 0);
        return true;
    }
    if (CString fault = AmountLimitsFault(amount, c.minAmount, c.maxAmount, c.divisor); !fault.IsEmpty()) {
        r = {fault, 1006, 0};
        return true;
    }
    if (Whole(q, "CurrencyRequested") == -1) {
        r = Standard("CurrencyRequested", 1007, 0);
        return true;
    }
    const double term = std::atof(Value(q, "TermFinancing"));
    if (term == 0 || term > 99) {
        r = Standard("TermFinancing", 1008, 0);
        return true;
    }
    const CString web = Value(q, "HttpAddress");
    CString message;
    if (!web.IsEmpty() && !CheckWebAddress(web, &message)) {
        r = {message, 1029, 0};
        return true;
    }
    return false;
}

} // namespace

sQueryType& QueryTypeRecord() {
    return g_type;
}

void LoadQueryType() {
    g_type = sQueryType();
    g_type.QueryType = kQueryType;
    g_type.Load(MainConnection);
    g_type.QueryType = kQueryType;
    g_type.LoadParams(0, MainConnection, 1);
}

sInputParam* FindLast(CLIENT_SQUERY::sQuery& query, const char* name) {
    sInputParam* found = nullptr;
    for (sInputParam& p : query.InputParams)
        if (std::strcmp(p.Name, name) == 0) found = &p;
    return found;
}

CString ExpiredText(const Date& validTill, bool sending) {
    CString text = CString("Срок предложения по данной кампании истек ") + ValidTillText(validTill) + ".\r\n";
    text += sending ? "Отправка документа будет невозможна." : "Сохранение документа будет недоступно.";
    return text;
}

CString UnknownApplicantText(long reestrId, long numDoc) {
    CString text;
    text.Format("Документ %ld реестра %ld не найден: заявку нельзя открыть или сохранить.", numDoc, reestrId);
    return text;
}

CString AmountLimitsFault(const Money& amount, const Money& minAmount, const Money& maxAmount,
                          double divisor) {
    auto whole = [](const Money& m) {
        char buffer[64] = {};
        m.ToStrN(buffer);
        return CString(buffer);
    };
    CString text = "Сумма должна быть ";
    bool wrong = false;
    const long long cut = static_cast<long long>(std::trunc(divisor));
    if (cut != 0) {
        text += "кратна " + whole(Money(divisor)) + " бел. руб., ";
        const long long requested = static_cast<long long>(std::trunc(amount.ToDouble()));
        if (requested % cut != 0) wrong = true;
    }
    const bool hasMin = minAmount.CompareFromStr(0) != 0;
    if (hasMin) {
        text += "не менее " + whole(minAmount) + " бел. руб. ";
        if (amount.CompareFromStr(minAmount.ToDouble()) < 0) wrong = true;
    }
    if (maxAmount.CompareFromStr(0) != 0) {
        text += CString(hasMin ? "и " : "") + "не более " + whole(maxAmount) + " бел. руб.";
        if (amount.CompareFromStr(maxAmount.ToDouble()) > 0) wrong = true;
    }
    return wrong ? text : CString();
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    return orn::checkmsg::Guard("CFaldoricDlg::CheckQueryInternal", -11, [&]() -> int {
        LoadQueryType();
        int kind = LoadApplicantKind(Whole(*query, "ReestrID"), Whole(*query, "NumDoc"));
        if (doChecks) {
            Refusal r;
            if (Refused(*query, window, r, kind)) {
                // Texts from the database, the picker and the campaign are shown as they are.
                if (!r.text.IsEmpty()) ::MessageBox(owner, r.text, "Сообщение", MB_OK | MB_ICONWARNING);
                if (ctrlId && (r.ctrl != -1 || r.page != -1 || r.text.IsEmpty())) *ctrlId = r.ctrl;
                if (page && r.page >= 0) *page = r.page;
                return -11;
            }
        }
        if (sInputParam* version = FindLast(*query, "Version")) version->Value = "3";
        return 1;
    });
}

} // namespace faldoric
