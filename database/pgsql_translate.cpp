// The procedures' SQL in the server's dialect. The procedures write the SQL
// both engines read; where SQLite's spelling is the one written (placeholders,
// "INSERT OR REPLACE", its date and text functions, its column types), the
// statement is rewritten here once, when it is first prepared.
#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <strings.h>

#include "pgsql.h"

namespace orn::db {

namespace {

// What a token can be, as coarse as the rewriting needs. Keywords are looked for among Word
// tokens, so the same letters inside a string, a comment or a quoted name never match one.
enum class Kind { Space, Comment, String, Quoted, Word, Number, Param, Punct };

// The text is the token exactly as written, quotes and comment marks included.
struct Token {
    Kind kind;
    std::string text;
};

// Bytes from 0x80 up count as letters, so a UTF-8 name stays in one token. The casts keep a
// negative char out of the ctype calls, for which it would be undefined.
bool WordStart(char ch) {
    return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' ||
           static_cast<unsigned char>(ch) >= 0x80;
}
bool WordChar(char ch) {
    return WordStart(ch) || std::isdigit(static_cast<unsigned char>(ch)) || ch == '$' || ch == '#';
}

// Raises the same error type and code as a failing statement on the embedded engine. It does not
// return, which is why callers can end on it without a value.
[[noreturn]] void Unsupported(const std::string& what) {
    throw DbError(SQLITE_ERROR, "the database server cannot run " + what);
}

// Cuts the text into tokens without dropping a byte: spaces and comments are tokens too, so the
// texts joined in order give the input back. SplitStatements() relies on this to turn token
// numbers into positions. Something left unclosed, such as a comment or a string, runs to the end
// of the text instead of failing.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        size_t j = i + 1;
        Kind k;
        if (std::isspace(static_cast<unsigned char>(ch))) {
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j])))
                ++j;
            k = Kind::Space;
        } else if (ch == '-' && j < s.size() && s[j] == '-') {
            while (j < s.size() && s[j] != '\n')
                ++j;
            k = Kind::Comment;
        } else if (ch == '/' && j < s.size() && s[j] == '*') {
            size_t e = s.find("*/", j + 1);
            j = e == std::string_view::npos ? s.size() : e + 2;
            k = Kind::Comment;
        } else if (ch == '\'' || ch == '"' || ch == '`') {
            // A doubled quote is part of the literal: in 'it''s' the first closing candidate is
            // followed by another quote, so the scan goes on to the last one. A semicolon or
            // keyword inside thus stays hidden from the later steps.
            for (;;) {
                size_t e = s.find(ch, j);
                if (e == std::string_view::npos) {
                    j = s.size();
                    break;
                }
                j = e + 1;
                if (j < s.size() && s[j] == ch) {
                    ++j;
                    continue;
                }
                break;
            }
            k = ch == '\'' ? Kind::String : Kind::Quoted;
        } else if (ch == '$' && j < s.size() && s[j] == '$') {
            // A body in dollar quotes (the server's own functions) goes as it is.
            size_t e = s.find("$$", j + 1);
            j = e == std::string_view::npos ? s.size() : e + 2;
            k = Kind::String;
        } else if (ch == '?') {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            k = Kind::Param;
        } else if ((ch == ':' || ch == '@' || ch == '$') && j < s.size() && WordStart(s[j]) &&
                   !(ch == ':' && i > 0 && s[i - 1] == ':')) {
            // A "$" followed by a digit does not get here, since a digit cannot start a word. The
            // server's own $1 becomes punctuation and a number and goes through unchanged.
            while (j < s.size() && WordChar(s[j]))
                ++j;
            k = Kind::Param;
        } else if (WordStart(ch)) {
            while (j < s.size() && WordChar(s[j]))
                ++j;
            k = Kind::Word;
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            // Letters are taken along so that 1e5 or 0x1F is one token and its tail is not read as
            // a word.
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.'))
                ++j;
            k = Kind::Number;
        } else {
            // "||" and "::" stay whole. With "::" taken in one piece, the type in x::text is a
            // plain word and not the placeholder ":text".
            if ((ch == '|' && j < s.size() && s[j] == '|') || (ch == ':' && j < s.size() && s[j] == ':')) ++j;
            k = Kind::Punct;
        }
        out.push_back({k, std::string(s.substr(i, j - i))});
        i = j;
    }
    return out;
}

// Keyword test without regard to case. A quoted name has another kind, so a column called "end" in
// quotes is no END.
bool Is(const Token& t, const char* word) {
    return t.kind == Kind::Word && strcasecmp(t.text.c_str(), word) == 0;
}

bool IsPunct(const Token& t, const char* p) {
    return t.kind == Kind::Punct && t.text == p;
}

// The body of a string literal.
std::string Unquote(const std::string& lit) {
    // Drops the outer quotes and folds each doubled quote into one: 'it''s' gives it's. The bound
    // leaves out the closing quote, and an empty input gives an empty result.
    std::string out;
    for (size_t i = 1; i + 1 < lit.size(); ++i) {
        out += lit[i];
        if (lit[i] == '\'' && lit[i + 1] == '\'') ++i;
    }
    return out;
}

