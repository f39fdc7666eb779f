// A bank's answer handed to the exchange object of its query type: the
// decrypted attachments and the body become parameters of the answer's
// query record for the object's Process, and go again afterwards.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "core/tevrand/textexchange.h"
#include "database/serverrights_answers.h"
#include "exchangeholder.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "platform/marvosql/marvosql.h"
#include "querywnd.h"
#include "outside/tollivane/tollivane.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The name and extension of the message's stored copy, as the user's questions name it.
CString StoredName(const CMailMessage& message) {
    std::string s = message.m_sFilePath.str();
    size_t cut = s.find_last_of("\\/");
    return CString((cut == std::string::npos ? s : s.substr(cut + 1)).c_str());
}

} // namespace

long CQueryWnd::ProcessAnswerAttachments(sQuery& query, CMailMessage& message, long state, long errorType,
                                         long errorCode, sQueryType* type, CIClMsgExchange* object,
                                         long& deleteFlag) {
    deleteFlag = 0;
    long result = 0;
    bool stale = false;
    const bool signedType = type && type->Option2;
    const long entryId = query.ID;  // 0 for a document of the bank's own, which gets its ID as it is stored
    std::string content;            // what the answer holds, for knowing a replay of it
    std::vector<std::string> named; // the signed answer texts, whose lines name what they answer
    AnswerMarks marks;
    marks.signedContent = signedType;
    bool doubled = false; // the same signed attachment twice in the message
    for (size_t i = 0; i < message.m_Attachments.size() && result == 0; ++i) {
        const auto& raw = message.m_Attachments[i].Data;
        auto plain = std::make_shared<std::vector<unsigned char>>();
        std::string signer;
        if (type && type->Option2) {
            std::string text;
            for (;;) {
                long rc = DecryptAndCheckSign(std::string(raw.begin(), raw.end()), text, signer, query.Err);
                if (rc == 0) break;
                if (m_nBankNo == 9 && (query.Err.ErrorType == 3 || query.Err.ErrorType == 6) && rc == 27) {
                    int answer = ::MessageBox(m_pDlg ? m_pDlg->m_hWnd : nullptr,
                                              "Вставьте ключ криптозащиты и нажмите \"ОК\", чтобы продолжить "
                                              "обработку.\r\n\"Отмена\" - прервать обработку сообщений.",
                                              "Криптозащита", MB_OKCANCEL | MB_ICONWARNING);
                    if (answer == IDOK) continue;
                }
                result = rc;
                break;
            }
            if (result != 0) break;
            if (!text.empty() && text.front() == '^') named.push_back(text);
            if (!AddSealed(marks, raw, text)) doubled = true;
            plain->assign(text.begin(), text.end());
        } else {
            plain->assign(raw.begin(), raw.end());
        }
        content.append(plain->begin(), plain->end());
        content += '\0';
        CString name, value;
        name.Format("_AttachFile%ld", static_cast<long>(i + 1));
        value.Format("%ld", static_cast<long>(plain->size()));
        sInputParam attach(query.ID, 0, name, value);
        attach.Data = plain;
        query.InputParams.push_back(attach);
        CString keys = CString(signer.substr(0, 250).c_str());
        keys.TrimLeft();
        if (!keys.IsEmpty()) {
            name.Format("_KeysInfo%ld", static_cast<long>(i + 1));
            query.InputParams.emplace_back(query.ID, 0, name, keys);
        }
        if (IsNewerAnswer(CString(std::string(plain->begin(), plain->end()).c_str()), query.ID) == 0) {
            stale = true;
            break;
        }
    }
    // Signed content speaks for the bank only for the query, the client and
    // the state it names: every signed text of the message names them where
    // any does or where the bank binds its answers, and a message of other
    // signed files only is bound by nothing.
    bool bound = false;
    if (result == 0 && signedType) {
        bool anyBound = false;
        for (const std::string& text : named) {
            bool one = false;
            AnswerBindingRefusal(text, entryId, state, false, &one, nullptr, errorType, errorCode);
            anyBound = anyBound || one;
        }
        const bool required = m_bBoundAnswers || anyBound;
        bound = !named.empty();
        for (const std::string& text : named.empty() ? std::vector<std::string>{std::string()} : named) {
            bool one = false, unnamed = false;
            m_sAnswerRefusal =
                AnswerBindingRefusal(text, entryId, state, required, &one, &unnamed, errorType, errorCode);
            bound = bound && one;
            if (!m_sAnswerRefusal.IsEmpty()) {
                // Nothing of it names anything, and only the office's setting wants the lines.
                m_bUnboundKept = unnamed && !anyBound && !m_bBankBinds;
                result = kRefusedAnswer;
                break;
            }
        }
    }
    const long before = query.Err.Status;
    const bool afterAcceptance = result == 0 && !bound && entryId && RefusedAfterAcceptance(before, state);
    // Where the answers are signed the body, which nobody signed, is never
    // read; elsewhere the class may read it, and it counts in the key.
    if (!signedType) content += message.m_sBody.str();
    marks.whole = ContentDigest(content);
    const int taken = result == 0 && !stale && m_pDlg ? AnswerTaken(entryId, state, marks) : 0;
    if (stale) m_bReplayed = true; // older than what is stored: nothing of it is taken
    if (taken == 1) {
        // Any of its signed attachments taken before makes the message a replay.
        LogReplayed(message);
        stale = m_bReplayed = true;
    } else if (taken == 2) {
        m_sAnswerRefusal = kTakenForAnother;
        result = kRefusedAnswer;
    } else if (result == 0 && doubled) {
        // Never seen, and the same signed attachment twice: no message the bank makes.
        m_sAnswerRefusal = kDoubledSignature;
        result = kRefusedAnswer;
    } else if (taken < 0) {
        LogMessageError(message, "не прочитаны отметки сохраненных ответов");
        result = -1;
    }
    // The order a session's claim held unmarked is marked sent once its
    // answer proved the bank's, before the class stores that answer.
    if (result == 0 && !stale && m_bClaimedUnsent && entryId && m_pDlg && !MarkSentByAnswer(query)) {
        query.Err.ErrorText = "отметка об отправке запроса не записана: " + DatabaseReason(m_pDlg->m_Sql);
        result = -1;
    }
    if (result == 0 && !stale) {
        if (!signedType && !message.m_sBody.IsEmpty())
            query.InputParams.emplace_back(query.ID, 0, "_BodyMsg", message.m_sBody);
        query.Err.Status = state, query.Err.ErrorType = errorType, query.Err.Error = errorCode;
        CTextExchange params;
        if (m_pDlg) {
            params.AddField("LogType", static_cast<unsigned>(m_pDlg->LogType));
            params.AddField("MaxLogSize", static_cast<unsigned>(m_pDlg->LogMaxSize));
            params.AddField("LogPercent", static_cast<unsigned>(m_pDlg->LogPercent));
            params.AddField("LogFileName", m_pDlg->LogFile);
        }
        if (query.QueryType == 128) {
            CString address;
            address.Format("%lu",
                           static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m_pGetStringInfoByStruct)));
            params.AddField("fGetStringInfoByStruct", address);
            address.Format("%lu",
                           static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m_pImportQuietAllCert)));
            params.AddField("ImportPKC7CertAutoQuietAllCert", address);
        }
        long rc = 0;
        {
            // A document the bank makes, stored by the module, keeps the
            // message it was made of, as the session's own do.
            std::optional<orn::db::BankMessageHanded> handed;
            if (entryId == 0) handed.emplace(BankMessageRows(message, marks));
            rc = object->Process(&query, type, params);
        }
        if (rc != 0) {
            result = rc;
        } else if (m_pDlg) {
            if (afterAcceptance) {
                MarkRefusedAfterAcceptance(query, before, message);
                long inserted = 1;
                InsertAnswerLines(query, {AfterAcceptanceText(before)}, inserted);
            }
            if (query.ID) {
                // Stored by the module, the query keeps the state it was
                // left in: the log says which state it could not take.
                if (const long stored = query.Update(0, &m_pDlg->m_Sql, 0); stored != 1) {
                    CString line;
                    const CString reason = DatabaseReason(m_pDlg->m_Sql);
                    line.Format("состояние %ld запроса ID %ld не записано (код %ld): ", query.Err.Status, query.ID,
                                stored);
                    LogMessageError(message, line + (reason.IsEmpty() ? ReasonOfCode(stored) : reason));
                }
            }
            // What was stored leaves its marks, a document of the bank's own
            // too; an answer stored by an interrupted session is known again
            // by them, never by its Message-ID, which anybody may give.
            m_nAnswerQuery = entryId;
            const bool noted = NoteAnswer(entryId, marks);
            if (signedType) NoteMessageId(message);
            // The message's own mark last: it says the rest was noted. Stored
            // by this session, the answer is its own whatever that mark meets.
            const bool elsewhere = m_bMarkElsewhere;
            if (noted && NoteProcessed(ReceivedKey(message))) NoteListed(true);
            m_bMarkElsewhere = elsewhere;
            if (bound && NoteBoundAnswer()) BoundAnswerStored();
        }
    }
    // The bytes go with their parameters; nothing of them stays in the record.
    query.InputParams.erase(
        std::remove_if(query.InputParams.begin(), query.InputParams.end(),
                       [](const sInputParam& p) { return std::strncmp(p.Name, "_AttachFile", 11) == 0; }),
        query.InputParams.end());
    if (result > 0 && query.Err.ErrorType != 3 && query.Err.ErrorType != 6) {
        Log("\r\nERROR: " + (query.Err.ErrorText.IsEmpty() ? ReasonOfCode(result) : query.Err.ErrorText) + " ");
        if (!IsAutoMode()) {
            CString question;
            question.Format("Удалить сообщение %s без обработки?", StoredName(message).GetString());
            Log(question);
            question.Format("%s\r\nСообщение %s\r\nУдалить сообщение без обработки?",
                            query.Err.ErrorText.GetString(), StoredName(message).GetString());
            int answer =
                ::MessageBox(m_pDlg ? m_pDlg->m_hWnd : nullptr, question, "Ошибка", MB_YESNO | MB_ICONERROR);
            Log(answer == IDYES ? "...Да\r\n" : "...Нет\r\n");
            if (answer == IDYES) deleteFlag = 1;
        }
    }
    return result;
}
