/*
 * Reads the terms of a bank campaign from the parameters of a register document and turns them
 * into a Campaign record and into message texts. LoadCampaign runs the chain:
 * LoadRegisterDocParams fills a text exchange with name and value pairs, then ReadCampaign picks
 * out the four it knows. A term that was not found stays as the caller had it, so a Campaign has
 * to hold sensible starting values first. LoadApplicantKind is a separate query that answers
 * whether the document can be selected.
 */
#include "campaign.h"

#include "core/ostrevan/showerror.h"
#include "core/tevrand/textexchange.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace faldoric {

long LoadRegisterDocParams(long reestrId, long numDoc, CString*, CTextExchange* out, CWnd*, MarvoSql* sql) {
    MarvoSql& c = sql ? *sql : *MainConnection;
    out->Clear();
    c.SetProcCmd("OrnCR_ReestrDocParamsList");
    c.SetParam("@ReestrID", &reestrId);
    c.SetParam("@Num", &numDoc);
    if (c.Send()) {
        while (c.Exec()) {
            if (c.ResType != CS_ROW_RESULT) continue;
            char name[256] = {}, value[256] = {};
            long order = 0;
            // The buffers live in this pass of the loop, so the bindings are dropped and made
            // again for each row set.
            c.Flush();
            c.Bind(name, 255), c.Bind(value, 255), c.Bind(&order);
            while (c.Fetch())
                out->AddField(name, value);
        }
    }
    return c.GetReturnValue();
}

int LoadApplicantKind(long reestrId, long) {
    MarvoSql& sql = *MainConnection;
    long zero = 0, id = reestrId;
    sql.SetProcCmd("OrnCR_ReestrDocSelect");
    sql.SetParam("@QueryID", &zero);
    sql.SetParam("@ReestrID", &id);
    sql.SetParam("@ReestrStatus", &zero);
    sql.SetParam("@ReestrDocType", &zero);
    sql.SetParam("@DocumentID", &zero);
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long n[7] = {};
            char t1[256] = {}, t2[256] = {}, t3[256] = {};
            sql.Flush();
            sql.Bind(&n[0]), sql.Bind(&n[1]), sql.Bind(&n[2]), sql.Bind(&n[3]), sql.Bind(&n[4]);
            sql.Bind(t1, 255), sql.Bind(t2, 255), sql.Bind(&n[5]), sql.Bind(t3, 255), sql.Bind(&n[6]);
            // The bound columns are not used: the loop runs the rows out, and the answer comes
            // from the procedure's return value.
            while (sql.Fetch()) {
            }
        }
    }
    return sql.GetReturnValue() == 1 ? 1 : 0;
}

void ReadCampaign(CTextExchange& text, Campaign& c) {
    double value = 0;
    // Zero from GetNeedField is taken as found; otherwise the term is left alone and the old
    // content of value is not used.
    if (text.GetNeedField("AmountDivisor", value) == 0) c.divisor = value;
    if (text.GetNeedField("MinAmount", value) == 0) c.minAmount = value;
    if (text.GetNeedField("MaxAmount", value) == 0) c.maxAmount = value;
    Date day(0L);
    if (text.GetNeedField("ValidTill", day) == 0) {
        c.validTill = day;
        c.validTill.ResetZeroTime();
    }
}

bool CampaignExpired(const Date& validTill) {
    Date today;
    today.ResetZeroTime();
    Date last = validTill;
    // Both days are cut to midnight, so the last valid day still counts: valid till the 15th, the
    // campaign is open on the 15th and expired on the 16th.
    last.ResetZeroTime();
    return today.ToLong() > last.ToLong();
}

CString ValidTillText(const Date& validTill) {
    char buffer[30] = {};
    validTill.ToStr(buffer, Date::GetFormat());
    return buffer;
}

CString LimitText(const Money& amount) {
    // A zero limit stands for no limit, as in AmountLimitsFault.
    if (amount.CompareFromStr(0) == 0) return "не определена";
    char buffer[64] = {};
    amount.ToStrN(buffer);
    CString text;
    text.Format("%s бел. руб.", buffer);
    return text;
}

void LoadCampaign(long reestrId, long numDoc, Campaign& c, HWND owner) {
    CTextExchange text;
    const long rc = LoadRegisterDocParams(reestrId, numDoc, nullptr, &text, nullptr, MainConnection);
    if (rc != 1) {
        char error[kErrorTextSize] = {};
        GetErrorMessage(rc, error, *MainConnection);
        if (error[0]) ::MessageBox(owner, error, "Сообщение", MB_OK | MB_ICONINFORMATION);
    }
    ReadCampaign(text, c);
}

} // namespace faldoric
