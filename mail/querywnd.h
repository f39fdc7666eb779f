// CQueryWnd: the mail engine. A grid of the queries to send inside the send
// and receive dialog, holding the bound crypto and payment-instruction
// functions, the mail query types, the report lists and the flags that the
// exchange's worker thread and the dialog share.
#pragma once
#include <functional>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <optional>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "pluginlib/mailmodules.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "mailreport.h"
#include "sendingkey.h"
#include "platform/quintarel/basegridwnd.h"
#include "outside/rembrisk/rembrisk.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/types.h"

struct sInputParam;
class COrnError;
class CICryptoService;

// The modules the engine loads by name and the entry points it looks up in
// them with GetProcAddress: pluginlib/mailmodules.h.

// 1 when the name matches the mask ("*" any run, "." as the bank's masks use it).
int MatchFileMask(const char* name, const char* mask);

class CMailDialog;
namespace brennox {
class SendClaims;
} // namespace brennox
class CMailMessage;
namespace brennox {
class SendAhead;
struct PreparedPayment;
} // namespace brennox
class COrnError;
class CClassLoader;
class CIClMsgExchange;
class CIQueryMng;
class MarvoSql;

// The crypto service's C interface, bound by name from the passport's module.
typedef int (*PFN_CODING)(const char* recipients, const void* data, int length, void* out, int* outLength,
                          const char* keyName);
typedef int (*PFN_SIGN)(const char* keyName, const void* data, int length, void* out, int* outLength,
                        const void* keyName2);
typedef int (*PFN_DECODING)(const void* keyName, const void* input, int inputLength, void* out,
                            int* outLength, const void* keyName2, char* sender1, char* sender2);
typedef int (*PFN_CHECKSIGN)(char* signerInfo, const void* data, int length, const void* signature,
                             int signatureLength, const void* keyName);
typedef int (*PFN_GETSTRINGINFO)(const char* signerInfo, const char* attribute, char* value);
typedef int (*PFN_GETERRORTEXT)(int code, char* buffer, int size);
typedef int (*PFN_SAVEKEY)(void* keyRecord);
typedef int (*PFN_LOGOFF)();
typedef int (*PFN_RESETPIN)(int value);
typedef int (*PFN_SETACTIVEWINDOW)(HWND window);
typedef int (*PFN_CHECKOFFICERKEY)(const char* keyName);
typedef int (*PFN_IMPORTPKC7CERT)(const char* path, int flag);
typedef int (*PFN_GETSTRINGINFOBYSTRUCT)(const char* keyName, void* entries, int count);
typedef int (*PFN_GETCURRPUBKEYID)(char* keyId, int size);
typedef int (*PFN_GETCURRENTKEYNAME)(char* name);
typedef int (*PFN_GETCURRENTPUBKEYID)(char* name, char* keyId, int size);
typedef int (*PFN_CHECKEXISTCERTATTRIBUT)(const char* keyName, const char* attribute, char* value, int size);

#define WM_MAIL_TRANSPORT 0x48F
// The transport's notices of one message, gathered (CQueryWnd::DeliverMessage).
#define WM_MAIL_TRANSPORT_BATCH 0x848F
#define WM_MAIL_SESSION_END 0x4595
#define WM_MAIL_REFRESH 0x2607

class CQueryWnd : public CBaseGridWnd, public IGetData {
public:
    CQueryWnd();
    ~CQueryWnd() override;

