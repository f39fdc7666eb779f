/*
 * Stores the bank's messages, reads them back and prepares them for lists, files and the printed
 * bank line. A stored text is cut into pieces under one message ID, which LoadText joins again.
 * LoadLetters instead builds messages from the queries linked to a letter-of-credit or guarantee
 * query. The database functions share MainConnection and return 0 when there is none, 1 on
 * success.
 */
#include "bankmessage.h"

#include <algorithm>
#include <cstdio>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/querytype.h"
#include "plugins/messages/common/msglinks.h"

using CLIENT_SQUERY::sQuery;

namespace xandelor {

namespace {

CString SettingsFile() {
    return orn::path::InProgramFolder("OrnClient.ini");
}

bool IsLetterType(long type) {
    return type == 136 || type == 170 || (type >= 177 && type <= 180);
}

// The types whose linked messages can be listed. IsLetterType holds the types of the messages
// themselves; the two sets do not overlap.
bool IsLetterOwnerType(long type) {
    return type == 36 || type == 38 || (type >= 164 && type <= 169);
}

} // namespace

long sBankMessage::Insert() {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    // The message and its text are one: a text cut short is no message kept.
    CNamedTransaction trans(*sql, "MSG_INSERT");
    if (!trans.IsOpen()) return trans.BeginResult();
    long id = 0;
    sql->SetProcCmd("MsgInsert");
    // When IsADO() is 1 no output parameter is declared, which is why the loop below takes the new
    // ID from a row as well as from a parameter result.
    if (sql->IsADO() != 1) sql->SetParam("@MsgID", &id, CS_RETURN);
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT || sql->ResType == CS_PARAM_RESULT) {
                long read = 0;
                sql->Flush();
                sql->Bind(&read);
                while (sql->Fetch())
                    id = read;
            }
    long rc = sql->GetReturnValue();
    if (rc != 1) return rc;
    // Pieces are numbered from 0: a text of 600 characters gives pieces 0, 1 and 2 of 250, 250 and
    // 100. An empty text writes no piece.
    for (int at = 0, piece = 0; at < text.GetLength(); at += 250, ++piece) {
        const CString part = text.Mid(at, 250);
        long msg = id, number = piece;
        sql->SetProcCmd("MsgInsertRows");
        sql->SetParam("@MsgID", &msg);
        sql->SetParam("@ID", &number);
        sql->SetParam("@Str", part.GetString());
        if ((rc = sql->ExecProc()) != 1) return rc;
    }
    if ((rc = trans.Commit()) != 1) return rc;
    // Set only after the commit, so a failed insert leaves the object's ID as it was.
    ID = id;
    return 1;
}

// ID must be set beforehand. The old text is dropped first, and the pieces are joined in the order
// in which MsgGet returns them.
long sBankMessage::LoadText() {
    text.Empty();
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long id = ID;
    sql->SetProcCmd("MsgGet");
    sql->SetParam("@MsgID", &id);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            char piece[256] = {};
            sql->Bind(piece, 250);
            while (sql->Fetch())
                text += piece;
        }
    return sql->GetReturnValue();
}

long LoadMessages(Messages& out) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    sql->SetProcCmd("MsgList");
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            long id = 0;
            Date date(0L);
            char text[300] = {};
            sql->Bind(&id);
            sql->Bind(&date);
            sql->Bind(text, 298);
            while (sql->Fetch()) {
                // Each Fetch overwrites the same bound variables, so every row is copied into a
                // message of its own. Rows are added to out, which is not cleared first.
                auto m = std::make_unique<sBankMessage>();
                m->ID = id, m->date = date, m->text = text;
                out.push_back(std::move(m));
            }
        }
    return sql->GetReturnValue();
}

