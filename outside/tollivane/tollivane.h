// Tollivane: the mail transport of the mail module. SMTP of our own with
// pipelining where the server offers it (smtpclient.h) and POP3 over libcurl
// (AUTH, implicit TLS or STARTTLS, required unless a plain log-on is asked
// for), a bound on each received message's size and time, reserve
// servers, a local mail folder in place of the servers, the history of
// received messages, progress notifications, and the dial-up calls, which
// answer "no dial-up connection" here unless a dialler is installed.
//
// Results are 1 for success unless said otherwise. One object serves one
// exchange at a time; its calls run on the exchange's thread.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "mailmessage.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The notification message sent to the parent window: wParam the event code,
// lParam a number or a text valid during the call.
#define WM_TOLLIVANE_NOTIFY 0x48F

// The dial-up side. Linux has no phone-book connections: the default answers
// that there is none; tests and a future modem layer install their own.
class IDialler {
public:
    virtual ~IDialler() = default;
    virtual BOOL IsConnected() = 0;
    // 1 connected; 0 failed (text in error); -1000 the user broke off.
    virtual int Dial(const CString& entry, const CString& user, const CString& password, CString& error) = 0;
    virtual BOOL HangUp() = 0;
    virtual std::vector<CString> Entries() = 0;
};

class Tollivane {
public:
    Tollivane();
    virtual ~Tollivane();
    Tollivane(const Tollivane&) = delete;
    Tollivane& operator=(const Tollivane&) = delete;

    void SetParentWnd(HWND parent);
    HWND GetParentWnd() const { return m_parent; }
    // Every notification also reaches this observer (progress callbacks of
    // callers without a window); it runs on the transport's thread.
    void SetNotifyCallback(std::function<void(int code, LPARAM value)> callback);
    // Called on the sending thread right before the next message's content is
    // written whole to the server (its end of data, or its last chunk, written
    // once the replies to its envelope are read), once, then forgotten; a
    // message that fails before never calls it. The caller notes from here
    // that the message may reach the server; false keeps the content back,
    // and the message is not sent.
    void SetContentHook(std::function<bool()> hook);

    void SetIsLocal(int local);
    int GetIsLocal() const { return m_local; }
    // The local mail folder: messages to send go to its "OUT" subfolder,
    // received ones are read from "IN"; the history is kept in "History".
    void SetLocalPath(LPCSTR path);
    CString GetLocalPath() const { return m_localPath; }
    // Drops stored received messages older than the given number of days; 0
    // (no days given) keeps them all.
    void ClearLog(int days);
    void InitCriticalCreateFile();
    void DelCriticalCreateFile();

    // Peer certificates are checked against the system's authorities, or
    // against this file of authority certificates when it is set.
    void SetCAFile(LPCSTR path);

    // security: 0 and 1 STARTTLS required (a server that does not offer it is
    // refused before any password goes); 2 implicit TLS; TOLLIVANE_PLAIN_LOGON
    // STARTTLS when offered, else the log-on in the clear (only where a
    // setting asks for it). useCert: present a client certificate (not used
    // here). parameters: a CTextExchange text ("CounConnectAttempts",
    // "SMTPReserve<i>", "POP3Reserve<i>", "ReserveServerCount"; for POP3 also
    // "MaxMessageSize", the most bytes one message may have, and
    // "MessageSeconds", the longest one message's download may take, and
    // "HistoryKeptBytes", what the history's copies may take together).
    int ConnectOUT(LPCSTR server, LPCSTR user, LPCSTR password, int auth, int port, int security, int useCert,
                   LPCSTR parameters);
    int DisconnectOUT();
    int ConnectIN(LPCSTR server, LPCSTR user, LPCSTR password, int port, int security, int useCert,
                  LPCSTR parameters);
    int DisconnectIN();

