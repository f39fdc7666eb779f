#include "dealcheck.h"

#include <cstdlib>

#include "checkmsg.h"
#include "core/carbonel/money.h"
#include "platform/marvosql/marvosql.h"

namespace currency {

void EnsureQueryType(sQueryType& type, long queryType) {
    if (type.QueryType == queryType && !type.Params.empty()) return;
    type.QueryType = queryType;
    if (type.Load(MainConnection) == 1 && type.QueryType == queryType) type.LoadParams(0, MainConnection, 1);
    type.QueryType = queryType;
}

DealValues::DealValues(CLIENT_SQUERY::sQuery& q) {
    for (sInputParam& p : q.InputParams)
        if (!m_at.count(p.Name)) m_at[p.Name] = &p;
}

CString DealValues::Text(const char* name) const {
    auto it = m_at.find(name);
    return it == m_at.end() ? CString() : it->second->Value;
}

long DealValues::Long(const char* name) const {
    return std::atol(Text(name));
}

double DealValues::Number(const char* name) const {
    CString t = Text(name);
    t.Trim();
    if (t.IsEmpty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t, &end);
    if (!end || *end != 0) throw MoneyStrError();
    return v;
}

void DealValues::Set(const char* name, const CString& value) {
    auto it = m_at.find(name);
    if (it != m_at.end()) it->second->Value = value;
}

CString DealRefusal::Caption(const char* name) const {
    const sQueryTypeParam* p = m_type.FindParamByName(name);
    return p ? CString(p->NameParam) : CString();
}

int DealRefusal::Refuse(const CString& text, int control) {
    if (!text.IsEmpty()) orn::checkmsg::Show(m_parent, text);
    m_control = control;
    return m_refusal;
}

int DealRefusal::NotSet(const char* name, int control) {
    return Refuse(orn::checkmsg::ParamNotSet(Caption(name), name, m_number), control);
}

int DealRefusal::NotInDictionary(const char* name, long analyticType, int control) {
    return Refuse(orn::checkmsg::CodeNotInAnalytic(Caption(name), name, analyticType, m_number), control);
}

int DealRefusal::WrongAccount(const char* account, const char* bank, int control) {
    return Refuse(orn::checkmsg::AccountWrong(Caption(account), account, Caption(bank), bank, m_number), control);
}

} // namespace currency
