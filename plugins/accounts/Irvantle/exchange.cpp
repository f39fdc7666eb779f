/*
 * Carries account requests and their answers between bank and client. On the client, Process calls
 * Run, which reads a message, stores its answer and, at status 30, writes the attached accounts to
 * a file. On the bank's side, Process calls Prepare, which turns the rows of a stored procedure
 * into at most one message; the getters then hand it out by index until the next Process or Clear.
 * The two sides share a text format: the "^Name=value" body and the "AccountsBank" field of the
 * attachment, so a change to one has to be matched in the other. Failures leave their text in
 * m_LastError.
 */
#include "exchange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "accounts.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/carbonel/date.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/docnumber.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/typelists.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace irvantle {

// Each class is registered with its direct base, so that it can be created from the runtime class
// that ClassInfo hands out.
IMPLEMENT_DYNCREATE(CClAccExchange, CIClMsgExchange)
IMPLEMENT_DYNCREATE(CClAccExchangeZelvar, CClAccExchange)
IMPLEMENT_DYNCREATE(CAccExchange, CIClMsgExchange)

namespace {

// Takes the bytes up to the first zero or the end of the data, so data without a terminator is not
// read past its end. The bytes 41 42 00 43 give "AB"; a parameter without data gives an empty
// string.
CString AttachmentText(const sInputParam& p) {
    if (!p.Data) return CString();
    const auto& bytes = *p.Data;
    size_t n = 0;
    while (n < bytes.size() && bytes[n])
        ++n;
    return CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(n));
}

// Names are compared exactly, with case, and the first match wins. The pointer leads into the
// query's own list, so it must not be kept once that list is replaced.
const sInputParam* FindParam(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

// The parameters of a request the bank made: "Num" 0 gets the type's next
// number, and every "FileFromBank" the file of the last number given.
void CompleteRequestParams(sQuery& q, MarvoSql* sql) {
    // The list is walked once, in order, so "Num" has to stand before the "FileFromBank" that is
    // to use its number.
    long lastNumber = 0;
    for (sInputParam& p : q.InputParams) {
        if (std::strcmp(p.Name, "Num") == 0 && p.Value == "0") {
            std::string next = NextDocNumber(sql ? sql : MainConnection, q.QueryType);
            // When no number could be had, the "0" stays in place.
            if (!next.empty()) {
                p.Value = next.c_str();
                lastNumber = std::atol(next.c_str());
            }
        } else if (std::strcmp(p.Name, "FileFromBank") == 0) {
            p.Value.Format(LoadModuleString(IDS_ACCS_FILE), static_cast<int>(lastNumber));
        }
    }
}

// The account identifier of a request block's account ("<account>_<id>"):
// outside IBAN mode it goes into the record as it stands; in IBAN mode an
// IBAN's look-up gives it (made without it when the bank's setting drops it),
// and another account keeps the one sent unless the setting drops it.
void SetRequestIdentifier(sQuery& q, const CString& text, bool ibanMode, bool dropIdentifier, MarvoSql* sql) {
    // Relies on the head that Prepare builds. "^PER_SEND=1" fills positions 0 to 10 and the next
    // "^" is at 11, so a search from 12 finds the end of the query type. In
    // "^PER_SEND=1^QueryType=7^Acc=..." that is position 23, and the account lies between it and
    // the following "^".
    const int typeEnd = text.Find('^', 12);
    const int accEnd = typeEnd < 0 ? -1 : text.Find('^', typeEnd + 1);
    if (accEnd < 0) return;
    CString value = text.Mid(typeEnd + 1, accEnd - typeEnd - 1);
    // Without an "=" Find gives -1 and the whole text is kept. Then "X_933" splits into account
    // "X" and identifier 933, while "X" alone gives identifier 0.
    value = value.Mid(value.Find('=') + 1);
    const int cut = value.Find('_');
    const long identifier = cut < 0 ? 0 : std::atol(value.Mid(cut + 1));
    const CString account = cut < 0 ? value : value.Left(cut);
    if (!ibanMode) {
        // A length of 28 is what marks an IBAN below. An IBAN whose identifier is not dropped
        // matches no branch, so Curr stays as the request block's reading left it.
        q.Curr = identifier;
    } else if (account.GetLength() != 28) {
        q.Curr = dropIdentifier ? 0 : identifier;
    } else if (dropIdentifier) {
        long found = 0, client = 0, key = 0;
        // A failed look-up also leaves Curr unchanged.
        if (IBAN::SelectIBAN(account, found, client, key, sql)) q.Curr = found;
    }
}

} // namespace

