/*
 * Stores financing registers received by mail and applies later changes to them. Process wraps
 * ProcessMessage, which takes the text and the XML from two attachments and passes them to
 * StoreNewRegister for status 30 or to ChangeRegister for another status. Both do their writes on
 * the shared m_Connection inside a MessageTransaction, so a return before the commit undoes them.
 * Database calls report success as 1; other codes go through DatabaseError and malformed input
 * through FormatError, and both leave the reason in m_LastError, which Process copies into the
 * record.
 */
#include "applexchange.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/markup.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/bankquery.h"
#include "pluginlib/passport.h"

using CLIENT_SQUERY::sQuery;

// Lets MFC create the object from its runtime class; it pairs with DECLARE_DYNCREATE in the class
// and needs a default constructor.
IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

namespace lastova {

// Drops an unfinished tail: "^A=1^B=2^xyz" becomes "^A=1^B=2^".
CString CutAfterLastCaret(const CString& text) {
    const int last = text.ReverseFind('^');
    return last >= 0 ? text.Left(last + 1) : text;
}

// A value of 600 characters without blanks gives pieces of 205, 248 and 147. Joined in order, the
// pieces give back the value exactly, blanks included.
std::vector<CString> ValuePieces(const CString& value) {
    std::vector<CString> pieces;
    const int n = value.GetLength();
    // An empty value still gives one piece, so its parameter gets a row.
    if (n == 0) return {CString()};
    int pos = 0;
    while (pos < n) {
        int end = pos + (pieces.empty() ? 205 : 248);
        if (end >= n) {
            end = n;
        } else {
            int back = end;
            // With 203 letters followed by blanks, the cut at 205 moves back to 203 and the blanks
            // open the next piece.
            while (back > pos && value[back - 1] == ' ')
                --back;
            // If the whole piece is blank, `back` reaches `pos`; the full cut is then kept, as an
            // empty piece would never move the loop forward.
            if (back > pos) end = back;
        }
        pieces.push_back(value.Mid(pos, end - pos));
        pos = end;
    }
    return pieces;
}

// A line of 300 characters becomes "DocPrint=" with 239 of them and "DocPrint#1=" with the other
// 61. The loop tests at its end, so an empty line still gives one answer, "DocPrint=".
std::vector<CString> PrintLineAnswers(const CString& line) {
    std::vector<CString> answers;
    int pos = 0, ordinal = 0;
    do {
        CString name = "DocPrint";
        if (ordinal > 0) name.Format("DocPrint#%d", ordinal);
        // The name, the "=" and the text make at most 248 together: "DocPrint" has 8 characters
        // and leaves 239, "DocPrint#1" has 10 and leaves 237.
        const int take = 247 - name.GetLength();
        answers.push_back(name + "=" + line.Mid(pos, take));
        pos += take;
        ++ordinal;
    } while (pos < line.GetLength());
    return answers;
}

} // namespace lastova

namespace {

// The bytes of a received attachment up to its first zero byte.
CString AttachmentText(const sInputParam& p) {
    // A parameter without binary data carries its text in Value. Otherwise the scan is bounded by
    // the size, so the data need not end in a zero byte.
    if (!p.Data) return p.Value;
    const auto& bytes = *p.Data;
    size_t n = 0;
    while (n < bytes.size() && bytes[n])
        ++n;
    return CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(n));
}

long LangCommand(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

// The transaction of one message: rolled back unless committed.
class MessageTransaction {
public:
    explicit MessageTransaction(MarvoSql& sql) : m_sql(sql) {
        m_rc = LangCommand(m_sql, "begin transaction REESTR_TRNS");
        // Only a begin that returned 1 is rolled back later; callers must check Begun() before
        // they write.
        m_open = m_rc == 1;
    }
    // Covers the error returns between begin and commit as well as an exception passing through,
    // so the callers need no rollback of their own.
    ~MessageTransaction() {
        if (m_open) LangCommand(m_sql, "rollback transaction REESTR_TRNS");
    }
    long Begun() const { return m_rc; }
    long Commit() {
        const long rc = LangCommand(m_sql, "commit transaction REESTR_TRNS");
        // After a failed commit the transaction still counts as open, and the destructor rolls it
        // back.
        if (rc == 1) m_open = false;
        return rc;
    }

private:
    MarvoSql& m_sql;
    long m_rc = 0;
    bool m_open = false;
};

// Text that does not start with a number reads as 0, so callers that need a real number must test
// for it, as StoreNewRegister does with the register's ID.
long AttribLong(const CMarkup& xml, const char* name) {
    return std::atol(xml.GetAttrib(name).GetString());
}

// Removes blanks only; tabs and line breaks at the start stay.
CString TrimLeft(CString text) {
    text.TrimLeft(' ');
    return text;
}

} // namespace

