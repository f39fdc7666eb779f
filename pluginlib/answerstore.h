// Storing a bank's answer message in the client's database: the work that the
// exchange classes of the answer-only query types share. The mail engine hands
// a class the answer as a query record whose "_AttachFile<n>" parameters carry
// the message's attachments; the class reads the message text and files the
// attachments here, creates the query from the request block when the answer
// belongs to no query of the client, and stores the answer lines and the
// header's status in one transaction.
//
// Each class keeps its own steps between these (the MT940 class unpacks its
// archive before storing) and sets what differs in AnswerStoreOptions.
#pragma once
#include <vector>

#include "exchange.h"
#include "platform/win/cstring.h"

namespace orn::plug {

struct AnswerStoreOptions {
    // "_BodyMsg" replaces the text of "_AttachFile1" unless the query type's
    // body option (Option2) is set; otherwise the body is never read.
    bool bodyMayReplaceText = false;
    // The account of a request block in IBAN mode: false, a 28-character text
    // is looked up (the last look-up kept for the process); true, the text is
    // trimmed and looked up unless it is empty or zeros only.
    bool trimIbanAccount = false;
    // The client's requisites join the parameters of a query made from a
    // request block.
    bool addClientInfo = false;
    // The longest parameter text of a request block, its closing "^" counted.
    int requestParamLimit = 250;
    // The name that closes a text attachment: this many characters, then a zero.
    int textNameLength = 14;
    // In IBAN mode the currency after "_" in a request block's account takes
    // part in the look-up (and in the kept last look-up); otherwise the
    // look-up is made with currency 0.
    bool accountCurrency = false;
    // A document file that cannot be written is reported in a box; with a
    // place given it goes to the shared log under it instead (the classes
    // that run unattended report through the record and the log).
    const char* logPlace = nullptr;
    // "_AttachFile2" is the archive alone: a 32-bit little-endian byte count,
    // then the bytes. A count beyond the attachment's real length, or an
    // archive that cannot be written, fails the message (nothing is stored).
    bool countedArchive = false;
    // Only the message text ("_AttachFile1") is read; further attachments are
    // passed over.
    bool textOnly = false;
};

// The bare name of a file the bank names: the part after the last "\" or
// "/". False for a name that would not stay in its folder (empty, ".", "..")
// or holds a character no file name may hold.
bool BankFileName(const char* name, CString& bare);

class CAnswerStore {
public:
    CAnswerStore(MarvoSql* sql, const AnswerStoreOptions& options) : m_sql(sql), m_options(options) {}
    ~CAnswerStore();
    CAnswerStore(const CAnswerStore&) = delete;
    CAnswerStore& operator=(const CAnswerStore&) = delete;

    // The documents folder ("Docs" under the program folder), with a closing "/".
    static CString DocsFolder();

    // Reads the message text and writes the file attachments into the
    // documents folder under names of their own, until Store moves them to
    // their places ("<ID>.zip" for the archive) as the answer's transaction
    // commits: an answer that is not stored replaces nothing. A file that cannot
    // be written is reported to the user and the others go on. EXCH_OK, or
    // EXCH_ERROR with the text in LastError when the documents folder cannot
    // be made.
    EXCH_RETURN ReadMessage(CLIENT_SQUERY::sQuery& query, const sQueryType* type);
    // The message text as read, cut after its last "^".
    const CString& Text() const { return m_text; }
    bool HasArchive() const { return m_archiveSeen; }
    // Where the archive is now (empty when none was written): its private
    // name until Store has placed it.
    const CString& ArchivePath() const { return m_archivePath; }

    // For an answer without a query (ID 0): the request block at the head of
    // the text fills the record (officer, type, account, parameters); the
    // answer text then starts after the block's end marker. EXCH_OK, or
    // EXCH_ERROR with the text in LastError.
    EXCH_RETURN ReadRequestBlock(CLIENT_SQUERY::sQuery& query);
    // The answer text: the whole text, or what follows the request block.
    CString AnswerText() const { return m_text.Mid(m_answerStart); }
    // The answer text's lines: its pieces between "^", empty ones left out.
    static std::vector<CString> SplitLines(const CString& text);

    // One transaction: the new query (status 13, then 1 in memory) when the
    // record has no ID, the header with 7, 7, 7 while there are lines, each
    // line whole, the header with 1, 0, 0; then the written files take their
    // places. The record keeps the status block it came with, for the engine.
    // EXCH_OK, or EXCH_ERROR with the database's text in LastError and nothing
    // stored.
    EXCH_RETURN Store(CLIENT_SQUERY::sQuery& query, const std::vector<CString>& lines);

    const CString& LastError() const { return m_lastError; }

    // A file of the answer written now under a private name in its folder and
    // moved to its place by Store, together with the transaction; empty
    // bytes remove the file there instead. False when it cannot be written.
    bool StageFile(const CString& path, const unsigned char* data, size_t size);

private:
    // A file waiting for the transaction: the private name it was written
    // under (empty: the file at the place goes), its place, and while it is
    // placed, where the file it replaced waits for the commit.
    // A required file (the archive, a file the class staged) that cannot be
    // placed fails the store; a document is reported and left out.
    struct Staged {
        CString temp, place, kept;
        bool required = false, placed = false;
    };
    // 0, or the exchange code of the failure (nothing reported).
    long WriteStaged(const unsigned char* data, size_t size, CString& temp);
    long Stage(const CString& path, const unsigned char* data, size_t size, bool required);
    void ReportWrite(long code, const CString& shown);
    // Moves the staged files to their places, the archive to "<ID>.zip";
    // false, with everything put back and the text in LastError, when a
    // required one cannot.
    bool PlaceStaged(long id);
    void UnplaceStaged();
    void DropStaged();
    EXCH_RETURN Fail(const char* text);
    void ReportFile(const CString& text);
    void WriteAttachment(const CLIENT_SQUERY::sQuery& query, const sInputParam& param);
    EXCH_RETURN WriteCountedArchive(const sInputParam& param);

    MarvoSql* m_sql;
    AnswerStoreOptions m_options;
    CString m_folder;
    CString m_text;
    int m_answerStart = 0;
    bool m_archiveSeen = false;
    CString m_archivePath;
    std::vector<Staged> m_staged; // the archive, when one was written, first
    CString m_lastError;
};

} // namespace orn::plug
