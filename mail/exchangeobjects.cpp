// The query types of the mail exchange, the plug-ins' exchange objects made
// from them, and the two ways of sending a query that are not the engine's
// own: the messages an exchange object composes and the payment instruction.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "container.h"
#include "crypto/vespiran.h"
#include "core/ostrevan/showerror.h"
#include "exchangeholder.h"
#include "core/ostrevan/globaldata.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/classloader.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/exchange.h"
#include "pluginlib/stagepoint.h"
#include "pluginlib/passport.h"
#include "querywnd.h"
#include "sendclaims.h"
#include "sendahead.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/file.h"
#include "platform/win/mfc/app.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

long CQueryWnd::LoadMailQueryTypes() {
    CWaitCursor wait;
    m_MailTypes.clear();
    m_bMailTypesRead = false;
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : MainConnection;
    if (!sql) return 1;
    long all = 0, forMail = 1;
    sql->SetProcCmd("OrnQueryTypesList");
    sql->SetParam("@QueryType", &all);
    sql->SetParam("@ForMail", &forMail);
    sQueryType row;
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                sql->Flush();
                row.BindListColumns(*sql);
                while (sql->Fetch()) {
                    for (char* text : {row.Mode, row.Text3, row.Text4})
                        if (std::strcmp(text, " ") == 0) text[0] = 0;
                    // A type with neither subject code takes no part in mail.
                    if (row.MailCode[0] || row.ShortText3[0]) m_MailTypes.push_back(row);
                }
            }
    const long rc = sql->GetReturnValue();
    m_bMailTypesRead = rc == 1;
    return rc;
}

CString CQueryWnd::DatabaseRefusal() {
    CString why = m_sInitRefusal;
    if (why.IsEmpty() && m_pDlg && !m_pDlg->m_Sql.IsConnected()) why = "нет соединения с базой данных";
    if (why.IsEmpty() && m_pDlg) {
        // The database as the session starts: the list of the types read
        // once more (a few rows), into a list of its own.
        MarvoSql& sql = m_pDlg->m_Sql;
        long all = 0, forMail = 1;
        sql.SetProcCmd("OrnQueryTypesList");
        sql.SetParam("@QueryType", &all);
        sql.SetParam("@ForMail", &forMail);
        const long rc = sql.ExecProc();
        if (rc != 1) {
            const CString server = DatabaseReason(sql);
            why.Format("нет соединения с базой данных (код %ld)", rc);
            if (!server.IsEmpty()) why += ": " + server;
        }
    }
    if (why.IsEmpty()) return why;
    return "Сеанс почты не проведен: " + why +
           ". Ничего не получено и не отправлено, ответы банка остались на почтовом сервере.";
}

