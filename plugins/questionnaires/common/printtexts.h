// What the questionnaires' print forms take alike from a query: the marks of
// an answer's options, a length of service in words, telephone lists, the
// company's name, a contact person's data, the sales' currencies and the
// borrowed funds and balance lines as numbered cells. The templates read and
// write through the plug-in's own values (Text, Has, Set).
#pragma once
#include <cstdlib>
#include <initializer_list>

#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "pluginlib/tablerows.h"

namespace quest {

struct sBorrowedFundsRow;
struct sInfoRow;

inline const char* const kMarkSet = "[X]";
inline const char* const kMarkClear = "[   ]";

// "N год|года|лет M мес." of the years and months given (1 or more); empty
// when neither is.
CString ServiceText(long years, long months);
// "BYN - после деноминации" for 933, "BYR - до деноминации" for 974 (the
// plug-in's strings of those ids), empty for any other.
CString DenominationLabel(long code, UINT byrText, UINT bynText);
// The legal form and the name, the name quoted unless it opens with a quote.
CString CompanyPrintName(const CString& legalForm, const CString& name);
// The borrowed funds (variant 0, cells "V") or the guarantees ("II") as
// numbered cells "<key><n>=<value>~", straight through the rows.
CString BorrowedFundsCells(const Rows<sBorrowedFundsRow>& rows, int variant);
// Balance or income lines as cells: line i of n gives cell i its first
// amount and n + i its second; with `share` the fourth line is a share,
// its amounts that are not 0 printed with "%".
CString InfoLineCells(const Rows<sInfoRow>& lines, const char* key, bool share);

// The marks "<prefix>k" of an answer's options: "[X]" for the answer's.
template <class V> void OptionMarks(V& v, const char* prefix, long answer, int count) {
    for (int k = 0; k < count; ++k) {
        CString target;
        target.Format("%s%d", prefix, k);
        v.Set(target, answer == k ? kMarkSet : kMarkClear);
    }
}

// The numbers of the parameters that have one after the text there is,
// ", " between them.
template <class V> CString JoinNumbers(V& v, CString list, std::initializer_list<CString> sources) {
    for (const CString& s : sources) {
        const CString number = v.Text(s);
        if (number.IsEmpty()) continue;
        if (!list.IsEmpty()) list += ", ";
        list += number;
    }
    return list;
}

// Contact person n of the head (type 0) or the chief accountant (1) takes
// that person's data; one of another person (2, 3) stays as entered; one of
// no type is emptied.
template <class V> void ContactFaceTexts(V& v, int n, long type) {
    auto k = [n](const char* format) {
        CString key;
        key.Format(format, n);
        return key;
    };
    if (type == 0 || type == 1) {
        const CString s = type == 0 ? "D" : "B";
        auto from = [&v, &s](const char* stem) { return v.Text(CString(stem) + s); };
        v.Set(k("FIO%d"), from("SecondName") + " " + from("FirstName") + " " + from("Patronymic"));
        v.Set(k("Position%d"), type == 0 ? v.Text("PositionD") : CString("Главный бухгалтер"));
        v.Set(k("Tel1Face%d"), from("TelHouse"));
        v.Set(k("Tel2Face%d"), from("TelWork"));
        v.Set(k("MobTel1Face%d"), from("TelMob"));
        v.Set(k("MobTel2Face%d"), from("TelOther"));
    }
    if (type < 0 || type > 3)
        for (const char* f :
             {"FIO%d", "Position%d", "Tel1Face%d", "Tel2Face%d", "MobTel1Face%d", "MobTel2Face%d", "Fax%d",
              "Email%d", "Quest1Face%d", "Quest2Face%d", "Quest3Face%d"})
            v.Set(k(f), "");
}

// Contact person n's telephones in one line, the fax after them.
template <class V> void ContactPrintText(V& v, int n) {
    CString t1, t2, m1, m2, fax, target;
    t1.Format("Tel1Face%d", n), t2.Format("Tel2Face%d", n), m1.Format("MobTel1Face%d", n);
    m2.Format("MobTel2Face%d", n), fax.Format("Fax%d", n), target.Format("ContactsPrintFace%d", n);
    CString list = JoinNumbers(v, "", {t1, t2, m1, m2});
    if (!list.IsEmpty() && !v.Text(fax).IsEmpty()) list += "\r\nФакс: " + v.Text(fax);
    v.Set(target, list);
}

// A market's sales currency: none without sales, the old rouble's when
// there are sales in none; its label follows it.
template <class V>
void SaleCurrency(V& v, const CString& amount, const CString& currency, const CString& label, UINT byrText,
                  UINT bynText) {
    if (!v.Has(currency) || !v.Has(label)) return;
    long code = std::atol(v.Text(currency));
    if (std::atof(v.Text(amount)) == 0)
        code = -1;
    else if (code <= 0)
        code = 974;
    CString text;
    text.Format("%ld", code);
    v.Set(currency, text);
    v.Set(label, DenominationLabel(code, byrText, bynText));
}

} // namespace quest
