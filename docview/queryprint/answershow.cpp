/*
 * Reads a query's stored answers from a procedure call, turns each text row into a coded field,
 * and writes such fields to a file as delimited lines. Row order matters on the way in, because a
 * row can extend the field added last, so the growing list is also the joining state. Values may
 * be rewritten for display there, while the writer only filters, trims and converts the code page.
 * The list form of the writer reduces its list to pairs, so both forms follow one set of rules.
 */
#include "answershow.h"

#include <cstring>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "cparam.h"
#include "docview/docshowarray.h"
#include "paramexpimp.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "querytype.h"
#include "squery.h"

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
                // Splits at the first '=' only: "A=B=C" gives name "A" and value "B=C". A row
                // without '=' is all name.
                const int eq = text.Find('=');
                const CString name = eq >= 0 ? text.Left(eq) : text;
                const CString value = eq >= 0 ? text.Mid(eq + 1) : CString();
                // "name#n" continues the field before it.
                if (list->GetSize() > 0) {
                    sItemDocShow& last = list->ElementAt(list->GetSize() - 1);
                    const int n = last.strCode.GetLength();
                    // After a field "Text", the row "Text#2=abc" adds "abc" to it, while
                    // "Text2=abc" starts a field of its own. What follows '#' is not read, so the
                    // pieces join in row order.
                    if (n > 0 && name.GetLength() > n && name.Left(n) == last.strCode && name[n] == '#') {
                        last.strValue += value;
                        continue;
                    }
                }
                sItemDocShow item(0, name, value);
                // Runs before the field is added, so companion fields stand ahead of it.
                if (!plain) CheckItemIsSpecialType(&item, 0, list, params, type);
                list->Add(item);
                if (name == "AppSign" || name == "FIOSign" || name == "KeySign")
                    list->Add(sItemDocShow(0, "B" + name, item.strValue));
            }
        }
    // Read before the connection is shut; any value other than 1 is reported.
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

void WriteQueryParamsText(const std::vector<std::pair<CString, CString>>& list, std::FILE* file,
                          const sParamExpImp& settings) {
    const long bankNo = GetBankNoByName(GetPassport()->BankName);
    for (const auto& [code, stored] : list) {
        if (code == "-01" || code == "-02" || code == "101" || code == "ER_SEND") continue;
        CString value = stored;
        // Leading blanks survive in every field for bank 8, and in NaznText1 alone for bank 5.
        if (!(bankNo == 8 || (bankNo == 5 && code == "NaznText1"))) value.TrimLeft();
        value.TrimRight();
        // Tested after trimming, so a value of blanks counts as empty.
        if ((settings.m_ExpInParamEmpty && value.IsEmpty()) || code == "_CopyID") continue;
        CString line;
        // With "|" as the separator, code "A" and value "5" give "|A=5|" and a line end.
        line.Format("%s%s=%s%s\r\n", settings.m_ExpLimutSymbol.GetString(), code.GetString(),
                    value.GetString(), settings.m_ExpLimutSymbol.GetString());
        const std::string_view bytes(line.GetString(), static_cast<size_t>(line.GetLength()));
        // The whole line is converted, code and separators included.
        const std::string text = settings.m_ExpCharset == 1 ? Cp1251ToCp866(bytes) : std::string(bytes);
        std::fwrite(text.data(), 1, text.size(), file);
    }
}