void CQueryWnd::CreateExchangeObjects() {
    FreeExchangeObjects();
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : nullptr;
    HWND dialog = m_pDlg ? m_pDlg->m_hWnd : nullptr;
    // The agent's dialogs report to their caller: their exchange objects get no window.
    HWND parent = m_pDlg && m_pDlg->m_bReportToParent ? nullptr : dialog;
    const bool stateCrypto = CString(GetPassport()->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0;
    auto load = [](ExchangeHolder& h, const sQueryType& t) {
        CString res;
        res.Format("Res\\%s", t.Module);
        return h.Loader.LoadClass(t.ExchangeClass, res) || h.Loader.LoadClass(t.ExchangeClass, t.Module);
    };
    for (const sQueryType& t : m_MailTypes) {
        if (t.ExchangeClass[0] != 'C') continue;
        if (t.QueryType == 128 && !stateCrypto) continue;
        if (CString refused; !CheckModuleSetting(t.Module, "OrnQueryTypes.Module", refused)) {
            ::MessageBox(dialog, refused, "Ошибка", MB_OK | MB_ICONERROR);
            continue;
        }
        auto holder = std::make_unique<ExchangeHolder>();
        holder->QueryType = t.QueryType;
        if (load(*holder, t) && holder->Object()) {
            holder->Object()->InitLibrary(sql);
            holder->Object()->SetParentWnd(parent);
            m_Exchanges.push_back(std::move(holder));
        }
        if (t.QueryType == 555 || t.QueryType == 556) {
            auto notify = std::make_unique<ExchangeHolder>();
            notify->QueryType = t.QueryType;
            if (load(*notify, t) && notify->Object()) {
                notify->Object()->InitLibrary(sql);
                notify->Object()->SetParentWnd(dialog);
                m_NotifyExchanges.push_back(std::move(notify));
            }
        }
    }
}

void CQueryWnd::FreeExchangeObjects() {
    for (auto* list : {&m_Exchanges, &m_NotifyExchanges}) {
        for (auto& h : *list)
            if (h->Object()) h->Object()->CloseLibrary();
        list->clear();
    }
}

CIClMsgExchange* CQueryWnd::FindExchangeObject(const sQueryType* type) {
    if (!type) return nullptr;
    for (auto& h : m_Exchanges)
        if (h->QueryType == type->QueryType) return h->Object();
    return nullptr;
}

void CQueryWnd::NotifyExchangeObjects() {
    HWND dialog = m_pDlg ? m_pDlg->m_hWnd : nullptr;
    for (auto& h : m_NotifyExchanges) {
        CIClMsgExchange* object = h->Object();
        object->SetParentWnd(dialog);
        sQuery query;
        query.QueryType = h->QueryType;
        sQueryType* type = FindMailQueryType(h->QueryType);
        object->Process(&query, type, "^NotifyQuery=1^");
        SendByExchangeObject(query, object);
    }
}

// Statement requests go to the branch that keeps the account when the
// incoming bank messages module is on; everything else to the bank.
CString CQueryWnd::GetRecipientAddress(const sQuery& query) {
    if (!m_bVipProc || query.QueryType < 80 || query.QueryType > 83) return m_sEMailBank;
    CString address;
    if (!m_pGetEmailByAccount ||
        m_pGetEmailByAccount(query, m_pDlg ? &m_pDlg->m_Sql : MainConnection, &address) != 1)
        Log(".....ERROR: Не могу получить e-mail филиала\r\n", 0);
    return address;
}

long CQueryWnd::SendByExchangeObject(sQuery& query, CIClMsgExchange* object) {
    TollivaneV2& mail = brennox::Transport();
    COrnError& st = query.Err;
    sQueryType* type = FindMailQueryType(query.QueryType);
    if (!type) {
        CString text;
        text.Format("Невозможно получить описание типа запроса № %d.\r\nПроверьте описание типов запросов. "
                    "Возможно, данный тип был удален из описания.",
                    static_cast<int>(query.QueryType));
        Fail(st, 14, 1, 1, text);
        return 0;
    }
    std::vector<CString> recipients;
    object->GetRecipients(recipients);
    for (long index = 0; index < static_cast<long>(recipients.size()); ++index) {
        CMailMessage message;
        message.m_sFrom = m_sEMailClient;
        CString address = GetRecipientAddress(query);
        if (address.IsEmpty()) {
            Fail(st, 14, 1, 1, st.ErrorText);
            return 0;
        }
        message.AddMultipleRecipients(address);
        CString subject = object->GetEMailSubject(index);
        CString body = object->GetEMailBody(index);
        long count = object->GetEMailAttachCount(index);
        for (long a = 0; a < count; ++a) {
            long size = 0;
            object->GetEMailAttachment(index, a, nullptr, &size);
            std::vector<BYTE> bytes(static_cast<size_t>(std::max(0L, size)));
            object->GetEMailAttachment(index, a, bytes.data(), &size);
            bytes.resize(static_cast<size_t>(std::clamp(size, 0L, static_cast<long>(bytes.size()))));
            CString file;
            file.Format("%s%ld.cod", TmpDir().GetString(), query.ID);
            long rc = 0;
            if (type->Option2 || object->IsNeedCrypt())
                rc = CryptToFile(&query, reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<long>(bytes.size()), file, st, 1, "");
            else
                // Sent as it stands: the file holds exactly this attachment, never an older one.
                rc = brennox::WriteNewFile(NativeTmpPath(file), bytes.data(), bytes.size()) ? 0 : -1;
            if (rc != 0) {
                if (rc == -1 && !(type->Option2 || object->IsNeedCrypt()))
                    Fail(st, 14, 2, 1, "Ошибка записи в файл " + file);
                object->Rollback(index);
                if (m_hWnd) Invalidate();
                return rc;
            }
            bool attached = message.CreateFileMessage(file, a == 0 ? 1 : 0);
            DeleteFile(file);
            if (!attached) {
                object->Rollback(index);
                Fail(st, -1, 4, -1, mail.GetLastError(1));
                Log("...ERROR: " + st.ErrorText + "\r\n");
                return -1;
            }
        }
        if (!body.IsEmpty()) message.CreateTextMessage(body);
        message.m_sSubject = subject;
        int sent = DeliverMessage(message, query.ID);
        if (AwaitsBank(query, sent)) {
            object->Commit(index); // it may be at the bank: never made again as new
            return sent;
        }
        if (sent != 1) {
            object->Rollback(index);
            Fail(st, 14, 4, -1, mail.GetLastError(1));
            CString line;
            line.Format("...ERROR: Отправка запроса ID: %ld - %s\r\n", query.ID, st.ErrorText.GetString());
            Log(line);
            return sent;
        }
        object->Commit(index);
        Fail(st, 13, 0, 0, "");
        if (m_pDlg && m_pDlg->ShowReport) m_ReportSent.push_back(ReportCopy(query));
    }
    return 0;
}

CString CQueryWnd::PaymentFileName(long queryId) const {
    CString path;
    if (m_pJorrinthSendFileName) {
        char buffer[1024] = {};
        if (m_pJorrinthSendFileName(queryId, buffer, sizeof buffer) == 1) return buffer;
        return CString(); // the module's private folder cannot be made: nothing to send
    }
    // A module of the older kind writes into the temporary folder.
    path.Format("%s%ld.cod", TmpDir().GetString(), queryId);
    return path;
}

void CQueryWnd::StartSendAhead(size_t orders) {
    // On a server the threads read through the session's second connection:
    // without one, the send loop makes each file itself.
    if (m_pDlg && m_pDlg->m_Sql.OnDatabaseServer() && !SideSql()) return;
    // A thread's start costs as much as making some thirty orders: one thread
    // for each thirty-two. Several threads work each on a crypto session of
    // its own where the module offers one (their calls then run beside each
    // other), with the key the user logged on with, opened as the thread
    // starts; one alone works in the crypto session of the send loop. Each
    // reads the orders through a database connection of its own.
    const size_t threads = std::max<size_t>(1, std::min((orders + 31) / 32, brennox::SendAhead::kThreads));
    auto find = [this, threads](const char* name) {
        return m_hCrypto && threads > 1 ? GetProcAddress(m_hCrypto, name) : nullptr;
    };
    auto logIn = reinterpret_cast<PFN_LogInThread>(find("LogInThread"));
    auto logOff = reinterpret_cast<PFN_LogOffThread>(find("LogOffThread"));
    auto keyId = reinterpret_cast<PFN_GETCURRPUBKEYID>(find("GetCurrPubKeyID"));
    if (!logIn || !logOff) logIn = nullptr, logOff = nullptr, keyId = nullptr;
    m_pAhead = std::make_unique<brennox::SendAhead>(
        [](brennox::PreparedPayment& made) {
            if (!made.file.IsEmpty()) DeleteFile(made.file);
        },
        [this, logIn, keyId] {
            if (logIn) logIn(nullptr);
            if (keyId) {
                char id[256] = {};
                keyId(id, sizeof id);
            }
            OpenThreadSql();
        },
        [this, logOff] {
            CloseThreadSql();
            if (logOff) logOff();
        },
        threads);
    if (orders && !m_bKeyRefused) m_pAhead->Ready();
}

MarvoSql* CQueryWnd::SideSql() {
    std::lock_guard<std::mutex> hold(m_ThreadSqlLock);
    if (!m_SideSql.IsConnected()) m_SideSql.CreateConnect();
    // The session's own connection is no second one (a program that keeps to
    // its main connection, or a session on the program's further one): its
    // marks are stored and its payment files made in the send loop.
    if (m_pDlg && m_SideSql.SharesConnectionWith(m_pDlg->m_Sql)) m_SideSql.ShutConnection();
    return m_SideSql.IsConnected() ? &m_SideSql : nullptr;
}

void CQueryWnd::ShutSideSql() {
    std::lock_guard<std::mutex> hold(m_ThreadSqlLock);
    m_SideSql.ShutConnection(); // open while a thread's or the marks' commands still use it
}

void CQueryWnd::OpenThreadSql() {
    auto sql = std::make_unique<MarvoSql>();
    MarvoSql* side = SideSql();
    if (!side) return; // tried again at the thread's first order
    // The embedded database's file is read by a connection of the thread's own, while
    // the sent marks are written through the side one; a server's is shared.
    if (side->OnDatabaseServer() ? !sql->ShareConnection(*side) : !sql->CreateConnect()) return;
    std::lock_guard<std::mutex> hold(m_ThreadSqlLock);
    m_ThreadSql.emplace_back(std::this_thread::get_id(), std::move(sql));
}

void CQueryWnd::CloseThreadSql() {
    std::unique_ptr<MarvoSql> gone; // shut outside the lock
    std::lock_guard<std::mutex> hold(m_ThreadSqlLock);
    for (auto it = m_ThreadSql.begin(); it != m_ThreadSql.end(); ++it)
        if (it->first == std::this_thread::get_id()) {
            gone = std::move(it->second);
            m_ThreadSql.erase(it);
            break;
        }
}

MarvoSql* CQueryWnd::ThreadSql() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard<std::mutex> hold(m_ThreadSqlLock);
            for (auto& [id, sql] : m_ThreadSql)
                if (id == std::this_thread::get_id()) return sql.get();
        }
        if (attempt == 0) OpenThreadSql();
    }
    return nullptr;
}