    // Fills m_Messages with the headers of the waiting messages.
    int GetListOfMessagesIN(int mode);
    // Downloads the message. One longer than the server announced or than the
    // maximum, or slower than the time allowed, is cut off, fails and goes
    // to the list of GetLastErrorInfo (the next download reconnects, and
    // deletes again what was deleted before the cut, which only the dropped
    // connection's end would have made). The history keeps one copy of a
    // message however many sessions download it, all copies within their
    // bound, the oldest going first.
    //
    // Once the POP3 connection was made again after the listing (a cut, or
    // the server's drop), another session may have taken messages and the
    // numbers moved: GetMessageA and DeleteMessage then take a message by its
    // number only where the server still lists it under that number with the
    // headers the listing read, and fail otherwise, NotListed() telling so.
    int GetMessageA(CMailMessage& entry);
    int DeleteMessage(CMailMessage& entry);
    bool NotListed() const;
    int SendMailMessage(CMailMessage& message);
    // A message whose server replies are read by EndMailMessage, so that the
    // caller makes its next message meanwhile and that one goes before them
    // (a pipelining server's). 2: written, its replies to come (its delivery
    // notices come with them); otherwise what SendMailMessage answers, having
    // sent it whole (a server that does not take a message in one write, the
    // local folder). At most one message waits as the next is posted (the
    // one before is ended first); SendMailMessage and the connection's end
    // end every one first.
    int PostMailMessage(CMailMessage& message);
    // Reads the replies of the oldest message PostMailMessage left waiting:
    // 1 the server took it (notices 102, 103, 113), 0 not (125, 130, the
    // reason in GetLastError); -1 when none waits. SendMailMessage and
    // EndMailMessage answer TOLLIVANE_UNANSWERED where the message's content
    // went whole and the connection went before the server's reply to it:
    // the server may have taken it (notices 125 and 130 as for a failure).
    int EndMailMessage();
    // The messages of the last listing or download that could not be read as mail.
    int GetLastErrorInfo(std::vector<CMailMessage>& list, int mode);

    // Whole transfers between the local folder and the servers.
    int SendReceiveAll(int auth, LPCSTR smtp, LPCSTR pop3, LPCSTR user, LPCSTR password, int deleteAfter,
                       int smtpPort, int pop3Port, int reserved, int smtpSecurity, int pop3Security,
                       int useCert, LPCSTR parameters);
    int SendAll(int auth, LPCSTR smtp, LPCSTR user, LPCSTR password, int deleteAfter, int smtpPort,
                int smtpSecurity, int useCert, LPCSTR parameters);
    int ReceiveAll(int auth, LPCSTR pop3, LPCSTR user, LPCSTR password, int pop3Port, int reserved,
                   int pop3Security, int useCert, LPCSTR parameters);

    // form 0: for the log (technical); 1: for the user and the query's error text.
    CString GetLastError(int form);
    void ShowError(int mode);

    // Dial-up by phone-book entry.
    int IsExistRAS();
    int ConnectRAS(LPCSTR entry, int mode);
    int IsUserBreakRAS();
    int DisconnectRAS();
    int ResetAllRAS();
    int CreateRAS();
    int EditRAS(LPCSTR entry);
    int DeleteRAS(LPCSTR entry);
    int RenameRAS(LPCSTR entry, LPCSTR newName);
    int RASEditConnectParam(LPCSTR entry);
    int RASChangeDirectConnectParam(LPCSTR entry, LPCSTR user, LPCSTR password, void* reserved);
    void SetDialler(std::unique_ptr<IDialler> dialler);
    std::vector<CString> GetRASEntries();

    std::vector<CMailMessage> m_Messages;

    struct Impl;

protected:
    // The most bytes a message that the server announced with this size may bring.
    size_t MessageBound(long announced) const;
    int Transfer(CMailMessage& message, bool post);
    void Notify(int code, LPARAM value);
    void Notify(int code, const CString& text) { Notify(code, reinterpret_cast<LPARAM>(text.GetString())); }

private:
    std::unique_ptr<Impl> m_impl;
    HWND m_parent = nullptr;
    std::function<void(int, LPARAM)> m_callback;
    int m_local = 0;
    CString m_localPath;
    CString m_caFile;
    std::unique_ptr<IDialler> m_dialler;
    bool m_userBreak = false;
    friend struct Impl;
};

class TollivaneV2 : public Tollivane {};

// The security mode of a log-on that a setting allows in the clear.
#define TOLLIVANE_PLAIN_LOGON 3
// A message that may have reached the server: its content went, its reply did not come.
#define TOLLIVANE_UNANSWERED 3
// What a received message may have unless the connection says otherwise.
#define TOLLIVANE_MAX_MESSAGE_SIZE (64L * 1024 * 1024)
#define TOLLIVANE_MESSAGE_SECONDS 600L
// What the copies of received messages in "History" may take together unless
// the connection's "HistoryKeptBytes" says otherwise.
#define TOLLIVANE_HISTORY_BYTES (256LL * 1024 * 1024)

// The text of a failed dial-up call without a dialler.
#define TOLLIVANE_NO_DIALUP "Нет удаленного соединения (no dial-up connection)"
