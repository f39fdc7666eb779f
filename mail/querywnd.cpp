// The engine window: start-up, the grid, sending one query, the transport's
// notices and allowing or forbidding sending.
#include "mailfiles.h"
#include "querywnd.h"
#include "sendahead.h"

#include "resource.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "container.h"
#include "exchangeholder.h"
#include "database/errors.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "sendclaims.h"
#include "sendingkey.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/classloader.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/stagepoint.h"
#include "pluginlib/storedsigns.h"
#include "pluginlib/exchange.h"
#include "pluginlib/ftable.h"
#include "pluginlib/passport.h"
#include "pluginlib/querymng.h"
#include "pluginlib/querystream.h"
#include "crypto/service.h"
#include "platform/win/mfc/app.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/thread.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

BEGIN_MESSAGE_MAP(CQueryWnd, CBaseGridWnd)
ON_MESSAGE(WM_MAIL_TRANSPORT, OnTransportNotify)
ON_MESSAGE(WM_MAIL_TRANSPORT_BATCH, OnTransportBatch)
ON_MESSAGE(0x740E, OnImportCertificates)
ON_COMMAND(32780, OnAllowSending)
ON_COMMAND(32781, OnDenySending)
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

using orn::mailfiles::Native;

using orn::mailfiles::ReadWhole;

// The part of a query's Message-ID that tells its sendings apart: none for
// its first, else the time of the sending it follows (its stored sent mark).
CString SendingAfter(const Date& sent) {
    CString part;
    if (sent.ToLong() == 0) return part;
    try {
        part.Format(".%04ld%02u%02u%02ld%02ld%02ld", sent.GetYear(), static_cast<unsigned>(sent.GetMonth()),
                    static_cast<unsigned>(sent.GetDay()), sent.GetHour(), sent.GetMinute(), sent.GetSecond());
    } catch (const std::exception&) {
        part.Format(".%ld", sent.ToLong());
    }
    return part;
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

// The types whose message carries the file named by "NameFile"; some only
// for the banks the edition names (settings: unset, no bank matches).
bool NamesItsFile(long type, long bankNo) {
    if (type == 26 || type == 157 || type == 503 || type == 507 || type == 599) return true;
    const long bankCode = GetPassport()->MFO % 1000;
    auto isBank = [&](const char* key) {
        long code = orn::profile::GetInt("Mail", key, -1);
        return code >= 0 && code == bankCode;
    };
    if ((type == 52 || type == 154 || type == 164) && isBank("NameFileBankCode1")) return true;
    if ((type == 154 || type == 155 || type == 156) && isBank("NameFileBankCode2")) return true;
    return (type == 106 || type == 204 || type == 220) && bankNo == 8;
}

} // namespace

CQueryWnd::CQueryWnd() {
    SetIdMenu(IDR_MAIL_MENU);
    m_nColCount = 6;
    LoadDanthorne();
}

void CQueryWnd::LoadDanthorne() {
    const CString ini = orn::path::ProgramFolder() + "\\ornclient.ini";
    m_bVipProc = static_cast<long>(GetPrivateProfileInt("VIPProc", "Enable", 0, ini));
    if (!m_bVipProc) return;
    const char* missing = nullptr;
    m_hDanthorne = LoadLibrary("Danthorne.dll");
    if (!m_hDanthorne) {
        ::MessageBox(m_hWnd, "Не могу загрузить Danthorne.dll", "", MB_OK | MB_ICONERROR);
        m_bVipFailed = true;
        return;
    }
    m_pAnswerQueryProcess =
        reinterpret_cast<PFN_ANSWERQUERYPROCESS>(GetProcAddress(m_hDanthorne, "AnswerQueryProcess"));
    m_pGetEmailByAccount =
        reinterpret_cast<PFN_GETEMAILBYACCOUNT>(GetProcAddress(m_hDanthorne, "GetEmailByAccount"));
    m_pIsRightEmail = reinterpret_cast<PFN_ISRIGHTEMAIL>(GetProcAddress(m_hDanthorne, "IsRightEmail"));
    if (!m_pAnswerQueryProcess)
        missing = "AnswerQueryProcess";
    else if (!m_pGetEmailByAccount)
        missing = "GetEmailByAccount";
    else if (!m_pIsRightEmail)
        missing = "IsRightEmail";
    if (missing) {
        ::MessageBox(m_hWnd, CString("Не могу загрузить функцию ") + missing, "", MB_OK | MB_ICONERROR);
        m_bVipFailed = true;
    }
}

CQueryWnd::~CQueryWnd() {
    m_pAhead.reset(); // its thread may hold the payment-instruction module
    StopSentMarks();
    ShutSideSql();
    m_pQueryMng.reset();
    FreeExchangeObjects();
    ReleaseMailFileModules();
    if (m_pLogOff) m_pLogOff();
    if (m_hNolvastre) FreeLibrary(m_hNolvastre);
    if (m_hDanthorne) FreeLibrary(m_hDanthorne);
    if (m_hCrypto) FreeLibrary(m_hCrypto);
    if (m_hJorrinth) FreeLibrary(m_hJorrinth);
    if (m_hKestlewin) FreeLibrary(m_hKestlewin);
    m_pCryptoClass.reset();
}

void CQueryWnd::SetStatus(const CString& text) {
    if (m_pDlg) m_pDlg->SetStatusText(text);
}

void CQueryWnd::Log(const CString& text, int withDate) {
    DrainNotices(); // the transport's lines that came before it first
    if (m_pDlg) m_pDlg->WriteLog(text, withDate);
}

void CQueryWnd::Fail(COrnError& status, long state, long type, long code, const CString& text) {
    if (state >= 0) status.Status = state;
    status.ErrorType = type;
    status.Error = code;
    status.ErrorText = text;
    Repaint();
}

void CQueryWnd::Repaint() {
    if (!m_hWnd) return;
    if (!m_bSession) {
        Invalidate();
        return;
    }
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    long long last = m_nLastRepaintMs.load();
    if (now - last >= kRepaintMs && m_nLastRepaintMs.compare_exchange_strong(last, now)) {
        m_bRepaintPending = false;
        Invalidate();
    } else {
        m_bRepaintPending = true;
    }
}

void CQueryWnd::FlushRepaint() {
    if (m_bRepaintPending.exchange(false) && m_hWnd) Invalidate();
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

CString CQueryWnd::SignStateText(const sQuery& q) {
    const long sign = orn::plug::ShownSignState(q.SignState, q.Err.Status);
    return sign == 1 ? "все" : sign < 0 ? "требуются" : "";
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
    case 3: {
        auto status = FindAnalytic(m_Statuses, q.Err.Status);
        text = status ? status->Name : "не определено";
        break;
    }
    case 4:
        text = SignStateText(q);
        break;
    case 5:
        if (q.Err.ErrorType > 0) {
            auto type = FindAnalytic(m_ErrorTypes, q.Err.ErrorType);
            text = type ? type->Name : "не определено";
            // The error's own text tells what went wrong (a file, a refusal, the transport).
            if (!q.Err.ErrorText.IsEmpty()) text = text + ". " + q.Err.ErrorText;
        }
        break;
    case 6:
        if (q.Err.Error) text.Format("%ld", q.Err.Error);
        break;
    }
    return text;
}

void CQueryWnd::GetCellStyle(long row, long col, CGXStyle& style) {
    if (row < 1 || row > static_cast<long>(m_Queries.size())) return;
    const sQuery& q = m_Queries[row - 1];
    // The state shows in the colour of the row's text; an error outweighs it.
    if (q.Err.Error != 0)
        style.SetTextColor(kRowError);
    else if (q.Err.Status == 12)
        style.SetTextColor(kRowAnswered);
    else if (q.Err.Status == 13 || q.Err.Status == 18)
        style.SetTextColor(kRowSent);
    else if (q.Err.Status == 16)
        style.SetTextColor(kRowPrepared);
    else if (q.Err.Status == 17)
        style.SetTextColor(kRowReady);
    // A query the automatic import of payment files made.
    for (const auto& p : q.InputParams)
        if (std::strcmp(p.Name, "_IsAutoImport") == 0) {
            if (std::strcmp(p.Value, "1") == 0) style.SetInterior(kRowAutoImport);
            break;
        }
    if (col == 1 || col == 6) style.SetHorizontalAlignment(DT_RIGHT);
    const long sign = orn::plug::ShownSignState(q.SignState, q.Err.Status);
    if (col == 4 && (sign == 1 || sign < 0)) {
        CGXFont font;
        font.SetBold(TRUE);
        // The missing signatures stand out from the complete ones.
        if (sign < 0) font.SetItalic(TRUE);
        style.SetFont(font);
    }
}

char* CQueryWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CString text = GetCellText(static_cast<long>(row), static_cast<long>(col));
    GetCellStyle(static_cast<long>(row), static_cast<long>(col), style);
    std::snprintf(buffer, 1024, "%s", text.GetString());
    return buffer;
}

// ---------------------------------------------------------------- start-up

void CQueryWnd::InitExchange(CMailDialog* dialog) {
    m_pDlg = dialog;
    Passport* passport = GetPassport();
    HWND owner = dialog ? dialog->m_hWnd : nullptr;
    if (!CheckModuleSetting(passport->CryptDLL, "Passport.CryptDLL", m_sLastError)) {
        ::MessageBox(owner, m_sLastError, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    m_hCrypto = LoadLibrary(passport->CryptDLL);
    if (!m_hCrypto) {
        m_sLastError.Format("Не могу загрузить динамическую библиотеку %s", passport->CryptDLL);
        ::MessageBox(owner, m_sLastError, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    auto find = [&](const char* name) { return GetProcAddress(m_hCrypto, name); };
    m_pDeCoding = reinterpret_cast<PFN_DECODING>(find("DeCoding"));
    m_pCheckSign = reinterpret_cast<PFN_CHECKSIGN>(find("CheckSign"));
    m_pImportPKC7Cert = reinterpret_cast<PFN_IMPORTPKC7CERT>(find("ImportPKC7Cert"));
    m_pImportPKC7CertAuto = reinterpret_cast<PFN_IMPORTPKC7CERT>(find("ImportPKC7CertAuto"));
    m_pImportQuietAllCert = reinterpret_cast<void*>(find("ImportPKC7CertAutoQuietAllCert"));
    m_pGetErrorText = reinterpret_cast<PFN_GETERRORTEXT>(find("GetErrorText"));
    m_pCoding = reinterpret_cast<PFN_CODING>(find("Coding"));
    m_pSign = reinterpret_cast<PFN_SIGN>(find("Sign"));
    m_pGetStringInfo = reinterpret_cast<PFN_GETSTRINGINFO>(find("GetStringInfo"));
    m_pGetStringInfoByStruct = reinterpret_cast<PFN_GETSTRINGINFOBYSTRUCT>(find("GetStringInfoByStruct"));
    m_pSaveKey = reinterpret_cast<PFN_SAVEKEY>(find("SaveKey"));
    m_pLogOff = reinterpret_cast<PFN_LOGOFF>(find("LogOff"));
    m_pResetPIN = reinterpret_cast<PFN_RESETPIN>(find("ResetPIN"));
    m_pGetCurrPubKeyID = reinterpret_cast<PFN_GETCURRPUBKEYID>(find("GetCurrPubKeyID"));
    m_pGetCurrentKeyName = reinterpret_cast<PFN_GETCURRENTKEYNAME>(find("GetCurrentKeyName"));
    m_pGetCurrentPubKeyID = reinterpret_cast<PFN_GETCURRENTPUBKEYID>(find("GetCurrentPubKeyID"));
    m_pSetActiveWindow = reinterpret_cast<PFN_SETACTIVEWINDOW>(find("CryptoSetActiveWindow"));
    m_pCheckExistCertAttribut = reinterpret_cast<PFN_CHECKEXISTCERTATTRIBUT>(find("CheckExistCertAttribut"));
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
    // The module's own class object, when it offers one: "C" and its name up to the first dot.
    {
        CString module = passport->CryptDLL;
        int slash = std::max(module.ReverseFind('\\'), module.ReverseFind('/'));
        CString bare = module.Mid(slash + 1);
        if (bare.Find('.') >= 0) bare = bare.Left(bare.Find('.'));
        CString className = "C" + bare;
        m_pCryptoClass = std::make_unique<CClassLoader>();
        m_sCryptoClassError.Empty();
        if (!m_pCryptoClass->LoadClass(className, passport->CryptDLL) || !CryptoService()) {
            m_sCryptoClassError = m_pCryptoClass->GetErrorText();
            m_pCryptoClass.reset();
        } else if (owner) {
            CryptoService()->Op3(reinterpret_cast<long>(owner));
        }
    }
    // The state-PKI module checks the officer's key through a module of its own.
    if (CString(passport->CryptDLL).CompareNoCase("Mirvoskan.dll") == 0) {
        m_hNolvastre = LoadLibrary("Nolvastre.dll");
        if (m_hNolvastre)
            m_pCheckOfficerKey = reinterpret_cast<PFN_CHECKOFFICERKEY>(
                GetProcAddress(m_hNolvastre, "NolvastreCheckOfficerKey"));
    }
    // The payment-instruction module: payment orders and requests need it.
    const char* jorrinth = "Jorrinth.dll";
    HMODULE probe = LoadLibrary(jorrinth);
    if (!probe) {
        CString text;
        text.Format("Не могу загрузить модуль формирования платежной инструкции %s!\r\nПлатежные поручения и "
                    "требования в рублях не будут отправлены в банк!",
                    jorrinth);
        ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
    } else {
        m_hJorrinth = LoadLibrary(jorrinth);
        if (m_hJorrinth) {
            const char* name = CryptoService() ? "JorrinthEx" : "Jorrinth";
            FARPROC fn = GetProcAddress(m_hJorrinth, name);
            if (CryptoService())
                m_pJorrinthEx = reinterpret_cast<PFN_JORRINTHEX>(fn);
            else
                m_pJorrinth = reinterpret_cast<PFN_JORRINTH>(fn);
            if (!fn) {
                CString text;
                text.Format(
                    "В модуле %s не найдена функция %s.\r\nЗапросы типа № 9 и 29 не будут отправлены в "
                    "банк. Проверьте наличие данного модуля в рабочем каталоге либо его версию.",
                    jorrinth, name);
                ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
            }
            // Missing, it is the payment-instruction module that says so, order by order.
            if (!m_hKestlewin) m_hKestlewin = LoadLibrary(orn::path::ProgramFolder() + "\\Kestlewin.dll");
            m_pCreateBuffer = reinterpret_cast<PFN_CREATEBUFFER>(GetProcAddress(m_hJorrinth, "CreateBuffer"));
            m_pJorrinthSendFileName = reinterpret_cast<PFN_JORRINTHSENDFILENAME>(
                GetProcAddress(m_hJorrinth, "JorrinthSendFileName"));
            m_pJorrinthRemoveLeft = reinterpret_cast<PFN_JORRINTHREMOVELEFTSENDFILES>(
                GetProcAddress(m_hJorrinth, "JorrinthRemoveLeftSendFiles"));
            m_pJorrinthSendData =
                reinterpret_cast<PFN_JORRINTHSENDDATA>(GetProcAddress(m_hJorrinth, "JorrinthSendData"));
        } else {
            CString text;
            text.Format(
                "Не возможно загрузить модуль формирования платежных инструкций %s.\r\nЗапросы типа № 9 и "
                "29 не будут отправлены в банк. Проверьте наличие данного модуля в рабочем каталоге либо "
                "его версию.",
                jorrinth);
            ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
        }
        FreeLibrary(probe);
    }

    MarvoSql* sql = dialog ? &dialog->m_Sql : nullptr;
    LoadAnalyticNames(m_Statuses, 550, sql, 1);
    LoadAnalyticNames(m_ErrorTypes, 551, sql, 1);
    if (dialog) LoadPassport(passport, sql);
    m_nBankNo = GetBankNoByName(passport->BankName);
    m_sInitRefusal.Empty();
    if (dialog && !dialog->m_Sql.IsConnected()) {
        m_sInitRefusal = "не удалось соединиться с базой данных при открытии окна почты";
        // The server's reason ("too many clients already" and the like).
        if (const CString server = DatabaseReason(dialog->m_Sql); !server.IsEmpty())
            m_sInitRefusal += ": " + server;
    }
    long rc = SelectQueriesForMail();
    if (rc != 1) {
        ShowError(rc);
        if (m_sInitRefusal.IsEmpty()) m_sInitRefusal.Format("не прочитан список запросов (код %ld)", rc);
    }
    rc = LoadMailQueryTypes();
    if (rc != 1) {
        ShowError(rc);
        if (m_sInitRefusal.IsEmpty()) m_sInitRefusal.Format("не прочитаны типы запросов (код %ld)", rc);
    }

    // The officer's key name, for encrypting outgoing files.
    if (dialog) {
        long officer = GetGlobalData()->CurrOfficer;
        char key[256] = {};
        long id = 0, kind = 0;
        char name[256] = {}, login[256] = {};
        sql->SetProcCmd("OfficersSelect");
        sql->SetParam("@Officer", &officer);
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    sql->Flush();
                    sql->Bind(&id), sql->Bind(name, 255), sql->Bind(&kind), sql->Bind(login, 255),
                        sql->Bind(key, 255);
                    while (sql->Fetch())
                        m_sOfficerKeyName = key;
                }
        m_sOfficerKeyName.Trim();
    }
    if (m_sOfficerKeyName.IsEmpty()) m_sOfficerKeyName = CString(passport->ID).Trim();
    CreateExchangeObjects();
    LoadMailFileModule();
    LoadCertFolder();
    if (dialog && dialog->m_hWnd && !m_hWnd) {
        if (SubclassDlgItem(IDC_MAIL_GRID, dialog)) {
            Initialize();
            CBaseGridWnd::OnInitialUpdate();
            m_Popup.Attach(this, this);
        }
        if (m_hWnd)
            for (int col = 1; col <= 6; ++col)
                SetWidthColumn(col, (int[]){0, 5, 10, 20, 10, 20, 5}[col]);
        // Each title whole in the screen's font, and the texts of the queries listed so far, within the grid.
        if (m_hWnd) quintarel::FitColumnsToWindow(*this, 0, 200);
    }
    if (m_pSetActiveWindow && owner) m_pSetActiveWindow(owner);
    // The bank's settings: the subject's form (code 31) and the signature mode (code 15).
    bool found = false;
    sChoiceAnalytic subject;
    subject.AnalyticType = 810, subject.AnalyticCode = 31;
    subject.Select(3810, sql, &found);
    m_nSubjectFormat = found && subject.IsOpen ? (std::strcmp(subject.AnalyticName, "2") == 0 ? 0 : 1) : 0;
    sChoiceAnalytic mode;
    mode.AnalyticType = 810, mode.AnalyticCode = 15;
    found = false;
    mode.Select(3810, sql, &found);
    m_nNumberSetting = found && mode.IsOpen ? std::max(1L, std::atol(mode.AnalyticName)) : 1;
}

CICryptoService* CQueryWnd::CryptoService() const {
    // The crypto module's class is the interface's first base; its type is the module's own.
    return m_pCryptoClass ? reinterpret_cast<CICryptoService*>(m_pCryptoClass->GetObject()) : nullptr;
}

long CQueryWnd::SelectQueriesForMail() {
    orn::StagePoint("selecting");
    m_Queries.clear();
    if (!m_pDlg) return 1;
    CWaitCursor wait;
    MarvoSql& sql = m_pDlg->m_Sql;
    GlobalData* g = GetGlobalData();
    long officer = g->ModeReport ? -1 : g->CurrOfficer;
    long anyType = -1, zero = 0, forMail = 1;
    Account none;
    long bal = none.GetBalance(), cli = none.GetClient(), key = none.GetKey();
    Date from(0L), to(0L);
    sql.SetProcCmd("OrnQueryList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@QueryType", &anyType);
    sql.SetParam("@AccBalance", &bal);
    sql.SetParam("@AccClient", &cli);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@DateIn1", &from);
    sql.SetParam("@DateIn2", &to);
    sql.SetParam("@ForMail", &forMail);
    sql.SetParam("@ReestrType", &zero);
    sql.SetParam("@Offc", &zero);
    sql.SetParam("@QueryID", &zero);
    bool taken = false, withParams = false;
    // Room for as many parameters as the query before had: a list grown by one
    // parameter at a time copies each (a parameter has no cheap move).
    size_t paramsHint = 0;
    m_ParamsLeft.clear();
    ReadQueryRows(
        sql, sql.IsADO() != 0,
        [&](const sQueryHeaderRow& h) {
            // Only the states the exchange sends or checks; the parameters of
            // those it only shows stay in the database until asked for.
            taken = h.state == 8 || h.state == 9 || h.state == 14 || h.state == 16 || h.state == 17 ||
                    h.state == 28;
            if (!taken) return;
            withParams = IsSendState(h.state);
            if (!m_Queries.empty() && !m_Queries.back().InputParams.empty())
                paramsHint = m_Queries.back().InputParams.size();
            sQuery& q = m_Queries.emplace_back();
            h.Fill(q);
            if (withParams)
                q.InputParams.reserve(paramsHint);
            else
                m_ParamsLeft.push_back(q.ID);
        },
        [&](const sQueryParamRow& p) {
            if (taken && withParams && !m_Queries.empty())
                m_Queries.back().AddParam(sInputParam(m_Queries.back().ID, p.num, p.name, p.value));
        },
        [] {});
    return sql.GetReturnValue();
}

void CQueryWnd::LoadLeftParams(sQuery& query) {
    auto left = std::find(m_ParamsLeft.begin(), m_ParamsLeft.end(), query.ID);
    if (left == m_ParamsLeft.end() || !m_pDlg) return;
    sQuery whole;
    whole.ID = query.ID;
    if (whole.Load(&m_pDlg->m_Sql) != 1 || whole.ID != query.ID || whole.QueryType == 0) return;
    query.InputParams = std::move(whole.InputParams);
    m_ParamsLeft.erase(left);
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

sQuery* CQueryWnd::FindOrLoadQuery(long id, bool* failed) {
    if (failed) *failed = false;
    for (auto& q : m_Queries)
        if (q.ID == id) {
            LoadLeftParams(q);
            return &q;
        }
    if (!m_pDlg || id == 0) return nullptr;
    sQuery q;
    q.ID = id;
    const long rc = q.Load(&m_pDlg->m_Sql);
    if (rc != 1 && rc != orn::db::kQueryNotFound) {
        if (failed) *failed = true;
        return nullptr;
    }
    if (rc != 1 || q.QueryType == 0 || q.ID != id) return nullptr;
    m_Queries.push_back(q);
    if (m_hWnd) Invalidate();
    return &m_Queries.back();
}

void CQueryWnd::LoseDatabase(long queryId) {
    // What was refused or found missing before stays on the server too, for the next session.
    m_UnknownAnswerIds.clear();
    m_AfterBackupIds.clear();
    m_RefusedAnswers.clear();
    m_NobodySigned.clear();
    m_KeptAnswers.clear();
    m_UnboundAnswers.clear();
    m_UnknownLeft.clear();
    m_sDatabaseLost.Format("запрос ID %ld не прочитан из базы данных", queryId);
    if (!m_pDlg) return;
    if (const CString server = DatabaseReason(m_pDlg->m_Sql); !server.IsEmpty())
        m_sDatabaseLost += ": " + server;
}

CString CQueryWnd::DatabaseReason(const MarvoSql& sql) {
    // "E#code#text": the text, as the database gave it
    CString server = sql.GetReturnMess();
    const int mark = server.Find('#', 2);
    if (server.Left(2) == "E#" && mark > 0) server = server.Mid(mark + 1);
    return server;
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

CString CQueryWnd::InstructionText(const sQuery& query, int skipEmpty) const {
    if (!m_pCreateBuffer) return CString();
    size_t size = 0;
    for (const auto& p : query.InputParams)
        size += std::strlen(p.Name) + static_cast<size_t>(p.Value.GetLength()) + 50;
    // The module writes the text whole or nothing: the block identifier and
    // the group headers may need more than the parameters' room.
    for (int attempt = 0; attempt < 3; ++attempt, size = size * 2 + 4096) {
        std::vector<sInputParam> params = query.InputParams; // the builder changes what it is given
        std::vector<char> buffer(size + 1, '\0');
        m_pCreateBuffer(query.QueryType, &params, skipEmpty, buffer.data(), static_cast<LONG>(buffer.size()));
        buffer.back() = '\0';
        if (buffer[0]) return CString(buffer.data());
    }
    return CString();
}

bool CQueryWnd::TextAccountIsHeaders(const sQuery& query) {
    auto letters = [](const char* text) {
        std::string s;
        for (const char* c = text; c && *c; ++c)
            if ((*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))
                s += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
        return s;
    };
    CString text;
    query.GetParam("Acc", text);
    const std::string typed = letters(text.GetString());
    char iban[64] = {};
    query.IBAN.Get(iban, sizeof iban, IBAN_STORED);
    const std::string own = letters(iban);
    if (typed.empty() || (own.empty() && query.Account == 0L)) return true;
    if (!own.empty() && typed == own) return true;
    const ::Account named(text.Trim().GetString());
    return named != 0L && named == query.Account;
}

void CQueryWnd::SendQuery(sQuery& query) {
    TollivaneV2& mail = brennox::Transport();
    CMailMessage message;
    message.m_sFrom = m_sEMailClient;
    COrnError& st = query.Err;
    const CString recipient = GetRecipientAddress(query);
    if (recipient.IsEmpty()) {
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
    if (PaysFromHeadersAccount(query.QueryType) && !TextAccountIsHeaders(query)) {
        Fail(
            st, 14, 1, 1,
            "Счет клиента в тексте документа не совпадает со счетом документа: документ в банк не отправлен");
        Log("...ERROR: " + st.ErrorText + "\r\n");
        return;
    }
    message.AddMultipleRecipients(recipient);
    CString account;
    char iban[64] = {};
    query.IBAN.Get(iban, sizeof iban, IBAN_STORED);
    if (iban[0])
        account = iban;
    else
        account.Format(GetGlobalData()->IbanMode == 1 ? "%.28d" : "%.13d", 0);
    message.m_sSubject.Format("%s %ld %s", type->MailCode, query.ID, account.GetString());
    // Banks that tell accounts apart by their identifier read it after the account.
    if (m_nSubjectFormat == 0) message.m_sSubject.AppendFormat("_%d", static_cast<int>(query.Curr));
    // One identity per sending of a query: a query sent again after an interrupted session is known to the
    // bank as the same (its sent mark, if any, is still the earlier sending's), while one the bank refused,
    // corrected and sent again is a new document to it, named by the sending it follows.
    CString domain = m_sEMailClient.Mid(m_sEMailClient.Find('@') + 1);
    // A freed order that may be at the bank, changed since, is another document to it.
    const CString sending = SendingAfter(query.DateSend) + FreedSending(query);
    // Closed by a part nobody outside the office can guess: nobody's message
    // under the next identities makes the bank take the order for a repeat.
    CString unguessed;
    if (auto key = m_SendingKeys.find(query.ID); key != m_SendingKeys.end()) {
        unguessed = brennox::SendingPartOf(key->second, sending);
    } else if (!brennox::SendingPart(m_pDlg ? m_pDlg->m_Sql : *MainConnection, GetPassport()->ID, query.ID,
                                     sending, unguessed)) {
        Fail(st, 14, 1, 1, "Не записан ключ идентификатора сообщения запроса: документ в банк не отправлен");
        Log("...ERROR: " + st.ErrorText + "\r\n");
        return;
    }
    message.m_sMessageId.Format("<orn.%s.%ld.%ld%s%s@%s>", GetPassport()->ID, query.QueryType, query.ID,
                                sending.GetString(), unguessed.GetString(), domain.GetString());

    // An accompanying document of a salary list goes only after its list.
    if (m_nBankNo == 7 && (query.QueryType == 9 || query.QueryType == 18 || query.QueryType == 173)) {
        EndDelivery(); // the list may be the order whose replies are still to come
        CString ref;
        query.GetParam("RefSalaryID", ref);
        long listId = ref.IsEmpty() ? 0 : std::atol(ref);
        sQuery stored;
        const sQuery* list = nullptr;
        for (const sQuery& q : m_Queries)
            if (q.ID == listId) list = &q;
        if (!list && listId && m_pDlg) {
            // Looked up without joining the window's list: the caller may hold a row of it.
            stored.ID = listId;
            if (stored.Load(&m_pDlg->m_Sql) == 1 && stored.QueryType != 0 && stored.ID == listId)
                list = &stored;
        }
        if (list && list->Err.Status != 13 && list->Err.Status != 18) {
            CString text;
            text.Format(
                "Запрос N %d (ID = %d) является сопроводительным документом списка зачисления (ID = %d). "
                "Данный список не найден для отправки.",
                static_cast<int>(query.QueryType), static_cast<int>(query.ID), static_cast<int>(listId));
            Fail(st, 14, 4, -1, text);
            Log("...ERROR: " + st.ErrorText + "\r\n");
            return;
        }
    }
    // The program's working copies of the files the message carries.
    std::vector<CString> copies;
    // A file the message must carry as its first: one that cannot be read
    // leaves the query unsent, saying which file is missing.
    auto attachFirst = [&](const CString& path) {
        errno = 0;
        if (!std::ifstream(Native(path), std::ios::binary)) {
            FailWithSystemError(st, errno ? errno : ENOENT, path);
            st.Status = 14;
            Log("...ERROR: " + st.ErrorText + "\r\n");
            return false;
        }
        if (!message.CreateFileMessage(path, 1)) {
            Fail(st, -1, 4, 0, "Не удалось приложить файл " + path);
            Log("...ERROR: " + st.ErrorText + "\r\n");
            return false;
        }
        return true;
    };
    if (type->Option1 && IsPaymentType(query.QueryType)) {
        if (m_bKeyRefused) {
            Fail(st, 14, 3, 1, st.ErrorText);
            return;
        }
        if (!m_pJorrinth && !m_pJorrinthEx) {
            Fail(st, 14, 1, -1, "Не загружен модуль формирования платежной инструкции Jorrinth.dll");
            return;
        }
        SendPaymentInstruction(message, query);
        Repaint();
        return;
    } else {
        EndDelivery(); // nothing else goes, and nobody is asked, before the order before is done with
        CString body;
        if (m_pCreateBuffer && IsInstructionType(query.QueryType)) {
            // Signed at "+" as its payment instruction (laid out by the order's
            // version): that text goes, or the bank cannot verify the signature.
            body = InstructionText(query, SkipEmptyParams());
            if (body.IsEmpty()) {
                Fail(st, 14, 1, 1, "Платежная инструкция запроса не может быть сформирована");
                Log("...ERROR: " + st.ErrorText + "\r\n");
                return;
            }
        } else {
            body = MakeBodyText(query, SkipEmptyParams());
        }
        // The payment-instruction module signs a query without parameters as
        // a lone caret (its text always opens with one): the text that goes
        // is the one signed, or the bank cannot verify the signature.
        if (type->Option1 && body.IsEmpty()) body = "^";
        if (type->Option1) {
            st.Status = 9;
            CString file;
            file.Format("%s%ld.cod", TmpDir().GetString(), query.ID);
            if (query.QueryType == 28) {
                // The file itself goes first, as it stands; a file the query names is followed by the body.
                CString named, key;
                query.GetParam("FileName", named);
                query.GetParam("KeyName", key);
                CString path;
                if (!named.IsEmpty()) {
                    path = named.Left(260);
                } else {
                    CString own;
                    own.Format("%ld%s", query.ID, key.GetString());
                    if (!StaysInside(own)) {
                        Fail(st, 14, 2, 1, "Недопустимое имя файла: " + own);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                    path = orn::path::InProgramFolder("TXT\\" + own);
                }
                if (!attachFirst(path)) return;
                st.Status = 8;
                if (!named.IsEmpty()) {
                    // The body with its closing zero byte, unencrypted; never written through a planted link.
                    if (!brennox::WriteNewFile(NativeTmpPath(file), body.GetString(),
                                               static_cast<size_t>(body.GetLength()) + 1)) {
                        Fail(st, 14, 1, 1, "Ошибка записи в файл " + file);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                    bool attached = message.CreateFileMessage(file, 0);
                    DeleteFile(file);
                    if (!attached) {
                        Fail(st, -1, 4, 0, "Не удалось приложить файл " + file);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                }
            } else {
                if (CryptToFile(&query, body, body.GetLength(), file, st, 0, "") != 0) return;
                st.Status = 8;
                bool attached = message.CreateFileMessage(file, 1);
                DeleteFile(file);
                if (!attached) {
                    Fail(st, -1, 4, 0, "Не удалось приложить файл " + file);
                    Log("...ERROR: " + st.ErrorText + "\r\n");
                    return;
                }
            }
            // The file a query names is sent from the program's "TXT" folder only.
            const long t = query.QueryType;
            if (NamesItsFile(t, m_nBankNo)) {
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
                    errno = 0;
                    if (!ReadWhole(path, data)) {
                        FailWithSystemError(st, errno ? errno : ENOENT, path);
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
                    cod.Format("%sfile%ld.cod", TmpDir().GetString(), query.ID);
                    if (CryptToFile(&query, data.data(), static_cast<long>(data.size()), cod, st, 1, "") != 0)
                        return;
                    st.Status = 8;
                    bool attached = message.CreateFileMessage(cod, 0);
                    DeleteFile(cod);
                    if (!attached) {
                        Fail(st, -1, 4, 0, "Не удалось приложить файл " + path);
                        Log("...ERROR: " + st.ErrorText + "\r\n");
                        return;
                    }
                }
            }
            if (AttachQueryFiles(query, message, type, copies) != 1) {
                CString text;
                text.Format(
                    "Запрос № %d (ID = %d) : Файла по указанному пути не существует или он недоступен.",
                    static_cast<int>(query.QueryType), static_cast<int>(query.ID));
                ::MessageBox(m_pDlg ? m_pDlg->m_hWnd : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
                Log("...ERROR: " + st.ErrorText + "\r\n");
                if (m_hWnd) Invalidate();
                return;
            }
        } else {
            CString certificate;
            if (query.QueryType == 128) query.GetParam("CertFileName", certificate);
            if (!certificate.IsEmpty()) {
                st.Status = 8;
                if (!attachFirst(certificate)) return;
            } else {
                message.CreateTextMessage(body);
            }
            if (query.QueryType == 195) {
                // The exchange statistics; the session runs in the program folder.
                CString statistics;
                statistics.Format("StatLog%s.smt", "New");
                statistics = orn::path::InProgramFolder(statistics);
                std::error_code error;
                if (!std::filesystem::is_regular_file(Native(statistics), error)) {
                    Log("...Запрос ID: " + CString(std::to_string(query.ID).c_str()) +
                        " не отправлен: нет файла статистики " + statistics + "\r\n");
                    return;
                }
                message.CreateFileMessage(statistics, 1);
            }
        }
    }
    orn::StagePoint("transfer");
    if (const int sent = DeliverMessage(message, query.ID); sent != 1) {
        if (AwaitsBank(query, sent)) return;
        Fail(st, 14, 4, -1, mail.GetLastError(1));
        CString line;
        line.Format("...ERROR: Отправка запроса ID: %ld - %s\r\n", query.ID, st.ErrorText.GetString());
        Log(line);
        return;
    }
    // The transport's delivery notice has marked it sent (18) already.
    if (st.Status != 18) Fail(st, 13, 0, 0, "");
    // The bank has the files now; until here a failure leaves them for the next try.
    // A copy another stored document names (a copied letter not yet sent) stays for it.
    for (const CString& copy : copies) {
        const std::string path = copy.str();
        const size_t cut = path.find_last_of("\\/");
        const CString name(cut == std::string::npos ? path.c_str() : path.c_str() + cut + 1);
        if (!CopyNamedElsewhere(m_pDlg ? m_pDlg->m_Sql : *MainConnection, query.ID, name)) DeleteFile(copy);
    }
    Repaint();
}

// ---------------------------------------------------------------- transport notices

LRESULT CQueryWnd::OnTransportNotify(WPARAM wparam, LPARAM value) {
    DrainNotices(); // what came before it first
    return TransportNotice(static_cast<int>(wparam), value, nullptr);
}

LRESULT CQueryWnd::TransportNotice(int code, LPARAM value, const long* mark) {
    const char* text = reinterpret_cast<const char*>(value);
    CString status, log;
    bool local = brennox::Transport().GetIsLocal() != 0;
    // A size the server gave falsely makes no share over the whole.
    auto percent = [](long bytes, long size) {
        return size > 0 ? std::min(100L, static_cast<long>(bytes * 100.0 / size)) : 0L;
    };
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
            // The log holds the share as read: "...50%".
            log.Format("...%ld%%", percent(m_nInBytes, m_nInSize));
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
    case 5:
        if (m_nInCount) {
            status.Format("Принято %ld сообщений!", m_nInCount);
            log = "%s : " + status + "\r\n";
        } else {
            status = "Нет сообщений для приема!";
        }
        break;
    case 6:
        // The log's "C" is Latin, as the logs read by the bank's support have it.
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
    case 10:
        status = "Ошибка при разрыве соединения с сервером POP3!";
        log = "...ERROR\r\n";
        break;
    case 11:
    case 117:
        log = CString(text ? text : "") + "...";
        break;
    case 12:
    case 118:
        log = CString("Отправитель: <") + (text ? text : "") + ">...";
        break;
    case 13:
    case 119:
        log = CString("Получатель: <") + (text ? text : "") + ">...";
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
    case 22:
        log = CString("%s : Удаление из локального каталога - ") + (text ? text : "");
        break;
    case 23:
        log = "...OK!\r\n";
        break;
    case 24:
        log = "...ERROR!\r\n";
        break;
    case 101:
        // A message told without its size (from the local folder) is not
        // given the size of the one before it.
        m_nOutSize = m_nOutBytes = 0;
        ++m_nOutNumber;
        // The server's road sends its messages one by one, their number not
        // told ahead: the line names no count it does not know.
        if (m_nOutCount >= m_nOutNumber)
            status.Format("Отправляется сообщение %ld из %ld...", m_nOutNumber, m_nOutCount);
        else
            status.Format("Отправляется сообщение %ld...", m_nOutNumber);
        log = local ? "%s : Помещение в локальный каталог - " : "%s : Отправка - ";
        break;
    case 102:
        m_nOutBytes += static_cast<long>(value);
        if (m_nOutSize) {
            if (m_nOutCount >= m_nOutNumber)
                status.Format("Отправляется сообщение %ld из %ld (%ld%%) ...", m_nOutNumber, m_nOutCount,
                              percent(m_nOutBytes, m_nOutSize));
            else
                status.Format("Отправляется сообщение %ld (%ld%%) ...", m_nOutNumber,
                              percent(m_nOutBytes, m_nOutSize));
            log.Format("...%ld%%", percent(m_nOutBytes, m_nOutSize));
        }
        break;
    case 103:
        ++m_nOutSent;
        if (m_nOutSize)
            status.Format("Сообщение %ld из %ld отправлено успешно (размер %ld байт) !", m_nOutNumber,
                          m_nOutCount, m_nOutBytes);
        else
            status.Format("Сообщение %ld из %ld отправлено успешно !", m_nOutNumber, m_nOutCount);
        log = local ? "...OK!!\r\n" : "...OK!!";
        break;
    case 105:
        status = "Подготовка к передаче сообщения...";
        log = "...Подготовка";
        break;
    case 106:
        status = "Отправка заголовка сообщения...";
        log = "...Заголовок";
        break;
    case 107:
        status = "Отправка сообщения...";
        log = "...Сообщение";
        break;
    case 108:
        m_nOutCount = static_cast<long>(value);
        m_nOutNumber = m_nOutSent = 0;
        if (m_nOutCount)
            status.Format("Отправляется %ld сообщений ...", m_nOutCount);
        else
            status = "Нет сообщений для отправки.";
        log = "%s : " + status + "\r\n";
        break;
    case 109:
        // The server's road sends its messages one by one: their number,
        // known at the round's end, is told then, as the count told ahead.
        if (!m_nOutCount && m_nOutNumber) {
            m_nOutCount = m_nOutNumber;
            CString count;
            count.Format("Отправляется %ld сообщений ...", m_nOutCount);
            Log("%s : " + count + "\r\n", 1);
        }
        if (m_nOutCount) {
            status.Format("Отправлено %ld сообщений!", m_nOutSent);
            log = "%s : " + status + "\r\n";
        } else {
            status = "Нет сообщений для отправки!";
        }
        // The next round counts afresh.
        m_nOutCount = m_nOutNumber = m_nOutSent = 0;
        break;
    case 110:
        m_nOutSize = static_cast<long>(value);
        m_nOutBytes = 0;
        status.Format("Отправляется сообщение %ld из %ld (%ld байт)...", m_nOutNumber, m_nOutCount,
                      m_nOutSize);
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
        long id = mark ? mark[0] : 0;
        long ok = mark ? mark[1] : MarkQuerySent(subject, id);
        // Told "OK" only once stored: a mark handed to the committer is waited for.
        CString reason;
        if (ok == 2) ok = AwaitMark(id, reason);
        log.Format("...Установка состояния \"Отправлен\" ID=%ld - %s", id, ok == 1 ? "OK" : "ERROR");
        if (ok != 1 && !reason.IsEmpty()) log += ": " + reason;
        log += ".\r\n";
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
    case 116:
        status = "Ошибка при разрыве соединения с сервером SMTP!";
        log = "...ERROR!!\r\n";
        break;
    case 120:
        status = "Ошибка соединения с сервером SMTP!";
        log = "...ERROR!!\r\n";
        break;
    case 121:
        status = "Авторизация SMTP...";
        log = " Авторизация SMTP...";
        break;
    case 122:
        status = "Ошибка при попытке начала авторизации SMTP!";
        log = "...ERROR!\r\n";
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
        if (m_nOutSize)
            status.Format("Ошибка отправки сообщения %ld из %ld (размер %ld байт).", m_nOutNumber,
                          m_nOutCount, m_nOutBytes);
        else if (m_nOutCount >= m_nOutNumber)
            status.Format("Ошибка отправки сообщения %ld из %ld.", m_nOutNumber, m_nOutCount);
        else
            status.Format("Ошибка отправки сообщения %ld.", m_nOutNumber);
        log = "...ERROR!!\r\n";
        break;
    case 201:
        status = DialStateText(static_cast<long>(value));
        break;
    case 202:
        log = "%s : Открытие удаленного соединения...";
        if (text) log += CString(" Пользователь: ") + text;
        break;
    case 203:
        status = "Удаленное соединение закрыто успешно.";
        log = "...OK!!!!\r\n";
        break;
    case 204:
        status = "Завершение удаленного соединения...";
        log = "%s : " + status;
        break;
    case 205:
        status = "Положить трубку...";
        log = status;
        break;
    case 206:
        status = "Удаленное соединение открыто!";
        log = "...OK!!!\r\n";
        break;
    case 207:
        status = "Ошибка открытия удаленного соединения!";
        log = "%s : ...ERROR (открытие удаленного соединения)!!!\r\n";
        break;
    case 208:
        log = "...Неверное имя пользователя/пароль. Повторный звонок...\r\n";
        break;
    default:
        break;
    }
    if (!log.IsEmpty()) Log(log, log.Find("%s") >= 0 ? 1 : 0);
    if (!status.IsEmpty() && m_pDlg) {
        m_pDlg->m_sStatus = status;
        if (m_pDlg->m_hWnd) m_pDlg->SetDlgItemText(IDC_MAIL_STATUS, status);
    }
    return 1;
}

// One notice of the transport, its text copied: the transport's text lives
// only for its call. Named: the window's queue, declared in the header, holds it.
namespace brennox {

struct Notice {
    int code = 0;
    LPARAM value = 0;
    bool hasText = false;
    std::string text;
    bool marked = false; // a delivery notice whose query the worker marked
    long mark[2] = {};   // its ID and the mark's result
};

} // namespace brennox

namespace {

using brennox::Notice;

// A delivery notice of a query's message (not of the connection statistics).
bool MarksAQuery(const std::string& subject) {
    return subject.find("STAT_CONNECT") == std::string::npos &&
           subject.find("CRM_OFFER") == std::string::npos;
}

// The notices whose value is a text (or none).
bool CarriesText(int code) {
    switch (code) {
    case 6:
    case 11:
    case 12:
    case 13:
    case 22:
    case 111:
    case 113:
    case 117:
    case 118:
    case 119:
    case 125:
    case 202:
        return true;
    default:
        return false;
    }
}

} // namespace

struct CQueryWnd::NoticeQueue {
    std::mutex lock;
    std::vector<Notice> notices;
    bool posted = false; // a message to take them is on its way to the window
};

int CQueryWnd::WithContentNoted(long queryId, const std::function<int()>& transfer) {
    TollivaneV2& mail = brennox::Transport();
    // From the write of its content on, the order may reach the bank.
    if (queryId && m_pClaims) mail.SetContentHook([this, queryId] { return m_pClaims->Going(queryId); });
    const int sent = transfer();
    mail.SetContentHook(nullptr);
    return sent;
}

int CQueryWnd::DeliverMessage(CMailMessage& message, long queryId) {
    EndDelivery();
    TollivaneV2& mail = brennox::Transport();
    return WithContentNoted(queryId,
                            [&] { return WithNotices([&] { return mail.SendMailMessage(message); }); });
}

long CQueryWnd::PostDelivery(CMailMessage& message, sQuery& query) {
    TollivaneV2& mail = brennox::Transport();
    long sent = WithContentNoted(query.ID,
                                 [&] { return WithNotices([&] { return mail.PostMailMessage(message); }); });
    // The order before has its replies read now, behind this one's message;
    // this one's are read as the next goes. Sent whole or failed, it is done
    // with before them, with its own reason.
    if (sent == 2)
        m_Waiting.push_back(query.ID);
    else
        sent = Delivered(query, static_cast<int>(sent));
    while (m_Waiting.size() > (sent == 2 ? 1u : 0u)) {
        const long id = m_Waiting.front();
        m_Waiting.pop_front();
        EndOne(id);
    }
    return sent;
}

void CQueryWnd::EndDelivery() {
    while (!m_Waiting.empty()) {
        const long id = m_Waiting.front();
        m_Waiting.pop_front();
        EndOne(id);
    }
}

bool CQueryWnd::Waits(long queryId) const {
    return std::find(m_Waiting.begin(), m_Waiting.end(), queryId) != m_Waiting.end();
}

void CQueryWnd::EndOne(long queryId) {
    TollivaneV2& mail = brennox::Transport();
    int sent = WithNotices([&] { return mail.EndMailMessage(); });
    sQuery* q = FindOrLoadQuery(queryId);
    if (!q) return;
    // Ended by the transport already (a message sent whole after it): its delivery notice marked it.
    if (sent == -1) sent = q->Err.Status == 18 ? 1 : 0;
    Delivered(*q, sent);
    Handled(*q);
    Repaint();
}

void CQueryWnd::Handled(sQuery& query) {
    // What the sending made of an order (it may be at the bank, it failed)
    // is no word of the bank's: another session may have stored its sent
    // mark or the bank's answer meanwhile (an agent's session writes under
    // no state rule), and that stays.
    const bool delivered = m_DeliveryOutcomes.erase(query.ID) > 0;
    // What became of it is kept: a failure stays visible after the session.
    if (query.Err.Status != 18)
        StoreOutcome(query, delivered || (query.Err.Status == 8 && query.Err.ErrorText == kAwaitsBank));
    if (m_pDlg && m_pDlg->ShowReport) m_ReportHandled.push_back(ReportCopy(query));
}

int CQueryWnd::WithNotices(const std::function<int()>& transfer) {
    TollivaneV2& mail = brennox::Transport();
    HWND parent = mail.GetParentWnd();
    if (!parent || parent != m_hWnd || !IsWindow(parent)) return transfer();
    {
        std::lock_guard<std::mutex> hold(m_NoticesLock);
        if (!m_pNotices) m_pNotices = std::make_unique<NoticeQueue>();
    }
    std::vector<Notice> notices;
    mail.SetParentWnd(nullptr);
    mail.SetNotifyCallback([&](int code, LPARAM value) {
        Notice n;
        n.code = code;
        n.value = value;
        if (CarriesText(code) && value) {
            n.hasText = true;
            n.text = reinterpret_cast<const char*>(value);
        }
        // The delivery notice marks the query sent here, before the transport goes on.
        if (code == 113 && MarksAQuery(n.text)) {
            n.marked = true;
            n.mark[1] = MarkQuerySent(CString(n.text.c_str()), n.mark[0]);
        }
        notices.push_back(std::move(n));
    });
    // The notices go to the window together: posted when the message went, so
    // that the worker does not wait for the window's thread; handed over at
    // once after a failure, whose lines the worker's own follow.
    auto hand = [&](bool wait) {
        NoticeQueue& q = *m_pNotices;
        bool post = false;
        {
            std::lock_guard<std::mutex> hold(q.lock);
            for (Notice& n : notices)
                q.notices.push_back(std::move(n));
            if (!wait && !q.posted && !q.notices.empty()) post = q.posted = true;
        }
        notices.clear();
        if (wait) {
            ::SendMessage(parent, WM_MAIL_TRANSPORT_BATCH, 1, 0); // the worker's own lines follow
        } else if (post && !::PostMessage(parent, WM_MAIL_TRANSPORT_BATCH, 0, 0)) {
            std::lock_guard<std::mutex> hold(q.lock);
            q.posted = false;
        }
    };
    int sent = 0;
    try {
        sent = transfer();
    } catch (...) {
        mail.SetNotifyCallback(nullptr);
        mail.SetParentWnd(parent);
        hand(true);
        throw;
    }
    mail.SetNotifyCallback(nullptr);
    mail.SetParentWnd(parent);
    hand(sent != 1 && sent != 2); // 2: written, its replies to come
    return sent;
}

void CQueryWnd::DrainNotices(bool waitMarks) {
    NoticeQueue* q = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_NoticesLock);
        q = m_pNotices.get();
    }
    if (!q) return;
    {
        std::lock_guard<std::mutex> hold(q->lock);
        if (q->notices.empty()) return;
    }
    if (m_hWnd && GetWindowThreadProcessId(m_hWnd, nullptr) != GetCurrentThreadId()) {
        ::SendMessage(m_hWnd, WM_MAIL_TRANSPORT_BATCH, waitMarks ? 1 : 0, 0);
        return;
    }
    if (m_bDraining) return; // a notice's own log line: the rest follow in their order
    m_bDraining = true;
    std::vector<Notice> list;
    {
        std::lock_guard<std::mutex> hold(q->lock);
        list.swap(q->notices);
        q->posted = false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Notice& n = list[i];
        if (!waitMarks && n.marked && n.mark[1] == 2 && !MarkKnown(n.mark[0])) {
            // Its line waits for its mark, the lines after it for it: the
            // committer's word brings them (see StartSentMarks).
            std::lock_guard<std::mutex> hold(q->lock);
            q->notices.insert(q->notices.begin(), std::make_move_iterator(list.begin() + static_cast<long>(i)),
                              std::make_move_iterator(list.end()));
            break;
        }
        TransportNotice(n.code, n.hasText ? reinterpret_cast<LPARAM>(n.text.c_str()) : n.value,
                        n.marked ? n.mark : nullptr);
    }
    m_bDraining = false;
}

void CQueryWnd::TellRoundEnd(int code) {
    if (m_hWnd && GetWindowThreadProcessId(m_hWnd, nullptr) != GetCurrentThreadId()) {
        ::SendMessage(m_hWnd, WM_MAIL_TRANSPORT, static_cast<WPARAM>(code), 0);
        return;
    }
    DrainNotices();
    TransportNotice(code, 0, nullptr);
}

LRESULT CQueryWnd::OnTransportBatch(WPARAM waitMarks, LPARAM) {
    DrainNotices(waitMarks != 0);
    return 1;
}

// The states of a dial-up connection as the remote access layer numbers them.
CString CQueryWnd::DialStateText(long state) {
    static const char* const first[] = {"Открытие порта...",
                                        "Порт открыт",
                                        "Установка соединения...",
                                        "Соединение установлено",
                                        "Все соединения установлены",
                                        "Авторизация...",
                                        "Авторизация.........",
                                        "Повтор авторизации...",
                                        "Авторизация обратного звонка...",
                                        "Авторизация смены пароля...",
                                        "Авторизация......",
                                        "Согласование скорости передачи...",
                                        "Запрос авторизации...",
                                        "Повторная авторизация...",
                                        "Пользователь авторизован !",
                                        "Подготовка к обратному звонку...",
                                        "Переустановка модема...",
                                        "Ожидание обратного звонка..."};
    if (state >= 0 && state < static_cast<long>(std::size(first))) return first[state];
    switch (state) {
    case 22:
        return "RASCS_SubEntryConnected";
    case 23:
        return "RASCS_SubEntryDisconnected";
    case 4096:
        return "Интерактивное соединение...";
    case 4097:
        return "RASCS_RetryAuthentication";
    case 4098:
        return "RASCS_CallbackSetByCaller";
    case 4099:
        return "RASCS_PasswordExpired";
    case 8192:
        return "Удаленное соединение установлено";
    case 8193:
        return "Удаленное соединение разорвано";
    }
    return "?????????????????????";
}

struct CQueryWnd::MarkOutcomes {
    std::mutex lock;
    std::condition_variable stored;
    // By order: empty when stored, else the reason it was not ("-" when none was given).
    std::map<long, CString> outcomes;
    std::function<void()> hurry; // wakes the committer to store what it gathers now; null once it ended
    HWND window = nullptr;       // told once marks are stored: the lines waiting for them follow
    void Note(long queryId, bool kept, const CString& reason) {
        std::lock_guard<std::mutex> hold(lock);
        outcomes[queryId] = kept ? CString() : reason.IsEmpty() ? CString("-") : reason;
    }
    void Told() {
        stored.notify_all();
        if (window) ::PostMessage(window, WM_MAIL_TRANSPORT_BATCH, 0, 0);
    }
};

bool CQueryWnd::MarkKnown(long queryId) {
    std::shared_ptr<MarkOutcomes> board = m_pMarkOutcomes;
    if (!board) return true;
    std::lock_guard<std::mutex> hold(board->lock);
    return board->outcomes.count(queryId) || !board->hurry;
}

int CQueryWnd::AwaitMark(long queryId, CString& reason) {
    std::shared_ptr<MarkOutcomes> board = m_pMarkOutcomes;
    if (!board) return 0;
    std::unique_lock<std::mutex> hold(board->lock);
    if (!board->outcomes.count(queryId) && board->hurry) board->hurry();
    board->stored.wait(hold, [&] { return board->outcomes.count(queryId) || !board->hurry; });
    const auto found = board->outcomes.find(queryId);
    if (found == board->outcomes.end()) return 0;
    const bool kept = found->second.IsEmpty();
    if (!kept && found->second != "-") reason = found->second;
    board->outcomes.erase(found);
    return kept ? 1 : 0;
}

struct CQueryWnd::SentMarks {
    CMailDialog* dlg = nullptr;
    std::shared_ptr<MarkOutcomes> outcomes; // what became of each mark, for its line in the log
    bool hurry = false;                     // a line waits for a mark: what gathered is stored now
    MarvoSql sql;               // over the session's second connection
    std::mutex* turn = nullptr; // taken with the threads that make payment files

    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::vector<sQuery> queued; // marks handed over and not stored yet
    std::thread committer;
    std::string claimOwner; // the session whose send claims go with the marks
    // The session's claims, whose marks of orders about to go (asked for
    // ahead of the send loop) are stored here first, at once, each group in a
    // transaction of its own.
    brennox::SendClaims* claims = nullptr;
    bool going = false; // such marks are asked for
    static constexpr long kGatherMs = 50;
    static constexpr size_t kBatch = 64;

    void Hurry() {
        std::lock_guard<std::mutex> hold(lock);
        hurry = true;
        wake.notify_one();
    }
    void WakeForGoing() {
        std::lock_guard<std::mutex> hold(lock);
        going = true;
        wake.notify_one();
    }
    void StoreGoing() {
        std::lock_guard<std::mutex> mine(*turn);
        claims->StoreGoing(sql);
    }

    // Hands the query's new state (its header: what a mark changes) to the
    // committer, which stores it while the send loop goes on.
    void Mark(const sQuery& q) {
        sQuery header;
        header.ID = q.ID;
        header.QueryType = q.QueryType;
        header.Account = q.Account;
        header.Err = q.Err;
        std::lock_guard<std::mutex> hold(lock);
        queued.push_back(std::move(header));
        if (queued.size() == 1 || queued.size() >= kBatch) wake.notify_one();
    }
    // Stores what is queued, a batch a transaction, until stopped and nothing
    // is left. A batch gathers for a moment first: each commit makes every
    // other connection of the process read its pages again (the send loop's
    // among them), so a commit an order would cost the loop more than the
    // marks do. A mark lost with the process in that moment leaves its order
    // to be sent again, which the bank knows by its Message-ID.
    // The marks of orders about to go are stored before any other: the loop
    // waits for them before their contents' last parts.
    void Run() {
        std::unique_lock<std::mutex> hold(lock);
        std::chrono::steady_clock::time_point until{};
        bool gathering = false; // a batch gathers until then
        for (;;) {
            wake.wait(hold, [this] { return stop || going || !queued.empty(); });
            if (going) {
                going = false;
                hold.unlock();
                StoreGoing();
                hold.lock();
                continue;
            }
            if (queued.empty()) return; // stopped
            if (!gathering) until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGatherMs);
            gathering = true;
            wake.wait_until(hold, until, [this] { return stop || going || hurry || queued.size() >= kBatch; });
            if (going) continue; // the batch gathers on afterwards, to the same end
            gathering = false;
            hurry = false;
            std::vector<sQuery> batch;
            batch.swap(queued);
            hold.unlock();
            Store(batch);
            hold.lock();
        }
    }
    // One mark and its claim in a transaction of their own on sql, waiting
    // briefly: the committer's, or the send loop's where the session has no
    // second connection.
    static bool StoreOne(MarvoSql& sql, sQuery& q, const std::string& claimOwner) {
        sql.SetLangCmd("begin transaction MAIL_MARK");
        if (sql.ExecProc() != 1) return false;
        sql.ShortLockWait(kRowWaitMs);
        const bool kept = q.StoreSentMark(&sql) == 1 && ReleaseClaim(sql, q, claimOwner);
        sql.SetLangCmd(kept ? "commit transaction MAIL_MARK" : "rollback transaction MAIL_MARK");
        if (sql.ExecProc() == 1) return kept;
        if (kept) {
            sql.SetLangCmd("rollback transaction MAIL_MARK");
            sql.ExecProc();
        }
        return false;
    }
    // The order's send claim goes in the transaction of its mark: another
    // session finds it either claimed or marked sent.
    static bool ReleaseClaim(MarvoSql& sql, const sQuery& q, const std::string& claimOwner) {
        return claimOwner.empty() || brennox::SendClaims::Release(sql, claimOwner, q.ID);
    }
    void Store(std::vector<sQuery>& batch) {
        std::lock_guard<std::mutex> mine(*turn);
        sql.SetLangCmd("begin transaction MAIL_MARKS");
        bool kept = sql.ExecProc() == 1;
        // An order a user holds in an open transaction keeps its claim until
        // its answer: its mark waits briefly, and the others go on without it.
        if (kept) sql.ShortLockWait(kRowWaitMs);
        if (kept) {
            for (sQuery& q : batch)
                if (q.StoreSentMark(&sql) != 1 || !ReleaseClaim(sql, q, claimOwner)) {
                    kept = false;
                    break;
                }
            sql.SetLangCmd(kept ? "commit transaction MAIL_MARKS" : "rollback transaction MAIL_MARKS");
            if (sql.ExecProc() != 1 && kept) {
                kept = false;
                sql.SetLangCmd("rollback transaction MAIL_MARKS");
                sql.ExecProc();
            }
        }
        if (kept) {
            for (const sQuery& q : batch)
                outcomes->Note(q.ID, true, CString());
            outcomes->Told();
            return;
        }
        // The transaction went whole: each mark is stored again by itself,
        // the database's reason (a server's refusal names the rule) kept for
        // its line in the log.
        for (sQuery& q : batch) {
            const bool one = StoreOne(sql, q, claimOwner);
            outcomes->Note(q.ID, one, one ? CString() : DatabaseReason(sql));
        }
        outcomes->Told();
    }
};

void CQueryWnd::StartSentMarks() {
    StopSentMarks();
    auto marks = std::make_unique<SentMarks>();
    marks->dlg = m_pDlg;
    marks->turn = &m_SideTurn;
    if (m_pClaims) marks->claimOwner = m_pClaims->Owner();
    MarvoSql* side = m_pDlg ? SideSql() : nullptr;
    if (!side || !marks->sql.ShareConnection(*side)) return;
    SentMarks* self = marks.get();
    marks->claims = m_pClaims.get();
    if (m_pClaims) m_pClaims->SetCommitter([self] { self->WakeForGoing(); });
    if (!m_pMarkOutcomes) m_pMarkOutcomes = std::make_shared<MarkOutcomes>();
    marks->outcomes = m_pMarkOutcomes;
    {
        std::lock_guard<std::mutex> hold(m_pMarkOutcomes->lock);
        m_pMarkOutcomes->hurry = [self] { self->Hurry(); };
        m_pMarkOutcomes->window = m_hWnd;
    }
    marks->committer = std::thread([self] { self->Run(); });
    m_pSentMarks = std::move(marks);
}

void CQueryWnd::StopSentMarks() {
    if (!m_pSentMarks) return;
    {
        std::lock_guard<std::mutex> hold(m_pSentMarks->lock);
        m_pSentMarks->stop = true;
        m_pSentMarks->wake.notify_one();
    }
    m_pSentMarks->committer.join(); // what was queued is stored first
    if (m_pSentMarks->claims) m_pSentMarks->claims->SetCommitter(nullptr);
    {
        // Every mark's outcome is noted: a line waiting for one is told it.
        std::lock_guard<std::mutex> hold(m_pSentMarks->outcomes->lock);
        m_pSentMarks->outcomes->hurry = nullptr;
    }
    m_pSentMarks->outcomes->Told();
    m_pSentMarks->sql.ShutConnection();
    m_pSentMarks.reset();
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
        if (m_pClaims) m_pClaims->Sent(queryId);
        sQuery* q = m_pSending && m_pSending->ID == queryId ? m_pSending : FindOrLoadQuery(queryId);
        if (!q) return 0;
        orn::StagePoint("marking");
        // The window's copy takes its sending as the database does: an answer
        // to it in a later exchange of this window is one to a request, and a
        // corrected order sent again here is named after this sending.
        q->DateSend.SetCurrent();
        if (m_pDlg && m_pDlg->ShowReport) m_ReportSent.push_back(ReportCopy(*q));
        q->Err.Status = 18;
        q->Err.ErrorType = 0;
        q->Err.Error = 0;
        long rc = 1;
        // Without a committer (no second connection) the mark and its claim
        // are stored here, before the transport goes on.
        const std::string owner = m_pClaims ? m_pClaims->Owner() : std::string();
        if (m_pSentMarks) {
            m_pSentMarks->Mark(*q);
            rc = 2; // stored by the committer: its line waits for it
        } else if (m_pDlg)
            rc = SentMarks::StoreOne(m_pDlg->m_Sql, *q, owner) ? 1 : 0;
        else
            rc = q->StoreSentMark(nullptr);
        Repaint();
        return rc == 1 || rc == 2 ? static_cast<int>(rc) : 0;
    } catch (...) {
        return 0;
    }
}

sQuery CQueryWnd::ReportCopy(const sQuery& query) {
    sQuery copy;
    copy.ID = query.ID;
    copy.QueryType = query.QueryType;
    std::memcpy(copy.TypeName, query.TypeName, sizeof copy.TypeName);
    copy.Account = query.Account;
    copy.Err = query.Err;
    copy.DateCreate = query.DateCreate;
    copy.DateSend = query.DateSend;
    copy.DateAnswer = query.DateAnswer;
    copy.Officer = query.Officer;
    std::memcpy(copy.AnswerText, query.AnswerText, sizeof copy.AnswerText);
    copy.SignState = query.SignState;
    copy.IBAN = query.IBAN;
    copy.Curr = query.Curr;
    return copy;
}

void CQueryWnd::SetMailFolder() {
    CString def = orn::path::ProgramFolder() + "\\MailBox\\";
    CString value = orn::profile::GetString(m_pDlg->Section(), "MailLocalPath", def);
    char full[1024] = {};
    if (GetFullPathName(value, sizeof full, full, nullptr)) value = full;
    brennox::Transport().SetLocalPath(value);
}

void CQueryWnd::ReadSessionSettings() {
    m_sSessionTmp = GetTmpDir();
    m_sSessionTmpNative = Native(m_sSessionTmp);
    if (!m_sSessionTmpNative.empty() && m_sSessionTmpNative.back() != '/') m_sSessionTmpNative += '/';
    m_nSessionRun = GetPrivateProfileInt("Options", "Run", 1, orn::path::InProgramFolder("Kestlewin.ini"));
}

void CQueryWnd::ForgetSessionSettings() {
    m_sSessionTmp.Empty();
    m_sSessionTmpNative.clear();
    m_nSessionRun = -1;
}

CString CQueryWnd::TmpDir() const {
    return m_sSessionTmp.IsEmpty() ? CString(GetTmpDir()) : m_sSessionTmp;
}

std::string CQueryWnd::NativeTmpPath(const CString& path) const {
    const int n = m_sSessionTmp.GetLength();
    if (n == 0 || path.GetLength() <= n || path.Left(n) != m_sSessionTmp) return Native(path);
    // A plain name in the folder: the folder's form on disk and the name as it stands.
    const CString name = path.Mid(n);
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return Native(path);
    }
    return m_sSessionTmpNative + name.GetString();
}

int CQueryWnd::SkipEmptyParams() const {
    if (m_nSessionRun >= 0) return m_nSessionRun;
    return GetPrivateProfileInt("Options", "Run", 1, orn::path::InProgramFolder("Kestlewin.ini"));
}

void CQueryWnd::ClearMailHistory() {
    int days = static_cast<int>(orn::profile::GetInt(m_pDlg->Section(), "LogTime", 30));
    SetStatus("Очистка истории сообщений...");
    brennox::Transport().ClearLog(days);
}

// ---------------------------------------------------------------- allow and forbid

CIQueryMng* CQueryWnd::QueryMng() {
    // An engine whose incoming bank messages module could not be loaded works without one.
    if (m_bVipFailed) return nullptr;
    if (!m_pQueryMng) {
        m_pQueryMng = std::make_unique<CClassLoader>();
        if (m_pQueryMng->LoadClass("CQueryMng", orn::path::InProgramFolder("Raventhal.dll")) != 1)
            m_sQueryMngError = m_pQueryMng->GetErrorText();
    }
    CIQueryMng* mng = AsQueryMng(m_pQueryMng->GetObject());
    if (mng) mng->SetWnd(m_pDlg && m_pDlg->m_hWnd ? m_pDlg->m_hWnd : m_hWnd);
    return mng;
}

long CQueryWnd::MainEnableDisableQuery(long newState, sQuery& query) {
    try {
        MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : nullptr;
        query.Load(sql);
        long before = query.Err.Status;
        bool qualifies = newState == 17 ? (before == 16 || before == 28) : (before == 17 || before == 28);
        if (!qualifies) return 0;
        // The type's plug-in may refuse the change, as it may in the journal.
        CIQueryMng* mng = QueryMng();
        if (mng && mng->IsChangeState(0, &query, static_cast<int>(newState), 0) == 0) {
            ::MessageBox(m_pDlg && m_pDlg->m_hWnd ? m_pDlg->m_hWnd : m_hWnd, mng->GetErrorText(), "Сообщение",
                         MB_OK | MB_ICONWARNING);
            return 0;
        }
        COrnError copy = query.Err;
        bool keep28 = false;
        if (newState == 17) {
            // A query becomes ready to send only by being signed.
            query.Err.Status = 16;
            long signedRc = CreateSign(query);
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
        } else if (mng) {
            mng->NotifyChangeState(0, &query, static_cast<int>(before), 0);
            if (mng->GetErrorText()[0])
                ::MessageBox(m_pDlg && m_pDlg->m_hWnd ? m_pDlg->m_hWnd : m_hWnd, mng->GetErrorText(),
                             "Сообщение", MB_OK | MB_ICONINFORMATION);
        }
        query.Load(sql);
        return rc;
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в CQueryWnd::MainEnableDisableQuery", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return 0;
    }
}
