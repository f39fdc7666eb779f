// Loads a plain SQL dump into a database over libpq, as the restore does
// with a backup in pg_dump's plain format (an older backup, one brought from
// elsewhere): no program that runs commands reads the dump's text.
//
//   orn_loaddump DUMP.sql
//
// The connection is libpq's from its environment (PGHOST, PGPORT, PGUSER,
// PGPASSWORD, PGDATABASE, PGOPTIONS, PGSSLMODE ...). The whole dump loads in
// one transaction, stopping at its first error. Each statement goes to the
// server by itself in the extended protocol, which runs one statement a
// message: a statement this reader split otherwise than the server reads it
// is refused by the server, never run as two. A COPY ... FROM stdin the
// server opens gets the lines after it up to its "\." as its data. A line
// that begins with a backslash outside COPY's data is refused (it would be a
// command of psql's, which nothing here runs), but for pg_dump's own
// "\restrict KEY" and "\unrestrict KEY", which only guard psql's reading and
// mean nothing here; so is a NUL byte. Notices go to standard error as
// "line N: " and the server's text; the first error ends the load with
// status 1 (2 for a usage or connection fault).
#include <libpq-fe.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

size_t g_line = 0;           // the line being read
size_t g_statementLine = 0;  // the line the statement being sent began on

void Notice(void*, const char* message) {
    std::fprintf(stderr, "line %zu: %s", g_statementLine, message);
}

// What a statement reader needs to know of where it stands.
enum class State { Code, Quote, EQuote, Ident, Dollar, Comment };

bool IdentStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IdentCont(unsigned char c) {
    return IdentStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// Reads statements as the server's scanner does: quotes ('', E'', "", $tag$),
// comments (-- to the line's end, nested /* */), and the semicolon that ends
// a statement outside them.
class Splitter {
public:
    // Takes one line (with its end); true when a statement ended on it, with
    // the statement in `out` and what stands after its semicolon in `rest`.
    bool Feed(const std::string& line, size_t from, std::string& out, std::string& rest) {
        size_t i = from;
        const size_t n = line.size();
        while (i < n) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            switch (m_state) {
            case State::Code:
                if (c == '-' && i + 1 < n && line[i + 1] == '-') {
                    // To the line's end: a line feed or a carriage return.
                    while (i < n && line[i] != '\n' && line[i] != '\r')
                        ++i;
                    m_text += ' ';
                    m_word = false;
                    continue;
                }
                if (c == '/' && i + 1 < n && line[i + 1] == '*') {
                    m_state = State::Comment;
                    m_depth = 1;
                    i += 2;
                    m_text += ' ';
                    m_word = false;
                    continue;
                }
                if (c == ';') {
                    out.swap(m_text);
                    m_text.clear();
                    m_word = false;
                    rest = line.substr(i + 1);
                    return true;
                }
                if ((c == 'E' || c == 'e') && !m_word && i + 1 < n && line[i + 1] == '\'') {
                    m_text.append(line, i, 2);
                    i += 2;
                    m_state = State::EQuote;
                    continue;
                }
                if (c == '\'') {
                    m_state = State::Quote;
                } else if (c == '"') {
                    m_state = State::Ident;
                } else if (c == '$' && !m_word) {
                    // A dollar quote's tag, or a parameter ($1).
                    size_t j = i + 1;
                    if (j < n && IdentStart(static_cast<unsigned char>(line[j])))
                        while (j < n && IdentCont(static_cast<unsigned char>(line[j])) && line[j] != '$')
                            ++j;
                    if (j < n && line[j] == '$') {
                        m_tag = line.substr(i, j + 1 - i);
                        m_text += m_tag;
                        i = j + 1;
                        m_state = State::Dollar;
                        m_word = false;
                        continue;
                    }
                }
                m_text += static_cast<char>(c);
                // A word (a name or a keyword) goes on through letters,
                // digits, underscores and dollar signs; a number's digits
                // start none (after "1" a "$$" opens a dollar quote).
                if (m_word)
                    m_word = IdentCont(c);
                else
                    m_word = IdentStart(c);
                ++i;
                continue;
            case State::Quote:
            case State::Ident: {
                const char q = m_state == State::Quote ? '\'' : '"';
                m_text += static_cast<char>(c);
                ++i;
                if (c == static_cast<unsigned char>(q)) {
                    if (i < n && line[i] == q) {
                        m_text += q;
                        ++i;
                    } else {
                        m_state = State::Code;
                        m_word = false;
                    }
                }
                continue;
            }
            case State::EQuote:
                m_text += static_cast<char>(c);
                ++i;
                if (c == '\\' && i < n) {
                    m_text += line[i++];
                } else if (c == '\'') {
                    if (i < n && line[i] == '\'') {
                        m_text += '\'';
                        ++i;
                    } else {
                        m_state = State::Code;
                        m_word = false;
                    }
                }
                continue;
            case State::Dollar:
                if (line.compare(i, m_tag.size(), m_tag) == 0) {
                    m_text += m_tag;
                    i += m_tag.size();
                    m_state = State::Code;
                    m_word = false;
                } else {
                    m_text += static_cast<char>(c);
                    ++i;
                }
                continue;
            case State::Comment:
                if (c == '/' && i + 1 < n && line[i + 1] == '*') {
                    ++m_depth;
                    i += 2;
                } else if (c == '*' && i + 1 < n && line[i + 1] == '/') {
                    i += 2;
                    if (--m_depth == 0) m_state = State::Code;
                } else {
                    ++i;
                }
                continue;
            }
        }
        return false;
    }
    // The text since the last statement, nothing but blanks and comments.
    bool Empty() const { return m_text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
    bool InCode() const { return m_state == State::Code; }
    std::string Take() {
        std::string t;
        t.swap(m_text);
        return t;
    }

private:
    State m_state = State::Code;
    std::string m_text, m_tag;
    int m_depth = 0;
    bool m_word = false;
};

// pg_dump's own guard of psql's reading, alone on its line.
bool RestrictLine(const std::string& line) {
    for (const char* head : {"\\restrict ", "\\unrestrict "}) {
        const size_t h = std::strlen(head);
        if (line.compare(0, h, head) != 0) continue;
        size_t i = h, keyStart = h;
        while (i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || (line[i] >= 'a' && line[i] <= 'z') ||
                                   (line[i] >= '0' && line[i] <= '9')))
            ++i;
        if (i == keyStart) return false;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
            ++i;
        return i == line.size();
    }
    return false;
}