// The reverse of Unquote(): it's becomes 'it''s'. Text that ends up inside generated SQL as a
// value goes through here.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char ch : text) {
        out += ch;
        if (ch == '\'') out += '\'';
    }
    return out + "'";
}

// Names from the catalogue are quoted so that their case, and names that are also keywords,
// survive on the server.
std::string QuoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char ch : name) {
        out += ch;
        if (ch == '"') out += '"';
    }
    return out + "\"";
}

// SQLite's strftime layout as to_char's.
std::string DateLayout(const std::string& f) {
    // Example: %Y-%m-%dT%H:%M becomes YYYY-MM-DD"T"HH24:MI. A plain letter is put in double quotes
    // because to_char could read it as a pattern of its own; digits and punctuation are copied. A
    // lone % at the end is copied as well.
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 == f.size()) {
            if (std::isalpha(static_cast<unsigned char>(f[i])))
                out += "\"" + std::string(1, f[i]) + "\"";
            else
                out += f[i];
            continue;
        }
        switch (f[++i]) {
        case 'Y':
            out += "YYYY";
            break;
        case 'm':
            out += "MM";
            break;
        case 'd':
            out += "DD";
            break;
        case 'H':
            out += "HH24";
            break;
        case 'M':
            out += "MI";
            break;
        case 'S':
            out += "SS";
            break;
        case 'f':
            out += "SS.MS";
            break;
        case 'j':
            out += "DDD";
            break;
        case '%':
            out += "%";
            break;
        default:
            Unsupported(std::string("the date layout %") + f[i]);
        }
    }
    return out;
}

// Where each statement of a text ends: at a ";" outside parentheses and
// outside a trigger's BEGIN ... END (whose body holds statements of its own).
std::vector<std::pair<size_t, size_t>> StatementRanges(const std::vector<Token>& t) {
    // The ranges are token numbers, the end not included, and leave out the semicolon. The last
    // range is added even when nothing follows the final semicolon, so callers have to drop empty
    // ones.
    std::vector<std::pair<size_t, size_t>> out;
    size_t begin = 0;
    int depth = 0, block = 0;
    std::vector<const Token*> lead; // the first words of the statement
    // True once the statement is seen to begin with CREATE [TEMP] TRIGGER, which is why three
    // words are enough to keep. Without this test the BEGIN of a transaction would open a block,
    // and the semicolon after it would no longer end the statement.
    auto trigger = [&]() {
        size_t w = 0;
        if (w >= lead.size() || !Is(*lead[w], "create")) return false;
        ++w;
        if (w < lead.size() && (Is(*lead[w], "temp") || Is(*lead[w], "temporary"))) ++w;
        return w < lead.size() && Is(*lead[w], "trigger");
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Kind::Word && lead.size() < 3) lead.push_back(&t[i]);
        if (IsPunct(t[i], "(")) ++depth;
        if (IsPunct(t[i], ")")) --depth;
        if (t[i].kind == Kind::Word && trigger()) {
            // CASE is counted because it closes with END too; otherwise the END of a CASE in the
            // body would close the trigger early. Before BEGIN neither word counts, so a CASE in
            // the WHEN condition changes nothing.
            if (Is(t[i], "begin") || (block > 0 && Is(t[i], "case"))) ++block;
            if (block > 0 && Is(t[i], "end")) --block;
        }
        if (IsPunct(t[i], ";") && depth == 0 && block == 0) {
            out.push_back({begin, i});
            begin = i + 1;
            lead.clear();
        }
    }
    out.push_back({begin, t.size()});
    return out;
}

// Rewrites a text statement by statement. Statement() settles the shape of the whole, Emit()
// copies tokens and swaps single words, and Function() handles calls; the last two call each other
// for nested expressions. The members from m_params on are the state of the statement at hand.
class Translator {
public:
    Translator(std::vector<Token> toks, const std::function<PgTable(const std::string&)>& tables)
        : m_t(std::move(toks)), m_tables(tables) {}

    // Statements that hold nothing but spaces and comments come back with empty text and are left
    // out, so the result can be shorter than the list of ranges.
    std::vector<PgSql> Run() {
        std::vector<PgSql> out;
        for (const auto& [b, e] : StatementRanges(m_t)) {
            PgSql one = Statement(b, e);
            if (!one.text.empty()) out.push_back(std::move(one));
        }
        return out;
    }

private:
    // Index of the first token from i on that is neither space nor comment, or end when there is
    // none. Started beyond end it returns its start, so a caller that steps several times must
    // test with < or >=, not with equality.
    size_t Next(size_t i, size_t end) const {
        while (i < end && (m_t[i].kind == Kind::Space || m_t[i].kind == Kind::Comment))
            ++i;
        return i;
    }