// The user is told here why nothing can be shown. An unsuitable query gives 1 with out unchanged,
// and -2 means that no messages are linked.
long LoadLetters(long queryId, Messages& out) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    const char* title = "Просмотр сообщений";
    CString shown;
    sQuery owner;
    owner.ID = queryId;
    if (owner.Load(sql) != 1 || owner.ID != queryId || !IsLetterOwnerType(owner.QueryType)) {
        shown.Format("Запрос с ID = %d не соответствует по типу. Просмотр сообщений не возможен.",
                     static_cast<int>(queryId));
        ::MessageBox(nullptr, shown, title, MB_OK | MB_ICONWARNING);
        return 1;
    }
    CDocShowArray answers;
    if (long rc = orn::msgs::LoadAnswers(*sql, queryId, answers, true); rc != 1) {
        shown.Format("Ошибка загрузки выходных параметров запроса с ID: %d. Просмотр сообщений не возможен.",
                     static_cast<int>(queryId));
        ::MessageBox(nullptr, shown, title, MB_OK | MB_ICONERROR);
        return rc;
    }
    const sItemDocShow* listed = answers.GetItemByCodeStr("RefLetterID", 0);
    if (!listed) {
        ::MessageBox(nullptr, "Для данного документа сообщения отсутствуют.", title,
                     MB_OK | MB_ICONINFORMATION);
        return -2;
    }
    for (long id : orn::msgs::ParseIdList(listed->strValue)) {
        auto m = std::make_unique<sBankMessage>();
        m->query.ID = id;
        // A linked query that does not load or has another type is skipped, and the rest are still
        // listed.
        if (m->query.Load(sql) != 1 || m->query.ID != id || !IsLetterType(m->query.QueryType)) continue;
        m->ID = id;
        m->date = m->query.DateCreate;
        // The print form goes in first under code -1, ahead of the input parameters and the
        // answers.
        m->fields.Add(sItemDocShow(-1, "", orn::msgs::MessagePrintForm(*sql, m->query)));
        for (const sInputParam& p : m->query.InputParams)
            m->fields.Add(sItemDocShow(0, p.Name, p.Value));
        orn::msgs::LoadAnswers(*sql, id, m->fields, true);
        // Looked up after both sources are in, so "Mess" may come from either; the list gets its
        // first 200 characters.
        if (const sItemDocShow* mess = m->fields.GetItemByCodeStr("Mess", 0))
            m->text = mess->strValue.Left(200);
        out.push_back(std::move(m));
    }
    return 1;
}

// "<#Rates#>New rates" gives "Rates". Without both marks the first line serves, taken from the
// first 200 characters.
CString ListSubject(const CString& text) {
    const int open = text.Find("<#"), close = text.Find("#>");
    CString subject;
    if (open >= 0 && close >= 0) {
        subject = close > open ? text.Mid(open + 2, close - open - 2) : CString();
    } else {
        subject = text.Left(200);
        const int end = subject.FindOneOf("\r\n");
        if (end >= 0) subject = subject.Left(end);
    }
    return subject.Left(255);
}

// Uses the same marks as ListSubject but does not fall back to the first line: an unmarked message
// has an empty subject and keeps its whole text.
void SplitMessage(const CString& message, CString& subject, CString& text) {
    const int open = message.Find("<#"), close = message.Find("#>");
    if (open >= 0 && close >= 0) {
        subject = close > open ? message.Mid(open + 2, close - open - 2) : CString();
        text = message.Mid(close + 2);
    } else {
        subject.Empty();
        text = message;
    }
}

bool ShowNewMessages() {
    const CString file = SettingsFile();
    char value[32] = {};
    GetPrivateProfileString("Xandelor", "IsShowMessageDialogInPost", "", value, sizeof value, file);
    // A missing or empty setting is written out as "1", so the key can be found in the file and
    // the dialog is on by default.
    if (!value[0]) WritePrivateProfileString("Xandelor", "IsShowMessageDialogInPost", "1", file);
    return GetPrivateProfileInt("Xandelor", "IsShowMessageDialogInPost", 1, file) != 0;
}

void SetShowNewMessages(bool on) {
    WritePrivateProfileString("Xandelor", "IsShowMessageDialogInPost", on ? "1" : "0", SettingsFile());
}

CString PrintBankLine() {
    const GlobalData* g = GetGlobalData();
    // The last three digits: 123456789 gives 789.
    const long code = g->MFO % 1000;
    CString line;
    if (g->IbanMode == 1) {
        const char* bic = CBankDict::GetBICbyCode(code);
        line.Format("%s, БИК %s", g->BankName, bic ? bic : "");
        return line;
    }
    // The code itself is printed unless the lookup finds an open entry with a non-zero
    // RelationAnCode2.
    long number = code;
    sChoiceAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = code;
    if (bank.Select(0, MainConnection) == 1 && bank.IsOpen && bank.RelationAnCode2 != 0)
        number = bank.RelationAnCode2;
    line.Format("%s, БИК %ld", g->BankName, number);
    return line;
}

bool SaveMessage(const CString& path, const CString& subject, const CString& text) {
    // Binary mode keeps the "\r\n" pairs as they are on every platform.
    std::FILE* f = std::fopen(orn::path::NativeString(path).c_str(), "wb");
    if (!f) return false;
    CString all;
    if (!subject.IsEmpty()) all = "Тема: " + subject + "\r\n";
    all += text;
    bool ok = std::fwrite(all.GetString(), 1, size_t(all.GetLength()), f) == size_t(all.GetLength());
    // fclose stands first so that the file is closed even after a short write. Its own failure
    // counts too, as buffered data may reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace xandelor