// What the line shows of itself in a message: its control characters as \xNN.
std::string Shown(const std::string& text) {
    std::string shown;
    for (unsigned char c : text.substr(0, 60)) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "line %zu: %s\n", g_line, why.c_str());
    return 1;
}

bool ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    return !line.empty();
}

// The result of one statement sent alone; false (said) on an error.
bool Done(PGresult* r, PGconn* conn) {
    const ExecStatusType s = PQresultStatus(r);
    const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
    if (!ok) std::fprintf(stderr, "line %zu: %s", g_statementLine, r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    PQclear(r);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orn_loaddump DUMP.sql (the connection from libpq's environment)\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        PQfinish(conn);
        return 2;
    }
    PQsetNoticeProcessor(conn, Notice, nullptr);
    const auto run = [&](const std::string& sql) {
        return Done(PQexecParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0), conn);
    };
    int status = 0;
    if (!run("BEGIN")) status = 1;
    Splitter split;
    std::string line, statement, rest;
    bool copying = false;
    while (status == 0 && ReadLine(in, line)) {
        ++g_line;
        if (line.find('\0') != std::string::npos) {
            status = Fail("the dump holds a NUL byte");
            break;
        }
        if (copying) {
            if (line == "\\.\n" || line == "\\.\r\n" || line == "\\." || line == "\\.\r") {
                copying = false;
                if (PQputCopyEnd(conn, nullptr) != 1 || !Done(PQgetResult(conn), conn)) status = 1;
                // What follows the end of a COPY's results.
                while (PGresult* r = PQgetResult(conn))
                    PQclear(r);
                continue;
            }
            if (PQputCopyData(conn, line.data(), static_cast<int>(line.size())) != 1) {
                status = Fail(PQerrorMessage(conn));
            }
            continue;
        }
        if (line[0] == '\\') {
            // psql's commands run nothing here; pg_dump's guard of its own
            // reading is passed over where a statement may begin.
            if (split.InCode() && split.Empty() && RestrictLine(line)) continue;
            status = Fail("a line begins with a backslash outside COPY's data (a command of psql's): " + Shown(line));
            break;
        }
        if (split.Empty()) g_statementLine = g_line;
        size_t from = 0;
        std::string remaining = line;
        while (status == 0 && split.Feed(remaining, from, statement, rest)) {
            PGresult* r = PQexecParams(conn, statement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_COPY_IN) {
                PQclear(r);
                if (rest.find_first_not_of(" \t\r\n") != std::string::npos) {
                    status = Fail("COPY's data does not begin on a line of its own");
                    break;
                }
                copying = true;
                break;
            }
            if (s == PGRES_COPY_OUT || s == PGRES_COPY_BOTH) {
                PQclear(r);
                status = Fail("a COPY that is not from the dump's own data");
                break;
            }
            if (!Done(r, conn)) {
                status = 1;
                break;
            }
            remaining = rest;
            from = 0;
            g_statementLine = g_line;
        }
    }
    std::fclose(in);
    if (status == 0 && copying) status = Fail("the dump ends inside COPY's data");
    if (status == 0 && !split.InCode()) status = Fail("the dump ends inside a quote or a comment");
    if (status == 0 && !split.Empty()) {
        // What stands after the last semicolon runs too, as psql runs it.
        g_statementLine = g_line;
        if (!run(split.Take())) status = 1;
    }
    if (status == 0 && !run("COMMIT")) status = 1;
    PQfinish(conn);
    return status;
}
