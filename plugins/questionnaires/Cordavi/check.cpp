#include "check.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "checkvalues.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "printvalues.h"
#include "resource.h"

namespace cordavi {

namespace {

sQueryType g_type;

const char* const kNotBoundQuestion =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в "
    "реестре.\r\n\r\nЖелаете продолжить с выбором реестра?";

// Tab indexes of the pages the rules name.
enum { kStatementPage = 0, kContactsPage = 3, kAttachedPage = 5 };

// The date parameters every form may hold: an impossible date among them
// ends the check, whatever is asked of it.
const char* const kDates[] = {"003",         "DateReg",          "DateBeginActivity", "BirthdayD",
                              "DateGiveD",   "DateAppointmentD", "BirthdayB",         "DateGiveB",
                              "Date1Assets", "Date2Assets",      "Date1Income",       "Date2Income",
                              "Birthday",    "DateGiveIP"};

// The rules of one call: each answers whether it refused.
class Rules {
public:
    Rules(CheckValues& v, int formKind) : v(v), kind(formKind) {}

    CheckValues& v;
    int kind;
    Refusal refusal;

    bool Standard(const char* fault, int ctrl, int page = -1) {
        refusal = StandardRefusal(fault, ctrl, page);
        return true;
    }
    bool Text(const CString& text, int ctrl, int page = -1) {
        refusal = {text, ctrl, page};
        return true;
    }

    bool Statement() {
        const int p = kStatementPage;
        if (kind == quest::kFormOrganisation) {
            const long type = v.Choice("TypeFormQnLP");
            if (type != 0 && type != 1) return Standard("TypeFormQnLP", 1003);
        }
        // An amount or term at or below zero is no request.
        if (v.Amount("AmountRequested").CompareFromStr(0) <= 0) return Standard("AmountRequested", 1006, p);
        if (v.Choice("CurrencyRequested") == -1) return Standard("CurrencyRequested", 1007, p);
        const double term = v.Number("TermFinancing");
        if (term <= 0 || term > 99) return Standard("TermFinancing", 1008, p);
        if (v.AllZero({"FinancingTurnover", "OtherFinancing", "BuyOutFit", "BuyAuto", "BuyRealty",
                       "OtherFinFixed"}))
            return Text("Должен быть указан хотя бы один пункт в блоке \"Цель финансирования\"", 1009, p);
        if (v.Counter("OtherFinancing") != 0 && v.Text("OtherFinancingStr").IsEmpty())
            return Standard("OtherFinancingStr", 1011, p);
        if (v.Counter("OtherFinFixed") != 0 && v.Text("OtherFinFixedStr").IsEmpty())
            return Standard("OtherFinFixedStr", 1016, p);
        if (v.AllZero({"GarantThird", "BondGoods", "BondAsset", "BondRealty", "BondAuto", "GarantDeposit",
                       "InsurRiskCredit", "InsurFinancingRisk", "BondRightsAsset", "OtherPropProv"}))
            return Text("Должен быть указан хотя бы один пункт в блоке \"Предлагаемое обеспечение\"", 1017,
                        p);
        if (v.Counter("OtherPropProv") != 0 && v.Text("OtherPropProvStr").IsEmpty())
            return Standard("OtherPropProvStr", 1027, p);
        if (kind == quest::kFormOrganisation) {
            CString message;
            const CString site = v.Text("HttpAddress");
            if (!site.IsEmpty() && !CheckWebAddress(site, &message)) return Text(message, 1029, p);
        }
        return false;
    }

    // One contact person of the organisation's form: its name parts, its
    // full name written back, position, telephones, e-mail and questions.
    bool ContactPerson(int n, const int ids[7]) {
        const int p = kContactsPage;
        auto key = [n](const char* format) {
            CString s;
            s.Format(format, n);
            return s;
        };
        if (v.Text(key("FIO%dSur")).IsEmpty()) return Standard(key("FIO%dSur"), ids[0], p);
        if (v.Text(key("FIO%dName")).IsEmpty()) return Standard(key("FIO%dName"), ids[1], p);
        CString full;
        full.Format("%s %s", v.Text(key("FIO%dSur")).GetString(), v.Text(key("FIO%dName")).GetString());
        if (!v.Text(key("FIO%dSec")).IsEmpty()) full += " " + v.Text(key("FIO%dSec"));
        v.Set(key("FIO%d"), full);
        if (v.Text(key("Position%d")).IsEmpty()) return Standard(key("Position%d"), ids[2], p);
        const CString phones[] = {key("Tel1Face%d"), key("Tel2Face%d"), key("MobTel1Face%d"),
                                  key("MobTel2Face%d")};
        bool any = false;
        for (const CString& ph : phones)
            any |= !v.Text(ph).IsEmpty();
        if (!any) return Text("Должен быть заполнен хотя бы один контактный телефон.", ids[3], p);
        CString failingName;
        for (const CString& m : {phones[3], phones[2]}) {
            const CString number = v.Text(m);
            if (number.IsEmpty()) continue;
            bool mobile = false;
            for (const char* code : {" 29", " 33", " 44", " 25"})
                mobile |= number.Find(code) >= 0;
            if (!mobile) failingName = m;
        }
        if (!failingName.IsEmpty()) {
            CString text;
            text.Format("Параметр %s (%s) должен быть с кодом оператора 25, 29, 33 или 44.",
                        failingName.GetString(), Caption(failingName).GetString());
            return Text(text, ids[4], p);
        }
        CString message;
        const CString mail = v.Text(key("Email%d"));
        if (!mail.IsEmpty() && !CheckEMail(mail, &message)) return Text(message, ids[5], p);
        if (v.AllZero({key("Quest1Face%d"), key("Quest2Face%d"), key("Quest3Face%d")})) {
            CString text;
            text.Format("Должен быть определен круг решаемых вопросов для %d-го контактного лица", n);
            return Text(text, ids[6], p);
        }
        return false;
    }