void CQueryWnd::MakePaymentFile(brennox::PreparedPayment& made, MarvoSql* sql) {
    made.rc = 0;
    made.message[0] = 0;
    made.data.clear();
    made.inMemory = false;
    if (m_pJorrinthSendData && !sql) {
        made.rc = -1;
        std::snprintf(
            made.message, sizeof made.message, "%s",
            "Нет соединения с базой данных: запрос не прочитан, он будет отправлен следующим сеансом");
        return;
    }
    if (m_pJorrinthSendData) {
        // Handed over in memory: no file is made, read back and removed for each order.
        CICryptoService* service = CryptoService();
        made.rc = m_pJorrinthSendData(made.queryId, service,
                                      service ? nullptr : reinterpret_cast<PFN_JORRINTH_ENCRYPT>(m_pCoding),
                                      service ? nullptr : reinterpret_cast<PFN_JORRINTH_SIGN>(m_pSign),
                                      made.message, &made.status, &made.data, sql);
        made.message[sizeof made.message - 1] = 0;
        made.inMemory = !made.message[0] && !made.data.empty();
        return;
    }
    if (CICryptoService* service = CryptoService())
        made.rc = m_pJorrinthEx(made.queryId, service, made.message, &made.status);
    else
        made.rc = m_pJorrinth(made.queryId, reinterpret_cast<PFN_JORRINTH_ENCRYPT>(m_pCoding),
                              reinterpret_cast<PFN_JORRINTH_SIGN>(m_pSign), made.message, &made.status);
    made.message[sizeof made.message - 1] = 0;
    if (!made.message[0]) made.file = PaymentFileName(made.queryId);
}