    // ---- the grid ----
    CString GetClassNameA() override { return GetRegistryName(); }
    CString GetRegistryName() { return "CQueryWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    CString GetCellText(long row, long col);
    // The row's colours by its state, error and origin, the alignment and the signature marks.
    void GetCellStyle(long row, long col, CGXStyle& style);
    static constexpr COLORREF kRowAnswered = RGB(0, 128, 64), kRowSent = RGB(90, 90, 90),
                              kRowPrepared = RGB(0, 0, 0), kRowReady = RGB(0, 0, 127),
                              kRowError = RGB(175, 0, 0), kRowAutoImport = RGB(255, 255, 125);

    // ---- start-up ----
    void InitExchange(CMailDialog* dialog);
    // The queries the exchange may send or has to watch; only those it sends
    // (IsSendState) come with their parameters.
    long SelectQueriesForMail();
    static bool IsSendState(long status) {
        return status == 8 || status == 9 || status == 14 || status == 17;
    }
    // The query types that travel as a payment instruction.
    static bool IsPaymentType(long type) { return type == 9 || type == 29 || type == 62 || type == 229; }
    // The query types whose signed text is the payment instruction (the
    // currency order's besides the payment types').
    static bool IsInstructionType(long type) { return IsPaymentType(type) || type == 18; }
    // Whether the client's account an instruction's text names ("Acc", what
    // the bank pays from) is the query's own, its header's (by its IBAN or
    // its number): the rights, lists and journals go by the header's. A text
    // without one, or a query without an account, has nothing to hold to.
    static bool TextAccountIsHeaders(const CLIENT_SQUERY::sQuery& query);
    // The types whose text's client account is the header's: the payment
    // orders and requests. A conversion order (62) pays from the one of its
    // officer's own accounts its form offers, whatever the journal's account
    // (the server refuses a text naming an account taken from him).
    static bool PaysFromHeadersAccount(long type) { return IsInstructionType(type) && type != 62; }
    // Reads a query of the list whole when it was read without its parameters.
    void LoadLeftParams(CLIENT_SQUERY::sQuery& query);
    long LoadMailQueryTypes();
    // Why a session may not run, empty when it may: a session that cannot
    // reach its database, or could not read the queries or the query types
    // when the window was made, receives and sends nothing (it could not tell
    // a bank's answer from a stray message, and would take it off the
    // bank's server).
    CString DatabaseRefusal();
    sQueryType* FindMailQueryType(long type);
    sQueryType* FindMailQueryTypeBySubject(const char* code);
    // The query of the list, or loaded from the database; null when the
    // database answered that there is none, or when the look-up failed: then
    // `failed` (when given) is set, as a failed read says nothing of the query.
    CLIENT_SQUERY::sQuery* FindOrLoadQuery(long id, bool* failed = nullptr);
    // The receive step's look-up of the query failed for the database: the
    // step stops (m_sDatabaseLost says why).
    void LoseDatabase(long queryId);
    // The text of the connection's last error, as the database gave it
    // (without its "E#code#"); empty when there was none.
    static CString DatabaseReason(const MarvoSql& sql);
    // One ERROR line of the log for a bank's message: its description and the
    // reason in the user's words, never an empty one; without a reason of its
    // own, the code's ("a lock another session holds" for a lock wait).
    void LogMessageError(const CMailMessage& message, const CString& reason, long rc = 0);
    static CString ReasonOfCode(long rc);
    int CallResetPIN(int value) { return m_pResetPIN ? m_pResetPIN(value) : 0; }

    // ---- the session ----
    static DWORD RunExchange(LPVOID engine);
    // The session itself; RunExchange ends it and says why when it throws.
    static DWORD RunSession(CQueryWnd* self);
    void SendQuery(CLIENT_SQUERY::sQuery& query);
    static CString MakeBodyText(const CLIENT_SQUERY::sQuery& query, int skipEmpty);
    // The query's payment instruction as the payment-instruction module builds
    // it; empty when the module is not bound or cannot build it.
    CString InstructionText(const CLIENT_SQUERY::sQuery& query, int skipEmpty) const;
    long ProcessReceivedMessages();
    long ProcessAnswer(CLIENT_SQUERY::sQuery& query, CMailMessage& message, long state, long errorType,
                       long errorCode, long& deleteFlag);
    long IsNewerAnswer(const CString& content, long queryId);
    // Why the bank's message may not be taken as an answer to the record (empty
    // when it may): unsigned where the type's answers are signed, a state of
    // the client's own, a query of another type, or a stored query that the
    // exchange never sent (WentToBank).
    CString RefuseAnswer(const CLIENT_SQUERY::sQuery& record, const sQueryType& type,
                         const CMailMessage& message, long state, bool foundById);
    // Whether a stored query, as the database holds it now, may have the
    // bank's answer: sent (18), or refused and being corrected (20), with its
    // sent date set; answered, or a
    // document the bank made; waiting to be sent only while a session claims
    // it for sending (a session killed on the wire leaves its claim, and the
    // bank may have the order). Never one the client prepares or keeps.
    static bool WentToBank(long status, bool sentDateSet, bool claimed);
    // Whether an answer may set the state: the bank's answer states of the
    // status table only; for a query the bank makes (bankQuery) also the
    // engine's own 0 and 13.
    static bool IsBankAnswerState(long state, bool bankQuery);
    // Whether the content is a block of a query the bank makes ("^PER_SEND=1")
    // that the block's format check refuses (ProcessBankQuery): its parameters
    // or its "PER_SEND=0" missing.
    static bool MalformedBankBlock(const std::string& content);
    // Why signed content may not be taken for the query, the client and the
    // state the subject names (empty when it may): its lines "AnswerQueryID",
    // "AnswerClient" and "AnswerState" name others, or some of them are missing where any
    // is there or where the bank signs them (required). bound, when given,
    // says whether the content names all three as they must be.
    // unnamed, when given, says whether the content names none of them.
    // Where the content names them, the error the subject gives (errorType,
    // errorCode) must be the one its line "AnswerError" names ("<type>
    // <code>"), or none (0 0) where it names none.
    static CString AnswerBindingRefusal(const std::string& content, long queryId, long state, bool required,
                                        bool* bound = nullptr, bool* unnamed = nullptr, long errorType = 0,
                                        long errorCode = 0);
    // Whether an answer that names nothing in signed lines refuses (20) an
    // order the bank had accepted (its stored state given): the state is
    // taken, and the order is marked for the user to check with the bank.
    static bool RefusedAfterAcceptance(long stored, long state);
    // The error type of an order so refused, and what its answer says of it.
    static constexpr long kRefusedAfterAcceptance = 8;
    static CString AfterAcceptanceText(long stored);
    // Gives the order so refused its error type, code and text, and logs it.
    void MarkRefusedAfterAcceptance(CLIENT_SQUERY::sQuery& query, long stored, const CMailMessage& message);
    // Whether the bank's refusal (20) follows an earlier answer of its (the
    // order's stored state one of the bank's answered states, an acceptance
    // or any other), bound or not: marked as RefusedAfterAcceptance's are.
    static bool RefusedAfterAnswer(long stored, long state);
    // What the order's answer says of such a refusal (bound: the bank's
    // signed lines named it).
    static CString AfterAnswerText(long stored, bool bound);
    void MarkRefusedAfterAnswer(CLIENT_SQUERY::sQuery& query, const CString& text, const CMailMessage& message);

    // Whether this bank's signed answers must carry the lines: the office's
    // setting "SignedAnswerLines" (on unless written otherwise), or the bank
    // binds its answers (m_bBankBinds: a bound answer of the bank's taken
    // before, or its parameters said so), whatever the setting. Read at the
    // start of the receiving into m_bBoundAnswers.
    bool ReadBoundAnswers();
    // Leaves the mark that the bank binds its answers, from its parameters.
    static bool NoteBankBinds(MarvoSql& sql);
    // Leaves the mark of a bound answer taken, in the answer's transaction;
    // BoundAnswerStored after its commit.
    bool NoteBoundAnswer();
    void BoundAnswerStored();
    static CString BoundAnswersKey();
    // What makes an answer known again: each signature of a signed
    // attachment by what its signer fixed (sealed), and the content as a
    // whole; earlier: the signed attachments as the version before marked
    // them (the signature's bytes with the content), looked up, never left.
    struct AnswerMarks {
        std::vector<CString> sealed, earlier;
        CString whole;
        bool signedContent = false;
        // The one signed text's lines name this query, the client and the
        // state: it is an answer no other query could have taken.
        bool bound = false;
    };
    static CString ContentDigest(const std::string& content);
    // Adds the signed attachment (its container as received) with the
    // content it gave; false when the message holds a signature of it already.
    static bool AddSealed(AnswerMarks& marks, const std::vector<unsigned char>& attachment,
                          const std::string& plain);
    // 0 when nothing of it was stored; 1 when it was, for this query (a
    // replay); 2 when a signed piece of it was taken for another query, or
    // signed content known by its whole from before; -1 when the marks
    // could not be read.
    // A mark counts only with the answer it stands for: the message's state
    // stored as the bank's answer to this query (on a server by the mark's
    // own transaction, elsewhere since the query last went), another query's
    // answer since that one last went (never for signed lines that name this
    // query).
    int AnswerTaken(long queryId, long state, const AnswerMarks& marks);
    // 1 when a mark of the digest names another query that holds an answer
    // of the bank since it last went (or one the bank made), 0 when none,
    // -1 unread.
    int AnsweredElsewhere(long queryId, const CString& digest);
    // The marks AnswerTaken met without the answer they stand for.
    std::vector<CString> m_MarksWithoutAnswer;
    // Leaves the marks AnswerTaken reads, in the running transaction when one runs.
    bool NoteAnswer(long queryId, const AnswerMarks& marks);
    // The answer may not be taken: m_sAnswerRefusal says why; nothing of it is stored.
    static constexpr long kRefusedAnswer = -183;
    // Why signed content taken for one query is refused for another (AnswerTaken's 2).
    static constexpr const char* kTakenForAnother = "подписанный ответ банка уже принят для другого запроса";
    // Why a message that holds the same signature twice is refused: no message the bank makes.
    static constexpr const char* kDoubledSignature = "подписанное вложение повторяется в сообщении";
    CString m_sAnswerRefusal;
    bool m_bBoundAnswers = true, m_bBoundNoted = false, m_bBankBinds = false;
    // The query whose answer the session's transaction stores (0: a query
    // the bank makes; -1: none), kept with the marks it leaves.
    long m_nAnswerQuery = -1;
    // The answer just refused names nothing in its lines, which only the
    // office's setting requires: it stays on the server, listed with what to set.
    bool m_bUnboundKept = false;
    std::vector<std::pair<CString, CString>> m_UnboundAnswers;
    // Mail of a kind nobody handles that was not kept: it stays on the server, listed.
    std::vector<std::pair<CString, CString>> m_UnknownLeft;
    // The message just handled was stored before (or older than what is
    // stored): it goes from the server, and is none of the session's answers.
    bool m_bReplayed = false;
    // Another session holds the mark of the message just handled (it stores
    // or has stored its answer): the message is left to it, no error.
    bool m_bMarkElsewhere = false;
    // How long the exchange's statements on a user's row (an answer's state,
    // a sent mark) and on another session's marks wait, on a server: an
    // order held in a user's open transaction is left for the next session.
    static constexpr long kRowWaitMs = 3000;
    // Whether the key (a Message-ID or an answer's mark) is among the
    // stored messages; Note adds it, in the running transaction when one runs.
    // MarkCount counts the keys equal to it (or like it, a pattern), -1 when
    // they could not be read.
    int MarkCount(const CString& key, bool pattern);
    // Whether the query ID lies past what the backup the database was last
    // restored from held, among the IDs used before the restore (the
    // restore's marks, "restored:<backup's last>:<last used>"): an order
    // made after the backup, which this database does not hold: 1 when it
    // is, 0 when not, -1 when the marks could not be read. The marks are
    // read once a session.
    int MadeAfterBackup(long queryId);
    std::optional<std::vector<std::pair<long, long>>> m_RestoredRanges;
    // The answers to such orders (their descriptions and query IDs), kept.
    std::vector<std::pair<CString, CString>> m_AfterBackupIds;
    bool IsProcessed(const CString& key);
    // `tryOnly`: a mark another session's transaction holds fails at once
    // (MarvoSql::ExecTry), and the statements after it wait kRowWaitMs.
    bool NoteProcessed(const CString& key, bool tryOnly = false);
    // The mark of a message's Message-ID, apart from the office's own marks
    // ("bound:", "restored:", "answer:", ...), which no header can make. It is
    // left only for a message whose bank signature was checked and whose
    // content is stored, and judges nothing: a message is known again by its
    // content's marks alone.
    static CString MessageIdKey(const CString& messageId);
    bool NoteMessageId(const CMailMessage& message);
    long ProcessAnswerAttachments(CLIENT_SQUERY::sQuery& query, CMailMessage& message, long state,
                                  long errorType, long errorCode, sQueryType* type, CIClMsgExchange* object,
                                  long& deleteFlag);

    // ---- the container ----
    long CryptToFile(CLIENT_SQUERY::sQuery* query, const char* data, long length, const char* path,
                     COrnError& status, int attachment, const char* fileName);
    // The stored signatures of the query (its text, its attachment, or one file of its table).
    // keys: each signature's key as its row names it, in the block's order.
    long GetStoredSigns(long queryId, std::string& blob, int attachment, const char* fileName,
                        std::vector<std::string>* keys = nullptr);
    static constexpr long kNoStoredSigns = -181;
    // Whether each stored signature verifies against the text that goes and
    // was made by the key its row names (keys); 0, or the check's code with
    // the order held in its state with the error.
    long CheckStoredSigns(const CLIENT_SQUERY::sQuery& query, const char* data, long length,
                          const std::string& stored, const std::vector<std::string>& keys, COrnError& status);
    CString EncryptionKeyName();
    CString m_sCurrentKeyName, m_sCurrentPubKeyId, m_sBankCertKeys;
    long GetAttachmentText(CLIENT_SQUERY::sQuery& query, CMailMessage& message, int index, std::string& text);
    // Decrypts and checks the signature; a signature that verifies but is not
    // the bank's own key's answers kNotBankSigner.
    long DecryptAndCheckSign(const std::string& attachment, std::string& plain, std::string& signerInfo,
                             COrnError& status);
    static constexpr long kNotBankSigner = -182;
    // A bank's message that carries no signed content where only signed content may be read.
    static constexpr long kUnsignedMessage = -184;
    // How a text message nobody signed is marked where it is shown and kept,
    // and how much of it is kept.
    static constexpr const char* kUnsignedMark = "Сообщение не подписано банком";
    static constexpr size_t kUnsignedTextLimit = 32000;
    // Whether the signer's key identifier that a signature check gave is the
    // bank's key, as the crypto section's "Bank" names it.
    static bool IsBankKey(const char* signerKey);

    // ---- bank mail ----
    long HandleUpdateMessage(CMailMessage& message);
    long CheckUpdatePart(const CString& path, long& part, long& parts, CString& packageName);
    long JoinUpdateParts(const CString& lastPart, const CString& packageName, CString& packagePath);
    long ShowBankMessage(CMailMessage& message);
    // 1 when the bank message viewer keeps the text among the bank's
    // messages, 0 when it does not, -1 unread.
    int BankTextKept(const CString& text);
    long HandleFileFromBank(CMailMessage& message);
    // The folder where the files from the bank are kept (made when missing).
    CString ReceivedFilesFolder();
    // Keeps a message of a kind nobody handles whole as a file beside the
    // files from the bank, written a piece at a time from the transport's
    // copy: at most kUnknownKeptMessages a session, and all such files
    // together within the mail setting "UnknownMailKeptBytes" (kUnknownKeptTotal
    // unless set); false (logged, m_sAnswerRefusal saying why) when it was not
    // kept, and then it stays on the server.
    bool KeepUnknownMessage(CMailMessage& message);
    // Why mail nobody signed of the size may not be kept (what names it):
    // unknown mail (in the folder of the files from the bank) and the plain
    // files from the bank together, so many a session and within
    // "UnknownMailKeptBytes" over the sessions; empty when it may.
    CString UnsignedKeptRefusal(const char* what, uintmax_t size, const CString& folder);
    // A plain file from the bank not kept for that: it stays on the server, listed.
    static constexpr long kKeptOnServer = -185;
    std::vector<std::pair<CString, CString>> m_UnsignedFilesLeft;
    static constexpr uintmax_t kUnknownKeptTotal = 64ull * 1024 * 1024;
    static constexpr int kUnknownKeptMessages = 16;
    int m_nUnknownKept = 0;
    long RegisterBankKey(CMailMessage& message);

    // ---- transport notices ----
    LRESULT OnTransportNotify(WPARAM code, LPARAM value);
    // Hands one message to the transport. Its notices reach the window as
    // they always do, in their order, but gathered: they cross to the
    // window's thread together, posted after a delivery and handed over at
    // once after a failure; a delivery notice marks its query sent on the
    // calling thread before the transport goes on. 1 when the transport took
    // the message; TOLLIVANE_UNANSWERED when its content went and no reply
    // came. queryId: the order it carries (0: none), whose claim is told
    // that it may go from here.
    int DeliverMessage(CMailMessage& message, long queryId);
    // The send loop's payment orders go as DeliverMessage sends them, but the
    // server's replies to one are read only once the next has gone (or the
    // loop ends): the loop makes the next order's message meanwhile. The
    // order counts as sent, or fails with its reason, only on its own
    // replies (EndDelivery), and nothing but the next order goes on the
    // connection before them. m_bPostAhead: the loop lets its orders go so;
    // m_Waiting: the orders whose replies are still to be read.
    // 2: posted, its replies to come; otherwise what Delivered says.
    long PostDelivery(CMailMessage& message, CLIENT_SQUERY::sQuery& query);
    void EndDelivery(); // every order that waits
    bool Waits(long queryId) const;
    void EndOne(long queryId);
    bool m_bPostAhead = false;
    std::deque<long> m_Waiting;
    // What follows the transport's answer for an order: its state (sent,
    // failed with the transport's reason, or waiting for the bank's answer
    // where its content went and the reply was lost) and that state stored
    // (Handled).
    long Delivered(CLIENT_SQUERY::sQuery& query, int sent);
    // The error text and the journal's word for an order that may be at the bank.
    static const char* const kAwaitsBank;
    // The transport's answer for the order's message: where its content went
    // and no reply came (true), the order keeps its claim as one that went,
    // is told so in its state and the log, and waits for the bank's answer;
    // otherwise (false) a failure lets its claim go at the session's end.
    bool AwaitsBank(CLIENT_SQUERY::sQuery& query, int sent);
    // The journal's and the log's word for an order that may be at the bank,
    // stored where its state does not say so yet (one whose session ended as
    // it went): no longer the user's to edit.
    void ShowAwaitingBank(CLIENT_SQUERY::sQuery& query);
    // The order is stored in a state the mail sends and without its sent
    // mark: no session stored its sent mark or the bank's answer since.
    bool StillUnsent(long queryId);
    // Stores the order's state as the sending left it, when checked (what
    // the transport made of it) only if, as it is written, no session has
    // stored its sent mark or the bank's answer: the check and the write in
    // one transaction that the answer's store waits for (the embedded
    // database's write lock, the order's row on a server). 1 when stored, 0
    // when an answer was there (or the server holds the row for no write of
    // this user's), else the database's code.
    long StoreOutcome(CLIENT_SQUERY::sQuery& query, bool checked);
    // For the tests: runs between the check and the write of an outcome.
    static std::function<void(long queryId)> s_BeforeOutcomeWrite;
    // Keeps what became of the order; what the transport made of it (Delivered)
    // only while no session stored its sent mark or the bank's answer since.
    void Handled(CLIENT_SQUERY::sQuery& query);
    std::set<long> m_DeliveryOutcomes;
    // A transfer of the order's message whose content, as it goes, tells the
    // order's claim that the order may reach the bank from there.
    int WithContentNoted(long queryId, const std::function<int()>& transfer);
    // A transfer of the transport's, its notices gathered as DeliverMessage says.
    int WithNotices(const std::function<int()>& transfer);
    LRESULT OnTransportBatch(WPARAM count, LPARAM notices);
    // One notice; mark: the ID and result of the sent mark the worker made
    // for a delivery notice (null: the notice marks the query itself).
    LRESULT TransportNotice(int code, LPARAM value, const long* mark);
    // The notices DeliverMessage queued for the window, handled now (on the
    // window's thread, however it is called). A delivery notice whose mark
    // the committer has not stored yet is waited for; without `waitMarks`
    // (the window's own turn) it and those after it wait in the queue for
    // the committer's word instead, so that the window's thread never waits.
    void DrainNotices(bool waitMarks = true);
    // The end of a round on the server's road, where the transport tells no
    // count: its notice (109 sent, 5 received) told as the transport's are,
    // after those queued (on the window's thread, however it is called).
    void TellRoundEnd(int code);
    struct NoticeQueue;
    std::mutex m_NoticesLock;
    std::unique_ptr<NoticeQueue> m_pNotices;
    bool m_bDraining = false; // on the window's thread only
    static CString DialStateText(long state);
    // 1 stored, 0 not; 2 handed to the committer, not stored yet (AwaitMark tells).
    int MarkQuerySent(const CString& subject, long& queryId);
    // While the send loop runs, the sent marks are handed to a thread of
    // their own, which stores what has gathered in one transaction on a
    // connection of its own: neither the worker nor the window's thread waits
    // for the disk at an order. A mark is still made only after the bank's
    // server took the message; marks that a commit lost are stored again one
    // by one. StopSentMarks stores what is left and ends the thread.
    void StartSentMarks();
    void StopSentMarks();
    struct SentMarks;
    // What became of the marks handed to the committer, for the log's line
    // of each, written once the mark is stored (or told not stored).
    struct MarkOutcomes;
    std::shared_ptr<MarkOutcomes> m_pMarkOutcomes;
    // Waits until the committer stored the order's mark (hurrying it): 1
    // stored, 0 not, with the database's reason.
    int AwaitMark(long queryId, CString& reason);
    // Whether AwaitMark would answer at once.
    bool MarkKnown(long queryId);
    void SetMailFolder();
    void ClearMailHistory();
    // Settings a session reads once, at its start, instead of once an order:
    // the temporary folder (and its form on disk, so that a new file's path is
    // not looked up name by name) and the parameter check's "Run" option.
    // Outside a session they are read where they are needed.
    void ReadSessionSettings();
    void ForgetSessionSettings();
    CString TmpDir() const;
    std::string NativeTmpPath(const CString& path) const;
    int SkipEmptyParams() const;
    CString m_sSessionTmp;
    std::string m_sSessionTmpNative;
    int m_nSessionRun = -1;

    // Which selected queries wait for the documents they travel with.
    // Marks the selected queries that cannot travel (no mail code, module or
    // file) as not sent with the reason, tells the user, and passes them over.
    void RefuseUntravelable(std::vector<long>& passOver);
    // Tells in the log, and in the report, each listed order held short of a
    // signature (28) and the signatures it waits for: the session sends none.
    void NoteHeldOrders();
    // The "Подписи" cell of a query, as the journal shows it.
    static CString SignStateText(const CLIENT_SQUERY::sQuery& query);
    void CheckReestrs(const std::deque<CLIENT_SQUERY::sQuery>& selected, std::vector<long>& passOver,
                      std::vector<long>& afterLoop);

    // ---- the key check before an exchange ----
    long CheckKeyLogon();
    long GetOfficerKeyName(CString& name);

    // ---- services for received mail ----
    static long GetMessageTime(const char* header, time_t& out);
    static long UnzipSingleFile(std::vector<unsigned char>& data);
    bool RunReceivedFileHandler(CMailMessage& message, CString& description);
    long RegisterReceivedFile(const CString& path);

    // ---- certificates from the bank ----
    long LoadCertFolder();
    CString CertQueueFile() const;
    long QueueCertificate(const CString& path);
    long LoadCertQueue();
    long UnqueueCertificate(const std::pair<CString, CString>& entry);
    long HandleCertificateMessage(CMailMessage& message);
    void RequestCertificateImport();
    LRESULT OnImportCertificates(WPARAM, LPARAM);
    void ImportWaitingCertificates();
    void SetMultiSignatureMode(PFN_CHECKEXISTCERTATTRIBUT attribute);
    long GetKeyOwnerInfo(const char* keyName, CString& name, CString& surname, CString& ident,
                         CString& error);
    long GetSignRightByKey(const char* openKeyId, char* right, MarvoSql* sql);
    long LoadBankCertKeys(CString& keys, MarvoSql* sql);
    long CheckBankCertificates(MarvoSql* sql);
    CString m_sCertFolder;
    std::vector<std::pair<CString, CString>> m_CertQueue; // queue key, full path
    std::mutex m_CertLock;
    std::atomic<long> m_bCertImport{0};

    // ---- the mail file modules ----
    struct MailFileHolder;
    std::vector<std::unique_ptr<MailFileHolder>> m_MailFiles;
    void LoadMailFileModule();
    void ReleaseMailFileModules();
    // The state-history pop-up over the signatures column, after the mouse rested two seconds.
    int get_rowcol(CPoint point, long* row, long* col) override;
    int have_tooltip(long row, long col) override;
    int get_tooltipstr(long row, long col, CString& text) override;
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    CPopupHelper m_Popup;
    CPoint m_LastMouse{0, 0};
    long m_PopupRow = -1;
    bool m_bTimerRunning = false, m_bPopupShown = false;
    // Entries of the extended report of the last exchange.
    ReportEntries m_ReportEntries;
    void ReleaseReportEntries() { m_ReportEntries.clear(); }
    // Shows the extended report; IDOK to leave the mail module.
    INT_PTR ShowExtendedReport();
    MailFileHolder* FindMailFileModule(CMailMessage& message);
    void ProcessByMailFileModule(CMailMessage& message, MailFileHolder* module);
    void SendByMailFileModules();
    CString MailFileCryptoText() const;
    CString MailFileTransportText() const;

    // ---- the summary of an exchange ----
    // collect: the sent and received queries also become entries of the extended report.
    CString SummaryText(bool collect = false);
    long ShowExchangeSummary(int form);
    void ResetModuleCounters();
    std::map<CString, long> m_SentByModule, m_ReceivedByModule;
    long m_nPersonalCerts = 0, m_nOfficerCerts = 0;
    long m_bRemoteSession = 0, m_nRemoteResult = 0;

    // ---- outgoing attachments ----
    // The working copies of the attached files are added to copies: they go only once the bank has the
    // message, so that a failed send can be repeated.
    long AttachQueryFiles(CLIENT_SQUERY::sQuery& query, CMailMessage& message, sQueryType* queryType,
                          std::vector<CString>& copies);
    void FailWithSystemError(COrnError& status, int code, const CString& path);

    // ---- exchange objects of the query types ----
    void CreateExchangeObjects();
    void FreeExchangeObjects();
    CIClMsgExchange* FindExchangeObject(const sQueryType* type);
    void NotifyExchangeObjects();
    long SendByExchangeObject(CLIENT_SQUERY::sQuery& query, CIClMsgExchange* object);
    CString GetRecipientAddress(const CLIENT_SQUERY::sQuery& query);

    // ---- allowing and forbidding sending ----
    long CreateSign(CLIENT_SQUERY::sQuery& query);
    void OnAllowSending();
    void OnDenySending();
    void ChangeSendingOfSelected(long newState);
    BOOL ProcessKeys(UINT message, UINT ch, UINT repeat = 1, UINT flags = 0) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void ShowMailMenu(CPoint point);
    PFN_CREATESIGNQUERY m_pCreateSignQuery = nullptr;
    long MainEnableDisableQuery(long newState, CLIENT_SQUERY::sQuery& query);
    // An order that may be at the bank: waiting for its answer, its claim
    // kept as that of an order that went.
    bool WaitsForBankAnswer(const CLIENT_SQUERY::sQuery& query);
    // A person's choice to send such an order again, asked with the warning
    // that the bank may have it: its claim goes and it is "not sent" (14),
    // the user's to correct; 1 when freed.
    long FreeForSending(CLIENT_SQUERY::sQuery& query);
    // The part of a freed order's Message-ID: empty while its text is the
    // one that went, else one its text names (a new document to the bank).
    CString FreedSending(const CLIENT_SQUERY::sQuery& query);
    MarvoSql& FreeingConnection();
    // The journal's query manager, made on first use; null when it cannot be had
    // (the reason in m_sQueryMngError), and the change goes on without it.
    CIQueryMng* QueryMng();
    std::unique_ptr<CClassLoader> m_pQueryMng;
    CString m_sQueryMngError;

    CMailDialog* m_pDlg = nullptr;
    // A deque: a query is read with its parameters, and growing never copies the ones read before
    // (a query has no cheap move), nor moves a query a caller holds.
    using QueryList = std::deque<CLIENT_SQUERY::sQuery>;
    QueryList m_Queries;
    std::vector<long> m_ParamsLeft; // IDs of m_Queries read without their parameters
    // The query the send loop is sending (its parameters read): its delivery
    // notice finds it without a search of the list.
    CLIENT_SQUERY::sQuery* m_pSending = nullptr;
    std::vector<sQueryType> m_MailTypes;
    bool m_bMailTypesRead = false; // the list above is the database's whole list
    CString m_sInitRefusal;        // what failed when the window read the database
    std::vector<sAnalytic> m_Statuses, m_ErrorTypes;
    struct ExchangeHolder;
    std::vector<std::unique_ptr<ExchangeHolder>> m_Exchanges, m_NotifyExchanges;
    // The report lists hold what a report shows of a query: all but its parameters, which would
    // make each entry the size of the whole query.
    std::vector<CLIENT_SQUERY::sQuery> m_ReportSent, m_ReportHandled;
    // The orders this exchange sent whose server reply was lost: they may be at the bank.
    std::vector<long> m_ReportAwaiting;
    // The orders the session kept back short of a signature (28), with the
    // signatures they wait for.
    struct HeldOrder {
        long id = 0;
        long type = 0;
        CString lacking;
    };
    std::vector<HeldOrder> m_ReportHeld;
    // What came, each with whether it answers a query sent from here (its subject named the
    // query) or is what the bank made itself (a register of documents, a mailing).
    struct ReceivedReport {
        CLIENT_SQUERY::sQuery query;
        bool asked = false;
    };
    std::vector<ReceivedReport> m_ReportReceived;
    static CLIENT_SQUERY::sQuery ReportCopy(const CLIENT_SQUERY::sQuery& query);
    std::vector<CLIENT_SQUERY::sQuery> m_NeedProcessing;
    std::vector<long> m_UnknownAnswerIds;
    // Their messages, which the user is offered to delete, and only they.
    std::vector<CMailMessage> m_UnknownAnswers;
    // Messages refused as answers this receive step, with the reason, for the
    // user to delete; the queries answered this step, which the send loop passes over.
    std::vector<std::pair<CMailMessage, CString>> m_RefusedAnswers;
    // Of those, the ones nobody signed (a text under a type whose answers
    // come signed, a message the transport found unsigned): by their place
    // in m_RefusedAnswers. An unattended session deletes them.
    std::set<size_t> m_NobodySigned;
    // Messages refused for what the database holds rather than for what they
    // say (RefuseAnswer sets m_bAnswerKept): told, and left on the bank's server.
    std::vector<std::pair<CString, CString>> m_KeptAnswers;
    bool m_bAnswerKept = false;
    std::vector<long> m_AnsweredIds;
    // A look-up of the receive step failed for the database: it stopped there,
    // leaving that message and the rest on the bank's server.
    CString m_sDatabaseLost;
    // The answer RefuseAnswer let through is for an order claimed for sending
    // and not marked sent: once stored, it settles the claim.
    bool m_bClaimedAnswer = false;
    // ... and its sent mark was never stored (its reply lost, or its session
    // ended as it went): the answer, once its signature (and binding lines)
    // prove it the bank's, proves it went, and the mark goes with it.
    bool m_bClaimedUnsent = false;
    // Stores that sent mark (in the answer's transaction), so that the bank's
    // answer may follow it; false when it could not be stored.
    bool MarkSentByAnswer(CLIENT_SQUERY::sQuery& query);
    std::atomic<long> m_bUpdateReceived{0};
    std::atomic<long> m_bSession{0};
    std::unique_ptr<SentMarks> m_pSentMarks;
    std::unique_ptr<brennox::SendClaims> m_pClaims; // the orders this session claimed to send
    // The Message-ID keys of the orders this session claimed in batches, read or made with each batch.
    std::map<long, brennox::SendingKey> m_SendingKeys;
    // A changed query's row is repainted; while a session sends, at most
    // every kRepaintMs (a repaint of the grid costs more than sending one
    // order), the last change at the latest when the session's sending ends.
    void Repaint();
    void FlushRepaint();
    static constexpr long kRepaintMs = 100;
    std::atomic<long long> m_nLastRepaintMs{0};
    std::atomic<bool> m_bRepaintPending{false};
    std::atomic<long> m_bAbort{0};
    long m_nFilesFromBank = 0, m_nDocsFromBank = 0;
    CString m_sEMailClient, m_sEMailBank;
    long m_nBankNo = 0;
    long m_nSubjectFormat = 0;
    long m_nNumberSetting = 1;
    long m_bKeyRefused = 0;
    long m_nLogonCode = 0;
    CString m_sOfficerKeyName;
    CString m_sLastError; // why the engine could not be started

    // Counters of the transport's notices.
    long m_nInCount = 0, m_nInNumber = 0, m_nInSize = 0, m_nInBytes = 0;
    long m_nOutCount = 0, m_nOutNumber = 0, m_nOutSize = 0, m_nOutBytes = 0, m_nOutSent = 0;

    // Bound functions.
    HMODULE m_hCrypto = nullptr;
    PFN_CODING m_pCoding = nullptr;
    PFN_SIGN m_pSign = nullptr;
    PFN_DECODING m_pDeCoding = nullptr;
    PFN_CHECKSIGN m_pCheckSign = nullptr;
    PFN_GETSTRINGINFO m_pGetStringInfo = nullptr;
    PFN_GETERRORTEXT m_pGetErrorText = nullptr;
    PFN_SAVEKEY m_pSaveKey = nullptr;
    PFN_LOGOFF m_pLogOff = nullptr;
    PFN_RESETPIN m_pResetPIN = nullptr;
    PFN_SETACTIVEWINDOW m_pSetActiveWindow = nullptr;
    PFN_IMPORTPKC7CERT m_pImportPKC7Cert = nullptr;
    PFN_IMPORTPKC7CERT m_pImportPKC7CertAuto = nullptr;
    void* m_pImportQuietAllCert = nullptr; // handed on to the exchange object of type 128
    PFN_GETSTRINGINFOBYSTRUCT m_pGetStringInfoByStruct = nullptr;
    PFN_GETCURRPUBKEYID m_pGetCurrPubKeyID = nullptr;
    PFN_GETCURRENTKEYNAME m_pGetCurrentKeyName = nullptr;
    PFN_GETCURRENTPUBKEYID m_pGetCurrentPubKeyID = nullptr;
    PFN_CHECKEXISTCERTATTRIBUT m_pCheckExistCertAttribut = nullptr;
    // The crypto module's own class object, when it offers one ("C" + its name).
    std::unique_ptr<CClassLoader> m_pCryptoClass;
    CString m_sCryptoClassError;
    CICryptoService* CryptoService() const;
    HMODULE m_hNolvastre = nullptr;
    PFN_CHECKOFFICERKEY m_pCheckOfficerKey = nullptr;
    // The incoming bank messages module, loaded when "VIPProc" of "ornclient.ini"
    // is on; the setting stays on when the module or a function is missing.
    long m_bVipProc = 0;
    // The fewest pieces of a statement answer: a shorter answer to a statement
    // request is the bank's word without a statement, which the module stores
    // nothing of, so the engine keeps it as any other answer.
    static constexpr size_t kDanthorneLeastStatementPieces = 10;
    bool m_bVipFailed = false;
    HMODULE m_hDanthorne = nullptr;
    PFN_ANSWERQUERYPROCESS m_pAnswerQueryProcess = nullptr;
    PFN_GETEMAILBYACCOUNT m_pGetEmailByAccount = nullptr;
    PFN_ISRIGHTEMAIL m_pIsRightEmail = nullptr;
    void LoadDanthorne();
    HMODULE m_hJorrinth = nullptr;
    // The parameter-check module the payment-instruction module loads for each
    // order, held while the engine lives: loaded once, its caches kept.
    HMODULE m_hKestlewin = nullptr;
    PFN_JORRINTH m_pJorrinth = nullptr;
    PFN_JORRINTHEX m_pJorrinthEx = nullptr;
    PFN_CREATEBUFFER m_pCreateBuffer = nullptr;
    PFN_JORRINTHSENDFILENAME m_pJorrinthSendFileName = nullptr;
    PFN_JORRINTHREMOVELEFTSENDFILES m_pJorrinthRemoveLeft = nullptr;
    // The same send file handed over in memory, nothing written (a module that has it).
    PFN_JORRINTHSENDDATA m_pJorrinthSendData = nullptr;
    // Where the payment-instruction module writes the query's send file.
    CString PaymentFileName(long queryId) const;
    long SendPaymentInstruction(CMailMessage& message, CLIENT_SQUERY::sQuery& query);
    // Has the payment-instruction module write the send file of made.queryId and names it;
    // nothing the user sees (SendPaymentInstruction tells of its failures), so that it may run
    // ahead of the send loop on a thread of its own. sql: the connection the module reads the
    // order through, the session's or the thread's own (none: it could not be opened).
    void MakePaymentFile(brennox::PreparedPayment& made, MarvoSql* sql);
    // While the send loop runs, the next orders it sends (m_AheadNext, each with its error fields
    // then) have their send files made on a thread of its own, one after the other, as soon as
    // the current order goes on the wire; PrepareAhead queues those not queued yet, once.
    bool CanPrepareAhead(const CLIENT_SQUERY::sQuery& query);
    void PrepareAhead();
    std::unique_ptr<brennox::SendAhead> m_pAhead;
    // The session's second connection (the first is the dialog's), opened at
    // its first need: the sent marks' committer and the threads that make
    // payment files ahead work on it, each with commands of its own (open
    // while the thread runs). A batch of marks is one transaction, which the
    // connection keeps to the marks (the threads' reads wait for its end);
    // the marks take turns among themselves (m_SideTurn). None where it would
    // be the dialog's own (a program that keeps to its main connection): the
    // marks are stored and the payment files made in the send loop then.
    MarvoSql m_SideSql;
    std::mutex m_SideTurn;
    MarvoSql* SideSql();
    void ShutSideSql();
    std::mutex m_ThreadSqlLock;
    std::vector<std::pair<std::thread::id, std::unique_ptr<MarvoSql>>> m_ThreadSql;
    // Makes m_pAhead for so many orders made ahead, its threads started at
    // once (0: as orders are queued).
    void StartSendAhead(size_t orders);
    void OpenThreadSql();
    void CloseThreadSql();
    // This thread's connection, opened now when it could not be before; null when it cannot be.
    MarvoSql* ThreadSql();
    std::vector<std::pair<long, COrnError>> m_AheadNext;

    // The mark a stored answer's message leaves (its subject and what it
    // carries), in the answer's transaction: the same message, listed again by
    // this session or another, is known by it before anything of it is read.
    static CString ReceivedKey(const CMailMessage& message);
    // 1 when the message was stored before (its query, where it names one,
    // still there; for a query the bank makes, the query made of it, which
    // keeps the message's identity), 0 otherwise.
    int ReceivedBefore(const CMailMessage& message, long queryId);
    // The value of the parameter a query the bank makes keeps of the message
    // it was made of (orn::db::kBankMessageParam): the message's receipt
    // digest and its content's, written by the transaction that makes it.
    static CString BankMessageIdentity(const CMailMessage& message, const AnswerMarks& marks);
    // Its rows: that value, then each signature's digest (marks.sealed), as
    // the message is handed to the store (orn::db::BankMessageHanded).
    static std::vector<std::string> BankMessageRows(const CMailMessage& message, const AnswerMarks& marks);
    // 1 when a query the bank made keeps the digest in its identity, 0 when
    // none does, -1 unread.
    int MadeOfMessage(const CString& digest);
    // 1 when the query's history holds the state (any answered one for -1)
    // as the storing of an answer gave it, since the query last went to the
    // bank where sinceSent says so; 0 when not, -1 unread.
    int AnswerStored(long queryId, long state, bool sinceSent = true);
    // The message's mark ReceivedBefore met without the answer it names.
    CString m_sMarkWithoutAnswer;
    // Leaves the message's mark (ReceivedKey) in the running transaction,
    // first of the answer's: the database's result. Another session storing
    // the same message holds its mark until it commits (kAlreadyExists then)
    // or gives up; with `tryOnly` it is not waited for (kBusy at once).
    long NoteReceived(const CMailMessage& message, bool tryOnly = false);
    // The database's result of the last mark NoteProcessed left.
    long m_nMarkResult = 0;
    void LogReplayed(const CMailMessage& message);
    void LogLeftToOtherSession(const CMailMessage& message);

    // The digest of a message's headers as the server lists them: every
    // session that lists the same message sees the same (empty without
    // headers).
    static CString ListedDigest(const CMailMessage& message);
    // The listed message this session walks now (ListedDigest) and the
    // session's name in its marks (brennox::NewSessionName).
    CString m_sListedDigest;
    std::string m_sReceiver;
    // The marks of the listed message: this session's own, that it stored
    // the message and takes it from the server as it ends, or the one any
    // session storing it holds until it commits.
    CString ListedKey(bool own) const;
    // Leaves the mark in the running transaction, with the answer this
    // session stores of the listed message (the shared one first, on a
    // server); one there already stays. False when the database refused it.
    bool NoteListed(bool own);
    // On a server, true when another session is storing the listed message
    // this moment (it holds the shared mark): the message is that session's,
    // and nothing of it is fetched here. Asked before the message is fetched.
    // When false, the mark is held, never stored, while this session fetches
    // the message (ListedFetched lets it go): a session walking the mailbox
    // beside it passes over the message meanwhile instead of fetching it too.
    bool StoredNowElsewhere();
    void ListedFetched();
    MarvoSql* m_pListedHolder = nullptr; // the connection holding the mark
    // 1 when another session of the office stored the listed message and
    // may run still (its deletions not made yet): nothing of the message is
    // fetched here. The first such mark counts for ten minutes, so that
    // the message of a session that ended unseen (elsewhere, or by a mark
    // anybody may write) is fetched and checked as any other after that.
    // The marks of the messages the walk comes to next (m_ListedWalk from
    // m_nListedAt on) are read with it, in one look-up: a message found so
    // is passed over at its turn without asking again (its session deletes
    // it as it ends; one that ended unseen leaves it to the next session).
    int StoredByRunningSession();
    std::vector<CString> m_ListedWalk;
    size_t m_nListedAt = 0;
    std::set<std::string> m_ListedHeld;
    void LogStoredElsewhere(const CMailMessage& message);

private:
    void SetStatus(const CString& text);
    void Log(const CString& text, int withDate = 0);
    void Fail(COrnError& status, long state, long type, long code, const CString& text);
    bool InsertAnswerLines(CLIENT_SQUERY::sQuery& query, const std::vector<CString>& lines, long& result);
    long ProcessBankQuery(CLIENT_SQUERY::sQuery& query, const std::vector<CString>& blocks,
                          size_t& answersFrom, CMailMessage& message, long& deleteFlag);

    DECLARE_MESSAGE_MAP()
};
