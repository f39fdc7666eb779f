// The engine window: start-up, the grid, sending one query, the transport's
// notices and allowing or forbidding sending.
#include "querywnd.h"

#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "container.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "pluginlib/passport.h"
#include "tollivane/tollivane.h"
#include "win/file.h"
#include "win/ini.h"
#include "win/module.h"
#include "win/path.h"
#include "win/thread.h"
#include "win/profile.h"

using CLIENT_SQUERY::sQuery;

BEGIN_MESSAGE_MAP(CQueryWnd, CBaseGridWnd)
ON_MESSAGE(WM_MAIL_TRANSPORT, OnTransportNotify)
END_MESSAGE_MAP()

namespace {

std::string Native(const CString& path) {
    return orn::path::NativeString(path);
}

bool ReadWhole(const CString& path, std::string& data) {
    std::ifstream in(Native(path), std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const CString& path, const std::string& data) {
    std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// A name inside the program's "TXT" folder: a bare file name, or folders
// below it; never a way out of it.
bool StaysInside(const CString& name) {
    std::string s = name.str();
    if (s.empty() || s[0] == '\\' || s[0] == '/' || s.find(':') != std::string::npos) return false;
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t next = s.find_first_of("\\/", pos);
        std::string part = s.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (part == "..") return false;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return true;
}

} // namespace

CQueryWnd::CQueryWnd() {
    SetIdMenu(IDR_MAIL_MENU);
    m_nColCount = 6;
}

CQueryWnd::~CQueryWnd() {
    if (m_pLogOff) m_pLogOff();
    if (m_hJorrinth) FreeLibrary(m_hJorrinth);
    if (m_hCrypto) FreeLibrary(m_hCrypto);
}

void CQueryWnd::SetStatus(const CString& text) {
    if (m_pDlg) m_pDlg->SetStatusText(text);
}

void CQueryWnd::Log(const CString& text, int withDate) {
    if (m_pDlg) m_pDlg->WriteLog(text, withDate);
}

void CQueryWnd::Fail(COrnError& status, long state, long type, long code, const CString& text) {
    if (state >= 0) status.Status = state;
    status.ErrorType = type;
    status.Error = code;
    status.ErrorText = text;
    if (m_hWnd) Invalidate();
}

// ---------------------------------------------------------------- grid

char* CQueryWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Обработка почты");
    return buffer;
}

ROWCOL CQueryWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_Queries.size());
}

char* CQueryWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"",        "ID",         "Наименование", "Статус",
                                         "Подписи", "Тип ошибки", "Код ошибки"};
    if (row == 0 && col >= 1 && col <= 6) std::strcpy(buffer, titles[col]);
    return buffer;
}

CString CQueryWnd::GetCellText(long row, long col) {
    if (row < 1 || row > static_cast<long>(m_Queries.size())) return CString();
    const sQuery& q = m_Queries[row - 1];
    CString text;
    switch (col) {
    case 1:
        text.Format("%ld", q.ID);
        break;
    case 2: {
        sQueryType* t = FindMailQueryType(q.QueryType);
        text = t ? t->Name : "не определено";
        break;
    }
    case 3:
        text.Format("%ld", q.Err.Status);
        break;
    case 4:
        text = q.SignState == 1 ? "все" : q.SignState < 0 ? "требуются" : "";
        break;
    case 5:
        if (q.Err.ErrorType > 0) {
            text.Format("%ld", q.Err.ErrorType);
            if (q.Err.ErrorType == 2) text = text + ". " + q.Err.ErrorText;
        }
        break;
    case 6:
        if (q.Err.Error) text.Format("%ld", q.Err.Error);
        break;
    }
    return text;
}

char* CQueryWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CString text = GetCellText(static_cast<long>(row), static_cast<long>(col));
    std::snprintf(buffer, 1024, "%s", text.GetString());
    return buffer;
}

// ---------------------------------------------------------------- start-up