EXCH_RETURN CClAccExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CClAccExchange::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        return EXCH_OK;
    });
}

CString CClAccExchange::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CClAccExchange::Process(sQuery* query, sQueryType*, LPCSTR) {
    EXCH_RETURN rc = Guarded(ProcessPlace(), [&]() -> EXCH_RETURN {
        if (!query) return EXCH_ERROR;
        CModuleResourceManage resources(Instance());
        return Run(*query);
    });
    // Stands outside the guarded call so that an error from any of its exits also reaches the
    // query, as status 21 with the last error's text.
    if (rc != EXCH_OK && query) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

// Reads the message, stores its answer and, at status 30, writes the accounts file and the
// passport lines. A query with an ID of 0 or less is also read as a request block and completed
// before it is stored.
EXCH_RETURN CClAccExchange::Run(sQuery& query) {
    // The attachment before a request block replaces the parameters.
    CString attachment;
    // Kept apart from the text because an attachment that is present but empty passes the later
    // check, while a missing one is an error.
    bool hasAttachment = false;
    if (const sInputParam* a = FindParam(query, "_AttachFile1")) {
        attachment = AttachmentText(*a);
        hasAttachment = true;
    }
    orn::plug::AnswerStoreOptions options;
    // A body of fewer than three characters is no message: the first
    // attachment's text is read in its place.
    const sInputParam* body = FindParam(query, "_BodyMsg");
    options.bodyMayReplaceText = body && body->Value.GetLength() >= 3;
    // In IBAN mode the bank setting 31 tells whether the account identifier
    // the bank sends with a request's account takes part in its look-up.
    const bool ibanMode = GetGlobalData()->IbanMode != 0;
    bool dropIdentifier = false;
    if (ibanMode && query.ID <= 0) {
        CString name;
        bool open = false;
        // The identifier is dropped only if the setting was read, is open and its name is not "2";
        // a missing or closed setting keeps it.
        dropIdentifier = ReadBankSettingName(31, name, open, m_Connection) && open && name != "2";
    }
    options.accountCurrency = !dropIdentifier;
    orn::plug::CAnswerStore store(m_Connection, options);
    EXCH_RETURN r = store.ReadMessage(query, nullptr);
    if (r == EXCH_OK && query.ID <= 0) {
        r = store.ReadRequestBlock(query);
        // Only a block that was read successfully is completed, so a failed one uses up no
        // document number. The identifier is taken from store.Text(), which is why it comes after
        // the reading.
        if (r == EXCH_OK) {
            SetRequestIdentifier(query, store.Text(), ibanMode, dropIdentifier, m_Connection);
            CompleteRequestParams(query, m_Connection);
        }
    }
    if (r == EXCH_OK) r = store.Store(query, orn::plug::CAnswerStore::SplitLines(store.AnswerText()));
    if (r != EXCH_OK) {
        m_LastError = store.LastError();
        return r;
    }
    // Any other status is finished once its answer is stored; no file is written for it.
    if (query.Err.Status != 30) return EXCH_OK;
    CString fileFromBank;
    // Looked up only now, because the request block may have replaced the parameters and
    // CompleteRequestParams may have filled in the file name.
    if (const sInputParam* f = FindParam(query, "FileFromBank")) fileFromBank = f->Value;
    if (!hasAttachment || fileFromBank.IsEmpty()) {
        m_LastError.Format(ExchErrorText(EXCH_ERROR),
                           "Для обработки сообщения, не найдена информация c данными.");
        return EXCH_ERROR;
    }
    const EXCH_RETURN written = WriteAccounts(attachment, fileFromBank);
    // Without a passport the work ends with the file, whether it was written or not.
    if (written != EXCH_OK || !WithPassport()) return written;
    // The passport data the bank sent go with its answer too: the
    // passport is applied from these lines, never from what a caller passes.
    CMapStringToString passport;
    // The data is read back from the file just written. If none can be read, the accounts still
    // count as received.
    if (!ReadBankPassportFile(fileFromBank, passport)) return EXCH_OK;
    for (const char* name : {"PassportUNN", "PassportNameFirm", "PassportAddressFirm"}) {
        // Both strings are new on each turn, so a name missing from the map is stored with an
        // empty value, as "PassportUNN=", and not with the previous one.
        CString value, line;
        passport.Lookup(name, value);
        line.Format("%s=%s", name, value.GetString());
        long id = query.ID;
        m_Connection->SetProcCmd("OrnQueryAnswerInsert");
        m_Connection->SetParam("@ID", &id);
        m_Connection->SetParam("@OutputParam", line.GetString());
        // The procedure reports success with 1; the first other result ends the loop with an
        // error.
        if (const long rc = m_Connection->ExecProc(); rc != 1) {
            m_LastError.Format(ExchErrorText(EXCH_ERROR), "Не сохранены данные паспорта из ответа банка.");
            return EXCH_ERROR;
        }
    }
    return EXCH_OK;
}

// Writes the accounts text, directly followed by the passport text where the class uses it, and
// one zero byte: 100 and 40 characters make a file of 141 bytes. An existing file of that name is
// replaced.
EXCH_RETURN CClAccExchange::WriteAccounts(const CString& attachment, const CString& fileFromBank) {
    CTextExchange received(attachment);
    CString accounts, passport;
    received.GetOptField("AccountsBank", accounts);
    if (WithPassport()) received.GetOptField("PassportRecord", passport);
    const CString path = ReceivedFilePath(fileFromBank);
    int slash = path.ReverseFind('/');
    // The folder has to exist before the file is opened. A path with no slash, or only a leading
    // one, needs none made.
    if (slash > 0) MakeDirPath(path.Left(slash + 1));
    std::FILE* f = std::fopen(orn::path::NativeString(path).c_str(), "wb");
    if (!f) {
        m_LastError.Format(ExchErrorText(EXCH_FILE_OPEN), path.GetString());
        return EXCH_FILE_OPEN;
    }
    CString content = accounts;
    if (WithPassport()) content += passport;
    bool ok = std::fwrite(content.GetString(), 1, content.GetLength(), f) == size_t(content.GetLength()) &&
              std::fputc(0, f) == 0;
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write. The file is closed even if writing has already failed.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        m_LastError.Format(ExchErrorText(EXCH_FILE_WRITE), path.GetString());
        return EXCH_FILE_WRITE;
    }
    return EXCH_OK;
}