    PgSql Statement(size_t b, size_t e) {
        // Placeholders are numbered per statement: each starts again at $1 with its own list.
        // Trigger() reaches this again for the statements of a body, so whatever it needs from the
        // members has to be taken before.
        m_params.clear();
        m_names.clear();
        m_maxIndex = 0;
        b = Next(b, e);
        if (b == e) return {};
        if (Is(m_t[b], "create")) {
            size_t t = Next(b + 1, e);
            if (t < e && (Is(m_t[t], "temp") || Is(m_t[t], "temporary"))) t = Next(t + 1, e);
            // One in the server's own form (EXECUTE FUNCTION) goes as it is.
            bool serverForm = false;
            // A body in dollar quotes is a single String token, so a word inside it cannot set
            // this.
            for (size_t k = t; k < e; ++k)
                serverForm = serverForm || Is(m_t[k], "execute");
            if (t < e && Is(m_t[t], "trigger") && !serverForm) return Trigger(Next(t + 1, e), e);
        }
        if (Is(m_t[b], "drop")) {
            size_t t = Next(b + 1, e);
            if (t < e && Is(m_t[t], "trigger")) return DropTrigger(Next(t + 1, e), e);
        }
        std::string tail;
        // "INSERT OR IGNORE|REPLACE INTO", "REPLACE INTO": an insert with a
        // conflict clause at its end.
        size_t first = b;
        bool insertOr = false, replace = false;
        if (Is(m_t[b], "insert")) {
            size_t o = Next(b + 1, e);
            if (o < e && Is(m_t[o], "or")) {
                size_t w = Next(o + 1, e);
                if (w < e && (Is(m_t[w], "ignore") || Is(m_t[w], "replace"))) {
                    insertOr = true;
                    replace = Is(m_t[w], "replace");
                    // Emission starts behind the dropped words, while the space before INTO is
                    // kept: "INSERT OR IGNORE INTO t" becomes "INSERT" and then " INTO t".
                    first = w + 1;
                }
            }
        } else if (Is(m_t[b], "replace")) {
            insertOr = replace = true;
            first = b + 1;
        }
        // Tell Emit() what it is inside of: the rowid alias is looked for in CREATE and ALTER
        // alone, and the lock words are dropped after BEGIN alone. Both have to be set before
        // Emit() runs.
        m_ddl = Is(m_t[b], "create") || Is(m_t[b], "alter");
        m_begin = Is(m_t[b], "begin");
        std::string text = insertOr ? "INSERT" : "";
        if (insertOr) {
            size_t into = Next(first, e);
            size_t name = into < e ? Next(into + 1, e) : e;
            if (name >= e || !Is(m_t[into], "into")) Unsupported("an insert without INTO");
            if (!replace) {
                tail = " ON CONFLICT DO NOTHING";
            } else {
                if (!m_tables) Unsupported("INSERT OR REPLACE here");
                // An unquoted name is folded to lower case, as the server stores it; a quoted one
                // keeps its case for the lookup.
                std::string table = m_t[name].kind == Kind::Quoted
                                        ? m_t[name].text.substr(1, m_t[name].text.size() - 2)
                                        : Lower(m_t[name].text);
                PgTable t = m_tables(table);
                // ON CONFLICT DO UPDATE has to name the columns whose clash it handles, so a table
                // without a key cannot be served.
                if (t.key.empty()) Unsupported("INSERT OR REPLACE into a table without a key: " + table);
                tail = " ON CONFLICT (";
                for (size_t i = 0; i < t.key.size(); ++i)
                    tail += (i ? ", " : "") + QuoteIdent(t.key[i]);
                std::string set;
                // For key id and columns id, name the tail is ON CONFLICT ("id") DO UPDATE SET
                // "name" = EXCLUDED."name". Every column outside the key is set, also one the
                // insert does not list: EXCLUDED then holds its default, as a row written anew
                // would. If the key is all there is, nothing is left to set and the clause turns
                // into DO NOTHING.
                for (const auto& c : t.columns) {
                    bool key = false;
                    for (const auto& k : t.key)
                        key = key || k == c;
                    if (!key)
                        set += (set.empty() ? "" : ", ") + QuoteIdent(c) + " = EXCLUDED." + QuoteIdent(c);
                }
                tail += set.empty() ? ") DO NOTHING" : ") DO UPDATE SET " + set;
            }
        }
        // Cleared before Emit(), which sets it on meeting INTEGER PRIMARY KEY, and read right
        // after. Such a table already has its generated key and gets no rowid column.
        m_rowidAlias = false;
        text += Emit(first, e);
        // Every table of the embedded engine has a rowid, which some
        // statements read: a table without a key of its own gets one.
        size_t c = Next(b + 1, e);
        if (c < e && (Is(m_t[c], "temp") || Is(m_t[c], "temporary"))) c = Next(c + 1, e);
        if (Is(m_t[b], "create") && c < e && Is(m_t[c], "table") && !m_rowidAlias) {
            // The column goes in before the last parenthesis: "CREATE TABLE t (a TEXT)" becomes
            // "CREATE TABLE t (a TEXT, rowid BIGINT ...)". If anything but white space follows
            // that parenthesis, such as WITHOUT ROWID, the text is left alone.
            size_t close = text.find_last_of(')');
            if (close != std::string::npos &&
                text.find_first_not_of(" \t\r\n", close + 1) == std::string::npos)
                text.insert(close, ", rowid BIGINT GENERATED BY DEFAULT AS IDENTITY");
        }
        text += tail;
        return {text, m_params};
    }

