// The claims of the orders a mail session sends. Two sessions may run at once
// (the agent's and a workstation's, two workstations' on one database, two
// programs on one database file); each order must reach the bank once. A
// session therefore claims an order in the database before it prepares it for
// sending, and sends it only when the claim is its own and the order, read
// again then, still waits to be sent. An order another session holds is passed
// over and stays for the next session. On a server a session never waits for
// another's claim: an order another session is claiming this moment is
// passed over as that session's. The claim goes with the order's sent
// mark (in the mark's transaction) or, for an order not sent, when the session
// ends. Right before an order's content is written whole, its claim is marked
// in the database as that of an order that may have gone (its holder's name
// ends with "/sent"); the order goes only once that is stored, and whichever
// session of whichever computer reads the claim holds the order from a second
// sending until the bank's answer or a person frees it ("allow sending"). A
// session is named by its computer, its process (with its start) and its
// program folder. An unmarked claim a crashed session left is that of an
// order that never went: taken over once its process is known to be gone
// (same computer), or once older than the setting "SendClaimMinutes" of the
// mail section (10 minutes). An older program's session marked nothing: the
// sessions of a folder keep an empty file for each order they hold and have
// not sent (the program folder's "SendClaims"), removed as the order goes; an
// ended older session's claim with its file is taken over, and one without it
// (or one of another computer older than "SendClaimMinutes"), which nothing
// tells from an order that went, waits for a person as one that may have gone.
#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win/afx.h"

class MarvoSql;
class CMailDialog;

namespace brennox {

// A new name of a mail session, given to no other session of any process:
// "<computer>/<process>:<its start>/<n>.<token>".
std::string NewSessionName();
// Whether the session of that name is known to have ended: a session of this
// process other than `current` (a process runs its sessions one after the
// other), or one of this computer whose process is gone. Of a session of
// another computer nothing is known.
bool SessionEnded(const std::string& name, const std::string& current);

class SendClaims {
public:
    // sql: the send loop's connection; dlg: where the log lines go (may be null).
    SendClaims(MarvoSql& sql, CMailDialog* dlg);
    ~SendClaims();
    SendClaims(const SendClaims&) = delete;
    SendClaims& operator=(const SendClaims&) = delete;

