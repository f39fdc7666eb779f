/*
 * Ties a questionnaire to a line of a document register. The line is picked by a function exported
 * from another module, and the register id and line number it yields are the keys for the database
 * functions, which run stored procedures. PickReestrDoc is the interactive way in and shows the
 * picker's error; the database functions show nothing and report through their return values.
 * GetReestrFormKind works on MainConnection, the other two on the connection they are given.
 */
#include "reestrlink.h"

#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/textexchange.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"
#include "pluginlib/entrypoints.h"

namespace quest {

namespace {

using PFN_SELECTREESTRDOC = int (*)(long, long, long*, long*, CString*, CWnd*, const char*);

// Registers in this state still wait for their documents.
constexpr long kOpenRegisters = 30;

} // namespace

// Both numbers are zeroed before anything can fail, so a failed load leaves no old values behind.
// errorText is written on those failures and must not be null.
int CallSelectReestrDoc(long docType, long* reestrId, long* numDoc, CString* errorText, CWnd* parent,
                        const char* text) {
    *reestrId = 0;
    *numDoc = 0;
    const CString folder = orn::path::ProgramFolder();
    const CString path = folder + "\\Res\\Lastova.dll";
    CPluginModule module(path);
    if (!module) module.Load(folder + "\\Lastova.dll");
    if (!module) {
        errorText->Format("Невозможно загрузить модуль %s.\r\nПроверьте наличие модуля по указанному пути.",
                          path.GetString());
        return 0;
    }
    auto select = module.Entry<PFN_SELECTREESTRDOC>("SelectReestrDoc");
    if (!select) {
        errorText->Format(
            "Не найдена экспортируемая функция SelectReestrDoc в модуле %s.\r\nПроверьте наличие "
            "модуля по указанному пути и его версию.",
            path.GetString());
        return 0;
    }
    // The picker's result is passed on unchanged, and a null text goes in as an empty string.
    return select(docType, kOpenRegisters, reestrId, numDoc, errorText, parent, text ? text : "");
}

int GetReestrFormKind(long docType, long reestrId, long numDoc) {
    MarvoSql& sql = *MainConnection;
    // Only the register is named in the call, with zero for the other parameters; the wanted line
    // is picked out of the returned rows by number and type.
    long zero = 0, id = reestrId;
    sql.SetProcCmd("OrnCR_ReestrDocSelect");
    sql.SetParam("@QueryID", &zero);
    sql.SetParam("@ReestrID", &id);
    sql.SetParam("@ReestrStatus", &zero);
    sql.SetParam("@ReestrDocType", &zero);
    sql.SetParam("@DocumentID", &zero);
    int kind = 0;
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long c1 = 0, c2 = 0, num = 0, type = 0, c5 = 0, c8 = 0, rowKind = 0;
            char t6[256] = {}, t7[256] = {}, t9[256] = {};
            sql.Flush();
            // Columns are bound by position: the third is the line number, the fourth the document
            // type, the tenth the form kind. The others are bound to keep the places, and the text
            // buffers leave room for a final zero.
            sql.Bind(&c1), sql.Bind(&c2), sql.Bind(&num), sql.Bind(&type), sql.Bind(&c5);
            sql.Bind(t6, 255), sql.Bind(t7, 255), sql.Bind(&c8), sql.Bind(t9, 255), sql.Bind(&rowKind);
            // Rows are read to the end, so of several matching lines the last one decides.
            while (sql.Fetch())
                if (num == numDoc && type == docType) kind = static_cast<int>(rowKind);
        }
    }
    // Tested after all results have been read; any value but 1 means failure, even when a row
    // matched.
    if (sql.GetReturnValue() != 1) return kFormUnknown;
    // Zero means that no line matched or that the line names no kind, and both fall through to the
    // setting.
    if (kind != 0) return kind;
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = 9;
    setting.IsOpen = 0;
    bool found = false;
    setting.Select(0, MainConnection, &found);
    return found && setting.IsOpen == 1 && std::strcmp(setting.AnalyticName, "1") == 0 ? kFormEntrepreneur
                                                                                       : kFormOrganisation;
}

long ReestrDocExists(MarvoSql& sql, long reestrId, long numDoc, long docType) {
    sql.SetProcCmd("OrnCR_ReestrDocExists");
    sql.SetParam("@ReestrID", &reestrId);
    sql.SetParam("@Num", &numDoc);
    sql.SetParam("@DocType", &docType);
    return sql.ExecProc();
}

long LinkReestrDoc(MarvoSql& sql, long reestrId, long numDoc, long queryId) {
    // The ID goes in as zero; the line is identified by its register and number.
    long id = 0;
    sql.SetProcCmd("OrnCR_ReestrDocUpdate");
    sql.SetParam("@ID", &id);
    sql.SetParam("@ReestrID", &reestrId);
    sql.SetParam("@Num", &numDoc);
    sql.SetParam("@QueryID", &queryId);
    return sql.ExecProc();
}

bool PickReestrDoc(long docType, int mode, long id, CWnd* parent, long* reestrId, long* numDoc) {
    CTextExchange text;
    text.AddField("ID", id);
    text.AddField("Mode", static_cast<unsigned>(mode));
    CString error;
    // Only 1 counts as a choice. Any other result gives false, and a message appears only if an
    // error text was left, so a plain cancel stays silent.
    if (CallSelectReestrDoc(docType, reestrId, numDoc, &error, parent, text.GetDataBuffer()) == 1)
        return true;
    if (!error.IsEmpty())
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, error, "Сообщение",
                     MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace quest