    // The name a trigger is known by on the server (unquoted names fold to lower case).
    std::string TriggerName(size_t& i, size_t e, bool& ifExists) {
        // On return i stands on the first token of interest after the name. The loop below steps
        // over NOT, so IF EXISTS and IF NOT EXISTS are read alike.
        ifExists = false;
        if (i < e && Is(m_t[i], "if")) {
            ifExists = true;
            while (i < e && !Is(m_t[i], "exists"))
                ++i;
            i = Next(i + 1, e);
        }
        if (i >= e || (m_t[i].kind != Kind::Word && m_t[i].kind != Kind::Quoted))
            Unsupported("a trigger without a name");
        const Token& t = m_t[i];
        i = Next(i + 1, e);
        return t.kind == Kind::Quoted ? Unquote("'" + t.text.substr(1, t.text.size() - 2) + "'") : Lower(t.text);
    }

    // The embedded engine's trigger, "CREATE [TEMP] TRIGGER [IF NOT EXISTS]
    // name BEFORE|AFTER event ON table [FOR EACH ROW] [WHEN condition] BEGIN
    // statements; END", as a function of the server's and the trigger that
    // calls it, made together by one block. RAISE(ABORT|FAIL|ROLLBACK, text)
    // fails the statement as a broken constraint does on the embedded engine,
    // RAISE(IGNORE) skips the row. The server has no temporary triggers: a
    // temporary one stays with the database.
    PgSql Trigger(size_t i, size_t e) {
        bool ifNotExists;
        const std::string name = TriggerName(i, e, ifNotExists);
        size_t on = i;
        while (on < e && !Is(m_t[on], "on"))
            ++on;
        size_t table = on < e ? Next(on + 1, e) : e;
        if (table >= e) Unsupported("a trigger without its table");
        bool before = false, del = false;
        for (size_t k = i; k < on; ++k) {
            // INSTEAD OF counts as BEFORE here, since for both the server looks at the row the
            // function returns.
            before = before || Is(m_t[k], "before") || Is(m_t[k], "instead");
            del = del || Is(m_t[k], "delete");
        }
        // The event keeps the white space that stands before ON, which is why "ON " is joined to
        // it below without a space of its own.
        const std::string event = Emit(i, on), tableName = Emit(table, table + 1);
        i = Next(table + 1, e);
        // Three steps pass EACH, ROW and the space after them.
        if (i < e && Is(m_t[i], "for")) // FOR EACH ROW: the only kind there is
            i = Next(Next(Next(i + 1, e) + 1, e) + 1, e);
        std::string condition = "TRUE";
        if (i < e && Is(m_t[i], "when")) {
            size_t w = i + 1;
            // The condition ends at the first BEGIN outside parentheses.
            for (int depth = 0; w < e && !(depth == 0 && Is(m_t[w], "begin")); ++w) {
                if (IsPunct(m_t[w], "(")) ++depth;
                if (IsPunct(m_t[w], ")")) --depth;
            }
            condition = Emit(i + 1, w);
            if (!m_params.empty()) Unsupported("a trigger with placeholders");
            i = w;
        }
        // Steps back over spaces, comments and punctuation to the last word, which has to be END;
        // last is one past it.
        size_t last = e;
        while (last > i && m_t[last - 1].kind != Kind::Word)
            --last;
        if (i >= e || !Is(m_t[i], "begin") || last <= i + 1 || !Is(m_t[last - 1], "end"))
            Unsupported("a trigger without BEGIN ... END");
        std::string body;
        size_t from = i + 1;
        int depth = 0;
        // Cuts the body at semicolons outside parentheses. The pass on END itself flushes what is
        // left since the last semicolon; usually that is white space, for which TriggerStatement()
        // returns nothing.
        for (size_t k = i + 1; k < last; ++k) {
            if (IsPunct(m_t[k], "(")) ++depth;
            if (IsPunct(m_t[k], ")")) --depth;
            if (k + 1 < last && !(IsPunct(m_t[k], ";") && depth == 0)) continue;
            std::string one = TriggerStatement(from, IsPunct(m_t[k], ";") ? k : last - 1);
            if (!one.empty()) body += "    " + one + ";\n";
            from = k + 1;
        }
        const std::string function = QuoteIdent("orn_trigger_" + name);
        std::string text = "DO $orn$ BEGIN\n";
        // Leaves the block before the function is touched, so a trigger that is already there
        // keeps its function as it was.
        if (ifNotExists)
            text += "IF EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = " + Quote(name) + ") THEN RETURN; END IF;\n";
        // The function's body has its own dollar tag because it is nested in the block's; with the
        // same tag the outer text would end early. The condition is an IF inside the function, and
        // RETURN stands after it, so a row that fails the condition still goes through. A BEFORE
        // DELETE returns OLD because NEW is null there, and a null would cancel the delete. After
        // the event the result is ignored.
        text += "CREATE OR REPLACE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $body$\nBEGIN\n  IF " +
                condition + " THEN\n" + body + "  END IF;\n  RETURN " +
                (!before ? "NULL" : del ? "OLD" : "NEW") + ";\nEND $body$;\nCREATE TRIGGER " + QuoteIdent(name) +
                " " + event + "ON " + tableName + " FOR EACH ROW EXECUTE FUNCTION " + function + "();\nEND $orn$";
        m_params.clear();
        return {text, {}};
    }