bool CQueryWnd::CanPrepareAhead(const sQuery& query) {
    const sQueryType* type = FindMailQueryType(query.QueryType);
    return type && type->Option1 && IsPaymentType(query.QueryType);
}

void CQueryWnd::PrepareAhead() {
    std::vector<std::pair<long, COrnError>> next;
    next.swap(m_AheadNext);
    if (!m_pAhead || m_bKeyRefused) return;
    if (CryptoService() ? !m_pJorrinthEx : !m_pJorrinth) return;
    for (const auto& [id, status] : next)
        m_pAhead->Start(id, status, [this](brennox::PreparedPayment& made) {
            MarvoSql* sql = ThreadSql();
            MarvoSql::ThreadConnectionScope own(sql);
            // No turn of its own: the connection keeps the marks' transaction
            // to the marks, and the threads' crypto runs side by side.
            MakePaymentFile(made, sql);
        });
}

long CQueryWnd::SendPaymentInstruction(CMailMessage& message, sQuery& query) {
    TollivaneV2& mail = brennox::Transport();
    COrnError& st = query.Err;
    orn::StagePoint("signing");
    if (CryptoService() ? !m_pJorrinthEx : !m_pJorrinth) return -1;
    // Made while the order before went, or now: what was made ahead for an
    // order that changed since is made again.
    brennox::PreparedPayment made;
    auto same = [](const COrnError& a, const COrnError& b) {
        return a.Status == b.Status && a.ErrorType == b.ErrorType && a.Error == b.Error &&
               a.ErrorText == b.ErrorText;
    };
    if (!m_pAhead || !m_pAhead->Take(query.ID, made) || !same(made.before, st)) {
        if (!made.file.IsEmpty()) DeleteFile(made.file);
        made = brennox::PreparedPayment();
        made.queryId = query.ID;
        made.status = st;
        MakePaymentFile(made, m_pDlg ? &m_pDlg->m_Sql : MainConnection);
    }
    st = made.status;
    if (made.message[0]) {
        CString text;
        text.Format("Формирование платежной инструкции:\r\n%s", made.message);
        Log("...ERROR: " + text + "\r\n");
        EndDelivery(); // the order before is done with before the user is asked anything
        ::MessageBox(m_pDlg ? m_pDlg->m_hWnd : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return made.rc;
    }
    Fail(st, 8, st.ErrorType, st.Error, st.ErrorText);
    // The next order's file is made while this one is read, sent and its reply awaited.
    if (made.inMemory || !made.file.IsEmpty()) PrepareAhead();
    if (made.inMemory) {
        // The attachment a file of the module's would make: its bytes under the file's name.
        CMailAttachment file;
        file.FileName.Format("%ld.cod", query.ID);
        file.Data = std::move(made.data);
        message.m_Attachments.clear();
        message.m_Attachments.push_back(std::move(file));
    } else if (made.file.IsEmpty() || !message.CreateFileMessage(made.file, 1)) {
        Fail(st, -1, 4, -1,
             made.file.IsEmpty() ? CString("Нет каталога файла отправки") : mail.GetLastError(1));
        Log("...ERROR: " + st.ErrorText + "\r\n");
        if (!made.file.IsEmpty()) DeleteFile(made.file);
        return -1;
    } else {
        DeleteFile(made.file);
    }
    orn::StagePoint("transfer");
    if (m_bPostAhead) return PostDelivery(message, query); // 2: its replies come as the next order goes
    return Delivered(query, DeliverMessage(message, query.ID));
}

const char* const CQueryWnd::kAwaitsBank = "отправлен, ответ сервера не получен: ждет ответа банка";

bool CQueryWnd::AwaitsBank(sQuery& query, int sent) {
    if (sent == 1) return false;
    if (sent != TOLLIVANE_UNANSWERED) {
        if (m_pClaims) m_pClaims->NotGone(query.ID);
        return false;
    }
    if (m_pClaims) m_pClaims->MayHaveGone(query.ID);
    // A state the journal gives nobody to edit, and the sending's identity kept.
    Fail(query.Err, 8, 4, -1, kAwaitsBank);
    if (m_pDlg && m_pDlg->ShowReport) m_ReportAwaiting.push_back(query.ID);
    CString line;
    line.Format("...Запрос ID=%ld %s (%s)\r\n", query.ID, kAwaitsBank,
                brennox::Transport().GetLastError(1).GetString());
    Log(line);
    return true;
}

long CQueryWnd::Delivered(sQuery& query, int sent) {
    COrnError& st = query.Err;
    m_DeliveryOutcomes.insert(query.ID);
    if (sent == 1) {
        if (st.Status != 18) Fail(st, 13, 0, 0, "");
        return 1;
    }
    if (AwaitsBank(query, sent)) return sent;
    Fail(st, 14, 4, -1, brennox::Transport().GetLastError(1));
    Log("...ERROR: " + st.ErrorText + "\r\n");
    return sent;
}