CString CApplExchange::GetErrorText(long code) {
    // -1 is what DatabaseError returns. It has no fixed text, since the database's own message is
    // kept in m_LastError.
    if (code == -1) return CString();
    return ExchErrorText(code);
}

// The text for EXCH_ERROR serves as the format string, and `what` is put into it.
EXCH_RETURN CApplExchange::FormatError(const char* what) {
    m_LastError.Format(ExchErrorText(EXCH_ERROR), what);
    return EXCH_ERROR;
}

// `rc` only selects the message text; the answer is -1 whatever the code. Without a connection the
// previous m_LastError stays.
EXCH_RETURN CApplExchange::DatabaseError(long rc) {
    if (m_Connection) {
        char text[kExErrorTextSize] = {};
        GetExErrorMessage(rc, text, *m_Connection);
        m_LastError = text;
    }
    return -1;
}

// Returns the procedure's code, so callers must compare it with 1. The ID is copied because
// SetParam takes an address.
long CApplExchange::AddAnswer(long queryId, const CString& line) {
    long id = queryId;
    m_Connection->SetProcCmd("OrnQueryAnswerInsert");
    m_Connection->SetParam("ID", &id);
    m_Connection->SetParam("@OutputParam", line.GetString());
    return m_Connection->ExecProc();
}

EXCH_RETURN CApplExchange::Process(sQuery* query, sQueryType*, LPCSTR) {
    // Remembered because storing gives the record the ID of a database query, which must not
    // remain on it after a rollback.
    const long entryId = query ? query->ID : 0;
    const EXCH_RETURN rc = Guarded("CApplExchange::Process",
                                   [&]() -> EXCH_RETURN { return query ? ProcessMessage(*query) : EXCH_OK; });
    if (rc != EXCH_OK && query) {
        // Whatever failed, an exception too, the transaction took everything
        // back: the record goes back to the engine failed, with the reason.
        query->ID = entryId;
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

EXCH_RETURN CApplExchange::ProcessMessage(sQuery& query) {
    // StoreNewRegister overwrites query.Err with the states of the stored query, so the state at
    // entry is kept for the choice of branch and for the answer.
    const COrnError entry = query.Err;
    if (query.ID != 0) return EXCH_OK;
    CString text, xml;
    // Attachments are recognised by name, so their order does not matter; one that is absent
    // leaves its string empty.
    for (const sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "_AttachFile1") == 0)
            text = AttachmentText(p);
        else if (std::strcmp(p.Name, "_AttachFile2") == 0)
            xml = AttachmentText(p);
    }
    query.Officer = GetGlobalData()->CurrOfficer;
    if (!m_Connection) return FormatError("нет соединения с базой данных.");

    const EXCH_RETURN rc = entry.Status == 30 ? StoreNewRegister(query, text, xml, entry.Status)
                                              : ChangeRegister(query, text, xml, entry.Status);
    if (rc != EXCH_OK) return rc;
    // The engine gets back the state it sent: a message that came with 30 returns with 30,
    // although its query was last updated with status 1.
    query.Err.Status = entry.Status, query.Err.ErrorType = entry.ErrorType, query.Err.Error = entry.Error;
    return EXCH_OK;
}

