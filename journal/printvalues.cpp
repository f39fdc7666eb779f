#include "printvalues.h"

#include <cstring>
#include <utility>

#include "core/ostrevan/showerror.h"
#include "cparam.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "queryexport.h"
#include "querytype.h"
#include "squery.h"
#include "platform/win/afx.h"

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