    // One statement of a trigger's body, in the server's procedural language.
    std::string TriggerStatement(size_t b, size_t e) {
        b = Next(b, e);
        if (b >= e) return {};
        if (Is(m_t[b], "select")) {
            size_t r = Next(b + 1, e), open = r < e ? Next(r + 1, e) : e;
            if (r < e && Is(m_t[r], "raise") && open < e && IsPunct(m_t[open], "(")) {
                std::vector<std::pair<size_t, size_t>> args;
                size_t close = Args(open, e, args);
                // RAISE must be the whole SELECT. With a WHERE after it the exception would be
                // raised unconditionally, so that form is refused.
                if (Next(close + 1, e) != e || args.empty()) Unsupported("a RAISE with more after it");
                size_t kind = Next(args[0].first, args[0].second);
                // A null from a BEFORE row trigger makes the server skip the row.
                if (kind < args[0].second && Is(m_t[kind], "ignore")) return "RETURN NULL";
                if (args.size() != 2) Unsupported("a RAISE without its text");
                // 23000 is the SQLSTATE class for integrity constraint violations.
                return "RAISE EXCEPTION USING ERRCODE = '23000', MESSAGE = " + Emit(args[1].first, args[1].second);
            }
            // The procedural language does not accept a SELECT whose result goes nowhere; PERFORM
            // runs it and discards the rows.
            return "PERFORM " + Emit(b + 1, e);
        }
        PgSql one = Statement(b, e);
        if (!one.params.empty()) Unsupported("a trigger with placeholders");
        return one.text;
    }

    // "DROP TRIGGER [IF EXISTS] name": the server's names the table too, which
    // its catalogue knows.
    PgSql DropTrigger(size_t i, size_t e) {
        bool ifExists;
        const std::string name = TriggerName(i, e, ifExists);
        if (i != e) Unsupported("DROP TRIGGER with more after the name");
        // The name is looked up when the block runs, not at translation. Internal triggers, which
        // the server makes for foreign keys, are passed over.
        std::string text = "DO $orn$ DECLARE t regclass; BEGIN\n"
                           "SELECT tgrelid::regclass INTO t FROM pg_trigger WHERE tgname = " +
                           Quote(name) + " AND NOT tgisinternal LIMIT 1;\n";
        text += ifExists ? "IF t IS NULL THEN RETURN; END IF;\n"
                         : "IF t IS NULL THEN RAISE EXCEPTION 'no such trigger: %', " + Quote(name) + "; END IF;\n";
        text += "EXECUTE format('DROP TRIGGER %I ON %s', " + Quote(name) + ", t);\nEND $orn$";
        return {text, {}};
    }