// Checks the text and the XML completely before opening the transaction, then writes the query,
// its answers, the register and its documents, in that order. The later rows need the query ID
// that Insert provides.
EXCH_RETURN CApplExchange::StoreNewRegister(sQuery& query, const CString& message, const CString& xmlText,
                                            long status) {
    const char* badBlock = "нарушен формат блока \"PER_SEND=1\".";
    // The type the message came under, by its answer code: the block must name it.
    const long messageType = query.QueryType;
    const CString text = lastova::CutAfterLastCaret(message);
    // Without the block, the whole text is the answers, and the query keeps the type and account
    // it came with.
    CString answers = text;
    // The opening has 12 characters, so the type field starts at 12. For example
    // "^PER_SEND=1^T=500^A=123_1^P=x^PER_SEND=0^DocPrint=a^" gives type 500, account "123",
    // parameter text "x^" and answers "^DocPrint=a^". Field names are not compared; only the text
    // after each "=" counts.
    if (text.Left(12) == "^PER_SEND=1^") {
        // The type field and the account field, each closed by "^".
        const int typeEnd = text.Find('^', 12);
        if (typeEnd < 0) return FormatError(badBlock);
        const CString typeField = text.Mid(12, typeEnd - 12);
        const int typeEq = typeField.Find('=');
        if (typeEq < 0) return FormatError(badBlock);
        const int accEnd = text.Find('^', typeEnd + 1);
        if (accEnd < 0) return FormatError(badBlock);
        const CString accField = text.Mid(typeEnd + 1, accEnd - typeEnd - 1);
        const int accEq = accField.Find('=');
        if (accEq < 0) return FormatError(badBlock);
        const int paramEq = text.Find('=', accEnd + 1);
        // The parameters run up to the closing "PER_SEND=0"; a block without it is malformed.
        const int marker = paramEq < 0 ? -1 : text.Find("PER_SEND=0", paramEq + 1);
        if (marker < 0) return FormatError(badBlock);
        const CString params = text.Mid(paramEq + 1, marker - paramEq - 1);
        if (params.GetLength() > 250) return FormatError(badBlock);
        query.QueryType = std::atol(typeField.Mid(typeEq + 1).GetString());
        CString account = accField.Mid(accEq + 1);
        // What follows the first "_" is not part of the account.
        if (const int cut = account.Find('_'); cut >= 0) account = account.Left(cut);
        query.Account = ::Account(account.GetString());
        // What the bank makes is stored under the one rule for bank-made queries.
        const CString refusal =
            orn::plug::RefuseBankQuery(query.QueryType, messageType, query.Account, *m_Connection, account);
        if (!refusal.IsEmpty()) return FormatError((refusal + ".").GetString());
        // The message's attachments are no parameters of the query.
        query.ClearParams();
        // The last character is the "^" before the closing marker, so it is cut off; the test for
        // an empty text keeps the length from going to -1.
        if (!params.IsEmpty() && query.SetParamsFromText(params.Left(params.GetLength() - 1)) != 1)
            return FormatError(badBlock);
        // The marker "PER_SEND=0" has 10 characters; the answers start right after it.
        answers = text.Mid(marker + 10);
    } else {
        query.ClearParams();
    }

    // The register itself: without it the message is no register.
    CMarkup xml;
    // An empty attachment skips the parse and is refused by the next test, so the sender learns
    // that the register is missing, not that it is malformed.
    if (!xmlText.IsEmpty() && !xml.SetDoc(xmlText)) return FormatError("нарушен формат реестра документов.");
    if (!xml.FindElem("REESTR")) return FormatError("в сообщении нет реестра документов.");
    long reestrId = AttribLong(xml, "ID");
    long category = AttribLong(xml, "Category");
    if (reestrId <= 0) return FormatError("в реестре документов нет его номера.");
    Date validTo(0L);
    const CString validText = xml.GetAttrib("ValidTo").Trim();
    if (!validText.IsEmpty()) {
        try {
            // The assignment throws on text that is not a date; the catch turns that into a format
            // error. An absent ValidTo keeps the zero date.
            validTo = validText.GetString();
        } catch (...) {
            return FormatError("срок реестра документов не является датой.");
        }
    }

    // Called after the type and account are final, since it takes both, and after ClearParams,
    // which would empty the list it is given.
    GetClientInfoParams(query.InputParams, query.QueryType, &query.Account, m_Connection);

    MessageTransaction trans(*m_Connection);
    if (trans.Begun() != 1) return DatabaseError(trans.Begun());
    // The query is inserted with status 13 and gets status 1 only by the Update at the end, when
    // its register and documents are in place.
    query.Err.Status = 13;
    long rc = query.Insert(m_Connection, 0);
    if (rc != 1) return DatabaseError(rc);
    for (const CString& line : orn::plug::CAnswerStore::SplitLines(answers))
        if ((rc = AddAnswer(query.ID, line)) != 1) return DatabaseError(rc);
    // A zero date means no term was given, so no line about it is added; the register procedure
    // below still receives the zero date.
    if (validTo.ToLong() != 0) {
        char date[Date::StrSize] = {};
        CString line;
        line.Format("ValidToPr= не позднее %s г", validTo.ToStr(date, Date::GetFormat()));
        if ((rc = AddAnswer(query.ID, line)) != 1) return DatabaseError(rc);
    }
    // The register row takes the message's own status, not the one in query.Err, which is 13 at
    // this point.
    long queryId = query.ID, reestrStatus = status;
    m_Connection->SetProcCmd("OrnCR_ReestrInsert");
    m_Connection->SetParam("@ID", &reestrId);
    m_Connection->SetParam("@Status", &reestrStatus);
    m_Connection->SetParam("@QueryID", &queryId);
    m_Connection->SetParam("@ReestrCategory", &category);
    m_Connection->SetParam("@ValidTo", &validTo);
    if ((rc = m_Connection->ExecProc()) != 1) return DatabaseError(rc);
    // Clears document parameters already kept under this register number before the loop below
    // inserts the new ones.
    m_Connection->SetProcCmd("OrnCR_ReestrDocParamsRemoveAll");
    m_Connection->SetParam("@ReestrID", &reestrId);
    if ((rc = m_Connection->ExecProc()) != 1) return DatabaseError(rc);

    // Moves inside REESTR, so that the loop finds the DOC elements among its children.
    xml.IntoElem();
    int counter = 1;
    while (xml.FindElem("DOC")) {
        long num = AttribLong(xml, "NUM"), type = AttribLong(xml, "TYPE"),
             subType = AttribLong(xml, "SUBTYPE");
        // The name of the document's query type.
        CString typeName;
        {
            // The result is still filtered by number below, so only an exact match sets the name;
            // an unknown type leaves it empty and the document is stored all the same.
            long t = type, forMail = 0;
            char name[251] = {};
            long number = 0;
            m_Connection->SetProcCmd("OrnQueryTypesList");
            m_Connection->SetParam("@QueryType", &t);
            m_Connection->SetParam("@ForMail", &forMail);
            if (m_Connection->Send())
                while (m_Connection->Exec()) {
                    if (m_Connection->ResType != CS_ROW_RESULT) continue;
                    m_Connection->Flush();
                    m_Connection->Bind(&number);
                    // The buffer has 251 bytes for a bound length of 250, which leaves room for
                    // the closing zero.
                    m_Connection->Bind(name, 250);
                    while (m_Connection->Fetch())
                        if (number == type) typeName = name;
                }
            // Read after all results are fetched, and also when Send failed, so both kinds of
            // failure end here.
            if ((rc = m_Connection->GetReturnValue()) != 1) return DatabaseError(rc);
        }
        xml.IntoElem();
        CString memo, params, dossier;
        if (xml.FindElem("Примечание")) memo = TrimLeft(xml.GetData()).Left(250);
        if (xml.FindElem("Parameters")) params = xml.GetData();
        // Returns to the level of DOC; otherwise the loop would look for the next document inside
        // this one.
        xml.OutOfElem();

        m_Connection->SetProcCmd("OrnCR_ReestrDocInsert");
        m_Connection->SetParam("@ReestrID", &reestrId);
        m_Connection->SetParam("@DocType", &type);
        m_Connection->SetParam("@Num", &num);
        m_Connection->SetParam("@Memo", memo.GetString());
        m_Connection->SetParam("@DocSubType", &subType);
        if ((rc = m_Connection->ExecProc()) != 1) return DatabaseError(rc);

        for (const CString& part : orn::plug::CAnswerStore::SplitLines(params)) {
            const int eq = part.Find('=');
            const CString name = eq >= 0 ? part.Left(eq) : CString();
            // A part without "=" is stored under an empty name with the whole part as its value.
            const CString value = TrimLeft(eq >= 0 ? part.Mid(eq + 1) : part);
            if (name == "DocDosieName") dossier = value;
            const std::vector<CString> pieces = lastova::ValuePieces(value);
            for (size_t i = 0; i < pieces.size(); ++i) {
                CString pieceName = name;
                // The first piece keeps the plain name and the others are numbered from 1: a value
                // of 300 characters without blanks under "P" is stored as "P" with 205 and "P#1"
                // with 95.
                if (i > 0) pieceName.Format("%s#%d", name.GetString(), static_cast<int>(i));
                long order = 1;
                m_Connection->SetProcCmd("OrnCR_ReestrDocParamsInsert");
                m_Connection->SetParam("@ReestrID", &reestrId);
                m_Connection->SetParam("@Num", &num);
                m_Connection->SetParam("@IDParam", pieceName.GetString());
                m_Connection->SetParam("@Value", pieces[i].GetString());
                m_Connection->SetParam("@OrderID", &order);
                if ((rc = m_Connection->ExecProc()) != 1) return DatabaseError(rc);
            }
        }

        CString line;
        // Type 503 names the requested document, taken from DocDosieName above, so this line can
        // only be built after the parameters are read.
        if (type == 503)
            line.Format("%d. %s (%d тип)\r\nтребуемый документ: %s %s", counter, typeName.GetString(), 503,
                        dossier.GetString(), memo.GetString());
        else if (!memo.IsEmpty())
            line.Format("%d. %s (%ld тип) примечание: %s", counter, typeName.GetString(), type,
                        memo.GetString());
        else
            line.Format("%d. %s (%ld тип)", counter, typeName.GetString(), type);
        for (const CString& answer : lastova::PrintLineAnswers(line))
            if ((rc = AddAnswer(query.ID, answer)) != 1) return DatabaseError(rc);
        // Print lines are numbered by the documents' order in the XML, not by their NUM.
        ++counter;
    }

    query.Err.Status = 1, query.Err.ErrorType = 0, query.Err.Error = 0;
    if ((rc = query.Update(0, m_Connection, 0)) != 1) return DatabaseError(rc);
    // Last step on purpose: if the commit fails, the guard still rolls back and Process reports
    // the error.
    if ((rc = trans.Commit()) != 1) return DatabaseError(rc);
    return EXCH_OK;
}

