#include "appcheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "textfuncs.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "waitcursor.h"

namespace orn::appframe {

namespace {
sQueryType g_type;
} // namespace

sQueryType& TypeRecord() {
    return g_type;
}

void ReloadType(long queryType) {
    g_type = sQueryType();
    g_type.QueryType = queryType;
    g_type.Load(MainConnection);
    g_type.QueryType = queryType;
    g_type.LoadParams(0, MainConnection, 1);
}

void EnsureType(long queryType) {
    if (g_type.QueryType != queryType || g_type.Params.empty()) ReloadType(queryType);
}

CString ParamCaption(const char* name) {
    return GetQueryParamCaption(name, g_type);
}

int CompareWithZero(double amount) {
    char text[64], zero[64];
    std::snprintf(text, sizeof text, "%030.2f", amount);
    std::snprintf(zero, sizeof zero, "%030.2f", 0.0);
    const int c = std::strcmp(text, zero);
    if (c == 0) return 0;
    // Both written alike, the texts compare as the numbers; a minus reverses it.
    const bool negative = text[0] == '-';
    return negative ? -1 : (c > 0 ? 1 : -1);
}

Date ReadDate(const CString& text) {
    try {
        return Date(text.GetString(), Date::Format);
    } catch (const DateError&) {
        return Date(0L);
    }
}

namespace {
// A read that sets the local from the parameter and never refuses.
template <class T, class Convert> ParamRead Into(const char* name, T& to, Convert convert) {
    return {name, [&to, convert](sInputParam& p) {
                to = convert(p);
                return 0L;
            }};
}
} // namespace

ParamRead AsDate(const char* name, Date& to, Date (*read)(const CString&)) {
    return Into(name, to, [read](sInputParam& p) { return read(p.Value); });
}

ParamRead AsText(const char* name, CString& to) {
    return Into(name, to, [](sInputParam& p) { return p.Value; });
}

ParamRead AsWhole(const char* name, long& to, const char* whenEmpty) {
    return Into(name, to, [whenEmpty](sInputParam& p) {
        if (whenEmpty && p.Value.IsEmpty()) p.Value = whenEmpty;
        return std::atol(p.Value);
    });
}

ParamRead AsNumber(const char* name, double& to) {
    return Into(name, to, [](sInputParam& p) { return std::atof(p.Value); });
}

ParamRead AsAmount(const char* name, double& to) {
    return Into(name, to, [](sInputParam& p) { return Money(p.Value.GetString()).ToDouble(); });
}

ParamRead AsMoney(const char* name, Money& to) {
    return Into(name, to, [](sInputParam& p) { return Money(p.Value.GetString()); });
}

ParamRead AsIban(const char* name, IBAN& to) {
    return Into(name, to, [](sInputParam& p) { return IBAN(p.Value.GetString()); });
}

ParamRead Kept(const char* name, sInputParam*& to) {
    return Into(name, to, [](sInputParam& p) { return &p; });
}

ParamRead Emptied(const char* name, sInputParam** to) {
    return {name, [to](sInputParam& p) {
                p.Value.Empty();
                if (to) *to = &p;
                return 0L;
            }};
}

ParamRead SetTo(const char* name, const char* value) {
    return {name, [value](sInputParam& p) {
                p.Value = value;
                return 0L;
            }};
}

long CheckRun::Read(const std::vector<ParamRead>& reads) {
    for (sInputParam& p : m_query.InputParams)
        for (const ParamRead& read : reads)
            if (!std::strcmp(p.Name, read.name))
                if (const long rc = read.action(p)) return rc;
    return 0;
}

ParamRead CheckRun::AsWholeAmount(const char* name, double& to, bool denominated, int control) {
    return {name, [this, name, &to, denominated, control](sInputParam& p) {
                to = Money(p.Value.GetString()).ToDouble();
                return RefuseFraction(name, to, denominated, control);
            }};
}

sInputParam* CheckRun::Find(const char* name) {
    for (sInputParam& p : m_query.InputParams)
        if (!std::strcmp(p.Name, name)) return &p;
    return nullptr;
}

void CheckRun::Put(const char* name, const CString& value) {
    if (sInputParam* p = Find(name)) p->Value = value;
}

long CheckRun::Refuse(const char* name, int control, const char* number) {
    return RefuseText(orn::checkmsg::ParamNotSet(ParamCaption(name), name, number), control);
}

long CheckRun::RefuseText(const CString& text, int control) {
    if (m_control) *m_control = control;
    orn::checkmsg::Show(m_parent, text);
    return kRefused;
}

long CheckRun::RefuseFraction(const char* name, double amount, bool denominated, int control) {
    if (denominated || !(std::ceil(amount) > amount)) return 0;
    CString text;
    text.Format(orn::checkmsg::LoadText(20009,
                                        "Сумма в параметре \"%s\" (%s) должна быть без дробной части.\r\n"
                                        "Документ № %s."),
                ParamCaption(name).GetString(), name, "отсутствует");
    return RefuseText(text, control);
}

CString AmountInFiguresAndWords(double amount, bool denominated) {
    char words[kSumInWordsSize] = {};
    SumInWords(Money(amount), words, denominated ? 933 : 974, nullptr, 0, MainConnection, 1, 1, "");
    CString text;
    text.Format(denominated ? "%.2f (%s)" : "%.0f (%s)", amount, words);
    return text;
}

CString CheckRun::TwoParams(const char* layout, const char* first, const char* second) {
    CString text;
    text.Format(layout, ParamCaption(first).GetString(), first, ParamCaption(second).GetString(), second);
    return text;
}

long RunCheck(const PluginInfo& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
              const std::function<long(CheckRun&)>& body) {
    if (control) *control = -1;
    if (page) *page = -1;
    if (!query) return kRefused;
    CModuleResourceManage resources(plugin.resources());
    orn::plug::WaitCursor wait;
    const CString place = CString(plugin.dialogClass) + "::CheckQueryInternal";
    return orn::checkmsg::Guard(place, static_cast<int>(kRefused), [&] {
        EnsureType(plugin.queryType);
        CheckRun run(*query, parent, control);
        return static_cast<int>(body(run));
    });
}

} // namespace orn::appframe