// The bank's side.

CAccExchange::CAccExchange() {
    // Gives the bank's side a connection even when InitLibrary is not called.
    m_Connection = MainConnection;
}

CAccExchange::~CAccExchange() {
    m_messages.clear();
}

EXCH_RETURN CAccExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CAccExchange::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        return EXCH_OK;
    });
}

EXCH_RETURN CAccExchange::Clear() {
    m_messages.clear();
    return EXCH_OK;
}

CString CAccExchange::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

// Gives one entry for each prepared message, in the order of the indexes that the getters below
// accept.
EXCH_RETURN CAccExchange::GetRecipients(std::vector<CString>& recipients) {
    return Guarded("CAccExchange::GetRecipients", [&]() -> EXCH_RETURN {
        recipients.clear();
        for (const auto& m : m_messages)
            recipients.push_back(m->recipient);
        return EXCH_OK;
    });
}

// This side supplies no e-mail recipients: the list is emptied and the call succeeds.
EXCH_RETURN CAccExchange::GetEMailRecipients(std::vector<CString>& recipients) {
    return Guarded("CAccExchange::GetEMailRecipients", [&]() -> EXCH_RETURN {
        recipients.clear();
        return EXCH_OK;
    });
}

// An index outside the prepared messages gives an empty string, not an error; the body getter does
// the same and the attachment count is then 0.
CString CAccExchange::GetEMailSubject(long index) {
    return index >= 0 && size_t(index) < m_messages.size() ? m_messages[index]->subject : CString();
}

CString CAccExchange::GetEMailBody(long index) {
    return index >= 0 && size_t(index) < m_messages.size() ? m_messages[index]->body : CString();
}

long CAccExchange::GetEMailAttachCount(long index) {
    return index >= 0 && size_t(index) < m_messages.size() ? long(m_messages[index]->attachments.size()) : 0;
}