void CQueryWnd::InitExchange(CMailDialog* dialog) {
    m_pDlg = dialog;
    Passport* passport = GetPassport();
    HWND owner = dialog ? dialog->m_hWnd : nullptr;
    m_hCrypto = LoadLibrary(passport->CryptDLL);
    if (!m_hCrypto) {
        m_sLastError.Format("Не могу загрузить динамическую библиотеку %s", passport->CryptDLL);
        ::MessageBox(owner, m_sLastError, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    auto find = [&](const char* name) { return GetProcAddress(m_hCrypto, name); };
    m_pDeCoding = reinterpret_cast<PFN_DECODING>(find("DeCoding"));
    m_pCheckSign = reinterpret_cast<PFN_CHECKSIGN>(find("CheckSign"));
    m_pGetErrorText = reinterpret_cast<PFN_GETERRORTEXT>(find("GetErrorText"));
    m_pCoding = reinterpret_cast<PFN_CODING>(find("Coding"));
    m_pSign = reinterpret_cast<PFN_SIGN>(find("Sign"));
    m_pGetStringInfo = reinterpret_cast<PFN_GETSTRINGINFO>(find("GetStringInfo"));
    m_pSaveKey = reinterpret_cast<PFN_SAVEKEY>(find("SaveKey"));
    m_pLogOff = reinterpret_cast<PFN_LOGOFF>(find("LogOff"));
    m_pResetPIN = reinterpret_cast<PFN_RESETPIN>(find("ResetPIN"));
    m_pSetActiveWindow = reinterpret_cast<PFN_SETACTIVEWINDOW>(find("CryptoSetActiveWindow"));
    const char* missing = !m_pDeCoding    ? "DeCoding"
                          : !m_pCheckSign ? "CheckSign"
                          : !m_pCoding    ? "Coding"
                          : !m_pSign      ? "Sign"
                                          : nullptr;
    if (missing) {
        FreeLibrary(m_hCrypto);
        m_hCrypto = nullptr;
        m_pDeCoding = nullptr, m_pCheckSign = nullptr, m_pCoding = nullptr, m_pSign = nullptr;
        m_pLogOff = nullptr;
        m_sLastError.Format("Не найдена функция %s", missing);
        ::MessageBox(owner, m_sLastError, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // The payment-instruction module: payment orders and requests need it.
    m_hJorrinth = LoadLibrary("Jorrinth.dll");
    if (m_hJorrinth) m_pJorrinth = reinterpret_cast<PFN_JORRINTH>(GetProcAddress(m_hJorrinth, "Jorrinth"));

    if (dialog) LoadPassport(passport, &dialog->m_Sql);
    m_nBankNo = GetBankNoByName(passport->BankName);
    long rc = SelectQueriesForMail();
    if (rc != 1) ShowError(rc);
    rc = LoadMailQueryTypes();
    if (rc != 1) ShowError(rc);

    // The officer's key name, for encrypting outgoing files.
    if (dialog) {
        MarvoSql& sql = dialog->m_Sql;
        long officer = GetGlobalData()->CurrOfficer;
        char key[256] = {};
        long id = 0, kind = 0;
        char name[256] = {}, login[256] = {};
        sql.SetProcCmd("OfficersSelect");
        sql.SetParam("@Officer", &officer);
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    sql.Flush();
                    sql.Bind(&id), sql.Bind(name, 255), sql.Bind(&kind), sql.Bind(login, 255),
                        sql.Bind(key, 255);
                    while (sql.Fetch())
                        m_sOfficerKeyName = key;
                }
        m_sOfficerKeyName.Trim();
    }
    if (dialog && dialog->m_hWnd && !m_hWnd) {
        if (SubclassDlgItem(IDC_MAIL_GRID, dialog)) {
            Initialize();
            CBaseGridWnd::OnInitialUpdate();
        }
        if (m_hWnd)
            for (int col = 1; col <= 6; ++col)
                SetWidthColumn(col, (int[]){0, 5, 10, 20, 10, 20, 5}[col]);
    }
    if (m_pSetActiveWindow && owner) m_pSetActiveWindow(owner);
}

long CQueryWnd::SelectQueriesForMail() {
    m_Queries.clear();
    if (!m_pDlg) return 1;
    MarvoSql& sql = m_pDlg->m_Sql;
    GlobalData* g = GetGlobalData();
    long officer = g->ModeReport ? -1 : g->CurrOfficer;
    std::vector<long> ids;
    sql.SetLangCmd(
        "SELECT ID FROM OrnQuery WHERE Status IN (8, 9, 14, 16, 17, 28) AND (?1 = -1 OR Officer = ?1) "
        "ORDER BY ID");
    sql.SetParam("@Officer", &officer);
    long id = 0;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&id);
                while (sql.Fetch())
                    ids.push_back(id);
            }
    long rc = sql.GetReturnValue();
    for (long one : ids) {
        sQuery q;
        q.ID = one;
        if (q.Load(&sql) == 1 && q.QueryType) m_Queries.push_back(q);
    }
    return rc == 0 ? 1 : rc;
}

long CQueryWnd::LoadMailQueryTypes() {
    m_MailTypes.clear();
    std::vector<sQueryType> all;
    LoadQueryTypesList(all, m_pDlg ? &m_pDlg->m_Sql : nullptr);
    for (auto& t : all)
        if (t.MailCode[0] || t.ShortText3[0]) m_MailTypes.push_back(t);
    return 1;
}

sQueryType* CQueryWnd::FindMailQueryType(long type) {
    for (auto& t : m_MailTypes)
        if (t.QueryType == type) return &t;
    return nullptr;
}

sQueryType* CQueryWnd::FindMailQueryTypeBySubject(const char* code) {
    for (auto& t : m_MailTypes)
        if (t.ShortText3[0] && std::strcmp(t.ShortText3, code) == 0) return &t;
    return nullptr;
}

sQuery* CQueryWnd::FindOrLoadQuery(long id) {
    for (auto& q : m_Queries)
        if (q.ID == id) return &q;
    if (!m_pDlg || id == 0) return nullptr;
    sQuery q;
    q.ID = id;
    if (q.Load(&m_pDlg->m_Sql) != 1 || q.QueryType == 0 || q.ID != id) return nullptr;
    m_Queries.push_back(q);
    if (m_hWnd) Invalidate();
    return &m_Queries.back();
}

// ---------------------------------------------------------------- sending one query

CString CQueryWnd::MakeBodyText(const sQuery& query, int skipEmpty) {
    CString body;
    for (auto& p : query.InputParams) {
        if (!p.Value.IsEmpty() || !skipEmpty) {
            if (body.IsEmpty()) body = "^";
            body += p.Name;
            body += "=";
            body += p.Value;
            body += "^";
        }
    }
    return body;
}

void CQueryWnd::SendQuery(sQuery& query) {
    TollivaneV2& mail = brennox::Transport();
    CMailMessage message;
    message.m_sFrom = m_sEMailClient;
    COrnError& st = query.Err;
    if (m_sEMailBank.IsEmpty()) {
        Fail(st, 14, 1, 1, st.ErrorText);
        return;
    }
    sQueryType* type = FindMailQueryType(query.QueryType);
    if (!type) {
        CString text;
        text.Format("Невозможно получить описание типа запроса № %ld.\r\nПроверьте описание типов запросов. "
                    "Возможно, данный тип был удален из описания.",
                    query.QueryType);
        Fail(st, 14, 1, 1, text);
        return;
    }
    message.AddMultipleRecipients(m_sEMailBank);
    CString account;
    char iban[64] = {};
    query.IBAN.Get(iban, sizeof iban, IBAN_STORED);
    if (iban[0])
        account = iban;
    else
        account.Format(GetGlobalData()->IbanMode == 1 ? "%.28d" : "%.13d", 0);
    message.m_sSubject.Format("%s %ld %s", type->MailCode, query.ID, account.GetString());
    // One identity per query: a query sent again after an interrupted session is known to the bank as the
    // same.
    CString domain = m_sEMailClient.Mid(m_sEMailClient.Find('@') + 1);
    message.m_sMessageId.Format("<orn.%s.%ld.%ld@%s>", GetPassport()->ID, query.QueryType, query.ID,
                                domain.GetString());

    bool payment =
        query.QueryType == 9 || query.QueryType == 29 || query.QueryType == 62 || query.QueryType == 229;
    if (type->Option1 && payment) {
        if (m_bKeyRefused) {
            Fail(st, 14, 3, 1, st.ErrorText);
            return;
        }
        if (!m_pJorrinth) {
            Fail(st, 14, 1, -1, "Не загружен модуль формирования платежной инструкции Jorrinth.dll");
            return;
        }
        char error[1024] = {};
        long rc = m_pJorrinth(query.ID, m_pCoding, m_pSign, error, &st, nullptr);
        if (error[0]) {
            CString text;
            text.Format("Формирование платежной инструкции:\r\n%s", error);
            ::MessageBox(m_pDlg ? m_pDlg->m_hWnd : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        CString file;
        file.Format("%s%ld.cod", GetTmpDir(), query.ID);
        st.Status = 8;
        if (!message.CreateFileMessage(file, 1)) {
            Fail(st, -1, 4, 0, mail.GetLastError(1));
            Log("...ERROR: " + st.ErrorText + "\r\n");
            return;
        }
        DeleteFile(file);
        (void)rc;
    } else {
        int run = GetPrivateProfileInt("Options", "Run", 1, orn::path::InProgramFolder("Kestlewin.ini"));
        CString body = MakeBodyText(query, run);
        if (type->Option1) {
            st.Status = 9;
            CString file;
            file.Format("%s%ld.cod", GetTmpDir(), query.ID);
            if (CryptToFile(&query, body, body.GetLength(), file, st, 0, "") != 0) return;
            st.Status = 8;
            bool attached = message.CreateFileMessage(file, 1);
            DeleteFile(file);
            if (!attached) {
                Fail(st, -1, 4, 0, "Не удалось приложить файл " + file);
                Log("...ERROR: " + st.ErrorText + "\r\n");
                return;
            }
            // The file a query names is sent from the program's "TXT" folder only.
            long t = query.QueryType;
            if (t == 26 || t == 157 || t == 503 || t == 507 || t == 599) {
                CString name, size;
                query.GetParam("NameFile", name);
                query.GetParam("FileSize", size);
                if (!name.IsEmpty()) {
                    CString path = orn::path::InProgramFolder("TXT\\" + name);
                    std::string data;
                    if (!StaysInside(name)) {
                        Fail(st, 14, 2, 1, "Недопустимое имя файла: " + name);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                    if (!ReadWhole(path, data)) {
                        Fail(st, -1, 2, 2, "Не удалось прочитать файл " + path);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                    if (m_nBankNo == 1 && t == 26) {
                        bool sizeOk = size.IsEmpty() || std::atol(size) == static_cast<long>(data.size());
                        if (!sizeOk || data.size() > 5242880) {
                            CString text =
                                sizeOk
                                    ? "Размер файла превышает 5 Мб"
                                    : "Размер файла не соответствует величине, указанной в параметре запроса";
                            Fail(st, 14, 2, 1, text + ": " + path);
                            Log(st.ErrorText);
                            return;
                        }
                    }
                    CString cod;
                    cod.Format("%sfile%ld.cod", GetTmpDir(), query.ID);
                    if (CryptToFile(&query, data.data(), static_cast<long>(data.size()), cod, st, 1, "") != 0)
                        return;
                    st.Status = 8;
                    message.CreateFileMessage(cod, 0);
                    DeleteFile(cod);
                }
            }
        } else {
            message.CreateTextMessage(body);
        }
    }
    if (mail.SendMailMessage(message) != 1) {
        Fail(st, 14, 4, -1, mail.GetLastError(1));
        CString line;
        line.Format("...ERROR: Отправка запроса ID: %ld - %s\r\n", query.ID, st.ErrorText.GetString());
        Log(line);
        return;
    }
    // The transport's delivery notice has marked it sent (18) already.
    if (st.Status != 18) Fail(st, 13, 0, 0, "");
    if (m_hWnd) Invalidate();
}

// ---------------------------------------------------------------- transport notices

LRESULT CQueryWnd::OnTransportNotify(WPARAM wparam, LPARAM value) {
    int code = static_cast<int>(wparam);
    const char* text = reinterpret_cast<const char*>(value);
    CString status, log;
    bool local = brennox::Transport().GetIsLocal() != 0;
    auto percent = [](long bytes, long size) { return size ? static_cast<long>(bytes * 100.0 / size) : 0L; };
    switch (code) {
    case 1:
        m_nInSize = static_cast<long>(value);
        m_nInNumber = m_nInNumber + 1 > m_nInCount ? 1 : m_nInNumber + 1;
        m_nInBytes = 0;
        status.Format("Принимается сообщение %ld из %ld (%ld байт)...", m_nInNumber, m_nInCount, m_nInSize);
        log = local ? "%s : Чтение из локального каталога - " : "%s : Прием - ";
        break;
    case 2:
        m_nInBytes += static_cast<long>(value);
        if (m_nInSize) {
            status.Format("Принимается сообщение %ld из %ld (получено байт %ld из %ld (%ld%%))...",
                          m_nInNumber, m_nInCount, m_nInBytes, m_nInSize, percent(m_nInBytes, m_nInSize));
            log.Format("...%ld%%%%", percent(m_nInBytes, m_nInSize));
        }
        break;
    case 3:
        status.Format("Сообщение  %ld из %ld принято успешно (размер %ld байт) !", m_nInNumber, m_nInCount,
                      m_nInBytes);
        log = "...OK!\r\n";
        break;
    case 4:
        m_nInCount = static_cast<long>(value);
        m_nInNumber = 0;
        if (m_nInCount)
            status.Format("Принимается %ld сообщений ...", m_nInCount);
        else
            status = "Нет сообщений для приема.";
        log = "%s : " + status + "\r\n";
        break;
    case 6:
        status.Format("Установка соединения с сервером POP3: %s...", text ? text : "");
        log = CString("%s : Cоединение с сервером POP3: ") + (text ? text : "") + "...";
        break;
    case 7:
        status = "Соединение с сервером POP3 установлено!";
        log = "...OK\r\n";
        break;
    case 8:
        status = "Разрыв соединения с сервером POP3...";
        log = "%s : Разрыв соединения с сервером POP3...";
        break;
    case 9:
        status = "Соединение с сервером POP3 разорвано!";
        log = "...OK\r\n";
        break;
    case 14:
        status = "Ошибка соединения с сервером POP3!";
        log = "...ERROR!!\r\n";
        break;
    case 20:
        status.Format("Ошибка приема сообщения %ld из %ld (размер %ld байт) !", m_nInNumber, m_nInCount,
                      m_nInBytes);
        log = "...ERROR!\r\n";
        break;
    case 21:
    case 135:
        log.Format("попытка %ld...", static_cast<long>(value) + 1);
        break;
    case 101:
        ++m_nOutNumber;
        status.Format("Отправляется сообщение %ld из %ld...", m_nOutNumber, m_nOutCount);
        log = local ? "%s : Помещение в локальный каталог - " : "%s : Отправка - ";
        break;
    case 103:
        ++m_nOutSent;
        status.Format("Сообщение %ld из %ld отправлено успешно !", m_nOutNumber, m_nOutCount);
        log = local ? "...OK!!\r\n" : "...OK!!";
        break;
    case 110:
        m_nOutSize = static_cast<long>(value);
        m_nOutBytes = 0;
        break;
    case 111:
        status.Format("Установка соединения с сервером SMTP: %s...", text ? text : "");
        log = CString("%s : Cоединение с сервером SMTP: ") + (text ? text : "") + "...";
        break;
    case 112:
        status = "Соединение с сервером SMTP установлено!";
        log = "...OK!!\r\n";
        break;
    case 113: {
        CString subject = text ? text : "";
        if (subject.Find("STAT_CONNECT") >= 0 || subject.Find("CRM_OFFER") >= 0) {
            status = "Выполнена отправка статистики дозвона клиента...";
            log = status + "\r\n";
            break;
        }
        status = "Изменение состояния запроса на \"Отправлен\"...";
        long id = 0;
        int ok = MarkQuerySent(subject, id);
        log.Format("...Установка состояния \"Отправлен\" ID=%ld - %s.\r\n", id, ok == 1 ? "OK" : "ERROR");
        break;
    }
    case 114:
        status = "Разрыв соединения с сервером SMTP...";
        log = "%s : Разрыв соединения с сервером SMTP...";
        break;
    case 115:
        status = "Соединение с сервером SMTP разорвано!";
        log = "...OK!!\r\n";
        break;
    case 120:
        status = "Ошибка соединения с сервером SMTP!";
        log = "...ERROR!!\r\n";
        break;
    case 121:
        status = "Авторизация SMTP...";
        log = " Авторизация SMTP...";
        break;
    case 123:
        status = "Авторизация SMTP выполнена успешно!";
        log = "...OK!";
        break;
    case 124:
        status = "Авторизация SMTP не выполнена!";
        log = "...ERROR!!\r\n";
        break;
    case 125:
        status = "Ошибка отправки сообщения...";
        log = CString("...ERROR! ") + (text ? text : "");
        break;
    case 130:
        status.Format("Ошибка отправки сообщения %ld из %ld.", m_nOutNumber, m_nOutCount);
        log = "...ERROR!!\r\n";
        break;
    case 207:
        status = "Ошибка открытия удаленного соединения!";
        log = "%s : ...ERROR (открытие удаленного соединения)!!!\r\n";
        break;
    default:
        break;
    }
    if (!log.IsEmpty()) Log(log, log.Find("%s") >= 0 ? 1 : 0);
    if (!status.IsEmpty() && m_pDlg && m_pDlg->m_hWnd) m_pDlg->SetDlgItemText(IDC_MAIL_STATUS, status);
    return 1;
}

int CQueryWnd::MarkQuerySent(const CString& subjectText, long& queryId) {
    queryId = 0;
    try {
        std::string s = subjectText.str();
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos) return 0;
        s = s.substr(b);
        size_t blank = s.find(' ', 1);
        if (blank == std::string::npos) return 0;
        size_t d = s.find_first_not_of(' ', blank);
        if (d == std::string::npos) return 0;
        queryId = std::atol(s.c_str() + d);
        if (queryId == 0) return 0;
        sQuery* q = FindOrLoadQuery(queryId);
        if (!q) return 0;
        if (m_pDlg && m_pDlg->ShowReport) m_ReportSent.push_back(*q);
        q->Err.Status = 18;
        q->Err.ErrorType = 0;
        q->Err.Error = 0;
        long rc = q->Update(0, m_pDlg ? &m_pDlg->m_Sql : nullptr, 0);
        if (m_hWnd) Invalidate();
        return rc == 1 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void CQueryWnd::SetMailFolder() {
    CString def = orn::path::ProgramFolder() + "\\MailBox\\";
    CString value = orn::profile::GetString(m_pDlg->Section(), "MailLocalPath", def);
    char full[1024] = {};
    if (GetFullPathName(value, sizeof full, full, nullptr)) value = full;
    brennox::Transport().SetLocalPath(value);
}

void CQueryWnd::ClearMailHistory() {
    int days = static_cast<int>(orn::profile::GetInt(m_pDlg->Section(), "LogTime", 30));
    SetStatus("Очистка истории сообщений...");
    brennox::Transport().ClearLog(days);
}

// ---------------------------------------------------------------- allow and forbid

long CQueryWnd::MainEnableDisableQuery(long newState, sQuery& query) {
    try {
        MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : nullptr;
        query.Load(sql);
        long before = query.Err.Status;
        bool qualifies = newState == 17 ? (before == 16 || before == 28) : (before == 17 || before == 28);
        if (!qualifies) return 0;
        COrnError copy = query.Err;
        bool keep28 = false;
        if (newState == 17) {
            // A query becomes ready to send only by being signed.
            typedef long (*PFN_CREATESIGN)(sQuery*, BYTE**, long*, char*, char*, long);
            auto sign = m_hJorrinth
                            ? reinterpret_cast<PFN_CREATESIGN>(GetProcAddress(m_hJorrinth, "CreateSignQuery"))
                            : nullptr;
            if (!sign) {
                ::MessageBox(nullptr,
                             "Не могу загрузить модуль формирования платежной инструкции Jorrinth.dll",
                             "Ошибка", MB_OK | MB_ICONERROR);
                return -1;
            }
            query.Err.Status = 16;
            BYTE* buffer = nullptr;
            long length = 0;
            char error[1024] = {}, right[4] = {};
            long signedRc = sign(&query, &buffer, &length, error, right, sizeof right);
            free(buffer);
            keep28 = query.Err.Status == 28;
            if (signedRc != 1 && !(signedRc == -179 && before == 17)) {
                query.Err = copy;
                return signedRc;
            }
        }
        // Signing that leaves the query waiting for more signatures keeps it in 28.
        query.Err.Status = keep28 ? 28 : newState;
        query.Err.ErrorType = 0;
        query.Err.Error = 0;
        long rc = query.Update(0, sql, 0);
        if (rc != 1) {
            query.Err = copy;
            ShowError(rc);
        }
        query.Load(sql);
        return rc;
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в CQueryWnd::MainEnableDisableQuery", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return 0;
    }
}
