/*
 * Supplies the value rules, parameter lookups and refusal box that the checks of both forms build
 * on. A check creates a CheckReport, which loads the query type once for its captions; it then
 * tests values with the free functions and ends in Refuse, whose result it can return as its own.
 * FoundersCountRefusal only builds a text, so its caller decides how to show it. The two tables
 * tie parameter names and check boxes to row and bit positions, so their order matters.
 */
#include "acquiringcheck.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/bankdict.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace acquiring {

// Rows follow kFounder, kDirector, kAccountant. Within a row the passport comes before the
// address, the reverse of sFaceRow, so copy by field name, not by position.
const FaceParams kFaceParams[kFaceRows] = {{"FIOOsn", "PostOsn", "PaspOsn", "AddrOsn"},
                                           {"FIODir", "PostDir", "PaspDir", "AddrDir"},
                                           {"FIOBuh", "PostBuh", "PaspBuh", "AddrBuh"}};

// The index is the bit number, so reordering entries changes what a bit mask means. The box ids
// have a gap: bit 3 (value 8) is box 1108, so take the id from the table.
const Activity kActivities[8] = {{1103, "Розничная торговля"},
                                 {1104, "Предприятие общественного питания"},
                                 {1105, "Универсальный магазин"},
                                 {1108, "Универсальный магазин при АЗС"},
                                 {1109, "Оптовая торговля"},
                                 {1110, "Гостиничные услуги"},
                                 {1111, "АЗС"},
                                 {1112, "Прочее"}};

// For example, 5 sets bits 0 and 2 and gives "Розничная торговля, Универсальный магазин"; bits
// above 7 are ignored and 0 gives an empty text.
CString ActivityPrint(long bits) {
    CString text;
    for (int i = 0; i < 8; ++i)
        if (bits & (1L << i)) {
            if (!text.IsEmpty()) text += ", ";
            text += kActivities[i].text;
        }
    return text;
}

CString FoundersCountRefusal(const CString& numFounders, const CString& phys, const CString& ur,
                             const sQueryType& type) {
    // An empty or non-numeric count reads as 0 and passes. "3" is refused only when both texts are
    // empty.
    if (std::atol(numFounders.GetString()) <= 1 || !phys.IsEmpty() || !ur.IsEmpty()) return CString();
    CString text;
    text.Format(
        "При выбранном количестве учредителей (%s), должна быть указана информация об остальных "
        "лицах.\nКнопка \"Информация об учредителях ОТС\".\n\nПараметры:\n    \"%s\" (%s)\n    \"%s\" (%s)",
        numFounders.GetString(), GetQueryParamCaption("FacesInfoPhys", type).GetString(), "FacesInfoPhys",
        GetQueryParamCaption("FacesInfoUr", type).GetString(), "FacesInfoUr");
    return text;
}

// "-5.00" and "-0.00" give true; "-" and "-5x" give false, since the whole text must be a number
// apart from spaces around it. Without a minus sign only the exact "0.00" counts.
bool ZeroOrBelowAmount(const CString& value) {
    if (value == "0.00") return true;
    const char* text = value.GetString();
    while (*text == ' ')
        ++text;
    if (*text != '-') return false;
    char* end = nullptr;
    const double amount = std::strtod(text, &end);
    while (end && *end == ' ')
        ++end;
    return end != text && end && !*end && amount <= 0;
}

CString QueryValue(const CLIENT_SQUERY::sQuery& query, const char* name) {
    for (const sInputParam& p : query.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value;
    return CString();
}

// The result points into the query's own list, so writing through it changes the query; null means
// no such name.
sInputParam* FindQueryParam(CLIENT_SQUERY::sQuery& query, const char* name) {
    for (sInputParam& p : query.InputParams)
        if (!std::strcmp(p.Name, name)) return &p;
    return nullptr;
}

// ---------------------------------------------------------------- check box

CheckReport::CheckReport(long queryType, CWnd* owner, int* control) : m_owner(owner), m_control(control) {
    m_type.QueryType = queryType;
    // A type the database does not know leaves the captions empty.
    if (m_type.Load(MainConnection)) m_type.LoadParams(0, MainConnection, 1);
}

int CheckReport::NotSet(const char* name, int control) {
    CString text;
    text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                GetQueryParamCaption(name, m_type).GetString(), name);
    return Refuse(text, control);
}

int CheckReport::Refuse(const CString& text, int control) {
    ::MessageBox(m_owner ? m_owner->GetSafeHwnd() : nullptr, text, "Проверка параметров",
                 MB_OK | MB_ICONWARNING);
    // Set once the box is closed; a caller that needs no focus passes null.
    if (m_control) *m_control = control;
    return kRefused;
}

CString BankCodeToBic(const CString& mfo) {
    // "153" is looked up as bank number 153, while an empty text or one of four or more characters
    // comes back unchanged.
    if (mfo.IsEmpty() || mfo.GetLength() >= 4) return mfo;
    return CString(CBankDict::GetBICByDate(std::atol(mfo.GetString())).c_str());
}

} // namespace acquiring
