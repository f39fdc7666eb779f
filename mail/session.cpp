// The exchange session on its worker thread: settings, connections, the
// received mail and its handlers, the send loop, the end notice.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "mailfiles.h"
#include "sendinggeneration.h"
#include "container.h"
#include "database/errors.h"
#include "database/serverrights_answers.h"
#include "database/states.h"
#include "pluginlib/storedsigns.h"
#include "crypto/service.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/textexchange.h"
#include "pluginlib/bankquery.h"
#include "pluginlib/exchange.h"
#include "pluginlib/passport.h"
#include "pluginlib/stagepoint.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "paramsheet.h"
#include "resource.h"
#include "exchangeholder.h"
#include "querywnd.h"
#include "sendahead.h"
#include "sendclaims.h"
#include "reserveservers.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/collections.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/app.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/thread.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;
namespace fs = std::filesystem;

namespace {

using orn::mailfiles::Native;

// Words of a subject, split at blanks and "-".
std::vector<std::string> SubjectWords(const CString& subject) {
    std::vector<std::string> words;
    std::string s = subject.str().substr(0, 255), word;
    for (char c : s) {
        if (c == ' ' || c == '-') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

long Number(const std::vector<std::string>& words, size_t i) {
    return i < words.size() ? std::atol(words[i].c_str()) : 0;
}

std::vector<CString> SplitCarets(const CString& text) {
    std::vector<CString> parts;
    std::string s = text.str(), piece;
    for (char c : s) {
        if (c == '^') {
            if (!piece.empty()) parts.emplace_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) parts.emplace_back(piece);
    return parts;
}

// "dd.mm.yyyy hh:mm:ss" as a sortable key; false when it is not such a value.
bool TimeKey(const std::string& v, std::string& key) {
    int d, m, y, hh, mm, ss;
    if (v.size() != 19 ||
        std::sscanf(v.c_str(), "%2d%*c%2d%*c%4d%*c%2d%*c%2d%*c%2d", &d, &m, &y, &hh, &mm, &ss) != 6)
        return false;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", y, m, d, hh, mm, ss);
    key = buf;
    return true;
}

// The message as a list of the session keeps it: its headers and place in
// the mailbox, not what it brought.
CMailMessage Listed(const CMailMessage& message) {
    CMailMessage kept = message;
    kept.m_Attachments.clear();
    kept.m_sBody.Empty();
    kept.m_sBody.FreeExtra();
    return kept;
}

} // namespace

// ---------------------------------------------------------------- the session

DWORD CQueryWnd::RunExchange(LPVOID param) {
    auto* self = static_cast<CQueryWnd*>(param);
    // The modules' look-ups on this thread read through the session's connection.
    MarvoSql::ThreadConnectionScope own(self->m_pDlg ? &self->m_pDlg->m_Sql : nullptr);
    try {
        return RunSession(self);
    } catch (const std::exception& e) {
        // Whatever broke, the session ends: the orders it claimed stay for the
        // next one, what was received and handled goes from the server, and
        // the user and the log say why.
        CMailDialog* dlg = self->m_pDlg;
        TollivaneV2& mail = brennox::Transport();
        const CString reason = CString("Сеанс обмена прерван из-за ошибки: ") + e.what();
        try {
            self->m_pAhead.reset();
            self->StopSentMarks();
            if (self->m_pClaims) self->m_pClaims->ReleaseAll();
            self->m_pClaims.reset();
            self->m_SendingKeys.clear();
            mail.DisconnectIN();
            mail.DisconnectOUT();
            dlg->WriteLog(".....ERROR: " + reason + "\r\n", 0);
            self->SetStatus(reason);
            mail.SetParentWnd(nullptr);
            ::MessageBox(self->m_hWnd, reason, "Ошибка", MB_OK | MB_ICONERROR);
        } catch (const std::exception&) {
            // Ending the session comes first.
        }
        self->ForgetSessionSettings();
        self->m_bSession = 0;
        if (IsAutoMode()) dlg->EndNotice();
        return 0;
    }
}

DWORD CQueryWnd::RunSession(CQueryWnd* self) {
    CMailDialog* dlg = self->m_pDlg;
    brennox::ModuleState& state = brennox::State();
    TollivaneV2& mail = brennox::Transport();
    if (self->m_bSession.exchange(1)) {
        dlg->EndNotice();
        return 0;
    }
    ShowAutoModeMessage("Начало обработки почтовых сообщений", "Brennox");
    SetCurrentDirectory(orn::path::ProgramFolder());
    CString section = dlg->Section();
    self->m_sEMailClient = orn::profile::GetString(section, "EMailClient", "");
    self->m_sEMailBank = orn::profile::GetString(section, "EMailBank", "");
    HWND owner = self->m_hWnd;
    struct Check {
        const CString& address;
        const char* text;
    } checks[] = {{self->m_sEMailClient, "Неверно задан e-Mail КЛИЕНТА: "},
                  {self->m_sEMailBank, "Неверно задан e-Mail БАНКА: "}};
    for (auto& c : checks) {
        if (c.address.IsEmpty() || c.address.Find('@') < 0) {
            ::MessageBox(owner, CString(c.text) + "\"" + c.address + "\"\n\nПроверьте настройки почты!", "",
                         MB_OK | MB_ICONERROR);
            self->m_bSession = 0;
            dlg->EndNotice();
            return 0;
        }
    }
    CString refusal = self->DatabaseRefusal();
    // No log-on goes to the bank's servers without its password (nor does
    // the local folder's transfer from them): the user learns where to set it.
    if (refusal.IsEmpty() && (!dlg->IsLocalMailFolder || dlg->AutoDzink) && !HasMailPassword(*GetPassport()))
        refusal = kNoMailPasswordText;
    if (!refusal.IsEmpty()) {
        dlg->WriteLog("\r\n.....ERROR: " + refusal + "\r\n", 0);
        self->SetStatus(refusal);
        ::MessageBox(owner, refusal, "Ошибка", MB_OK | MB_ICONERROR);
        ShowAutoModeMessage("Обработка почтовых сообщений завершена", "Brennox");
        self->m_bSession = 0;
        dlg->EndNotice();
        return 0;
    }
    self->m_bAbort = 0;
    self->m_AnsweredIds.clear();
    self->m_RefusedAnswers.clear();
    self->m_NobodySigned.clear();
    self->m_sDatabaseLost.Empty();
    self->ReadSessionSettings();
    dlg->WriteLog("\r\n", 0);
    bool local = dlg->IsLocalMailFolder != 0;
    mail.SetParentWnd(owner);
    mail.SetIsLocal(local ? 1 : 0);
    self->SetMailFolder();
    self->ClearMailHistory();
    // Send files a killed session made and never sent: their orders go with files made anew.
    if (self->m_pJorrinthRemoveLeft) self->m_pJorrinthRemoveLeft();

    // Servers: the dial-up section, or the local network's branch.
    dlg->IsUseRAS = static_cast<long>(orn::profile::GetInt(section, "IsUseRAS", 1));
    dlg->DelayRAS = static_cast<long>(orn::profile::GetInt(section, "DelayRAS", 0));
    const sMailServers servers = dlg->ReadServers();
    const CString &pop3 = servers.Pop3, &smtp = servers.Smtp;
    const int useCert = servers.UseCert;
    const int smtpPort = servers.SmtpPort, pop3Port = servers.Pop3Port;
    mail.SetCAFile(servers.CAFile);
    long attempts = static_cast<long>(orn::profile::GetInt(section, "CountAttempts", 1));
    CTextExchange params;
    if (attempts > 1) params.AddField("CounConnectAttempts", static_cast<unsigned>(attempts));
    int written = 0;
    std::vector<sReserveServer> reserve;
    LoadReserveServers(reserve, dlg->BankSuffix(), dlg->IsUseRAS);
    for (size_t i = 0; i < reserve.size(); ++i) {
        const sReserveServer& pair = reserve[i];
        if (!pair.Level && pair.SMTP.IsEmpty() && pair.POP3.IsEmpty()) continue;
        CString key;
        key.Format("%s%d", "SMTPReserve", static_cast<int>(i));
        params.AddField(key, pair.SMTP);
        key.Format("%s%d", "POP3Reserve", static_cast<int>(i));
        params.AddField(key, pair.POP3);
        ++written;
    }
    if (written) params.AddField("ReserveServerCount", static_cast<unsigned>(written));
    servers.AddMessageBounds(params);
    // What the copies of the received mail in the mailbox's history may take
    // together, the transport's bound unless the settings say.
    if (const long history = orn::profile::GetInt(section, "HistoryKeptBytes", 0); history > 0)
        params.AddField("HistoryKeptBytes", static_cast<unsigned>(std::min<long>(history, 0xFFFFFFFFL)));
    // The mail log-on: "user^password", or the password alone for the client identifier.
    Passport* passport = GetPassport();
    CString secret = passport->MailPassword, user = passport->ID, password = secret;
    int caret = secret.Find('^');
    if (caret >= 0) {
        user = secret.Left(caret);
        password = secret.Mid(caret + 1);
    }
    if (dlg->ShowReport) {
        self->m_ReportReceived.clear();
        self->m_ReportSent.clear();
        self->m_ReportHandled.clear();
        // Made room for at once: a report entry is a whole query, and growing copies them all.
        self->m_ReportSent.reserve(self->m_Queries.size());
        self->m_ReportHandled.reserve(self->m_Queries.size());
        self->ReleaseReportEntries();
        self->m_bRemoteSession = dlg->AutoDzink && dlg->IsUseRAS ? 1 : 0;
        self->m_nRemoteResult = 0;
        self->ResetModuleCounters();
    }
    int dialResult = 1;
    if (!local && dlg->IsUseRAS) {
        if (dlg->DialUp() != 1) dialResult = 0;
    }
    bool outFailed = dialResult != 1;
    // The threads that make the payment files ahead make ready (their crypto
    // sessions and database connections) while the servers are reached.
    if (dialResult == 1 && (!IsAutoMode() || state.sendFlag)) {
        size_t ahead = 0;
        for (const sQuery& q : self->m_Queries)
            if (IsSendState(q.Err.Status) && self->CanPrepareAhead(q)) ++ahead;
        if (ahead > 1) self->StartSendAhead(ahead - 1);
    }
    if (!local && dialResult == 1) {
        if (mail.ConnectOUT(smtp, user, password, 1, smtpPort, servers.SmtpSecurity(), useCert, params) !=
            1) {
            dlg->WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
            mail.ShowError(1);
            outFailed = true;
        }
    }
    if (outFailed)
        ::MessageBox(owner,
                     "Во время отправки сообщений произошла ошибка.\r\nПроверьте состояние отправляемых "
                     "запросов и при "
                     "необходимости повторите попытку снова.",
                     "Внимание", MB_OK | MB_ICONWARNING);
    // A local mail folder first takes what waits on the bank's server.
    if (local && dlg->AutoDzink && dialResult == 1) dlg->TransferMail(1);
    int inResult = 1;
    if (!local && dialResult == 1) {
        orn::StagePoint("receiving");
        if (mail.ConnectIN(pop3, user, password, pop3Port, servers.Pop3Security(), useCert, params) != 1) {
            inResult = 0;
            dlg->WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
            mail.ShowError(1);
        }
    }
    if (inResult == 1 && dialResult == 1 && (!IsAutoMode() || state.receiveFlag)) {
        if (self->ProcessReceivedMessages() != 0) {
            CString error;
            std::vector<CMailMessage> bad;
            if (mail.GetLastErrorInfo(bad, 1) > 0) {
                error = "Получены ответы в неверном формате:\n";
                for (auto& m : bad)
                    error += "- " + m.m_sDescription + " \n";
            }
            if (!self->m_UnknownAnswerIds.empty()) {
                CString list =
                    "Получены ответы на запросы, которые были удалены из базы.\n Необработанные сообщения:\n";
                for (long id : self->m_UnknownAnswerIds) {
                    CString line;
                    line.Format("-ID запроса: %ld \n", id);
                    list += line;
                }
                error = error.IsEmpty() ? list : list + "\n" + error;
            }
            // Unattended, nobody answers the question below: a message nobody
            // signed goes from the server now, told in the log, instead of
            // being fetched and checked again by every later session. One
            // signed by a key not the bank's stays for a person to see.
            if (IsAutoMode() && !self->m_NobodySigned.empty()) {
                std::vector<std::pair<CMailMessage, CString>> kept;
                for (size_t i = 0; i < self->m_RefusedAnswers.size(); ++i) {
                    auto& [m, reason] = self->m_RefusedAnswers[i];
                    if (!self->m_NobodySigned.count(i)) {
                        kept.push_back(std::move(self->m_RefusedAnswers[i]));
                        continue;
                    }
                    const CString what = m.m_sDescription.IsEmpty() ? m.m_sSubject : m.m_sDescription;
                    if (mail.DeleteMessage(m) == 1) {
                        dlg->WriteLog("...Сообщение " + what + " (" + reason +
                                          ") не подписано: удалено с почтового сервера\r\n",
                                      0);
                    } else {
                        dlg->WriteLog(".....ERROR: Сообщение " + what + " (" + reason +
                                          ") не удалено с почтового сервера: " + mail.GetLastError(0) + "\r\n",
                                      0);
                        kept.push_back(std::move(self->m_RefusedAnswers[i]));
                    }
                }
                self->m_RefusedAnswers = std::move(kept);
                self->m_NobodySigned.clear();
            }
            if (!self->m_RefusedAnswers.empty()) {
                CString list = "Отклонены ответы банка:\n";
                for (auto& [m, reason] : self->m_RefusedAnswers)
                    list += "- " + m.m_sDescription + ": " + reason + " \n";
                error = error.IsEmpty() ? list : error + "\n" + list;
            }
            // Refused for the database's state only: the user learns of them,
            // and nothing deletes them.
            CString kept;
            auto keptList = [&kept](const char* title, const std::vector<std::pair<CString, CString>>& list,
                                    bool reasons) {
                if (list.empty()) return false;
                if (!kept.IsEmpty()) kept += "\n";
                kept += title;
                for (auto& [description, reason] : list)
                    kept += "- " + description + (reasons ? ": " + reason : CString()) + " \n";
                return true;
            };
            keptList("Ответы банка на запросы, не отправленные в банк, оставлены на почтовом сервере:\n",
                     self->m_KeptAnswers, true);
            keptList("Сообщения с неизвестной темой оставлены на почтовом сервере:\n", self->m_UnknownLeft,
                     true);
            keptList("Файлы из банка без подписи банка оставлены на почтовом сервере:\n",
                     self->m_UnsignedFilesLeft, true);
            if (keptList("Ответы банка без подписанных строк привязки оставлены на почтовом сервере:\n",
                         self->m_UnboundAnswers, false)) {
                kept += CString("Строк привязки требует настройка офиса. Если банк их не подписывает, "
                                "администратор снимает отметку \"") +
                        brennox::kBoundLinesCaption +
                        "\" на закладке \"Общие\" параметров почты (там сказано, чего это стоит) один раз "
                        "для всех рабочих мест и агента, и сеанс повторяется.\n";
            }
            // The office's only record of the orders made after the backup the
            // database was restored from: kept, and offered for no deletion.
            keptList(
                "Получены ответы на запросы, которых нет в этой базе данных: они сделаны после резервной "
                "копии, из которой база восстановлена. Сообщения оставлены на почтовом сервере:\n",
                self->m_AfterBackupIds, true);
            if (error.IsEmpty() && !kept.IsEmpty()) {
                dlg->WriteLog("При получении ответов на запросы обнаружены следующие ошибки:\n\n" + kept, 0);
                ::MessageBox(owner, kept, "Внимание", MB_OK | MB_ICONWARNING);
            } else if (!kept.IsEmpty()) {
                error += "\n" + kept;
            }
            if (!error.IsEmpty()) {
                dlg->WriteLog("При получении ответов на запросы обнаружены следующие ошибки:\n\n" + error +
                                  " Удалить необработанные сообщения?",
                              0);
                int answer = ::MessageBox(owner, error + "\r\nУдалить необработанные сообщения?", "Внимание",
                                          MB_OKCANCEL | MB_ICONWARNING);
                dlg->WriteLog(answer == IDOK ? "...Да\r\n" : "...Нет\r\n", 0);
                int failed = 0;
                // The very messages listed, each by its number where the
                // server still lists it there (a connection made again may
                // have found the numbers moved): the others are named.
                CString missing;
                auto drop = [&](CMailMessage& m) {
                    if (mail.DeleteMessage(m) == 1) return;
                    ++failed;
                    if (mail.NotListed())
                        missing += "\n" + (m.m_sDescription.IsEmpty() ? m.m_sSubject : m.m_sDescription);
                };
                if (answer == IDOK) {
                    for (auto& m : bad)
                        drop(m);
                    for (auto& refused : self->m_RefusedAnswers)
                        drop(refused.first);
                    // Not whatever else names the same ID.
                    for (auto& m : self->m_UnknownAnswers)
                        drop(m);
                }
                if (failed) {
                    CString text = "Не все почтовые сообщения были удалены";
                    if (!missing.IsEmpty())
                        text += ". На почтовом сервере под прежними номерами не найдены (не удалены):" + missing;
                    dlg->WriteLog("..." + text + "\r\n", 0);
                    ::MessageBox(owner, text, "Внимание", MB_OK | MB_ICONWARNING);
                }
            }
        }
    }
    // What was taken goes from the bank's server once the answers are done
    // with, not after the sending: a session of another workstation logging
    // on to the mailbox meanwhile does not fetch and check it again.
    if (!local && dialResult == 1 && inResult == 1) {
        // The round's count, told on the server's road as the local folder's round tells it.
        if (!IsAutoMode() || state.receiveFlag) self->TellRoundEnd(5);
        if (mail.DisconnectIN() != 1) {
            dlg->WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
            mail.ShowError(1);
        }
    }
    // The database went away as the answers were taken: nothing more is
    // done, and the session counts as one that did not run.
    const bool lost = !self->m_sDatabaseLost.IsEmpty();
    if (lost) {
        const CString reason = "Сеанс почты прерван: потеряно соединение с базой данных (" +
                               self->m_sDatabaseLost +
                               "). Ничего не отправлено, ответы банка, не записанные в базу, остались на "
                               "почтовом сервере.";
        dlg->WriteLog(".....ERROR: " + reason + "\r\n", 0);
        self->SetStatus(reason);
        if (state.arrived) *state.arrived |= brennox::kArrivedDatabaseLost;
        ::MessageBox(owner, reason, "Ошибка", MB_OK | MB_ICONERROR);
    }
    // A user whose session could not mark what it sends sends nothing: an
    // order that went unmarked would be sent again.
    CString markRefusal;
    if (dialResult == 1 && !lost && (!IsAutoMode() || state.sendFlag)) {
        markRefusal = brennox::SendClaims::MarkRefusal(dlg->m_Sql);
        if (!markRefusal.IsEmpty()) {
            dlg->WriteLog(".....ERROR: " + markRefusal + "\r\n", 0);
            self->SetStatus(markRefusal);
            ::MessageBox(owner, markRefusal, "Ошибка", MB_OK | MB_ICONERROR);
        }
    }
    // A database that is an older copy holds back the orders that may have
    // gone since it was copied, before anything goes.
    if (dialResult == 1 && !lost && markRefusal.IsEmpty() && (!IsAutoMode() || state.sendFlag)) {
        markRefusal = brennox::CheckSendingGeneration(dlg->m_Sql, dlg);
        if (!markRefusal.IsEmpty()) self->SetStatus(markRefusal);
    }
    const bool sends = dialResult == 1 && !lost && markRefusal.IsEmpty() && (!IsAutoMode() || state.sendFlag);
    std::vector<long> passOver, afterLoop;
    self->CheckReestrs(self->m_Queries, passOver, afterLoop);
    // A query the bank answered is not sent again, whatever the answer said.
    passOver.insert(passOver.end(), self->m_AnsweredIds.begin(), self->m_AnsweredIds.end());
    if (sends) self->RefuseUntravelable(passOver);
    if (sends) self->NoteHeldOrders();
    // Receiving that failed does not keep the orders back.
    if (sends) {
        long n = 0;
        bool stopped = false;
        size_t went = 0; // the orders this session took to send
        auto sendOne = [&](sQuery& q) {
            struct Sending {
                CQueryWnd* wnd;
                ~Sending() { wnd->m_pSending = nullptr; }
            } sending{self};
            self->m_pSending = &q;
            ++went;
            self->SendQuery(q);
            // Its mark asked for ahead goes back where its content never went.
            if (self->m_pClaims) self->m_pClaims->Unused(q.ID);
            // An order whose replies are still to come is kept when they come.
            if (!self->Waits(q.ID)) self->Handled(q);
        };
        // The last order's replies are read before anything else is done;
        // they are read whatever ends the loop.
        struct Posting {
            CQueryWnd* wnd;
            ~Posting() {
                wnd->m_bPostAhead = false;
                try {
                    wnd->EndDelivery();
                } catch (...) {
                }
            }
        } posting{self};
        // Each order is asked about when it fails (the bank's question below): those go one by one.
        self->m_bPostAhead = self->m_nBankNo != 9;
        self->m_pClaims = std::make_unique<brennox::SendClaims>(dlg->m_Sql, dlg);
        self->m_SendingKeys.clear();
        self->StartSentMarks();
        auto passedOver = [&](long id) {
            return std::find(passOver.begin(), passOver.end(), id) != passOver.end();
        };
        // The orders are claimed several at a time, each claim being a write to
        // the disk, and a few at a time while other sessions claim beside it:
        // a session holds no more orders ahead than it makes ready next, so
        // that the orders further down the list stay free for the sessions
        // running beside it. A batch asks only of orders not asked yet, and
        // learns of the orders ahead that another session holds (passed over
        // then without asking again) beside the few it takes. A session that
        // meets no other's claims takes larger batches, never more than it
        // has sent: an order is sent soon after its claim, long before the
        // claim could be taken for a stale one.
        constexpr size_t kClaimBatch = 8, kClaimLook = 64, kClaimMost = 256;
        size_t claimBatch = kClaimBatch;
        auto claimAhead = [&](size_t i) {
            // The order at its turn first, then the user's own orders: another
            // officer's is likelier his own session's to send.
            const long me = GetGlobalData()->CurrOfficer;
            std::vector<long> ids, others;
            const size_t look = std::max(kClaimLook, claimBatch);
            for (size_t j = i; j < self->m_Queries.size() && ids.size() + others.size() < look; ++j) {
                const sQuery& next = self->m_Queries[j];
                if (IsSendState(next.Err.Status) && !passedOver(next.ID) && !self->m_pClaims->Asked(next.ID))
                    (ids.empty() || next.Officer == me ? ids : others).push_back(next.ID);
            }
            ids.insert(ids.end(), others.begin(), others.end());
            const bool alone = self->m_pClaims->TakeAhead(ids, claimBatch);
            // The Message-ID keys of the orders the batch took, in one go.
            std::vector<long> taken;
            for (long id : ids)
                if (self->m_pClaims->Holds(id) && !self->m_SendingKeys.count(id)) taken.push_back(id);
            if (taken.size() > 1)
                brennox::PrepareSendingKeys(dlg->m_Sql, GetPassport()->ID, taken, self->m_SendingKeys);
            claimBatch = alone ? std::min(kClaimMost, std::max(kClaimBatch, std::min(claimBatch * 2, went)))
                               : kClaimBatch;
        };
        // The orders the loop sends after the i-th whose send files can be made
        // ahead (four for each thread that makes them, so that the loop finds
        // its next order made however the threads' turns fall), up to the first
        // that cannot: their IDs and error fields.
        auto nextAhead = [&](size_t i) {
            std::vector<std::pair<long, COrnError>> ahead;
            for (size_t j = i + 1;
                 j < self->m_Queries.size() && ahead.size() < 4 * brennox::SendAhead::kThreads; ++j) {
                const sQuery& next = self->m_Queries[j];
                if (passedOver(next.ID) || !IsSendState(next.Err.Status)) continue;
                if (!self->CanPrepareAhead(next)) break;
                if (!self->m_pClaims->Asked(next.ID)) claimAhead(j);
                if (!self->m_pClaims->Take(next.ID)) continue; // another session sends it
                ahead.emplace_back(next.ID, next.Err);
            }
            return ahead;
        };
        if (!self->m_pAhead) self->StartSendAhead(0);
        for (size_t i = 0; i < self->m_Queries.size(); ++i) {
            if (self->m_bAbort) break;
            ++n;
            if (passedOver(self->m_Queries[i].ID)) continue;
            sQuery& q = self->m_Queries[i];
            long s = q.Err.Status;
            if (IsSendState(s) && !self->m_pClaims->Asked(q.ID)) claimAhead(i);
            if (IsSendState(s) && self->m_pClaims->Take(q.ID)) {
                // What was made ahead serves this order and the next; nothing else runs beside it.
                if (self->m_pAhead) self->m_pAhead->KeepOnly(q.ID);
                self->m_AheadNext = nextAhead(i);
                // The marks of this order and of those made ready ahead of the
                // loop behind it, stored together while they are made and go.
                std::vector<long> upcoming;
                for (const auto& next : self->m_AheadNext)
                    upcoming.push_back(next.first);
                self->m_pClaims->Next(q.ID, upcoming);
                self->LoadLeftParams(q); // a query made ready to send while the list stood
                sendOne(q);
                self->m_AheadNext.clear();
                // The next orders' files are done before the user is asked anything.
                if (q.Err.Error != 0 && self->m_pAhead) self->m_pAhead->Wait();
                if (q.Err.Error != 0 && self->m_nBankNo == 9 &&
                    ::MessageBox(owner, "Во время отправки сообщений произошла ошибка.\r\nПродолжить?",
                                 "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) {
                    stopped = true;
                    break;
                }
            } else if (IsSendState(s) && self->m_pClaims->AwaitsAnswer(q.ID)) {
                self->ShowAwaitingBank(q); // a session that ended as it went left it so
            }
            CString text;
            text.Format("Обработали %ld запрос...", n);
            self->SetStatus(text);
            // Posted: the bar follows without the send loop waiting for the dialog's thread at every query.
            if (dlg->m_hWnd)
                ::PostMessage(::GetDlgItem(dlg->m_hWnd, IDC_MAIL_PROGRESS), 0x402 /* PBM_SETPOS */,
                              static_cast<WPARAM>(n), 0);
        }
        self->m_bPostAhead = false;
        self->EndDelivery();
        // A file made ahead for an order the loop did not reach goes unused: the order stays to be sent.
        self->m_pAhead.reset();
        // The accompanying documents go once their lists have gone.
        for (long id : afterLoop) {
            if (stopped || self->m_bAbort) break;
            if (sQuery* q = self->FindOrLoadQuery(id); q && self->m_pClaims->Take(q->ID)) sendOne(*q);
        }
        self->StopSentMarks();
        self->DrainNotices();
        self->m_pClaims->ReleaseAll(); // the orders claimed and not sent stay for the next session
        self->m_pClaims.reset();
        self->m_SendingKeys.clear();
        self->FlushRepaint();
    }
    self->m_pAhead.reset(); // made ready for a send loop that did not run
    self->ShutSideSql();
    if (sends) {
        self->SendByMailFileModules();
        self->NotifyExchangeObjects();
        // What the local mail folder holds goes to the bank's server.
        if (local && dlg->AutoDzink && dialResult == 1) dlg->TransferMail(2);
    }
    mail.DisconnectOUT();
    if (!local && sends) self->TellRoundEnd(109); // the round's count, known now
    if (!local && dlg->IsUseRAS && dialResult == 1) {
        dlg->DelayBeforeHangUp();
        if (mail.DisconnectRAS() != 1) {
            dlg->WriteLog(".....ERROR: " + mail.GetLastError(0) + "\r\n", 0);
            mail.ShowError(1);
        }
    }
    self->DrainNotices();
    self->SetStatus("Обработка завершена");
    RefreshHostJournalWindows();
    long summary = 0;
    if (dlg->ShowReport && !IsAutoMode()) summary = self->ShowExchangeSummary(0);
    mail.SetParentWnd(nullptr);
    ShowAutoModeMessage("Обработка почтовых сообщений завершена", "Brennox");
    if (!IsAutoMode()) self->RequestCertificateImport();
    self->ForgetSessionSettings();
    self->m_bSession = 0;
    self->FlushRepaint();
    if (IsAutoMode())
        dlg->EndNotice();
    else if (summary == 1 && dlg->m_hWnd)
        dlg->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// ---------------------------------------------------------------- received mail

long CQueryWnd::ProcessReceivedMessages() {
    TollivaneV2& mail = brennox::Transport();
    brennox::ModuleState& state = brennox::State();
    long answer = 0;
    m_nFilesFromBank = m_nDocsFromBank = m_nPersonalCerts = m_nOfficerCerts = 0;
    if (mail.GetListOfMessagesIN(0) != 1) answer = 1;
    m_UnknownAnswerIds.clear();
    m_UnknownAnswers.clear();
    m_AfterBackupIds.clear();
    m_RestoredRanges.reset();
    m_RefusedAnswers.clear();
    m_NobodySigned.clear();
    m_KeptAnswers.clear();
    m_UnboundAnswers.clear();
    m_UnknownLeft.clear();
    m_UnsignedFilesLeft.clear();
    m_sDatabaseLost.Empty();
    bool autoMode = IsAutoMode() != 0;
    int cryptoChoice = 0; // a choice made for every message with a crypto error
    long n = 0;
    // The bank's messages are taken in the order they were received, when
    // every one's headers tell it; each is then fetched, handled and let go,
    // so that a session holds one message at a time however many wait.
    const size_t total = mail.m_Messages.size();
    std::vector<std::pair<time_t, size_t>> order;
    bool allTimed = true;
    for (size_t i = 0; i < total; ++i) {
        time_t when = 0;
        if (GetMessageTime(mail.m_Messages[i].m_sHeader, when) != 1 || when == 0) allTimed = false;
        order.emplace_back(when, i);
    }
    if (allTimed)
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    m_nUnknownKept = 0;
    // Nothing of a refused message is stored; the user is offered to delete it
    // with the other unusable answers.
    auto refuse = [&](const CMailMessage& message, const CString& reason, bool nobodySigned = false) {
        LogMessageError(message, reason);
        if (nobodySigned) m_NobodySigned.insert(m_RefusedAnswers.size());
        m_RefusedAnswers.emplace_back(Listed(message), reason);
        answer = 1;
    };
    const CString notBanks = "подпись не принадлежит банку";
    std::set<long> passed; // the queries whose answer another session was storing
    ReadBoundAnswers();
    m_sReceiver = brennox::NewSessionName();
    struct Walked {
        CString& digest;
        ~Walked() { digest.Empty(); }
    } walked{m_sListedDigest};
    m_ListedWalk.clear();
    m_ListedHeld.clear();
    for (const auto& [when, index] : order)
        m_ListedWalk.push_back(ListedDigest(mail.m_Messages[index]));
    for (const auto& [when, index] : order) {
        CMailMessage& message = mail.m_Messages[index];
        ++n;
        // What another session of the office stored and takes from the server
        // as it ends is not fetched and checked again here: sessions walking
        // one mailbox at once would each read every message the others hold.
        m_nListedAt = static_cast<size_t>(n - 1);
        m_sListedDigest = m_ListedWalk[m_nListedAt];
        if (StoredByRunningSession() == 1) {
            LogStoredElsewhere(message);
            continue;
        }
        // The mark held over the fetch goes whatever ends it.
        struct Fetch {
            CQueryWnd* wnd;
            ~Fetch() { wnd->ListedFetched(); }
        } fetch{this};
        if (StoredNowElsewhere()) {
            // Its query's later answers follow it there, as below.
            LogLeftToOtherSession(message);
            if (const long id = Number(SubjectWords(message.m_sSubject), 1)) passed.insert(id);
            continue;
        }
        const int fetched = mail.GetMessageA(message);
        ListedFetched();
        if (fetched != 1) {
            Log(".....ERROR: " + mail.GetLastError(0) + "\r\n");
            mail.ShowError(1);
            answer = 1;
            continue;
        }
        // What the message brought goes once it is handled, whatever became of it.
        struct LetGo {
            CMailMessage& message;
            ~LetGo() {
                std::vector<CMailAttachment>().swap(message.m_Attachments);
                message.m_sBody.Empty();
                message.m_sBody.FreeExtra();
            }
        } letGo{message};
        m_bReplayed = m_bMarkElsewhere = m_bUnboundKept = false;
        try {
            CString status;
            status.Format("Обрабатываем %ld сообщение...", n);
            SetStatus(status);
            auto words = SubjectWords(message.m_sSubject);
            std::string kind = words.empty() ? "" : words[0];
            long handled = -2;
            if (kind.compare(0, 15, "CERT_REQ_ANSWER") == 0 && kind.size() >= 15) {
                if (autoMode) {
                    if (state.arrived) *state.arrived |= 4;
                    continue;
                }
                SetStatus("Обрабатываем  новый сертификат ...");
                HandleCertificateMessage(message); // deletes the message once the file is queued
                continue;
            } else if (kind == "UPGRADE") {
                if (autoMode) {
                    if (state.arrived) *state.arrived |= 1;
                    continue;
                }
                SetStatus("Обрабатываем обновление Ornbase ...");
                handled = HandleUpdateMessage(message);
            } else if (kind == "ATTENSION" || kind == "ATTENTION") {
                if (autoMode) {
                    if (state.arrived) *state.arrived |= 2;
                    continue;
                }
                SetStatus("Текстовое сообщение пользователю...");
                handled = ShowBankMessage(message);
            } else if (kind == "FILE_FROM_BANK" || kind == "FILE_FROM_BANK_CRYPT") {
                SetStatus("Обработка файла из банка...");
                handled = HandleFileFromBank(message);
            }
            if (handled != -2) {
                if (handled == kNotBankSigner) refuse(message, notBanks);
                if (handled == kUnsignedMessage) refuse(message, "сообщение не подписано банком", true);
                if (handled == kRefusedAnswer) refuse(message, m_sAnswerRefusal);
                if (handled == kKeptOnServer) {
                    m_UnsignedFilesLeft.emplace_back(message.m_sDescription, m_sAnswerRefusal);
                    answer = 1;
                }
                if (handled == 0 && mail.DeleteMessage(message) != 1) {
                    Log(".....ERROR: " + mail.GetLastError(0) + "\r\n");
                    mail.ShowError(1);
                }
                continue;
            }
            // An answer, or a query the bank creates.
            // A further word (an officer number) changes nothing: the answer is
            // for the stored query its ID names, checked as any other.
            long id = Number(words, 1), st = Number(words, 2), errType = Number(words, 3),
                 errCode = Number(words, 4);
            sQueryType* type = FindMailQueryTypeBySubject(kind.c_str());
            if (!type) {
                if (MailFileHolder* module = FindMailFileModule(message))
                    ProcessByMailFileModule(message, module);
                // Kept once, not downloaded at every session; a message of a
                // type the session could not read stays on the server.
                else if (m_bMailTypesRead) {
                    // Only what was kept whole goes from the server.
                    if (KeepUnknownMessage(message)) {
                        mail.DeleteMessage(message);
                    } else {
                        m_UnknownLeft.emplace_back(message.m_sDescription, m_sAnswerRefusal);
                        answer = 1;
                    }
                }
                continue;
            }
            // A message stored before, here or by another session, goes as a
            // replay does: known by one look-up, before its query is read and
            // its content opened.
            if (ReceivedBefore(message, id) == 1) {
                LogReplayed(message);
                if (mail.DeleteMessage(message) != 1) Log(".....ERROR: " + mail.GetLastError(0) + "\r\n");
                continue;
            }
            // An earlier answer of the query is another session's to store now:
            // its later answers follow it there (or in the next session), in
            // their order, never before it here.
            if (id && passed.count(id)) {
                LogLeftToOtherSession(message);
                continue;
            }
            sQuery own;
            sQuery* record = nullptr;
            bool owned = false, found = false;
            if (id) {
                bool failed = false;
                record = FindOrLoadQuery(id, &failed);
                if (failed) {
                    LoseDatabase(id);
                    break;
                }
                if (!record) {
                    if (kind == "ANSWER_EDEAL_MESS") {
                        mail.DeleteMessage(message);
                    } else if (const int after = MadeAfterBackup(id); after < 0) {
                        LoseDatabase(id);
                        break;
                    } else if (after > 0) {
                        // Made after the backup this database was restored from:
                        // its answer is the office's record of it, and stays.
                        CString which;
                        which.Format("ID запроса %ld", id);
                        m_AfterBackupIds.emplace_back(message.m_sDescription, which);
                        answer = 1;
                    } else {
                        m_UnknownAnswerIds.push_back(id);
                        m_UnknownAnswers.push_back(Listed(message));
                        answer = 1;
                    }
                    continue;
                }
                found = true;
            } else {
                own.QueryType = type->QueryType;
                record = &own;
                owned = true;
            }
            if (const CString refusal = RefuseAnswer(*record, *type, message, st, found);
                !refusal.IsEmpty()) {
                if (!m_sDatabaseLost.IsEmpty()) break;
                if (m_bAnswerKept) {
                    LogMessageError(message, refusal);
                    m_KeptAnswers.emplace_back(message.m_sDescription, refusal);
                    answer = 1;
                } else {
                    refuse(message, refusal, type->Option2 && message.m_Attachments.empty());
                }
                continue;
            }
            std::snprintf(record->TypeName, sizeof record->TypeName, "%s", type->Name);
            if ((record->Err.Status == 12 && st == 1) || (record->Err.Status == 6 && (st == 4 || st == 47))) {
                mail.DeleteMessage(message);
                continue;
            }
            // A claimed order's sent mark goes with its answer, once that proves
            // to be the bank's (ProcessAnswer, ProcessAnswerAttachments): a
            // message refused leaves the order as it was.
            m_bClaimedUnsent = m_bClaimedUnsent && found && m_pDlg;
            long deleteFlag = 0;
            CIClMsgExchange* object = FindExchangeObject(type);
            // What the record was: a signed answer that proves not to be the bank's leaves it so.
            std::optional<sQuery> before;
            if (type->Option2) before = *record;
            long rc = object ? ProcessAnswerAttachments(*record, message, st, errType, errCode, type, object,
                                                        deleteFlag)
                             : ProcessAnswer(*record, message, st, errType, errCode, deleteFlag);
            if (rc == kNotBankSigner || rc == kRefusedAnswer) {
                if (before) *record = *before;
                if (rc == kRefusedAnswer && m_bUnboundKept) {
                    // Only the office's setting wants the lines: never deleted unseen.
                    LogMessageError(message, m_sAnswerRefusal);
                    m_UnboundAnswers.emplace_back(message.m_sDescription, m_sAnswerRefusal);
                    answer = 1;
                    continue;
                }
                refuse(message, rc == kNotBankSigner ? notBanks : m_sAnswerRefusal);
                continue;
            }
            if (rc == 0 && m_bMarkElsewhere) {
                if (id && m_nMarkResult == orn::db::kBusy) passed.insert(id); // being stored, not stored yet
                if (before) *record = *before; // the other session's answer, not this one's
                continue;
            }
            if (rc == 0 && m_bReplayed) {
                // Stored before: it goes, and is announced, exported and handled no second time.
                if (before) *record = *before;
                if (mail.DeleteMessage(message) != 1) Log(".....ERROR: " + mail.GetLastError(0) + "\r\n");
                continue;
            }
            if (m_pDlg && m_pDlg->ShowReport) m_ReportReceived.push_back({ReportCopy(*record), found});
            if (record->Err.Status == 30 || record->Err.Status == 71) m_NeedProcessing.push_back(*record);
            if (rc != 0) {
                long t = record->Err.ErrorType;
                if ((t == 3 || t == 6) && autoMode) {
                    // Nobody is there to ask: the message stays for the user, with
                    // the unusable answers, and the session goes on.
                    CString reason;
                    reason.Format("ошибка %s код %ld: %s", t == 3 ? "криптозащиты" : "ЭЦП", rc,
                                  record->Err.ErrorText.GetString());
                    if (before) *record = *before;
                    refuse(message, reason);
                    continue;
                }
                if (t == 3 || t == 6) {
                    // A crypto or signature failure: the user decides, once or for every such message.
                    bool remove = false;
                    if (cryptoChoice != 0) {
                        remove = cryptoChoice == IDYES;
                        Log("\r\n");
                    } else {
                        char reason[256] = {};
                        if (m_pGetErrorText) m_pGetErrorText(static_cast<int>(rc), reason, sizeof reason);
                        reason[sizeof reason - 1] = 0;
                        CString question;
                        question.Format(
                            "Произошла ошибка %s код %ld\r\n%s\r\n\r\nСообщение %s\r\n\r\nУдалить "
                            "сообщение из почты?",
                            t == 3 ? "криптозащиты" : "ЭЦП", rc, reason, message.m_sDescription.GetString());
                        if (question.GetLength() > 511) question = question.Left(511);
                        int forAll = 0;
                        int choice = StdCheckMessageBox(
                            m_pDlg, question, "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION,
                            "Применить выбор для сообщений с данной ошибкой без выдачи "
                            "предупреждения",
                            &forAll, -1); // no time-out: the user decides
                        remove = choice == IDYES;
                        Log("\r\n" + question);
                        Log(remove ? (forAll ? "...Да для всех\r\n" : "...Да\r\n")
                                   : (forAll ? "...Нет для всех\r\n" : "...Нет\r\n"));
                        if (forAll) cryptoChoice = remove ? IDYES : IDNO;
                    }
                    if (remove) mail.DeleteMessage(message);
                }
                // Whatever else kept the answer from being stored is told in
                // the log, as the other failures are.
                if (t != 3 && t != 6) LogMessageError(message, record->Err.ErrorText, rc);
                if (deleteFlag) mail.DeleteMessage(message);
                answer = 1;
                continue;
            }
            if (record->QueryType == 21) m_bUpdateReceived = 1;
            if (found) m_AnsweredIds.push_back(record->ID);
            // The answer settles an order kept claimed because it went unmarked.
            if (m_bClaimedAnswer && m_pDlg) brennox::SendClaims::Settle(m_pDlg->m_Sql, record->ID);
            if (mail.DeleteMessage(message) != 1) {
                record->Err.Status = 12;
                record->Err.ErrorType = 4;
                record->Err.ErrorText = mail.GetLastError(1);
                if (record->Err.ErrorText.IsEmpty())
                    record->Err.ErrorText = "сообщение не удалено с почтового сервера";
                LogMessageError(message, record->Err.ErrorText);
                return -1;
            }
            if (autoMode && state.answered && (found || id == 0))
                state.answered->Add(static_cast<DWORD>(record->ID));
            (void)owned;
        } catch (const std::exception& e) {
            // One message that cannot be handled stays on the server; the others go on.
            LogMessageError(message, e.what());
            answer = 1;
        }
    }
    return answer;
}

long CQueryWnd::GetAttachmentText(sQuery& query, CMailMessage& message, int index, std::string& text) {
    if (index >= static_cast<int>(message.m_Attachments.size())) {
        CString t;
        t.Format("Запрашиваемый индекс вложения %d не существует.", index);
        Fail(query.Err, -1, 5, 0, t);
        Log(t);
        return 1;
    }
    sQueryType* type = FindMailQueryType(query.QueryType);
    if (!type) {
        CString t;
        t.Format("Отсутствует описание типа запроса (сообщения) с № %ld.\r\nПроверьте описание запросов.",
                 query.QueryType);
        Fail(query.Err, -1, 5, 1, t);
        Log(t);
        return 1;
    }
    const auto& data = message.m_Attachments[index].Data;
    if (!type->Option2) {
        text.assign(data.begin(), data.end());
        return 0;
    }
    std::string signer;
    long rc = DecryptAndCheckSign(std::string(data.begin(), data.end()), text, signer, query.Err);
    if (rc != 0) {
        if (rc != m_nLogonCode) Log(query.Err.ErrorText + "\r\n");
        return rc;
    }
    if (m_pGetStringInfo && text.size() > 1 && text.front() == '^' && text.back() == '^') {
        for (const char* attr : {"AppSign", "FIOSign", "KeySign"}) {
            char value[256] = {};
            m_pGetStringInfo(signer.c_str(), attr, value);
            text += std::string(attr) + "=" + value + "^";
        }
    }
    return 0;
}

long CQueryWnd::DecryptAndCheckSign(const std::string& attachment, std::string& plain,
                                    std::string& signerInfo, COrnError& status) {
    brennox::Container c;
    if (!brennox::ReadContainer(attachment, c)) {
        Fail(status, 5, 5, 0, "Неверный формат зашифрованного почтового сообщения.");
        return 1;
    }
    SetStatus("Дешифрация...");
    if (m_bKeyRefused) {
        Fail(status, 3, 3, m_nLogonCode, "");
        return m_nLogonCode ? m_nLogonCode : 1;
    }
    Passport* passport = GetPassport();
    std::string out(c.encrypted.size() * 10 + 8192, '\0');
    int outLength = static_cast<int>(out.size());
    char sender1[256] = {}, sender2[256] = {};
    int rc = m_pDeCoding(passport->ID, c.encrypted.data(), static_cast<int>(c.encrypted.size()), out.data(),
                         &outLength, passport->ID, sender1, sender2);
    if (rc != 0 || outLength < 0 || outLength > static_cast<int>(out.size())) {
        Fail(status, 3, 3, rc ? rc : 1, "Ошибка криптозащиты при расшифровке сообщения!");
        SetStatus(status.ErrorText);
        return rc ? rc : 1;
    }
    out.resize(static_cast<size_t>(outLength));
    SetStatus("Проверка электронной подписи...");
    char info[256] = {};
    // The bank's signature is checked against what was decrypted, as long as the container says.
    int checkLength = std::min<int>(outLength, static_cast<int>(c.plainLength));
    rc = m_pCheckSign(info, out.data(), checkLength, c.signature.data(), static_cast<int>(c.signature.size()),
                      passport->ID);
    if (rc != 0) {
        Fail(status, 3, 6, rc, "Ошибка криптозащиты при проверке подписи!");
        SetStatus(status.ErrorText);
        return rc;
    }
    // A signature verifies under any certificate the authority vouches for,
    // the client's own officers' and other clients' too: only the bank's own
    // key speaks for the bank, as for its updates and keys.
    if (!IsBankKey(info)) {
        std::string signer = info; // shown and logged: no control character of it goes along
        for (char& c : signer)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        Fail(status, 3, 6, kNotBankSigner,
             "Сообщение подписано не ключом банка (ключ подписи: " + CString(signer) + ")");
        SetStatus(status.ErrorText);
        return kNotBankSigner;
    }
    out.resize(static_cast<size_t>(checkLength));
    plain = std::move(out);
    signerInfo = info;
    return 0;
}

long CQueryWnd::GetStoredSigns(long queryId, std::string& blob, int attachment, const char* fileName,
                               std::vector<std::string>* keys) {
    blob.clear();
    if (keys) keys->clear();
    if (!m_pDlg) return kNoStoredSigns;
    CWaitCursor wait;
    MarvoSql& sql = m_pDlg->m_Sql;
    const bool named = fileName && fileName[0];
    sql.SetProcCmd(attachment ? (named ? "OrnGetCountFTableSign" : "OrnGetCountAttachSign")
                              : "OrnGetCountSign");
    sql.SetParam("@QueryID", &queryId);
    CString file = named ? fileName : "";
    if (named) sql.SetParam("@FileName", file.GetBuffer());
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            char key[251] = {};
            long a = 0, b = 0, n = 0;
            BYTE bytes[250];
            sql.Flush();
            sql.Bind(key, 250);
            sql.Bind(&a);
            sql.Bind(&b);
            sql.BindBytes(bytes, sizeof bytes, &n);
            while (sql.Fetch()) {
                if (a == 0) {
                    if (keys) keys->emplace_back(key); // whole: the block keeps ten bytes of it
                    for (int i = 0; i < 4; ++i)
                        blob += static_cast<char>((static_cast<uint32_t>(b) >> (8 * i)) & 0xFF);
                    // The key's name in a field of ten bytes, padded with zeros, unterminated when full.
                    char ten[10] = {};
                    std::memcpy(ten, key, strnlen(key, sizeof ten));
                    blob.append(ten, sizeof ten);
                }
                blob.append(reinterpret_cast<const char*>(bytes),
                            static_cast<size_t>(std::clamp(n, 0L, 250L)));
            }
        }
    return sql.GetReturnValue();
}

CString CQueryWnd::EncryptionKeyName() {
    if (CString(GetPassport()->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0) return m_sCurrentPubKeyId;
    CString entry;
    entry.Format("KeyName%ld", static_cast<long>(GetGlobalData()->CurrOfficer));
    CString key = m_pDlg ? orn::profile::GetString(m_pDlg->Section(), entry, "") : CString();
    if (key.IsEmpty()) {
        if (m_nNumberSetting == 1)
            key = m_sOfficerKeyName;
        else if (m_nNumberSetting == 2 || m_nNumberSetting == 3)
            key = m_nBankNo == 17 ? m_sOfficerKeyName : m_sCurrentKeyName;
    }
    if (key.IsEmpty()) key = GetPassport()->ID;
    return key.Left(255);
}

long CQueryWnd::CryptToFile(sQuery* query, const char* data, long length, const char* path, COrnError& status,
                            int attachment, const char* fileName) {
    if (length == 0) length = static_cast<long>(std::strlen(data));
    CString recipients;
    if (CString(GetPassport()->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0) {
        recipients = m_sBankCertKeys;
        if (recipients.IsEmpty()) {
            Fail(status, -1, 5, -1, "В \"Менеджер сертификатов ГосСУОК\" отсуствуют банковские сертификаты.");
            return -1;
        }
    }
    CString key = EncryptionKeyName();
    // Signatures stored when the query was signed travel as they are.
    std::string stored;
    if (query) {
        std::vector<std::string> keys;
        long rc = GetStoredSigns(query->ID, stored, attachment, fileName, &keys);
        if (rc != 1 && rc != kNoStoredSigns) {
            CString text;
            text.Format("Ошибка %ld получения подписей под документом.", rc);
            Fail(status, -1, 1, rc, text);
            return rc;
        }
        if (rc != 1 || stored.size() < 14) stored.clear();
        if (!stored.empty()) key = CString(stored.substr(4, 10).c_str()).Trim();
        if (!stored.empty())
            if (long checked = CheckStoredSigns(*query, data, length, stored, keys, status)) return checked;
        // A signed query goes only with every signature the signing rules
        // ask of it, however it came to be ready: as the steps into the
        // sending states ask them, the database says which it lacks.
        if (!stored.empty() && !attachment && m_pDlg) {
            long listed = 1;
            const CString lacking = orn::plug::SignaturesLacking(m_pDlg->m_Sql, query->ID, listed);
            if (!lacking.IsEmpty()) {
                const CString text = orn::plug::LackingRefusal(*query, lacking);
                Fail(status, -1, 6, listed == 1 ? -1 : listed, text);
                Log("...ERROR: " + text + "\r\n");
                return -1;
            }
        }
        // The session's own key never signs in place of the officers whose
        // signatures the order's rule asks for: it waits for them.
        bool textSigned = false;
        if (stored.empty() && attachment) {
            std::string text;
            textSigned = GetStoredSigns(query->ID, text, 0, "") == 1 && text.size() >= 14;
        }
        if (stored.empty() && !orn::plug::SessionSignsUnsigned(*query, textSigned)) {
            const CString text = orn::plug::UnsignedRefusal(*query);
            Fail(status, -1, 6, -1, text);
            Log("...ERROR: " + text + "\r\n");
            return -1;
        }
    }
    if (m_bKeyRefused) {
        Fail(status, -1, 3, 1, status.ErrorText);
        return 1;
    }
    std::string encrypted(static_cast<size_t>(length) * 10 + 8192, '\0');
    std::string signature(static_cast<size_t>(length) * 10 + 8192, '\0');
    int encLength = static_cast<int>(encrypted.size()), sigLength = static_cast<int>(signature.size());
    int rc = 0;
    if (CICryptoService* service = CryptoService()) {
        auto L = [](const void* p) { return reinterpret_cast<long>(p); };
        rc = service->Op4(L(recipients.GetString()), L(data), length, L(encrypted.data()), L(&encLength),
                          L(key.GetString()));
        if (rc == 0 && stored.empty())
            rc = service->Op5(L(key.GetString()), L(data), length, L(signature.data()), L(&sigLength),
                              L(key.GetString()));
        if (rc != 0) {
            if (rc == 1) m_bKeyRefused = 1;
            Fail(status, -1, 3, rc, "Ошибка криптозащиты");
            return rc;
        }
    } else {
        rc = m_pCoding(recipients, data, static_cast<int>(length), encrypted.data(), &encLength, key);
        if (rc != 0) {
            Fail(status, -1, 3, rc, "Ошибка шифрования");
            return rc;
        }
        if (stored.empty()) {
            rc = m_pSign(key, data, static_cast<int>(length), signature.data(), &sigLength, key.GetString());
            if (rc != 0) {
                Fail(status, -1, 6, rc, "Ошибка подписи");
                return rc;
            }
        }
    }
    encrypted.resize(static_cast<size_t>(std::clamp(encLength, 0, static_cast<int>(encrypted.size()))));
    std::string container;
    if (stored.empty()) {
        signature.resize(static_cast<size_t>(std::clamp(sigLength, 0, static_cast<int>(signature.size()))));
        container = brennox::WriteContainer(encrypted, static_cast<uint32_t>(length), signature);
    } else {
        // The stored block: its length field as it stands, then its bytes from the fourteenth on.
        container = brennox::WriteContainer(encrypted, static_cast<uint32_t>(length), "");
        container.resize(container.size() - 4);
        container.append(stored, 0, 4);
        container.append(stored, 14, std::string::npos);
    }
    if (!brennox::WriteNewFile(NativeTmpPath(path), container.data(), container.size())) {
        const long kept = status.Status; // only the error fields tell of a file failure here
        FailWithSystemError(status, errno, path);
        status.Status = kept;
        Log("...ERROR: " + status.ErrorText + "\r\n");
        return status.Error ? status.Error : 2;
    }
    (void)attachment;
    return 0;
}

// ---------------------------------------------------------------- answers

long CQueryWnd::IsNewerAnswer(const CString& content, long queryId) {
    std::string s = content.str();
    size_t t = s.find("Time=");
    if (t == std::string::npos) return 1;
    size_t end = s.find('^', t);
    if (end == std::string::npos) return 1;
    std::string key;
    if (!TimeKey(s.substr(t + 5, end - t - 5), key)) return 1;
    MarvoSql& sql = m_pDlg->m_Sql;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &queryId);
    char line[257] = {};
    std::string stored;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(line, 256);
                while (sql.Fetch()) {
                    std::string l = line, k;
                    if (l.rfind("Time=", 0) == 0 && TimeKey(l.substr(5), k)) stored = k;
                }
            }
    return !stored.empty() && key < stored ? 0 : 1;
}

bool CQueryWnd::MarkSentByAnswer(sQuery& query) {
    // The order keeps the state it stands in, and takes the time its claim
    // was taken as the time it went: the answer stored after the mark is its
    // next step, and no step of sending is written at the answer's time,
    // when nothing went. A failure leaves the order as it was.
    brennox::SendClaims::State stored;
    if (brennox::SendClaims::Read(m_pDlg->m_Sql, query.ID, stored) != 1) return false;
    // Its sending session stored the mark since the answer's claim read it
    // unmarked: the order is marked, and the answer steps from where it is.
    if (stored.sent) {
        query.Err.Status = stored.status;
        return true;
    }
    sQuery marked = query;
    marked.Err.Status = stored.status;
    marked.Err.ErrorType = 0;
    marked.Err.Error = 0;
    marked.Err.ErrorText = "";
    if (marked.StoreSentMark(&m_pDlg->m_Sql) != 1) return false;
    query.Err = marked.Err;
    return true;
}

CString CQueryWnd::RefuseAnswer(const sQuery& record, const sQueryType& type, const CMailMessage& message,
                                long state, bool foundById) {
    CString reason;
    m_bClaimedAnswer = m_bClaimedUnsent = false;
    m_bAnswerKept = false;
    // The answers of such a type come sealed and signed by the bank as attachments; a body text has no
    // signature that could be checked.
    if (type.Option2 && message.m_Attachments.empty()) return "ответ не подписан банком";
    if (!IsBankAnswerState(state, record.ID == 0)) {
        reason.Format("банк не может перевести запрос в состояние %ld", state);
        return reason;
    }
    if (foundById) {
        const sQueryType* own = FindMailQueryType(record.QueryType);
        if (!own || std::strcmp(own->ShortText3, type.ShortText3) != 0) {
            reason.Format("ответ %s относится к запросам другого типа, чем запрос ID %ld (тип %ld)",
                          type.ShortText3, record.ID, record.QueryType);
            return reason;
        }
    }
    // The query as it is stored now, not as the list read it: another session
    // or workstation may have sent it since, and only what went to the bank
    // has the bank's answer.
    // A read that fails stops the receiving: it says nothing of the query.
    if (record.ID && m_pDlg) {
        brennox::SendClaims::State stored;
        const long read = brennox::SendClaims::Read(m_pDlg->m_Sql, record.ID, stored);
        if (read != 1 && read != orn::db::kQueryNotFound) {
            LoseDatabase(record.ID);
            return m_sDatabaseLost;
        }
        if (read == 1) {
            // An order held by a session's claim may be at the bank (its reply
            // lost, or its session killed as it went): the answer is its.
            m_bClaimedAnswer = IsSendState(stored.status) && stored.claimed;
            m_bClaimedUnsent = m_bClaimedAnswer && !stored.sent;
            if (!WentToBank(stored.status, stored.sent, m_bClaimedAnswer)) {
                // The signature is judged first: a message that does not
                // prove to be the bank's is refused and offered for deletion
                // like any other (a session without the user's key cannot
                // judge it, and keeps it).
                if (type.Option2 && !m_bKeyRefused) {
                    const auto& data = message.m_Attachments[0].Data;
                    std::string plain, signer;
                    COrnError checked;
                    if (DecryptAndCheckSign(std::string(data.begin(), data.end()), plain, signer, checked) != 0 &&
                        !m_bKeyRefused)
                        return checked.ErrorText.IsEmpty() ? CString("сообщение не подписано банком")
                                                           : checked.ErrorText;
                }
                // The bank's, refused for what the database holds, not for
                // anything the message says: it stays on the bank's server,
                // to be taken once its order has gone, and is offered for no
                // deletion.
                m_bAnswerKept = true;
                reason.Format("запрос ID %ld не отправлялся в банк (его состояние %ld)", record.ID,
                              stored.status);
                return reason;
            }
        } else if (foundById) {
            reason.Format("запрос ID %ld не найден в базе", record.ID);
            return reason;
        }
    }
    return reason;
}

bool CQueryWnd::IsBankAnswerState(long state, bool bankQuery) {
    // The engine's own states for a query the bank made.
    if (state == 0 || state == 13) return bankQuery;
    // The bank's refusal, for the client to mend and send again, and every
    // answered state of the states' table; never the client's own states
    // (8, 9, 14, 16, 17, 18, 28...) nor a number the table does not know.
    return state == 20 || orn::db::states::BankGives(state);
}

bool CQueryWnd::RefusedAfterAnswer(long stored, long state) {
    // 1 and 7 are the storing's own states, no answer of the bank.
    return state == 20 && stored != 1 && stored != 7 && orn::db::states::BankGives(stored);
}

CString CQueryWnd::AfterAnswerText(long stored, bool bound) {
    if (!bound && RefusedAfterAcceptance(stored, 20)) return AfterAcceptanceText(stored);
    CString text;
    text.Format(RefusedAfterAcceptance(stored, 20)
                    ? "Внимание=Отказ банка получен после того, как документ был принят банком (состояние "
                      "%ld): уточните отказ в банке, прежде чем исправлять документ"
                    : "Внимание=Отказ банка получен после его ответа по документу (состояние %ld): уточните "
                      "отказ в банке, прежде чем исправлять документ",
                stored);
    return text;
}

void CQueryWnd::MarkRefusedAfterAnswer(sQuery& query, const CString& text, const CMailMessage& message) {
    query.Err.ErrorType = kRefusedAfterAcceptance;
    if (query.Err.Error == 0) query.Err.Error = 1;
    query.Err.ErrorText = text.Mid(text.Find('=') + 1);
    Log("%s : " + message.m_sDescription + " - " + query.Err.ErrorText + "\r\n", 1);
}

bool CQueryWnd::WentToBank(long status, bool sentDateSet, bool claimed) {
    if (IsSendState(status)) return claimed;
    switch (status) {
    case 0:  // no state
    case 16: // prepared
    case 28: // kept by signing or the sending switches
        return false;
    case 18: // sent: the exchange stores the sent date with the state
    case 20: // refused by the bank and being corrected: it went where its sent date is kept
        return sentDateSet;
    default: // answered, failed on an answer, or made by the bank (no sent date)
        return true;
    }
}

bool CQueryWnd::InsertAnswerLines(sQuery& query, const std::vector<CString>& lines, long& result) {
    MarvoSql& sql = m_pDlg->m_Sql;
    long count = 0;
    for (auto& l : lines) {
        CString line = l.GetLength() > 250 ? l.Left(250) : l;
        long id = query.ID;
        sql.SetProcCmd("OrnQueryAnswerInsert");
        sql.SetParam("ID", &id);
        sql.SetParam("@OutputParam", line.GetString());
        result = sql.ExecProc();
        if (result != 1) return false;
        CString status;
        status.Format("Сохранили %ld ответ...", ++count);
        SetStatus(status);
    }
    return true;
}

bool CQueryWnd::MalformedBankBlock(const std::string& content) {
    if (content.rfind("^PER_SEND=1", 0) != 0) return false;
    const std::vector<CString> blocks = SplitCarets(CString(content));
    if (blocks.size() < 4 || blocks[0] != "PER_SEND=1" || blocks[1].Find('=') < 0 ||
        blocks[2].Find('=') < 0 || blocks[3].Find('=') < 0)
        return true;
    return std::find(blocks.begin() + 3, blocks.end(), CString("PER_SEND=0")) == blocks.end();
}

long CQueryWnd::ProcessBankQuery(sQuery& query, const std::vector<CString>& blocks, size_t& answersFrom,
                                 CMailMessage& message, long& deleteFlag) {
    auto refuse = [&](const CString& text) {
        deleteFlag = 1;
        LogMessageError(message, text);
        return -1L;
    };
    // The type the message came under, by its answer code: the block must name it.
    const long messageType = query.QueryType;
    query.Officer = GetGlobalData()->CurrOfficer;
    if (blocks.size() < 1 || blocks[0] != "PER_SEND=1")
        return refuse("не найден обязательный блок PER_SEND=1");
    if (blocks.size() < 3 || blocks[1].Find('=') < 0 || blocks[2].Find('=') < 0)
        return refuse("нарушен формат блока PER_SEND=1");
    query.QueryType = std::atol(blocks[1].Mid(blocks[1].Find('=') + 1));
    CString account = blocks[2].Mid(blocks[2].Find('=') + 1);
    long number = 0;
    int underscore = account.Find('_');
    if (underscore >= 0) {
        number = std::atol(account.Mid(underscore + 1));
        account = account.Left(underscore);
    }
    bool lookedUp = false; // the account comes from the look-up of the client's IBANs
    if (GetGlobalData()->IbanMode != 1) {
        query.Account = account.GetString();
        query.IBAN.Set(account);
    } else if (account.GetLength() == 28) {
        // The account's parts come from the IBAN; the last look-up is kept for the next message.
        static std::mutex cacheLock;
        static CString cachedIban;
        static long cachedNumber = 0, cachedClient = 0, cachedKey = 0;
        query.Account = Account();
        long wanted = m_nSubjectFormat == 0 ? number : 0, client = 0, key = 0;
        std::lock_guard<std::mutex> lock(cacheLock);
        if (account == cachedIban && (m_nSubjectFormat == 1 || wanted == cachedNumber)) {
            number = cachedNumber, client = cachedClient, key = cachedKey;
        } else {
            number = wanted;
            if (!IBAN::SelectIBAN(account, number, client, key, &m_pDlg->m_Sql)) {
                deleteFlag = 1;
                CString line;
                line.Format("ERROR: Не найден идентификатор счета %s. Запрос: %d - %s, ID: %d\r\n",
                            account.GetString(), static_cast<int>(query.QueryType), query.TypeName,
                            static_cast<int>(query.ID));
                Log(line);
                return -1;
            }
            cachedIban = account, cachedNumber = number, cachedClient = client, cachedKey = key;
        }
        query.IBAN.Set(account);
        lookedUp = true;
        // An account known only by its IBAN: no balance part, the client number and key digit of the
        // look-up, as the journal's account columns expect of it.
        query.Account = Account(0L, client, key);
        query.Curr = number;
    } else if (account.GetLength() == 13) {
        query.Account = account.GetString();
        query.IBAN.Set(account);
    }
    if (const CString refusal = orn::plug::RefuseBankQuery(query.QueryType, messageType, query.Account,
                                                           m_pDlg->m_Sql, account, lookedUp);
        !refusal.IsEmpty())
        return refuse(refusal);
    size_t end = 3;
    while (end < blocks.size() && blocks[end] != "PER_SEND=0")
        ++end;
    if (blocks.size() < 4 || blocks[3].Find('=') < 0) return refuse("не найдена метка INPARAM=");
    if (end >= blocks.size()) return refuse("не найден обязательный блок PER_SEND=0");
    CString params;
    for (size_t i = 3; i < end; ++i) {
        CString piece = i == 3 ? blocks[i].Mid(blocks[i].Find('=') + 1) : blocks[i];
        params += piece + "^";
    }
    if (params.GetLength() >= 251) return refuse("длина блока параметров INPARAM= превышает 250 символов");
    if (params.GetLength() > 1) query.SetParamsFromText("^" + params);
    query.Err.Status = 13;
    answersFrom = end + 1;
    return 0;
}

CString CQueryWnd::ReasonOfCode(long rc) {
    if (rc == orn::db::kBusy) return "запись держит другой сеанс: ожидание блокировки истекло";
    CString text;
    text.Format("запись в базу данных не выполнена (код %ld), база данных причину не назвала", rc);
    return text;
}

void CQueryWnd::LogMessageError(const CMailMessage& message, const CString& reason, long rc) {
    Log("%s : ERROR: " + message.m_sDescription + " - " + (reason.IsEmpty() ? ReasonOfCode(rc) : reason) + "\r\n",
        1);
}

namespace {

// An answer met while the key device is out: the user is asked there and
// then, and it is opened again while he says the device is in (-17 for every
// edition, 27, no key inserted, for edition 9). Unattended nobody is asked:
// the answer stays for a later exchange, its reason in the log.
template <class Open>
long OpenWithKeyDevice(long rc, COrnError& status, HWND owner, long bankNo, Open open) {
    auto crypto = [&] { return status.ErrorType == 3 || status.ErrorType == 6; };
    if (IsAutoMode()) {
        if (rc == -17 && crypto()) status.ErrorText += " Устройство не подключено!";
        return rc;
    }
    while (rc == -17 && crypto() &&
           ::MessageBox(owner, "Устройство не подключено!\nПодключите и нажмите OK!", "iButton",
                        MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        rc = open();
    while (bankNo == 9 && rc == 27 && crypto() &&
           ::MessageBox(owner, "Вставьте ключ криптозащиты.", "Криптозащита", MB_OKCANCEL | MB_ICONWARNING) ==
               IDOK)
        rc = open();
    return rc;
}

} // namespace

long CQueryWnd::ProcessAnswer(sQuery& query, CMailMessage& message, long state, long errorType,
                              long errorCode, long& deleteFlag) {
    deleteFlag = 0;
    MarvoSql& sql = m_pDlg->m_Sql;
    m_nAnswerQuery = query.ID;
    // One transaction per message: the bank's query, its answers and the final
    // state go in together or not at all, and then the message stays.
    bool open = false;
    auto begin = [&] {
        sql.SetLangCmd("begin transaction ANSWER_TRNS");
        if (sql.ExecProc() != 1) {
            query.Err.ErrorText = DatabaseReason(sql);
            return false;
        }
        // An order held in a user's open transaction keeps its answer on the
        // bank's server for the next session; the other answers go on.
        sql.ShortLockWait(kRowWaitMs);
        return open = true;
    };
    // Nothing of it was taken: the message stays, or goes as its caller says.
    auto undo = [&](long rc) {
        if (open) {
            sql.SetLangCmd("rollback transaction ANSWER_TRNS");
            sql.ExecProc();
        }
        return rc;
    };
    // On a server the message's own mark comes first, before its content is
    // opened: a session that meets another's storing the same message leaves
    // it to that one at once, without waiting for it or opening and checking
    // it again (should that one fail, the message stays on the bank's server
    // for the next session). Sessions walking one mailbox so go past each
    // other instead of each waiting at every message behind the first. The
    // embedded engine's transaction holds the whole database, so it begins
    // there once the content is open.
    const bool markFirst = sql.OnDatabaseServer() != 0;
    if (markFirst) {
        if (!begin()) return -1;
        if (NoteReceived(message, true) != 1) {
            if (!m_bMarkElsewhere) query.Err.ErrorText = DatabaseReason(sql);
            if (m_bMarkElsewhere) LogLeftToOtherSession(message);
            return undo(m_bMarkElsewhere ? 0 : -1);
        }
        // Held until the answer is stored: another session's walk passes the
        // message over before it fetches it.
        if (!NoteListed(false)) {
            query.Err.ErrorText = DatabaseReason(sql);
            return undo(-1);
        }
    }
    std::string content;
    if (!message.m_Attachments.empty()) {
        long rc = GetAttachmentText(query, message, 0, content);
        rc = OpenWithKeyDevice(rc, query.Err, m_hWnd, m_nBankNo,
                               [&] { return GetAttachmentText(query, message, 0, content); });
        if (rc != 0) {
            if (m_hWnd) Invalidate();
            return undo(rc);
        }
    } else {
        content = message.m_sBody.str();
        size_t last = content.rfind('^');
        if (last != std::string::npos) content.resize(last + 1);
    }
    // Signed content speaks for the bank only for the query, the client and
    // the state it names itself.
    const sQueryType* ownType = FindMailQueryType(query.QueryType);
    const bool signedContent = !message.m_Attachments.empty() && ownType && ownType->Option2;
    bool bound = false;
    // A block of the bank's own that is not well formed is the format
    // check's to refuse, and goes from the server with its log line.
    if (signedContent && !(query.ID == 0 && MalformedBankBlock(content))) {
        bool unnamed = false;
        m_sAnswerRefusal = AnswerBindingRefusal(content, query.ID, state, m_bBoundAnswers, &bound, &unnamed,
                                                errorType, errorCode);
        if (!m_sAnswerRefusal.IsEmpty()) {
            m_bUnboundKept = unnamed && !m_bBankBinds;
            return undo(kRefusedAnswer);
        }
    }
    // An order the bank answered (accepted it, or any other answer) and now
    // refuses, bound or not: the bank's state is taken, and the order is
    // marked to be checked with the bank, so nothing goes until it is corrected.
    const long before = query.Err.Status;
    const bool afterAnswer = query.ID && RefusedAfterAnswer(before, state);
    const CString afterAnswerText = afterAnswer ? AfterAnswerText(before, bound) : CString();
    AnswerMarks marks;
    marks.signedContent = signedContent;
    marks.whole = ContentDigest(content);
    marks.bound = bound;
    if (signedContent && !AddSealed(marks, message.m_Attachments[0].Data, content)) {
        m_sAnswerRefusal = kDoubledSignature;
        return undo(kRefusedAnswer);
    }
    CString text(content);
    if (query.ID && IsNewerAnswer(text, query.ID) == 0) {
        m_bReplayed = true; // older than what is stored: nothing of it is taken
        return undo(0);
    }
    std::vector<CString> blocks = SplitCarets(text);
    size_t answersFrom = 0;
    if (!open && !begin()) return -1;
    orn::StagePoint("storing");
    auto rollback = [&](long rc) {
        // A failure that gave no reason of its own is told with the database's.
        if (rc != 0 && query.Err.ErrorText.IsEmpty()) query.Err.ErrorText = DatabaseReason(sql);
        sql.SetLangCmd("rollback transaction ANSWER_TRNS");
        sql.ExecProc();
        return rc;
    };
    // A mark that failed: another session's is no error, the message is left
    // to it; any other failure says the database's reason.
    auto markFailed = [&] {
        if (m_bMarkElsewhere) {
            LogLeftToOtherSession(message);
            return rollback(0);
        }
        query.Err.ErrorText = DatabaseReason(sql);
        return rollback(-1);
    };
    // The same answer again, under its Message-ID or another (a replay, or
    // one an interrupted session stored and could not delete), a document of
    // the bank's own too, adds nothing; signed bytes taken for one query are
    // never taken for another. A Message-ID alone tells nothing: anybody may
    // send a message under the one the bank will give its answer.
    switch (AnswerTaken(query.ID, state, marks)) {
    case 1:
        LogReplayed(message);
        m_bReplayed = true;
        sql.SetLangCmd("commit transaction ANSWER_TRNS");
        return sql.ExecProc() == 1 ? 0 : rollback(-1);
    case 2:
        rollback(0);
        m_sAnswerRefusal = kTakenForAnother;
        return kRefusedAnswer;
    case 0:
        if (!NoteAnswer(query.ID, marks) || (bound && !NoteBoundAnswer()) ||
            (signedContent && !NoteMessageId(message)) || (!markFirst && NoteReceived(message) != 1) ||
            !NoteListed(true))
            return markFailed();
        break;
    default: // the marks could not be read: the message stays for the next session
        return rollback(-1);
    }
    // The order a session's claim held unmarked is marked sent with its
    // answer, in the answer's transaction.
    if (m_bClaimedUnsent && query.ID && !MarkSentByAnswer(query)) return rollback(-1);
    if (query.ID == 0) {
        long rc = ProcessBankQuery(query, blocks, answersFrom, message, deleteFlag);
        if (rc != 0) return rollback(rc);
        {
            // The message it was made of, known again by it whatever marks anybody leaves.
            const orn::db::BankMessageHanded handed(BankMessageRows(message, marks));
            rc = query.Insert(&sql, 1);
        }
        if (rc != 1 || query.ID == 0) {
            Fail(query.Err, -1, 1, rc, "Не удалось сохранить запрос банка");
            return rollback(rc == 1 ? -1 : rc);
        }
    } else {
        query.Err.Status = 7, query.Err.ErrorType = 7, query.Err.Error = 7;
        long rc = query.Update(0, &sql, 0);
        if (rc != 1) {
            Fail(query.Err, -1, 1, rc, "");
            return rollback(rc);
        }
    }
    std::vector<CString> lines(blocks.begin() + static_cast<long>(std::min(answersFrom, blocks.size())),
                               blocks.end());
    if (afterAnswer) lines.push_back(afterAnswerText);
    // With "VIPProc" on, a statement's answer goes to the statement tables
    // instead of the answer lines; every other answer is shown to the module
    // after its lines. An answer to a statement request too short to be a
    // statement (the bank's refusal and its reason) is no statement, which the
    // module would store nothing of: it keeps its lines as any other answer.
    // A statement the bank makes itself is its answer lines, after its
    // blocks of the query.
    const size_t answerPieces = blocks.size() - std::min(answersFrom, blocks.size());
    const bool statement = m_bVipProc && query.ID && query.QueryType >= 80 && query.QueryType <= 83 &&
                           answerPieces >= kDanthorneLeastStatementPieces;
    long result = 1;
    if (!statement && !InsertAnswerLines(query, lines, result)) {
        Fail(query.Err, -1, 1, result, "");
        return rollback(result);
    }
    if (m_bVipProc) {
        // The answer from its first line on, in a buffer of its own that the module splits.
        std::string pieces;
        for (size_t i = blocks.size() - answerPieces; i < blocks.size(); ++i)
            pieces += blocks[i].str() + "^";
        char* data = statement && !pieces.empty() ? pieces.data() : nullptr;
        if (!statement || data) {
            const int loaded = m_pAnswerQueryProcess ? m_pAnswerQueryProcess(query, &sql, data) : 0;
            if (loaded != 1) {
                rollback(-1);
                query.Err.Status = 21, query.Err.ErrorType = 5, query.Err.Error = 1;
                query.Update(0, &sql, 0);
                Log(".....ERROR: ответ не загружен в выписки, см. zulog.txt\r\n");
                if (m_hWnd) Invalidate();
                return -1;
            }
        }
    }
    query.Err.Status = query.ID && answersFrom == 0 ? state : (state ? state : 13);
    query.Err.ErrorType = errorType;
    query.Err.Error = errorCode;
    if (afterAnswer) MarkRefusedAfterAnswer(query, afterAnswerText, message);
    long rc = query.Update(0, &sql, 0);
    if (rc != 1) {
        Fail(query.Err, -1, 1, rc, "");
        return rollback(rc);
    }
    sql.SetLangCmd("commit transaction ANSWER_TRNS");
    rc = sql.ExecProc();
    if (rc != 1) return rollback(rc);
    if (bound) BoundAnswerStored();
    if (m_hWnd) Invalidate();
    return 0;
}
