#include "serverfixed.h"

#include <string>

#include "pgsql.h"
#include "states.h"
#include "visibility.h"

namespace orn::db {

namespace {

// Whether the session is a user's own login whose writes the rules below
// keep: not the owner's functions, not an administrator.
const char* const kKeptUser =
    "(current_user <> (SELECT Owner FROM OrnServerRoles) AND orn_is_login(session_user) AND NOT "
    "orn_is_administrator())";

// Whether the query q is a fixed record (states.h): what went to the bank and
// what the bank said of it. The bank's own documents are the exchange's.
std::string Fixed(const std::string& q) {
    return "(" + q + ".Officer <> 0 AND " + states::FixedSql(q + ".Status", q + ".DateTimeSent IS NOT NULL") +
           ")";
}

// Whether the session is a login of the office's, an administrator's too,
// and not the owner's functions (which store the bank's answers as the
// exchange and keep their own steps).
const char* const kLogin =
    "(current_user <> (SELECT Owner FROM OrnServerRoles) AND orn_is_login(session_user))";

// Whether the claim kept for a sending that went holds the query q.
std::string WentClaim(const std::string& id) {
    return "EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = " + id + " AND k.Owner LIKE '%/sent')";
}

} // namespace

void ApplyRecordGuards(Database& db) {
    PgConnection& pg = *db.Server();
    // A fixed record keeps its whole header: the journal, the registers and
    // the account filters read the account it went with. Its state moves
    // by the steps orn_guard_steps lets through.
    pg.ExecNative(std::string("CREATE OR REPLACE FUNCTION orn_keep_fixed_header() RETURNS trigger LANGUAGE "
                              "plpgsql SET search_path = public, pg_temp AS $$ BEGIN IF ") +
                  Fixed("OLD") + " AND " + kKeptUser +
                  R"SQL( AND (NEW.QueryType, NEW.AccBalance, NEW.AccClient, NEW.AccKey, NEW."InputParam#1",
      NEW."InputParam#2", NEW."InputParam#3", NEW."InputParam#4", NEW."InputParam#5", NEW."InputParam#6")
      IS DISTINCT FROM (OLD.QueryType, OLD.AccBalance, OLD.AccClient, OLD.AccKey, OLD."InputParam#1",
      OLD."InputParam#2", OLD."InputParam#3", OLD."InputParam#4", OLD."InputParam#5", OLD."InputParam#6") THEN
    RAISE EXCEPTION '%', format('Запрос ID %s передан банку: его тип, счет и реквизиты не меняются', OLD.ID)
    USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$)SQL");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_fixed_header ON OrnQuery");
    pg.ExecNative("CREATE TRIGGER orn_keep_fixed_header BEFORE UPDATE ON OrnQuery FOR EACH ROW EXECUTE "
                  "FUNCTION orn_keep_fixed_header()");
    // An order that may be at the bank (states::MayHaveGoneStep) is fixed for
    // every login, the administrators' too (the program's procedures keep it
    // for every connection): its header keeps its text and account, its
    // state moves only to the wait, the freeing's 14, the sending's marks
    // and the bank's answers, and its parameters stay. Whether a went claim
    // holds it is read with the session's rights: a user sees the claims of
    // the queries his lists give him, the owner's functions every claim.
    // The change's own test first: the sending's and the answer's steps,
    // every order's, pass it without the look-ups of the login and the claim.
    pg.ExecNative("CREATE OR REPLACE FUNCTION orn_keep_may_have_gone() RETURNS trigger LANGUAGE plpgsql SET "
                  "search_path = public, pg_temp AS $$ BEGIN IF " +
                  states::MayHaveGoneSql("OLD.Status", "true") + " AND (NOT " +
                  states::MayHaveGoneStepSql("OLD.Status", "NEW.Status") +
                  R"SQL( OR (NEW.QueryType, NEW.AccBalance, NEW.AccClient, NEW.AccKey, NEW."InputParam#1",
      NEW."InputParam#2", NEW."InputParam#3", NEW."InputParam#4", NEW."InputParam#5", NEW."InputParam#6")
      IS DISTINCT FROM (OLD.QueryType, OLD.AccBalance, OLD.AccClient, OLD.AccKey, OLD."InputParam#1",
      OLD."InputParam#2", OLD."InputParam#3", OLD."InputParam#4", OLD."InputParam#5", OLD."InputParam#6")) AND )SQL" +
                  std::string(kLogin) + " AND " + states::MayHaveGoneSql("OLD.Status", WentClaim("OLD.ID")) +
                  R"SQL( THEN
    RAISE EXCEPTION '%', format('Запрос ID %s может быть уже в банке: он ждет ответа банка, и только "Разрешить отправку" отпускает его',
      OLD.ID) USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$)SQL");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_may_have_gone ON OrnQuery");
    pg.ExecNative("CREATE TRIGGER orn_keep_may_have_gone BEFORE UPDATE ON OrnQuery FOR EACH ROW EXECUTE "
                  "FUNCTION orn_keep_may_have_gone()");
    // Nor is its record, or a signature of it, removed by any login: what
    // may be at the bank stays until the bank's answer or a person's freeing.
    pg.ExecNative("CREATE OR REPLACE FUNCTION orn_keep_may_have_gone_record() RETURNS trigger LANGUAGE plpgsql "
                  "SET search_path = public, pg_temp AS $$ DECLARE v_id bigint; v_state OrnQuery.Status%TYPE; "
                  "BEGIN IF TG_TABLE_NAME = 'ornquery' THEN v_id := OLD.ID; v_state := OLD.Status; ELSE v_id := "
                  "OLD.QueryID; SELECT q.Status INTO v_state FROM OrnQuery q WHERE q.ID = v_id; END IF; IF " +
                  states::MayHaveGoneSql("v_state", "true") + " AND " + std::string(kLogin) + " AND " +
                  states::MayHaveGoneSql("v_state", WentClaim("v_id")) +
                  R"SQL( THEN
    RAISE EXCEPTION '%', format('Запрос ID %s может быть уже в банке: он и его подписи не удаляются', v_id)
    USING ERRCODE = '42501';
  END IF;
  RETURN OLD;
END $$)SQL");
    for (const char* table : {"OrnQuery", "OrnQuerySign"}) {
        pg.ExecNative(std::string("DROP TRIGGER IF EXISTS orn_keep_may_have_gone_record ON ") + table);
        pg.ExecNative(std::string("CREATE TRIGGER orn_keep_may_have_gone_record BEFORE DELETE ON ") + table +
                      " FOR EACH ROW EXECUTE FUNCTION orn_keep_may_have_gone_record()");
    }
    // The claims are asked of a query in a state a sending may have left
    // alone, by a statement of their own: the server locks every table a
    // statement names, read or not, until the transaction ends, and a
    // store's rows (a new query's state) need no lock of the claims.
    pg.ExecNative(
        "CREATE OR REPLACE FUNCTION orn_keep_may_have_gone_text() RETURNS trigger LANGUAGE plpgsql SET "
        "search_path = public, pg_temp AS $$ DECLARE v_id bigint := CASE WHEN TG_OP = 'DELETE' THEN "
        "OLD.QueryID ELSE NEW.QueryID END; v_of bigint; v_state OrnQuery.Status%TYPE; BEGIN" +
        std::string(R"SQL(
  FOREACH v_of IN ARRAY CASE WHEN TG_OP = 'UPDATE' THEN ARRAY[v_id, OLD.QueryID] ELSE ARRAY[v_id] END LOOP
    v_state := NULL;
    SELECT q.Status INTO v_state FROM OrnQuery q WHERE q.ID = v_of;
    -- The query's state before the session's: a store's rows (a new
    -- query's, prepared or ready) ask no more, row by row.
    IF )SQL") + states::MayHaveGoneSql("v_state", "true") + " AND " + std::string(kLogin) +
        R"SQL( THEN
      IF )SQL" + states::MayHaveGoneSql("v_state", WentClaim("v_of")) +
        R"SQL( THEN
        RAISE EXCEPTION '%', format('Запрос ID %s может быть уже в банке: его текст не меняется', v_id)
        USING ERRCODE = '42501';
      END IF;
    END IF;
  END LOOP;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$)SQL");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_may_have_gone_text ON OrnQueryInputParam");
    pg.ExecNative("CREATE TRIGGER orn_keep_may_have_gone_text BEFORE INSERT OR UPDATE OR DELETE ON "
                  "OrnQueryInputParam FOR EACH ROW EXECUTE FUNCTION orn_keep_may_have_gone_text()");
    // The orders a register carried are its own once it went: none taken out,
    // none put in. The register is read with the owner's rights (a hidden one
    // is no less fixed); no owner's function writes the links.
    pg.ExecNative(
        "CREATE OR REPLACE FUNCTION orn_keep_register_links() RETURNS trigger LANGUAGE plpgsql "
        "SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE v_reestr bigint := CASE WHEN "
        "TG_OP = 'INSERT' THEN NEW.ReestrID ELSE OLD.ReestrID END; BEGIN IF orn_is_login(session_user) "
        "AND NOT orn_is_administrator() AND EXISTS (SELECT 1 FROM OrnQuery q WHERE (q.ID = v_reestr OR "
        "(TG_OP = 'UPDATE' AND q.ID = NEW.ReestrID)) AND " +
        Fixed("q") + R"SQL() THEN
    RAISE EXCEPTION '%', format('Реестр ID %s передан банку: документы реестра не меняются', v_reestr)
    USING ERRCODE = '42501';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$)SQL");
    pg.ExecNative("DROP FUNCTION IF EXISTS orn_fixed_query(bigint)");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_register_links ON OrnReestrLinks");
    pg.ExecNative(
        "CREATE TRIGGER orn_keep_register_links BEFORE INSERT OR UPDATE OR DELETE ON OrnReestrLinks "
        "FOR EACH ROW EXECUTE FUNCTION orn_keep_register_links()");
    // A claim kept for an order that went holds it from a second sending
    // until the bank's answer: the exchange or an administrator lets it go.
    pg.ExecNative(std::string("CREATE OR REPLACE FUNCTION orn_keep_went_claims() RETURNS trigger LANGUAGE "
                              "plpgsql SET search_path = public, pg_temp AS $$ BEGIN IF ") +
                  kKeptUser + R"SQL( AND NOT orn_exchange_right() AND OLD.Owner LIKE '%/sent' THEN
    RAISE EXCEPTION '%', format('Запрос ID %s отправлен: отметку его отправки снимает только обмен с банком или администратор',
      OLD.QueryID) USING ERRCODE = '42501';
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$)SQL");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_went_claims ON OrnSendClaims");
    pg.ExecNative("CREATE TRIGGER orn_keep_went_claims BEFORE UPDATE OR DELETE ON OrnSendClaims FOR EACH ROW "
                  "EXECUTE FUNCTION orn_keep_went_claims()");
    // An archived query cleared takes its history along, as a deleted live
    // one does (OrnQueryStateForget): the history is the database's to write.
    pg.ExecNative(
        "CREATE OR REPLACE FUNCTION orn_arc_state_forget() RETURNS trigger LANGUAGE plpgsql SECURITY "
        "DEFINER SET search_path = public, pg_temp AS $$ BEGIN IF NOT EXISTS (SELECT 1 FROM OrnQuery "
        "WHERE ID = OLD.ID) THEN DELETE FROM OrnQueryStateHistory WHERE QueryID = OLD.ID; END IF; "
        "RETURN NULL; END $$");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_arc_state_forget ON OrnQueryArc");
    pg.ExecNative("CREATE TRIGGER orn_arc_state_forget AFTER DELETE ON OrnQueryArc FOR EACH ROW EXECUTE "
                  "FUNCTION orn_arc_state_forget()");
    // The journal's change mark of the queries the user lists: the rows'
    // transactions are the table's, which his column grants do not give.
    // A journal of one type over a period asks for its type from its
    // period's start alone (the index of types and dates finds them).
    const std::string mark = "SELECT count(*) || ':' || coalesce(sum(q.xmin::text::bigint), 0) || ':' || "
                             "coalesce(max(q.ID), 0) FROM OrnQuery q WHERE ";
    pg.ExecNative("DROP FUNCTION IF EXISTS orn_queries_mark()");
    pg.ExecNative("CREATE OR REPLACE FUNCTION orn_queries_mark(p_type bigint DEFAULT -1, p_from text DEFAULT "
                  "NULL) RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, "
                  "pg_temp AS $$ DECLARE v_rights bigint := orn_rights_officer(); BEGIN IF p_type <> -1 AND "
                  "p_from IS NOT NULL THEN RETURN (" +
                  mark + "q.QueryType = p_type AND q.DateTimeIn >= p_from AND " +
                  QueryListedBy("q", "v_rights") + "); END IF; RETURN (" + mark +
                  QueryListedBy("q", "v_rights") + "); END $$");
}

} // namespace orn::db