// Finds the stored query through the register: the update procedure is given the register's ID and
// status and hands back the query's ID, under which the answers are then replaced.
EXCH_RETURN CApplExchange::ChangeRegister(sQuery& query, const CString& message, const CString& xmlText,
                                          long status) {
    CMarkup xml;
    if (xmlText.IsEmpty() || !xml.SetDoc(xmlText) || !xml.FindElem("REESTR"))
        return FormatError("в сообщении нет реестра документов.");
    long reestrId = AttribLong(xml, "ID"), reestrStatus = status, queryId = 0;

    MessageTransaction trans(*m_Connection);
    if (trans.Begun() != 1) return DatabaseError(trans.Begun());
    m_Connection->SetProcCmd("OrnCR_ReestrUpdate");
    m_Connection->SetParam("@ID", &reestrId);
    m_Connection->SetParam("@Status", &reestrStatus);
    // CS_RETURN marks an output parameter; queryId starts at 0, so a value the procedure leaves
    // unset is caught by the test below.
    m_Connection->SetParam("@QueryID", &queryId, CS_RETURN);
    long rc = m_Connection->ExecProc();
    if (rc != 1) return DatabaseError(rc);
    // The status change is already made here, but this return leaves the transaction uncommitted,
    // so it is taken back.
    if (queryId <= 0) return FormatError("реестр документов не связан с запросом.");
    query.ID = queryId;
    for (const CString& part : orn::plug::CAnswerStore::SplitLines(lastova::CutAfterLastCaret(message))) {
        const int eq = part.Find('=');
        // A part without "=" has no name to replace an answer by and is skipped.
        if (eq < 0) continue;
        // For "State=done" the head is "State=": it is given to the delete procedure first, and
        // then the full line is added. The reverse order could remove the new answer.
        const CString head = part.Left(eq + 1);
        long id = queryId;
        m_Connection->SetProcCmd("OrnQueryAnswerDeleteByParam");
        m_Connection->SetParam("ID", &id);
        m_Connection->SetParam("@OutputParam", head.GetString());
        if ((rc = m_Connection->ExecProc()) != 1) return DatabaseError(rc);
        if ((rc = AddAnswer(queryId, part)) != 1) return DatabaseError(rc);
    }
    if ((rc = trans.Commit()) != 1) return DatabaseError(rc);
    return EXCH_OK;
}