    bool Contacts() {
        const long type1 = v.Choice("Type1"), type2 = v.Choice("Type2");
        const bool first = type1 >= 0 && type1 <= 2, second = type2 >= 0 && type2 <= 2;
        if (!first && (type2 < 0 || type2 > 1))
            return Text("Укажите хотя бы одно контактное лицо", 1121, kContactsPage);
        static const int ids1[7] = {1480, 1481, 1123, 1124, 1126, 1128, 1130};
        static const int ids2[7] = {1483, 1484, 1135, 1136, 1138, 1141, 1142};
        if (first && ContactPerson(1, ids1)) return true;
        if (second && ContactPerson(2, ids2)) return true;
        return false;
    }

    bool Organisation() {
        if (Contacts()) return true;
        if (v.DateOf("003").ToLong() == 0) return Standard("003", 1115, kAttachedPage);
        return false;
    }

    bool Entrepreneur() {
        if (v.DateOf("003").ToLong() == 0) return Standard("003", 1115, 2);
        return false;
    }
};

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

CString UnknownFormText(long reestrId, long numDoc) {
    CString text;
    text.Format(
        "Не удалось определить вид анкеты, которую банк запрашивает по документу № %ld реестра № %ld.\r\n"
        "Анкету нельзя заполнить, пока банк не уточнит реестр документов.",
        numDoc, reestrId);
    return text;
}

CString Caption(const char* name) {
    const sQueryTypeParam* def = g_type.FindParamByName(name);
    return def ? CString(def->NameParam) : CString();
}

Refusal StandardRefusal(const char* fault, int ctrl, int page) {
    CString text;
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" не задан либо выбрано некорректное значение."),
                Caption(fault).GetString(), fault);
    return {text, ctrl, page};
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    return orn::checkmsg::Guard("CCordaviDlg::CheckQueryInternal", -11, [&]() -> int {
        LoadQueryType();
        CheckValues v(*query);
        v.PrepareFundCurrencies();
        ClearPrintTargets(v);
        for (const char* d : kDates)
            v.DateOf(d); // an impossible date throws here
        v.Amount("AmountRequested");
        long reestrId = v.Whole("ReestrID"), numDoc = v.Whole("NumDoc");
        int kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
        if (doChecks) {
            Refusal refusal;
            bool refused = false;
            if (reestrId < 1 || numDoc < 1) {
                if (::MessageBox(owner, kNotBoundQuestion, "Сообщение", MB_YESNO | MB_ICONQUESTION) !=
                    IDYES) {
                    if (ctrlId) *ctrlId = -1;
                    return -11;
                }
                CString error;
                if (quest::CallSelectReestrDoc(kQueryType, &reestrId, &numDoc, &error, window, nullptr) !=
                    1) {
                    ::MessageBox(owner, error.IsEmpty() ? kNotBoundQuestion : error.GetString(), "Сообщение",
                                 MB_OK | MB_ICONWARNING);
                    if (ctrlId) *ctrlId = -1;
                    return -11;
                }
                CString number;
                number.Format("%ld", reestrId);
                v.Set("ReestrID", number);
                number.Format("%ld", numDoc);
                v.Set("NumDoc", number);
                kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
            } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
                       rc != 1) {
                char text[kErrorTextSize] = {};
                GetErrorMessage(rc, text, *MainConnection);
                refusal = {CString(text), -1, -1};
                refused = true;
            }
            if (!refused && kind != quest::kFormOrganisation && kind != quest::kFormEntrepreneur) {
                refusal = {UnknownFormText(reestrId, numDoc), -1, -1};
                refused = true;
            }
            if (!refused) {
                Rules rules(v, kind);
                refused = rules.Statement() ||
                          (kind == quest::kFormOrganisation ? rules.Organisation() : rules.Entrepreneur());
                if (refused) refusal = rules.refusal;
            }
            if (refused) {
                if (!refusal.text.IsEmpty())
                    ::MessageBox(owner, refusal.text, "Сообщение", MB_OK | MB_ICONWARNING);
                if (refusal.ctrl != -1 || refusal.page != -1) {
                    if (ctrlId) *ctrlId = refusal.ctrl;
                    if (page && refusal.page >= 0) *page = refusal.page;
                }
                return -11;
            }
        }
        WritePrintValues(v, kind);
        return 1;
    });
}

} // namespace cordavi
