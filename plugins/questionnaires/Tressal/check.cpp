#include "check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "fields.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/typelist.h"
#include "resource.h"

namespace tressal {

namespace {

sQueryType g_type;

const char* const kNotBound =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в реестре.";

// A failure: the text shown, the control to focus and its page (-1: not told).
struct Refusal {
    CString text;
    int ctrl = -1;
    int page = -1;
};

// The query's parameters by name, read as the rules need them.
class Values {
public:
    explicit Values(CLIENT_SQUERY::sQuery& q) : m_q(q) {}
    sInputParam* Find(const char* name) {
        sInputParam* found = nullptr;
        for (sInputParam& p : m_q.InputParams)
            if (std::strcmp(p.Name, name) == 0) found = &p; // a later one wins
        return found;
    }
    CString Text(const char* name) {
        const sInputParam* p = Find(name);
        return p ? p->Value : CString();
    }
    long Whole(const char* name, long none = 0) {
        const sInputParam* p = Find(name);
        if (!p) return none;
        CString t = p->Value;
        t.Trim();
        return t.IsEmpty() ? none : std::atol(t);
    }
    bool EmptyDate(const char* name) {
        CString t = Text(name);
        t.Remove(' ');
        t.Remove('.');
        if (t.IsEmpty()) return true;
        Date d(Text(name).GetString(), DATE_DDMMYYYY); // an impossible date throws
        return d.GetYear() == 0;
    }
    double Amount(const char* name) {
        const CString t = Text(name);
        return t.IsEmpty() ? 0.0 : Money(t.GetString()).ToDouble();
    }
    void Set(const char* name, const char* value) {
        if (sInputParam* p = Find(name)) {
            p->Value = value;
            return;
        }
        sInputParam p;
        std::snprintf(p.Name, sizeof p.Name, "%s", name);
        p.Value = value;
        m_q.InputParams.push_back(p);
    }

private:
    CLIENT_SQUERY::sQuery& m_q;
};

Refusal ParamRefusal(const char* name, int ctrl, int page) {
    CString text;
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."),
                GetParamCaption(name).GetString(), name);
    return {text, ctrl, page};
}

// The telephone and operator rule: a number needs its operator, and a mobile
// number the operator it belongs to.
bool PhoneRule(Values& v, const char* tel, const char* oper, int telId, int operId, int page,
               bool dashAllowed, Refusal& r) {
    const CString number = v.Text(tel);
    const long code = v.Whole(oper, -1);
    const bool known = code >= 0 && code <= 4;
    if (number.IsEmpty()) {
        if (known) return r = ParamRefusal(tel, telId, page), true;
        return false;
    }
    if (!known) {
        if (dashAllowed && number == "-") return false;
        return r = ParamRefusal(oper, operId, page), true;
    }
    const int actual = GetMobileOperator(number);
    if (code == 4 && actual != 4) {
        r.text.Format("Телефон %s не принадлежит городской связи.", number.GetString());
        r.ctrl = telId, r.page = page;
        return true;
    }
    if (code != 4 && actual != code) {
        r.text.Format("Телефон %s не принадлежит оператору %s.", number.GetString(), OperatorName(code));
        r.ctrl = telId, r.page = page;
        return true;
    }
    return false;
}

// The structured address rule.
bool AddressRule(Values& v, const AddressParams& n, const char* message, int ctrl, int page, Refusal& r) {
    const long country = v.Whole(n.country, -1);
    const bool localityType = v.Whole(n.typeLocality, -1) > 0, locality = !v.Text(n.locality).IsEmpty();
    if (country < 1 || (country == sAddress::kResident && !localityType && !locality) ||
        (country != sAddress::kResident && v.Text(n.address).IsEmpty())) {
        r = {message, ctrl, page};
        return true;
    }
    const struct {
        const char* type;
        const char* name;
    } pairs[] = {{n.typeLocality, n.locality}, {n.typeStreet, n.street}, {n.typeFlat, n.flat}};
    for (const auto& p : pairs) {
        const bool typed = v.Whole(p.type, -1) > 0, filled = !v.Text(p.name).IsEmpty();
        if (filled && !typed) return r = ParamRefusal(p.type, ctrl, page), true;
        if (typed && !filled) return r = ParamRefusal(p.name, ctrl, page), true;
    }
    return false;
}

bool OrganizationRules(Values& v, bool full, Refusal& r) {
    if (full) {
        if (v.Text("LegalClientName").IsEmpty())
            return r = ParamRefusal("LegalClientName", v.Whole("LegalClientNameOth") ? 1442 : 1486, 0), true;
        if (v.Text("ClientName").IsEmpty()) return r = ParamRefusal("ClientName", 1037, 0), true;
        if (v.EmptyDate("DateForm")) return r = ParamRefusal("DateForm", 1119, 0), true;
        if (v.Text("UNN").IsEmpty()) return r = ParamRefusal("UNN", 1003, 0), true;
        if (const Field* f = FindField("AddressLegal"))
            if (AddressRule(v, *f->address, "Должен быть указан структурированный юридический адрес", 1551, 0,
                            r))
                return true;
        if (v.Text("Tel1").IsEmpty() && v.Text("Tel2").IsEmpty() && v.Text("Tel3").IsEmpty()) {
            r = {"Должно быть заполнено хотя бы одно поле из контактов.", 1006, 0};
            return true;
        }
    }
    for (const char* oper : {"Oper1", "Oper2", "Oper3"})
        if (v.Text(oper).IsEmpty()) v.Set(oper, "-1");
    if (!full) return false;
    const char* tels[] = {"Tel1", "Tel2", "Tel3"};
    const char* opers[] = {"Oper1", "Oper2", "Oper3"};
    for (int i = 0; i < 3; ++i)
        if (PhoneRule(v, tels[i], opers[i], 1006 + i, 1009 + i, 0, true, r)) return true;
    if (v.EmptyDate("FirstRegDate")) return r = ParamRefusal("FirstRegDate", 1013, 0), true;
    if (v.EmptyDate("StartWorkDate")) return r = ParamRefusal("StartWorkDate", 1014, 0), true;
    const long val1 = v.Whole("Fund1Val", -1), val2 = v.Whole("Fund2Val", -1);
    const double fund1 = v.Amount("Fund1"), fund2 = v.Amount("Fund2");
    if (val1 > 0 && fund1 == 0) return r = ParamRefusal("Fund1", 1015, 0), true;
    if (val2 > 0 && fund2 == 0) return r = ParamRefusal("Fund2", 1018, 0), true;
    if (val1 < 1 && fund1 > 0) return r = ParamRefusal("Fund1Val", 1016, 0), true;
    if (val2 < 1 && fund2 > 0) return r = ParamRefusal("Fund2Val", 1019, 0), true;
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

void ExchangeTypeCode(CDataExchange* pDX, int id, int& code) {
    DDX_TypeCode(pDX, id, code);
}

CString GetParamCaption(const char* name) {
    for (const sQueryTypeParam& p : g_type.Params)
        if (std::strcmp(p.IdParam, name) == 0) return p.NameParam;
    return CString();
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    return orn::checkmsg::Guard("CTressalDlg::CheckQueryInternal", -11, [&]() -> int {
        if (g_type.Params.empty()) LoadQueryType();
        Values v(*query);
        v.Set("ClientAddress", "");
        if (v.Text("MngUNP") == "0") v.Set("MngUNP", "");
        Refusal r;
        bool refused = false;
        if (doChecks) {
            const long reestrId = v.Whole("ReestrID"), numDoc = v.Whole("NumDoc");
            if (reestrId == 0 || numDoc == 0) {
                r = {kNotBound, 0, -1};
                refused = true;
            } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
                       rc != 1) {
                char text[kErrorTextSize] = {};
                GetErrorMessage(rc, text, *MainConnection);
                r = {CString(text), -1, -1};
                refused = true;
            }
        }
        if (!refused) refused = OrganizationRules(v, doChecks != 0, r);
        if (refused) {
            if (!r.text.IsEmpty()) ::MessageBox(owner, r.text, "Предупреждение", MB_OK | MB_ICONWARNING);
            if (ctrlId && r.ctrl != -1) *ctrlId = r.ctrl;
            if (page && r.page != -1) *page = r.page;
            return -11;
        }
        // The print form's copy of the form date.
        v.Set("003", v.Text("DateForm"));
        return 1;
    });
}

} // namespace tressal