    static std::string Lower(std::string s) {
        for (auto& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    // Turns a placeholder into the server's $n and keeps m_params in step: entry n - 1 is the
    // spelling that $n stands for, which the caller gets with the text. A bare ? takes the next
    // number, while a name seen before gets its old one, so ":a, :b, :a" becomes "$1, $2, $1".
    std::string Param(const std::string& tok) {
        if (tok == "?") {
            m_params.push_back(tok);
            m_maxIndex = std::max(m_maxIndex, m_params.size());
            if (m_params.size() < m_maxIndex) Unsupported("a bare ? after a numbered one");
            return "$" + std::to_string(m_params.size());
        }
        if (tok[0] == '?') {
            size_t n = static_cast<size_t>(std::atoi(tok.c_str() + 1));
            if (n == 0 || n > 999) Unsupported("the placeholder " + tok);
            // Fills the gap so that position and number agree: a first ?3 adds ?1, ?2 and ?3 and
            // returns $3.
            while (m_params.size() < n)
                m_params.push_back("?" + std::to_string(m_params.size() + 1));
            m_maxIndex = std::max(m_maxIndex, n);
            return "$" + std::to_string(n);
        }
        for (size_t i = 0; i < m_params.size(); ++i)
            if (m_params[i] == tok) return "$" + std::to_string(i + 1);
        m_params.push_back(tok);
        m_maxIndex = m_params.size();
        return "$" + std::to_string(m_params.size());
    }

    // The closing parenthesis of the one at open, and the arguments between.
    size_t Args(size_t open, size_t end, std::vector<std::pair<size_t, size_t>>& args) const {
        // Arguments are split at commas of depth one, so in f(a, g(b, c)) there are two. Each is a
        // range of tokens without its comma.
        int depth = 0;
        size_t start = open + 1;
        for (size_t i = open; i < end; ++i) {
            if (IsPunct(m_t[i], "(")) ++depth;
            if (IsPunct(m_t[i], ")") && --depth == 0) {
                // f() yields no argument, not one empty argument.
                if (Next(start, i) < i || !args.empty()) args.push_back({start, i});
                return i;
            }
            if (depth == 1 && IsPunct(m_t[i], ",")) {
                args.push_back({start, i});
                start = i + 1;
            }
        }
        Unsupported("unbalanced parentheses");
    }

    std::string Literal(const std::pair<size_t, size_t>& a) const {
        // The text is returned with its quotes on, so an empty result means that the argument is
        // not a lone string literal.
        size_t i = Next(a.first, a.second);
        if (i >= a.second || m_t[i].kind != Kind::String || Next(i + 1, a.second) != a.second) return {};
        return m_t[i].text;
    }

    // A time value of SQLite's date functions: 'now' or an expression,
    // with the modifiers after it.
    std::string Time(const std::vector<std::pair<size_t, size_t>>& args, size_t from) {
        if (from >= args.size()) Unsupported("a date function without its time");
        // Example: ('now', '-7 days') becomes (CAST(clock_timestamp() AS timestamp) + INTERVAL '-7
        // days'). Each modifier wraps the expression so far, which keeps them in the order
        // written. clock_timestamp() moves on within a transaction, where the server's now()
        // stands still.
        std::string lit = Literal(args[from]);
        std::string t = lit.size() && strcasecmp(Unquote(lit).c_str(), "now") == 0
                            ? std::string("CAST(clock_timestamp() AS timestamp)")
                            : "CAST(" + Emit(args[from].first, args[from].second) + " AS timestamp)";
        for (size_t m = from + 1; m < args.size(); ++m) {
            if (Literal(args[m]).empty()) {
                // A modifier worked out by the statement ('+' || n || ' days')
                // reads as the server's interval.
                t = "(" + t + " + CAST(" + Emit(args[m].first, args[m].second) + " AS INTERVAL))";
                continue;
            }
            std::string mod = Unquote(Literal(args[m]));
            if (strcasecmp(mod.c_str(), "localtime") == 0) continue; // the session keeps local time
            char unit[16] = {};
            int n = 0;
            // The unit is matched by its beginning, so "day" and "days" both pass. "1.5 days"
            // reads as 1 and ".5", which is no unit, and "start of month" has no number; both end
            // in the error below.
            if (std::sscanf(mod.c_str(), "%d %15s", &n, unit) == 2 &&
                (!strncasecmp(unit, "second", 6) || !strncasecmp(unit, "minute", 6) ||
                 !strncasecmp(unit, "hour", 4) || !strncasecmp(unit, "day", 3) ||
                 !strncasecmp(unit, "month", 5) || !strncasecmp(unit, "year", 4))) {
                t = "(" + t + " + INTERVAL " + Quote(std::to_string(n) + " " + unit) + ")";
                continue;
            }
            Unsupported("the date modifier " + mod);
        }
        return t;
    }

    // Rewrites the call whose parenthesis is at open and sets close to the matching one, from
    // which Emit() goes on. Arguments go back through Emit(), so nested calls and placeholders in
    // them are rewritten too.
    std::string Function(const std::string& name, size_t open, size_t end, size_t& close) {
        std::vector<std::pair<size_t, size_t>> args;
        close = Args(open, end, args);
        auto arg = [&](size_t i) { return Emit(args[i].first, args[i].second); };
        auto all = [&]() {
            std::string s;
            for (size_t i = 0; i < args.size(); ++i)
                s += (i ? "," : "") + arg(i);
            return s;
        };
        const std::string n = Lower(name);
        // With one argument max and min are aggregates, which the server has under the same names;
        // they fall through to the end.
        if ((n == "max" || n == "min") && args.size() >= 2)
            return (n == "max" ? "GREATEST(" : "LEAST(") + all() + ")";
        if (n == "instr") return "strpos(" + all() + ")";
        if (n == "cast" && args.size() == 1) {
            // CAST(x AS INTEGER) reads a text's leading number, 0 when none,
            // as the embedded engine does; the server would refuse the text.
            const auto& a = args[0];
            size_t as = a.second, type = a.second;
            // The last AS wins: in CAST(CAST(a AS TEXT) AS INTEGER) the inner one comes first and
            // is overwritten.
            for (size_t i = a.first; i < a.second; ++i)
                if (Is(m_t[i], "as")) as = i;
            if (as < a.second) type = Next(as + 1, a.second);
            if (type < a.second && Is(m_t[type], "integer") && Next(type + 1, a.second) == a.second) {
                // Emitted once and pasted twice. A second Emit() would give a bare ? another
                // number. '12abc' reads as 12, 'abc' as 0, and null stays null.
                const std::string x = Emit(a.first, as);
                return "(CASE WHEN (" + x + ") IS NULL THEN NULL ELSE coalesce(CAST(substring(CAST((" + x +
                       ") AS TEXT) from '^\\s*[-+]?[0-9]+') AS BIGINT), 0) END)";
            }
        }
        if (n == "ifnull") return "coalesce(" + all() + ")";
        if (n == "typeof" && args.size() == 1)
            // The embedded engine's names of a value's kind; the value is read once.
            return "(SELECT CASE WHEN v IS NULL THEN 'null' WHEN pg_typeof(v) IN ('bigint'::regtype, "
                   "'integer'::regtype, 'smallint'::regtype) THEN 'integer' WHEN pg_typeof(v) IN ('double "
                   "precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real' WHEN pg_typeof(v) = "
                   "'bytea'::regtype THEN 'blob' ELSE 'text' END FROM (SELECT " +
                   arg(0) + " AS v) AS orn_typeof)";
        // Gives the value last drawn from a sequence in this session. It fits because the
        // generated keys are identity columns; the server raises an error if the session has drawn
        // none yet.
        if (n == "last_insert_rowid") return "lastval()";
        if (n == "strftime") {
            std::string lit = args.empty() ? std::string() : Literal(args[0]);
            // The layout is converted here, at translation, so it cannot be a column or a
            // placeholder.
            if (lit.empty()) Unsupported("strftime without a literal layout");
            return "to_char(" + Time(args, 1) + ", " + Quote(DateLayout(Unquote(lit))) + ")";
        }
        if (n == "date") return "to_char(" + Time(args, 0) + ", 'YYYY-MM-DD')";
        if (n == "datetime") return "to_char(" + Time(args, 0) + ", 'YYYY-MM-DD HH24:MI:SS')";
        if (n == "printf") {
            std::string lit = args.empty() ? std::string() : Unquote(Literal(args[0]));
            if (args.empty() || Literal(args[0]).empty()) Unsupported("printf without a literal layout");
            std::string out;
            size_t next = 1;
            std::string text;
            // Moves the plain text gathered so far into the result as one quoted piece, so that it
            // lands before the value that follows.
            auto flush = [&]() {
                if (!text.empty()) out += (out.empty() ? "" : " || ") + Quote(text);
                text.clear();
            };
            for (size_t i = 0; i < lit.size(); ++i) {
                if (lit[i] != '%') {
                    text += lit[i];
                    continue;
                }
                if (i + 1 < lit.size() && lit[i + 1] == '%') {
                    text += '%';
                    ++i;
                    continue;
                }
                // For printf('%04d-%s', a, b) the first field has zero set and width 4, and the
                // result is lpad(coalesce(CAST(a AS TEXT), ''), 4, '0') || '-' || coalesce(CAST(b
                // AS TEXT), ''), in parentheses. Flags such as "-", other letters and a field
                // without an argument are refused.
                bool zero = i + 1 < lit.size() && lit[i + 1] == '0';
                size_t j = i + 1;
                int width = 0;
                while (j < lit.size() && std::isdigit(static_cast<unsigned char>(lit[j])))
                    width = width * 10 + (lit[j++] - '0');
                if (j >= lit.size() || (lit[j] != 'd' && lit[j] != 's') || next >= args.size())
                    Unsupported("the printf layout " + lit);
                flush();
                // Without coalesce one null argument would make the whole concatenation null.
                std::string v = "coalesce(CAST(" + arg(next++) + " AS TEXT), '')";
                if (width) v = "lpad(" + v + ", " + std::to_string(width) + (zero ? ", '0')" : ")");
                out += (out.empty() ? "" : " || ") + v;
                i = j;
            }
            flush();
            return "(" + (out.empty() ? std::string("''") : out) + ")";
        }
        return name + "(" + all() + ")";
    }

    // Copies the tokens from b up to e, rewriting words and placeholders on the way. Placeholders
    // get their numbers in the order they are met, so the parts of a statement must be emitted in
    // order and once.
    std::string Emit(size_t b, size_t e) {
        std::string out;
        for (size_t i = b; i < e; ++i) {
            const Token& t = m_t[i];
            switch (t.kind) {
            case Kind::Param:
                out += Param(t.text);
                continue;
            case Kind::Quoted:
                // Names in backticks get double quotes, the form the server knows.
                out += t.text[0] == '"' ? t.text : QuoteIdent(t.text.substr(1, t.text.size() - 2));
                continue;
            case Kind::Word:
                break;
            default:
                out += t.text;
                continue;
            }
            // The string has to follow the x directly; with a space between, x is an ordinary
            // name.
            if (Is(t, "x") && i + 1 < e && m_t[i + 1].kind == Kind::String) {
                // A blob literal, x'0102'.
                out += "decode(" + m_t[++i].text + ", 'hex')";
                continue;
            }
            size_t n = Next(i + 1, e);
            // These names are rewritten as calls alone: a column named date, with no parenthesis
            // after it, is copied as it is.
            if (n < e && IsPunct(m_t[n], "(")) {
                static const char* const kRewritten[] = {
                    "max",      "min",    "instr", "ifnull", "last_insert_rowid", "strftime", "date",
                    "datetime", "printf", "cast",  "typeof", nullptr};
                bool rewrite = false;
                for (const char* const* w = kRewritten; *w; ++w)
                    rewrite = rewrite || Is(t, *w);
                if (rewrite) {
                    size_t close;
                    out += Function(t.text, n, e, close);
                    i = close;
                    continue;
                }
            }
            // In CREATE and ALTER, "id INTEGER PRIMARY KEY AUTOINCREMENT" becomes an identity
            // column, with AUTOINCREMENT dropped since the identity does its work. Elsewhere
            // INTEGER becomes BIGINT, because SQLite's integers hold 64 bits.
            if (Is(t, "integer")) {
                // SQLite's rowid alias: a key the database gives out when none is given.
                size_t p = Next(i + 1, e), k = p < e ? Next(p + 1, e) : e;
                if (m_ddl && k < e && Is(m_t[p], "primary") && Is(m_t[k], "key")) {
                    out += "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
                    m_rowidAlias = true;
                    i = k;
                    size_t a = Next(i + 1, e);
                    if (a < e && Is(m_t[a], "autoincrement")) i = a;
                    continue;
                }
                out += "BIGINT";
            } else if (Is(t, "real")) {
                out += "DOUBLE PRECISION";
            } else if (Is(t, "blob")) {
                out += "BYTEA";
            } else if (Is(t, "like")) {
                // SQLite's LIKE ignores the case of ASCII letters by default, while the server's
                // does not.
                out += "ILIKE";
            } else if (Is(t, "glob")) {
                size_t p = Next(i + 1, e);
                if (p >= e || m_t[p].kind != Kind::String) Unsupported("GLOB without a literal pattern");
                // The pattern becomes an anchored regular expression: 'ab*.t?t' gives
                // '^ab.*\.t.t$'. A bracket set is copied whole. Punctuation gets a backslash, but
                // letters and digits do not, since \d and the like have a meaning of their own.
                std::string g = Unquote(m_t[p].text), re = "^";
                for (size_t j = 0; j < g.size(); ++j) {
                    char ch = g[j];
                    if (ch == '*')
                        re += ".*";
                    else if (ch == '?')
                        re += '.';
                    else if (ch == '[') {
                        size_t close = g.find(']', j + 1);
                        if (close == std::string::npos) Unsupported("the pattern " + g);
                        re += g.substr(j, close - j + 1);
                        j = close;
                    } else if (std::isalnum(static_cast<unsigned char>(ch)) ||
                               static_cast<unsigned char>(ch) >= 0x80)
                        re += ch;
                    else
                        re += std::string("\\") + ch;
                }
                out += "~ " + Quote(re + "$");
                i = p;
            } else if (Is(t, "temp") && i + 1 < e && IsPunct(m_t[i + 1], ".")) {
                // The "temp." schema is called pg_temp on the server. The dot is copied on the
                // next pass, and TEMP in CREATE TEMP TABLE, with no dot after it, stays.
                out += "pg_temp";
            } else if (m_begin && (Is(t, "immediate") || Is(t, "exclusive") || Is(t, "deferred"))) {
                // "BEGIN IMMEDIATE": the server takes its locks as it goes.
            } else {
                out += t.text;
            }
        }
        return out;
    }

    std::vector<Token> m_t;
    // A reference, so the caller's function must outlive the translator.
    const std::function<PgTable(const std::string&)>& m_tables;
    std::vector<std::string> m_params;
    std::vector<std::string> m_names;
    size_t m_maxIndex = 0;
    bool m_ddl = false;
    bool m_rowidAlias = false;
    bool m_begin = false;
};

} // namespace

// The pieces are views into sql, in its original spelling and without their semicolons, so the
// buffer behind it must outlive them. Pieces that hold just spaces and comments are left out.
std::vector<std::string_view> SplitStatements(std::string_view sql) {
    const std::vector<Token> t = Tokenize(sql);
    std::vector<size_t> at(t.size() + 1, 0); // where each token starts in the text
    // Works because the tokens cover the text without gaps: a token starts where the lengths
    // before it add up to.
    for (size_t i = 0; i < t.size(); ++i)
        at[i + 1] = at[i] + t[i].text.size();
    std::vector<std::string_view> out;
    for (const auto& [b, e] : StatementRanges(t)) {
        bool words = false;
        for (size_t i = b; i < e; ++i)
            words = words || (t[i].kind != Kind::Space && t[i].kind != Kind::Comment);
        if (words) out.push_back(sql.substr(at[b], at[e] - at[b]));
    }
    return out;
}

// tables may be empty; INSERT OR REPLACE, which needs the key and columns of its table, is then
// refused, and other statements do not ask for it. The translator lives for this one call, within
// the life of the reference it keeps.
std::vector<PgSql> TranslateForPostgres(std::string_view sql,
                                        const std::function<PgTable(const std::string&)>& tables) {
    return Translator(Tokenize(sql), tables).Run();
}

} // namespace orn::db