// Meant to be called twice: with a null buffer to learn the size, then with a buffer and its
// capacity in size. An unknown message or attachment returns EXCH_OK and leaves size untouched, so
// success alone does not mean that data was copied.
EXCH_RETURN CAccExchange::GetEMailAttachment(long index, long attachment, BYTE* buffer, long* size) {
    return Guarded("CAccExchange::GetEMailAttachment", [&]() -> EXCH_RETURN {
        if (index < 0 || size_t(index) >= m_messages.size()) return EXCH_OK;
        const auto& list = m_messages[index]->attachments;
        if (attachment < 0 || size_t(attachment) >= list.size() || !size) return EXCH_OK;
        const auto& bytes = list[attachment];
        if (!buffer) {
            *size = static_cast<long>(bytes.size());
            return EXCH_OK;
        }
        // A buffer that is too small gets nothing, and size keeps the caller's capacity. On
        // success size becomes the number of bytes copied.
        if (*size < static_cast<long>(bytes.size())) {
            m_LastError.Format(ExchErrorText(EXCH_BUFFER_SIZE), "CAccExchange::GetEMailAttachment");
            return EXCH_BUFFER_SIZE;
        }
        std::memcpy(buffer, bytes.data(), bytes.size());
        *size = static_cast<long>(bytes.size());
        return EXCH_OK;
    });
}

// Joins balance, client and key into account numbers for the answer text. Balance 3012, client 45
// and key 7 give "3012000000457".
CString CAccExchange::AddedAccountsList(const CString& accountsText) {
    CTextExchange inner(accountsText);
    CTextExchange block;
    CString list;
    for (int more = inner.FindFirstBlock("AccRecord", block); more == 1; more = inner.FindNextBlock(block)) {
        CString bal = BlockField(block, "AccBal"), per = BlockField(block, "AccPer"),
                key = BlockField(block, "AccKey"), one;
        CString part;
        if (!bal.IsEmpty()) part.Format("%04ld", std::atol(bal)), one += part;
        if (!per.IsEmpty()) part.Format("%08ld", std::atol(per)), one += part;
        one += key;
        // Four digits, eight digits and a one-character key make 13. A record with a missing part,
        // or one that is longer, is left out of the list.
        if (one.GetLength() == 13) list += one + ", ";
    }
    if (list.IsEmpty()) return list;
    // Removes the ", " after the last account.
    list = list.Left(list.GetLength() - 2);
    // Keeps the list within 225 characters. Fifteen accounts take 15 * 15 - 2 = 223 and fit;
    // sixteen take 238 and are cut to 222 plus the dots, possibly in the middle of a number.
    if (list.GetLength() > 225) list = list.Left(222) + "...";
    return list;
}

EXCH_RETURN CAccExchange::Process(sBankQuery* request, sQueryType* type, LPCSTR) {
    return Guarded("CAccExchange::Process", [&]() -> EXCH_RETURN {
        if (!request) return EXCH_ERROR;
        return Prepare(*request, type);
    });
}

