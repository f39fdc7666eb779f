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
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/tabletexts.h"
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

Date DateOf(CLIENT_SQUERY::sQuery& q, const char* name) {
    const CString text = Value(q, name);
    return text.IsEmpty() ? Date(0L) : Date(text.GetString(), DATE_DDMMYYYY);
}

// The company's rules of the general data page, in their order.
class CompanyRules {
public:
    CompanyRules(CLIENT_SQUERY::sQuery& q, Refusal& r) : q(q), r(r) {}

    bool Run() { return Names() || Addresses() || Registration() || Tables() || Answers(); }

private:
    static constexpr int kPage = 1;
    CLIENT_SQUERY::sQuery& q;
    Refusal& r;

    bool Std(const char* fault, int ctrl) {
        r = Standard(fault, ctrl, kPage);
        return true;
    }
    bool Msg(const CString& text, int ctrl) {
        r = {text, ctrl, kPage};
        return true;
    }
    bool Empty(const char* name) { return Value(q, name).IsEmpty(); }
    bool Mail(const char* name, int ctrl) {
        CString message;
        const CString mail = Value(q, name);
        return !mail.IsEmpty() && !CheckEMail(mail, &message) && Msg(message, ctrl);
    }

    bool Names() {
        if (Empty("LegalClientName"))
            return Std("LegalClientName", Whole(q, "LegalClientNameOth") != 0 ? 1442 : 1486);
        // The legal form between its code and its text, written back.
        CString name = Value(q, "LegalClientName");
        int code = static_cast<int>(Whole(q, "LegalClientNameAn"));
        int other = FindLast(q, "LegalClientNameOth") ? static_cast<int>(Whole(q, "LegalClientNameOth")) : 1;
        GetAnalytic487Name(&name, &code, &other);
        if (sInputParam* p = FindLast(q, "LegalClientName")) p->Value = name;
        SetWhere(q, "LegalClientNameAn", code);
        SetWhere(q, "LegalClientNameOth", other);
        const CString client = Value(q, "ClientName");
        if (client.IsEmpty()) return Std("ClientName", 1032);
        if (client.GetLength() >= 2 && client[0] == '"' && client[client.GetLength() - 1] == '"') {
            const sQueryTypeParam* def = g_type.FindParamByName("ClientName");
            CString text;
            text.Format(
                "Значение \"%s\" (%s) не должно содержать одновременно открывающих и замыкающих двойных "
                "ковычек",
                def ? def->NameParam : "", "ClientName");
            return Msg(text, 1032);
        }
        if (Whole(q, "ResidentCode") == -1) return Std("ResidentCode", 1272);
        return false;
    }

    // A block's address: its country, a settlement or the free text, and
    // each name with its type.
    bool Address(const char* country, const char* typeLocal, const char* locality, const char* address,
                 const char* typeStreet, const char* street, const CString& missing, int ids[4]) {
        const long c = Whole(q, country);
        if (c < 1 || (c == 112 && Whole(q, typeLocal) < 1 && Empty(locality)) || (c != 112 && Empty(address)))
            return Msg(missing, 1551);
        if (!Empty(locality) && Whole(q, typeLocal) < 1) return Std(typeLocal, ids[0]);
        if (Empty(locality) && Whole(q, typeLocal) > 0) return Std(locality, ids[1]);
        if (!Empty(street) && Whole(q, typeStreet) < 1) return Std(typeStreet, ids[2]);
        if (Empty(street) && Whole(q, typeStreet) > 0) return Std(street, ids[3]);
        return false;
    }