    // True when this session holds the order's claim (taken now or before)
    // and the order still waits to be sent; an order no longer to be sent is
    // released at once. The database is asked once an order: a claim this
    // session holds is its own until it lets it go (an order prepared ahead
    // of the loop is claimed then, and sent under that claim), and an order
    // found held by another session or sent already is passed over for the
    // rest of the session without asking again.
    bool Take(long queryId);
    // Claims at once, in one call of the database (one transaction, one
    // write to the disk on the embedded file), the orders of the list this
    // session has not asked for yet, so that their turns find them held or
    // known to be another session's. A claim another session holds is read,
    // never waited for. Nothing is held when the call fails. With `most`,
    // of the orders no claim was seen for only the first `most` are asked:
    // the session takes no more than it sends next, and learns in the same
    // call which of the others another session holds. True when it met no
    // claim of another session and took every order it asked.
    bool TakeAhead(const std::vector<long>& queryIds, size_t most = 0);
    // True when this session holds the order's claim and took it (or took it
    // again) less than half the time after which a claim counts as stale: an
    // older one is asked of the database again before the order goes, as a
    // session elsewhere may have taken it over meanwhile.
    bool Holds(long queryId) const;
    // Whether the order needs no asking of the database now: this session
    // holds it (as Holds says), or it was passed over for the rest of the
    // session (another session's, or no longer to be sent).
    bool Asked(long queryId) const { return Holds(queryId) || m_passed.count(queryId) != 0; }
    // The order went to the bank (the transport's delivery notice), its sent
    // mark to follow.
    void Sent(long queryId);
    // The order's message is about to be written whole: from here it may
    // reach the bank. Its claim is marked so in the database first, on the
    // disk (the server's log, the embedded file) before the content goes: a
    // session killed now, or a server stopped at once, leaves it to wait for
    // the bank's answer. False when that could not be stored (the claim no
    // longer this session's, the database out of reach): the content is kept
    // back, and the order does not go. Where the order's mark was asked for
    // ahead (Next) only what is not stored yet is waited for.
    bool Going(long queryId);
    // The send loop comes to the order, the orders it made ready ahead
    // (held by this session, in their order) behind it. The marks of a group
    // of them (this order and the next few) are stored together, one wait
    // for the disk for several, beside the loop's work where a committer
    // stores them (SetCommitter), while their contents are made and written;
    // the next group is asked for as the last of one goes. With none behind
    // it the order is marked at its content (Going). A session killed then
    // leaves the orders of one group at most waiting for their answers
    // without having gone; a session that ends hands their claims back.
    void Next(long queryId, const std::vector<long>& upcoming);
    // The order's turn is over and its content never went (refused before
    // it, or not sent this session): a mark asked for it ahead is handed
    // back, so that what became of it can be stored, and the order is this
    // session's to let go as one that did not go.
    void Unused(long queryId);
    // What stores the marks asked for ahead: wake is called (on the send
    // loop's thread) when some are asked for, and the committer then calls
    // StoreGoing on its connection. Null: none (the marks are stored on the
    // send loop's own connection, each group as its first order comes).
    void SetCommitter(std::function<void()> wake);
    // Stores the marks asked for ahead in one transaction on sql, its commit
    // on the disk; the committer's thread calls it.
    void StoreGoing(MarvoSql& sql);
    // How many orders a group of marks holds at most: as many as the send
    // loop has made ready ahead of it (see SendAhead).
    static constexpr size_t kGoingGroup = 16;
    // The order did not go (refused, or its content not written whole): its
    // claim is this session's again, let go at the session's end as any
    // order's not sent.
    void NotGone(long queryId);
    // The order's content went whole and no reply came: it may be at the
    // bank, keeps its claim as one that went, and waits for the bank's answer.
    void MayHaveGone(long queryId);
    // Passed over as an order that went, or may have gone, in an ended
    // session (its claim kept): it waits for the bank's answer.
    bool AwaitsAnswer(long queryId) const { return m_awaiting.count(queryId) != 0; }
    // Releases this session's claims of the orders that did not go (its end);
    // the claim of one that went goes with its sent mark, or stays when that
    // mark could not be stored, so that the order is not sent again before
    // the bank's answer (an answer to a claimed order is taken) or until the
    // claim is stale. A claim that cannot be released then (the database out
    // of reach) is released by the next session of this process.
    void ReleaseAll();
    // This session's name in the claims: "<computer>/<process>/<token>".
    const std::string& Owner() const { return m_owner; }
    // Releases the owner's claim of the order through sql, inside whatever
    // transaction sql has open (the sent marks' own connection), with the
    // claim marked as the owner's of an order that may have gone once the
    // order's sent mark is stored. The order's file is not touched: it went
    // as the order went (Sent), or goes with the session's own release.
    static bool Release(MarvoSql& sql, const std::string& owner, long queryId);
    // Why this connection's user may send nothing (empty when he may): the
    // database would refuse his session the sent marks (on an office's
    // server, a user who holds no task "Почта"), and an order that went
    // unmarked would wait for its answer or be sent again.
    static CString MarkRefusal(MarvoSql& sql);
    // The bank's answer to the order is stored: a claim kept because it went
    // unmarked has done its work, and goes.
    static void Settle(MarvoSql& sql, long queryId);
    // A person frees an order that may be at the bank to go again: the claim
    // kept for it goes. 1 when done, else the database's code.
    static long Free(MarvoSql& sql, long queryId);
    // The order's state as the bank's answer to it is checked: its state,
    // whether it has its sent date, and whether any session, live or killed,
    // holds its claim (it was being sent, and may have reached the bank), all
    // read in one snapshot, so that a sent mark landing meanwhile is seen
    // whole or not at all.
    struct State {
        long status = 0;
        bool sent = false, claimed = false;
        // Its claim is kept as that of an order that went, or may have gone.
        bool went = false;
    };
    // 1 when read; orn::db::kQueryNotFound when the database answers that the
    // order is not there; any other code when it could not be read.
    static long Read(MarvoSql& sql, long queryId, State& state);

private:
    // What the claim procedure answered of an order.
    struct Answer {
        long id = 0, taken = 0, status = -1;
        long stale = 0; // the claim is older than "SendClaimMinutes"
        char holder[256] = {};
    };
    // Asks for the claims of the orders (taking over takeOver's, when named)
    // in one call; 1 when answered, with a row for each order.
    long Ask(const std::vector<long>& queryIds, const std::string& takeOver, std::vector<Answer>& answers);
    // Of the orders, those a claim was seen for (read, not taken); nullopt
    // when the claims could not be read.
    std::optional<std::set<long>> SeenClaimed(const std::vector<long>& queryIds);
    // Claims the orders (none held or known yet) and keeps what the database
    // answered of each: held, known for another session's or no longer to be
    // sent, or unsure (the call failed).
    void Claim(const std::vector<long>& queryIds);
    // The claim is this session's from when: its order's file is made first.
    void Hold(long queryId, unsigned long long when);
    // Releases this session's claim of the order, and its file with it.
    bool ReleaseOwn(long queryId);
    // The order's file of a session of this computer (made as its claim is
    // taken, removed as the order goes or its claim is let go).
    std::string PendingFile(const std::string& owner, long queryId) const;
    void NotePending(long queryId);
    void ClearPending(const std::string& owner, long queryId) const;
    bool Pending(const std::string& holder, long queryId) const;
    bool CrashedHere(const std::string& holder, long queryId) const;
    bool WentElsewhere(const std::string& holder, long queryId) const;
    MarvoSql& m_sql;
    CMailDialog* m_dlg;
    std::string m_owner;
    long m_staleSeconds;
    // The program folder's "SendClaims" with its separator, worked out once
    // a session, and this session's one empty file, of which each order's
    // file is a further name.
    std::string m_folder, m_sessionFile;
    bool m_folderMade = false;
    // Whether the folder is there, the user's alone and one no other user may
    // change: worked out once a session. Outside such a folder no order's file
    // is made or believed (another user could plant one, and a crashed
    // session's order would be taken over after it went).
    bool FolderSafe() const;
    mutable int m_folderSafe = -1;
    // The claims taken and checked by this session, with when (the layer's clock,
    // milliseconds); on the send loop's thread.
    std::map<long, unsigned long long> m_held;
    // The orders passed over: the line that tells why (empty for an order no
    // longer to be sent), told at their turn.
    std::map<long, CString> m_passed;
    // The orders whose claims may have been stored with their answers lost:
    // asked again at their turn, and let go at the session's end.
    std::set<long> m_unsure;
    std::set<long> m_awaiting; // see AwaitsAnswer
    // The orders whose claims this session marked as those of orders that
    // may have gone (Going), until told not gone.
    std::set<long> m_going;
    // The marks asked for ahead (Next): those asked and not stored yet, in
    // their order, and what became of each stored one (1 marked, 0 the claim
    // no longer this session's, -1 not stored) until its order goes (Going)
    // or is told not gone; those marked and not gone are handed back at the
    // session's end. Guarded by m_goingLock: the committer's thread stores them.
    mutable std::mutex m_goingLock;
    std::condition_variable m_goingStored;
    std::vector<long> m_goingAsked;
    std::map<long, int> m_goingDone;
    std::vector<long> m_upcoming; // the loop's next orders (Next), behind the current one
    long m_upcomingFor = 0;       // the order they come behind
    bool HasCommitter() const;
    std::function<void()> m_wakeCommitter;
    std::vector<long> m_goingTaken; // taken by the committer, being stored
    // Asks for the marks of the order and of the next ones behind it that
    // this session holds and has not asked for; stored at once on the send
    // loop's connection without a committer.
    void AskGoing(long first, const std::vector<long>& behind);
    // The marks of the orders in one transaction on sql, its commit on the
    // disk: for each, 1 marked, 0 the claim no longer this session's, -1 not stored.
    std::vector<int> MarkGoing(MarvoSql& sql, const std::vector<long>& queryIds) const;
    // An order marked ahead whose content never went: its claim is this
    // session's again; where that cannot be stored now, the next session of
    // this process hands it back and lets it go (until then, and where the
    // process ends first, it waits as one that may have gone).
    void HandBack(long queryId);
    // Whether the order's mark was asked for ahead and not yet used (asked,
    // or stored as marked).
    bool MarkedAhead(long queryId) const;
    // What became of the order's mark asked for ahead (1, 0 or -1 as
    // MarkGoing says; -1 too when none was asked), waited for while it is
    // stored, and forgotten; others: marks of other orders are asked or
    // stored and not used yet.
    int TakeMarkedAhead(long queryId, bool& others);
    // The orders that went, told by the transport's thread.
    std::mutex m_sentLock;
    std::set<long> m_sent;
};

} // namespace brennox