// Collects the accounts for the request and picks one of three outcomes: accounts found (status
// 30), none accepted (12) or an error (5). Messages of an earlier call are dropped first, so their
// indexes no longer hold.
EXCH_RETURN CAccExchange::Prepare(sBankQuery& rq, sQueryType* type) {
    m_messages.clear();
    auto msg = std::make_unique<sAccExchMsg>();
    CString& body = msg->body;
    // With no client query to answer, the body has to carry the whole request as a block;
    // otherwise it holds just the time and the answer.
    const bool block = rq.ClientQueryID == 0;
    if (block) {
        CString params;
        for (const sInputParam& p : rq.Params) {
            CString pair;
            pair.Format("^%s=%s", p.Name, p.Value.GetString());
            params += pair;
        }
        // The client refuses a longer parameter text.
        if (params.GetLength() > 250) params = params.Left(250);
        CString head;
        // The client finds the account by position: it starts searching at character 12, just past
        // "^PER_SEND=1". The order of these fields and the one-digit value must therefore stay as
        // they are.
        head.Format("^PER_SEND=1^QueryType=%ld^Acc=%04ld%08ld%ld^INPARAM=", rq.QueryType,
                    rq.Account.GetBalance(), rq.Account.GetClient(), rq.Account.GetKey());
        body = head + params + "^PER_SEND=0";
    }
    msg->recipient = rq.Recipient;

    MarvoSql* sql = m_Connection ? m_Connection : MainConnection;
    CTextExchange outer, inner;
    long id = rq.RequestID;
    sql->SetProcCmd("OrnReqAccountsBank");
    sql->SetParam("@ID", &id);
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            char text[251] = {};
            long bal = 0, per = 0, key = 0, rub = 0, open = 0;
            sql->Flush();
            // The binds name no columns, so their order has to follow that of the procedure's
            // result. The text buffer has one byte more than the bound length.
            sql->Bind(text, 250), sql->Bind(&bal), sql->Bind(&per), sql->Bind(&key), sql->Bind(&rub);
            sql->Bind(&open);
            while (sql->Fetch()) {
                // A row with the text "-1" is no account: it puts the records collected so far
                // into the attachment's "AccountsBank" field. Without such a row outer stays empty
                // and the message gets no attachment.
                if (std::strcmp(text, "-1") == 0) {
                    outer.AddOptField("AccountsBank", inner.GetDataBuffer());
                    continue;
                }
                CTextExchange rec;
                rec.AddField("AccBal", bal);
                rec.AddField("AccPer", per);
                rec.AddField("AccKey", key);
                rec.AddField("RubVal", rub);
                rec.AddField("IsOpen", open);
                inner.AddField("AccRecord", rec.GetDataBuffer());
            }
        }
    }
    // Taken once the loop has gone through the results. It decides the outcome only when no
    // account row came.
    const long rc = sql->GetReturnValue();
    const char* mailCode = type ? type->MailCode : "";
    // Both helpers append to the body inside msg, so they must run before msg is moved into the
    // list. The time goes first, because the answer ends the body with a closing "^".
    auto timeField = [&] {
        Date now;
        now.SetCurrent();
        char stamp[64] = {};
        now.ToStr(stamp, sizeof stamp, static_cast<sDateFormat>(40));
        body += CString("^Time=") + stamp;
    };
    auto answer = [&](const CString& text) {
        CopyField(rq.AnswerText, text);
        body += "^Answer=" + text + "^";
    };
    if (!inner.GetDataBuffer().IsEmpty()) {
        rq.Status = 30;
        msg->subject.Format("%s %ld %ld-%ld-%ld", mailCode, rq.ClientQueryID, 30L, rq.ErrorType,
                            rq.ErrorCode);
        timeField();
        // Only a request block can contain this: for a client's own query the body holds nothing
        // but the time so far. If no account number could be listed, no answer is added.
        if (body.Find("TypeReq=2", 1) >= 1) {
            CString list = AddedAccountsList(inner.GetDataBuffer());
            if (!list.IsEmpty()) {
                CString text;
                text.Format("Добавлен(ы) счет(а): %s", list.GetString());
                answer(text);
            }
        } else {
            answer("Запрос обработан");
        }
    } else if (rc == 1) {
        // The procedure succeeded but gave no accounts. A client's query still gets this refusal
        // as a message; a request made by the bank gets none, as the check near the end shows.
        rq.Status = 12;
        msg->subject.Format("%s %ld %ld-%ld-%ld", mailCode, rq.ClientQueryID, 12L, rq.ErrorType,
                            rq.ErrorCode);
        timeField();
        answer("По запросу не принято ни одного счета");
    } else {
        rq.Status = 5, rq.ErrorType = 1, rq.ErrorCode = rc;
        CString text;
        // Stands as the answer unless ErrorsSelect returns a text for the code; if it returns
        // several rows, the last one is used.
        text.Format("Ошибка %ld при обработке запроса. Звоните в банк.", rc);
        long err = rc;
        sql->SetProcCmd("ErrorsSelect");
        sql->SetParam("@ErrNo", &err);
        if (sql->Send()) {
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                char found[251] = {};
                sql->Flush();
                sql->Bind(found, 250);
                while (sql->Fetch())
                    text = found;
            }
        }
        CopyField(rq.AnswerText, text);
        m_LastError = text;
        // No message is added on this path, so the getters find an empty list.
        return EXCH_ERROR;
    }
    if (!outer.GetDataBuffer().IsEmpty()) {
        const CString& t = outer.GetDataBuffer();
        std::vector<unsigned char> bytes(t.GetString(), t.GetString() + t.GetLength());
        // The zero byte ends the text for the client, which reads the attachment up to the first
        // zero. It counts in the size: "ABC" becomes 4 bytes.
        bytes.push_back(0);
        msg->attachments.push_back(std::move(bytes));
    }
    // A bank-made request without accounts succeeds with no message, so callers must allow for an
    // empty list after EXCH_OK.
    if (block && inner.GetDataBuffer().IsEmpty()) return EXCH_OK;
    m_messages.push_back(std::move(msg));
    return EXCH_OK;
}

} // namespace irvantle