    bool Addresses() {
        int legal[4] = {1438, 1278, 1439, 1279};
        if (Address("CountryLegal", "TypeLocalLegal", "LocalityLegal", "AddressLegal", "TypeStreetLegal",
                    "StreetLegal", "Должен быть указан юридический адрес", legal))
            return true;
        const sInputParam* typeFlat = FindLast(q, "TypeFlatLegal");
        const long flatType = typeFlat ? (typeFlat->Value.IsEmpty() ? 0 : std::atol(typeFlat->Value)) : -1;
        if (flatType > 0 && Empty("FlatLegal")) return Std("FlatLegal", 1282);
        if (flatType <= 0 && !Empty("FlatLegal")) return Std("TypeFlatLegal", 1486);
        if (Empty("LegalTel1") && Empty("LegalTel2") && Empty("LegalTel3"))
            return Msg("Должен быть указан хотя бы один контактный номер телефона.", 1037);
        if (Mail("LegalEmail", 1041)) return true;
        int factual[4] = {1440, 1286, 1441, 1287};
        if (Address("CountryFactual", "TypeLocalFactual", "LocalityFactual", "AddressFactual",
                    "TypeStreetFact", "StreetFactual",
                    "Должен быть указан фактический юридический адрес либо выбран признак \"Совпадает с "
                    "юридическим\"",
                    factual))
            return true;
        if (FindLast(q, "FlatFactual")) {
            const long t = Whole(q, "TypeFlatFactual");
            if (t > 0 && Empty("FlatFactual")) return Std("FlatFactual", 1290);
            if (t < 1 && !Empty("FlatFactual")) return Std("TypeFlatFactual", 1488);
        }
        if (Whole(q, "FactualIsLegal") == 0) {
            if (Empty("FactualTel1") && Empty("FactualTel2") && Empty("FactualTel3"))
                return Msg("Должен быть указан хотя бы один контактный номер телефона.", 1044);
            if (Mail("FactualEmail", 1043)) return true;
        }
        return false;
    }

    bool Registration() {
        const bool resident = Whole(q, "ResidentCode") == 0;
        if (resident && Whole(q, "RegOrgan") == -1) return Std("RegOrgan", 1475);
        if (resident && (Empty("UNP") || !CheckUNN(Value(q, "UNP"), MainConnection))) return Std("UNP", 1034);
        Date now;
        const Date reg = DateOf(q, "DateReg"), begin = DateOf(q, "DateBeginActivity");
        if (reg.ToLong() == 0) return Std("DateReg", 1050);
        if (reg > now) return Msg("Дата регистрации не должна быть больше текущей даты", 1050);
        if (begin.ToLong() == 0) return Std("DateBeginActivity", 1051);
        if (begin > now) return Msg("Дата начала хоз.деятельности не должна быть больше текущей даты", 1051);
        if (resident && Empty("RegNum")) return Std("RegNum", 1049);
        return false;
    }

    template <class Row>
    bool Read(const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows, int ctrl) {
        CString error;
        const sQueryTypeParam* def = g_type.FindParamByName(name);
        const quest::TableParam param{name, def ? CString(def->NameParam) : CString()};
        return !quest::ReadTable(spec, rows, Value(q, name), param, error) && Msg(error, ctrl);
    }

    bool Tables() {
        const long other = Whole(q, "IsOtherOrganiz");
        if (other != 0 && other != 1) return Std("IsOtherOrganiz", 1430);
        quest::Rows<sOtherOrganizRow> organizations;
        if (Read(quest::OtherOrganizSpec(), "_TableOtherOrganiz", organizations, 1055)) return true;
        if (other == 1 && organizations.empty())
            return Msg("Введите организации, в деятельности которых вы участвуете.", 1055);
        quest::Rows<quest::sBankDetailsRow> banks;
        if (Read(quest::BankDetailsSpec(), "_TableBankDetails", banks, 1060)) return true;
        if (banks.empty()) return Msg("Должны быть указаны банковские реквизиты", 1060);
        return false;
    }

    bool Answers() {
        if (Whole(q, "StatusPredpr") == -1) return Std("StatusPredpr", 1586);
        const long insider = Whole(q, "InsiderCode");
        if (insider == -1) return Std("InsiderCode", 1273);
        if (insider == 0 && Empty("InsiderDesc")) return Std("InsiderDesc", 1067);
        if (Whole(q, "ClOtherDKVCheck") != 0 && Empty("OtherClientDKV")) return Std("OtherClientDKV", 1072);
        const long related = Whole(q, "RelatedCompany");
        if (related == -1) return Std("RelatedCompany", 1073);
        if (related == 0 && Empty("RelatedDesc")) return Std("RelatedDesc", 1075);
        return false;
    }
};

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
    return CompanyRules(q, r).Run();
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
