#include "serverguards.h"

#include <cstring>
#include <tuple>

#include "errors.h"
#include "visibility.h"

namespace orn::db {

namespace {

const char* const kGuardFunctions = R"SQL(
-- The connections a user's login holds at once (its CONNECTION LIMIT).
CREATE OR REPLACE FUNCTION orn_login_connections() RETURNS integer LANGUAGE sql IMMUTABLE
SET search_path = public, pg_temp AS $$ SELECT @LOGIN_CONNECTIONS@ $$;

-- A user's login finds the views of the accounts and the statements
-- (orn_rows) before the tables, in this database: orn_make_login and
-- make-database give it to each, through the office's logins role, which
-- gives the login its limit too.
CREATE OR REPLACE FUNCTION orn_login_reads_views(p_login text) RETURNS void LANGUAGE plpgsql
SET search_path = public, pg_temp AS $$ BEGIN
  PERFORM orn_logins.keep_login(p_login);
END $$;

-- Whether the session draws document numbers for the forms it opens (holds
-- a number for them): the owner's and administrators' own sessions, and a
-- user's login with an officer, who stores queries.
CREATE OR REPLACE FUNCTION orn_may_draw_numbers() RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ BEGIN
  RETURN NOT orn_is_login(session_user) OR orn_officer() <> 0;
END $$;

-- Ends the sessions of the officers' logins in this database, but the
-- caller's own: the owner's triggers call it as a right of theirs is taken.
CREATE OR REPLACE FUNCTION orn_end_sessions_of(p_officers bigint[]) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE s record;
BEGIN
  FOR s IN SELECT a.pid FROM pg_catalog.pg_stat_activity a JOIN OrnLogins l ON l.LoginName = a.usename::text
    WHERE l.Officer = ANY (p_officers) AND a.datname = current_database() AND a.pid <> pg_catalog.pg_backend_pid()
      AND orn_is_login(a.usename::text) LOOP
    PERFORM pg_catalog.pg_terminate_backend(s.pid);
  END LOOP;
END $$;

-- A right narrowed in an officer's rights on accounts (an account taken,
-- IsAccess 0) or on other officers' queries of a type (CanSee, CanView or
-- CanChange 0) holds for nothing after its commit, as a task taken away:
-- his sessions, whose transactions may keep a snapshot from before it, end
-- as it commits. A row that goes gives back what it took (no row: allowed).
CREATE OR REPLACE FUNCTION orn_rights_narrowed() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE narrowed boolean;
BEGIN
  IF TG_OP = 'DELETE' THEN RETURN NULL; END IF;
  IF TG_TABLE_NAME = 'ornaccsrights' THEN
    narrowed := NEW.IsAccess = 0 AND (TG_OP = 'INSERT' OR OLD.IsAccess <> 0
      OR (NEW.AccBalance, NEW.AccClient, NEW.AccKey, NEW.IsBYB, NEW.Officer)
         IS DISTINCT FROM (OLD.AccBalance, OLD.AccClient, OLD.AccKey, OLD.IsBYB, OLD.Officer));
  ELSE
    narrowed := (NEW.CanSee = 0 OR NEW.CanView = 0 OR NEW.CanChange = 0) AND (TG_OP = 'INSERT'
      OR (NEW.Officer, NEW.QueryType) IS DISTINCT FROM (OLD.Officer, OLD.QueryType)
      OR (NEW.CanSee = 0 AND OLD.CanSee <> 0) OR (NEW.CanView = 0 AND OLD.CanView <> 0)
      OR (NEW.CanChange = 0 AND OLD.CanChange <> 0));
  END IF;
  IF narrowed THEN
    PERFORM orn_end_sessions_of(ARRAY[NEW.Officer::bigint]);
  END IF;
  RETURN NULL;
END $$;

-- A narrowed signing right holds for nothing after its commit either: the
-- signing (orn_signing_right) and the rule of the sending states
-- (orn_signatures_missing) read the officers' keys, the certificates and the
-- signature rules in the caller's snapshot, so a transaction of his kept open
-- from before would still sign with the old right, or make an order ready
-- with the old rules. The sessions it concerns end as it commits: an
-- officer's key name or personal number changed (or the officer gone), and
-- those who signed by their key's name with a certificate of the personal
-- number given to another; a certificate no longer trusted, of another key
-- or number, or of a lower right, and a trusted one of less than both rights
-- added beside another of its key (the newest of a key is the one it signs
-- with; a key's first gives a right, takes none): its key's and its number's
-- officers; a signature added to the rules (whichever of their tables holds
-- it): every officer; a member taken out of a signing group or moved to
-- another, or a group removed (its signatures no longer fill the group's
-- line of the rules): every officer. The administrators, whom neither binds,
-- keep theirs; a right given back (a member added) ends nothing.
CREATE OR REPLACE FUNCTION orn_signing_narrowed() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE officers bigint[] := ARRAY[]::bigint[]; was_trusted boolean; is_trusted boolean; same boolean;
BEGIN
  IF TG_TABLE_NAME = 'officers' THEN
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND ((OLD.KeyName <> '' AND NEW.KeyName IS DISTINCT FROM OLD.KeyName)
        OR NEW.SerialNumber IS DISTINCT FROM OLD.SerialNumber OR NEW.OfficerID IS DISTINCT FROM OLD.OfficerID)) THEN
      officers := ARRAY[OLD.OfficerID::bigint];
    END IF;
    IF TG_OP <> 'DELETE' AND NEW.SerialNumber <> '' THEN
      IF TG_OP = 'INSERT' OR NEW.SerialNumber IS DISTINCT FROM OLD.SerialNumber THEN
        officers := officers || ARRAY(SELECT o.OfficerID::bigint FROM Officers o JOIN SUOK_CERTS c
          ON c.OpenKeyID = o.KeyName WHERE o.KeyName <> '' AND o.OfficerID <> NEW.OfficerID
          AND c.SerialNumber = NEW.SerialNumber);
      END IF;
    END IF;
  ELSIF TG_TABLE_NAME = 'suok_certs' THEN
    was_trusted := TG_OP <> 'INSERT' AND OLD.IsBank = 0 AND OLD.State = 0;
    is_trusted := TG_OP <> 'DELETE' AND NEW.IsBank = 0 AND NEW.State = 0;
    same := TG_OP = 'UPDATE' AND (NEW.OpenKeyID, NEW.SerialNumber) IS NOT DISTINCT FROM (OLD.OpenKeyID, OLD.SerialNumber);
    IF (was_trusted AND NOT (is_trusted AND same AND (NEW.SignRight = OLD.SignRight OR NEW.SignRight = 12)))
       OR (is_trusted AND NEW.SignRight <> 12 AND NOT (was_trusted AND same AND NEW.SignRight = OLD.SignRight)
         AND EXISTS (SELECT 1 FROM SUOK_CERTS x WHERE x.ID <> NEW.ID AND x.OpenKeyID = NEW.OpenKeyID
           AND x.IsBank = 0 AND x.State = 0)) THEN
      officers := ARRAY(SELECT o.OfficerID::bigint FROM Officers o
        WHERE (o.KeyName <> '' AND (o.KeyName = OLD.OpenKeyID OR o.KeyName = NEW.OpenKeyID))
           OR (o.SerialNumber <> '' AND (o.SerialNumber = OLD.SerialNumber OR o.SerialNumber = NEW.SerialNumber)));
    END IF;
  ELSIF TG_TABLE_NAME = 'ornsignrules' THEN
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE'
       AND (NEW.QueryType, NEW.SignRight) IS DISTINCT FROM (OLD.QueryType, OLD.SignRight)) THEN
      officers := ARRAY(SELECT OfficerID::bigint FROM Officers);
    END IF;
  ELSIF TG_TABLE_NAME = 'usergroupmembers' THEN
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE'
       AND (NEW.GroupID, NEW.OfficerID) IS DISTINCT FROM (OLD.GroupID, OLD.OfficerID)) THEN
      officers := ARRAY(SELECT OfficerID::bigint FROM Officers);
    END IF;
  ELSIF TG_TABLE_NAME = 'usergroups' THEN
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND NEW.GroupID IS DISTINCT FROM OLD.GroupID) THEN
      officers := ARRAY(SELECT OfficerID::bigint FROM Officers);
    END IF;
  -- Who must sign, in what order and from which amount: any change may ask
  -- a signature more of somebody.
  ELSIF TG_OP <> 'UPDATE' OR NEW IS DISTINCT FROM OLD THEN
    officers := ARRAY(SELECT OfficerID::bigint FROM Officers);
  END IF;
  officers := ARRAY(SELECT DISTINCT x FROM unnest(officers) x
    WHERE NOT EXISTS (SELECT 1 FROM OfficerRoles r WHERE r.OfficerID = x AND r.RoleID = 0));
  IF cardinality(officers) > 0 THEN
    PERFORM orn_end_sessions_of(officers);
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_rights_narrowed ON OrnAccsRights;
CREATE CONSTRAINT TRIGGER orn_rights_narrowed AFTER INSERT OR UPDATE ON OrnAccsRights
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_rights_narrowed();
DROP TRIGGER IF EXISTS orn_rights_narrowed ON OrnQueryRights;
CREATE CONSTRAINT TRIGGER orn_rights_narrowed AFTER INSERT OR UPDATE ON OrnQueryRights
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_rights_narrowed();
DO $$ DECLARE t text; BEGIN
  FOREACH t IN ARRAY ARRAY['officers', 'suok_certs', 'ornsignrules', 'ornsumsignrules', 'ornquerytypesign',
      'usergroupmembers', 'usergroups'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS orn_signing_narrowed ON %I', t);
    EXECUTE format('CREATE CONSTRAINT TRIGGER orn_signing_narrowed AFTER INSERT OR UPDATE OR DELETE ON %I '
      'DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_signing_narrowed()', t);
  END LOOP;
END $$;

-- The office's users' logins get their limit, those made before it too,
-- and read the accounts and the statements through their views.
DO $$ DECLARE l record; BEGIN
  FOR l IN SELECT u.rolname FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
    JOIN pg_catalog.pg_roles u ON u.oid = m.member WHERE g.rolname = (SELECT Users FROM OrnServerRoles)
    AND u.rolcanlogin AND NOT u.rolsuper LOOP
    PERFORM orn_login_reads_views(l.rolname);
  END LOOP;
END $$;
)SQL";

// A user's write of the accounts and the statements, through his views of
// them (orn_rows): the row policies' rules asked of the rows, then the row
// written to the table by its key with the owner's rights. A row he may not
// change or remove is passed by, as the policy passes it; a row the rules
// refuse as it would be written (a new one, or one as his change would leave
// it) is refused as the policy refuses it, before anything is written (as a
// policy's check is asked), so that it is refused alike whatever rows the
// table holds: no key's uniqueness tells him of a row he may not read. A new
// row takes the table's own defaults for what it does not give, and comes
// back whole.
const char* const kRowsWritten = R"SQL(
CREATE OR REPLACE FUNCTION orn_rows_written() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE t text := TG_TABLE_NAME; key text := CASE TG_TABLE_NAME WHEN 'ornaccounts' THEN 'rowid' ELSE 'id' END;
  r jsonb; cols text; vals text; n bigint; dcol text; dexpr text; dval jsonb;
BEGIN
  -- The old row: one he may change or remove, else passed by.
  IF TG_OP <> 'INSERT' THEN
    r := to_jsonb(OLD);
    IF NOT coalesce(orn_rows_rule(t, r, true), false) THEN RETURN NULL; END IF;
  END IF;
  -- The row as it stands when his write takes it (another session's write
  -- of it meanwhile waited for), still one he may change or remove.
  IF TG_OP = 'DELETE' THEN
    EXECUTE format('DELETE FROM public.%I AS x WHERE x.%I = $1 AND coalesce(orn_rows_rule(%L, to_jsonb(x), true), false)', t, key, t)
      USING (r->>key)::bigint;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN CASE WHEN n > 0 THEN OLD END;
  END IF;
  -- The new row as the table would take it (of a new one what he gives,
  -- the table's defaults for the rest but the key, which the write draws;
  -- of a row changed the row with his changes), asked of the rules before
  -- anything is written.
  r := to_jsonb(NEW);
  IF TG_OP = 'INSERT' THEN
    FOR dcol, dexpr IN SELECT a.attname, pg_catalog.pg_get_expr(ad.adbin, ad.adrelid) FROM pg_catalog.pg_attribute a
        JOIN pg_catalog.pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum
        WHERE a.attrelid = format('public.%I', t)::regclass AND a.attnum > 0 AND NOT a.attisdropped
          AND a.attname <> key AND coalesce(r->a.attname::text, 'null'::jsonb) = 'null'::jsonb LOOP
      EXECUTE 'SELECT to_jsonb(' || dexpr || ')' INTO dval;
      r := jsonb_set(r, ARRAY[dcol], coalesce(dval, 'null'::jsonb));
    END LOOP;
  END IF;
  IF NOT coalesce(orn_rows_rule(t, r, false), false) THEN
    RAISE EXCEPTION 'new row violates row-level security policy for table "%"', t USING ERRCODE = '42501';
  END IF;
  -- What he gives: of a new row what is not null (the table's defaults for
  -- the rest), of a row changed the columns he changed alone.
  SELECT coalesce(string_agg(quote_ident(k), ', '), quote_ident(key)),
         coalesce(string_agg('r.' || quote_ident(k), ', '), 'x.' || quote_ident(key)) INTO cols, vals
    FROM jsonb_each(to_jsonb(NEW)) e(k, v)
    WHERE CASE TG_OP WHEN 'INSERT' THEN v <> 'null'::jsonb ELSE v IS DISTINCT FROM to_jsonb(OLD)->k END;
  IF TG_OP = 'INSERT' THEN
    EXECUTE format('INSERT INTO public.%I AS x (%s) SELECT %s FROM jsonb_populate_record(NULL::public.%I, $1) r '
      'RETURNING to_jsonb(x)', t, cols, vals, t) INTO r USING to_jsonb(NEW);
  ELSE
    EXECUTE format('UPDATE public.%I AS x SET (%s) = (SELECT %s FROM jsonb_populate_record(NULL::public.%I, $1) r) '
      'WHERE x.%I = $2 AND coalesce(orn_rows_rule(%L, to_jsonb(x), true), false) RETURNING to_jsonb(x)', t, cols, vals, t, key, t)
      INTO r USING to_jsonb(NEW), (to_jsonb(OLD)->>key)::bigint;
    IF r IS NULL THEN RETURN NULL; END IF;
  END IF;
  IF NOT coalesce(orn_rows_rule(t, r, false), false) THEN
    RAISE EXCEPTION 'new row violates row-level security policy for table "%"', t USING ERRCODE = '42501';
  END IF;
  RETURN jsonb_populate_record(NEW, r);
END $$;
-- The row policies' rules of a row (r, its columns by name) of the accounts
-- or the statements: an old row (he changes or removes it) or a new one.
CREATE OR REPLACE FUNCTION orn_rows_rule(t text, r jsonb, old boolean) RETURNS boolean LANGUAGE plpgsql
STABLE SET search_path = public, pg_temp AS $$
BEGIN
  IF t = 'ornaccounts' THEN
    RETURN orn_account_rule(jsonb_populate_record(NULL::ornaccounts, r), 1)
      AND (NOT old OR orn_account_rule(jsonb_populate_record(NULL::ornaccounts, r), 0));
  ELSIF t = 'zu_statement' THEN
    -- A running statement goes only for the next one of its account.
    RETURN orn_exchange_right() AND (NOT old OR ((r->>'istotal')::bigint = 0
        AND orn_statement_request_now((r->>'accbalance')::bigint, (r->>'accclient')::bigint, (r->>'acckey')::bigint)))
      AND orn_statement_account((r->>'accbalance')::bigint, (r->>'accclient')::bigint, (r->>'acckey')::bigint);
  END IF;
  RETURN orn_exchange_right() AND orn_statement_rule((r->>'statid')::bigint, old)
    AND (NOT old OR orn_statement_part_goes((r->>'statid')::bigint));
END $$;
)SQL";

// The rules of the accounts' and the statements' rows, each one call of an
// owner's function of the row's own columns, and the statements' rows a user
// reads, through owner's set-returning functions: a user's plan of them shows
// a function's call or scan, never the sub-plans, loops and estimates of the
// rules' inner reads, which would tell what his own condition found in a row
// he may not read (the bisection of an account's name, a line's purpose and
// amount). orn_account_rule: 0 he sees the account (the account lists'), 1
// he writes it (the administrators, a holder of the accounts' task his own
// of numbers kept for him). orn_statement_account: the statements of an
// account are read by him: one he sees, none of its numbers taken from him
// whatever its currency. orn_statement_rule: the turnovers and lines of a
// statement go with it, and only a running one's (0) are taken away.
std::string RowRuleFunctions() {
    // Planned once a session whatever the caller's plan mode, as the query rules are.
    const std::string head =
        " LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET "
        "plan_cache_mode = auto AS $$ DECLARE me bigint := orn_officer(); BEGIN ";
    return "CREATE OR REPLACE FUNCTION orn_account_rule(p ornaccounts, p_rule integer) RETURNS boolean" + head +
           "IF orn_is_administrator() OR NOT orn_is_login(session_user) THEN RETURN true; END IF; "
           "RETURN CASE p_rule WHEN 0 THEN " +
           AccountSeenBy("p", "me") + " WHEN 1 THEN orn_holds_task(me, " + std::to_string(kAccountsTask) +
           ") AND " + AccountWrittenBy("p", "me") +
           " ELSE false END; END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statement_account(p_bal bigint, p_client bigint, p_key bigint) "
           "RETURNS boolean" +
           head +
           "IF orn_is_administrator() OR NOT orn_is_login(session_user) THEN RETURN true; END IF; "
           "RETURN EXISTS (SELECT 1 FROM OrnAccounts a WHERE a.AccBalance = p_bal AND a.AccClient = p_client "
           "AND a.AccKey = p_key AND " +
           AccountSeenBy("a", "me") +
           ") AND NOT EXISTS (SELECT 1 FROM OrnAccsRights ar WHERE ar.AccBalance = p_bal AND ar.AccClient = "
           "p_client AND ar.AccKey = p_key AND ar.Officer = me AND ar.IsAccess = 0); END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statement_rule(p_statement bigint, p_running_only boolean) RETURNS "
           "boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT EXISTS "
           "(SELECT 1 FROM Zu_Statement s WHERE s.ID = p_statement AND (NOT p_running_only OR s.IsTotal = 0) "
           "AND orn_statement_account(s.AccBalance, s.AccClient, s.AccKey)) $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statements() RETURNS SETOF zu_statement" + head +
           "RETURN QUERY SELECT s.* FROM Zu_Statement s WHERE orn_statement_account(s.AccBalance, s.AccClient, "
           "s.AccKey); END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statement_turns() RETURNS SETOF zu_turn" + head +
           "RETURN QUERY SELECT t.* FROM Zu_Turn t WHERE orn_statement_rule(t.StatID, false); END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_statement_records() RETURNS SETOF zu_staterec" + head +
           "RETURN QUERY SELECT r.* FROM Zu_StateRec r WHERE orn_statement_rule(r.StatID, false); END $$;\n"
           "CREATE OR REPLACE FUNCTION orn_accounts() RETURNS SETOF ornaccounts" + head +
           "RETURN QUERY SELECT a.* FROM OrnAccounts a WHERE orn_account_rule(a, 0); END $$;\n" +
           kRowsWritten;
}

// The accounts and the statements, as a user's login reads and writes them:
// views of the same names in the schema orn_rows, first on his logins'
// search_path, each of an owner's set-returning function (orn_accounts,
// orn_statements, ...), so that no plan of his scans the tables: a plan
// that found a row by his condition in the table's index before the row's
// rule took it away would tell him of a row he may not read (the bisection
// of a taken account's numbers and currency, how many statements and lines
// a hidden account has). He writes them through the views (orn_rows_written),
// and the tables themselves are the administrators' and the owner's.
void UsersReadRowsThroughViews(PgConnection& pg, const std::string& users, const std::string& admins) {
    pg.ExecNative("CREATE SCHEMA IF NOT EXISTS orn_rows");
    pg.ExecNative("REVOKE ALL ON SCHEMA orn_rows FROM PUBLIC");
    pg.ExecNative("GRANT USAGE ON SCHEMA orn_rows TO " + users + ", " + admins);
    for (const auto& [table, fn, writes] :
         {std::tuple{"ornaccounts", "orn_accounts", "INSERT, UPDATE, DELETE"},
          std::tuple{"zu_statement", "orn_statements", "INSERT, DELETE"},
          std::tuple{"zu_turn", "orn_statement_turns", "INSERT, DELETE"},
          std::tuple{"zu_staterec", "orn_statement_records", "INSERT, DELETE"}}) {
        const std::string view = std::string("orn_rows.") + table;
        // Made anew, with every column the table has now.
        pg.ExecNative("DROP VIEW IF EXISTS " + view);
        pg.ExecNative("CREATE VIEW " + view + " AS SELECT * FROM public." + fn + "()");
        pg.ExecNative("CREATE TRIGGER orn_rows_written INSTEAD OF INSERT OR DELETE" +
                      std::string(std::strchr(writes, 'U') ? " OR UPDATE" : "") + " ON " + view +
                      " FOR EACH ROW EXECUTE FUNCTION public.orn_rows_written()");
        pg.ExecNative("REVOKE ALL ON " + view + " FROM PUBLIC");
        pg.ExecNative("GRANT SELECT, " + std::string(writes) + " ON " + view + " TO " + users);
        pg.ExecNative("REVOKE ALL ON public." + std::string(table) + " FROM " + users);
        pg.ExecNative("GRANT SELECT, INSERT, DELETE" + std::string(std::strchr(writes, 'U') ? ", UPDATE" : "") +
                      " ON public." + table + " TO " + admins);
    }
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_rows_rule(text, jsonb, boolean) FROM PUBLIC, " + users);
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_login_reads_views(text) FROM PUBLIC, " + users);
}

bool IsSuperuser(PgConnection& c) {
    PgStatement st(c, "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = current_user AND rolsuper");
    return st.Step();
}

} // namespace

void CreateSessionGuards(Database& db) {
    PgConnection& pg = *db.Server();
    std::string sql = kGuardFunctions;
    const std::string at = "@LOGIN_CONNECTIONS@";
    sql.replace(sql.find(at), at.size(), std::to_string(kLoginConnections));
    // The guards' triggers and the limits come after the roles are noted.
    const std::string triggers = sql.substr(sql.find("DROP TRIGGER IF EXISTS orn_rights_narrowed"));
    pg.ExecNative(sql.substr(0, sql.size() - triggers.size()));
    pg.ExecNative(RowRuleFunctions());
}

void ApplySessionGuards(Database& db, const ServerRoles& roles) {
    PgConnection& pg = *db.Server();
    std::string sql = kGuardFunctions;
    pg.ExecNative(sql.substr(sql.find("DROP TRIGGER IF EXISTS orn_rights_narrowed")));
    const std::string users = pg.QuoteName(roles.users), admins = pg.QuoteName(roles.admins);
    // Only the owner's triggers end sessions.
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_end_sessions_of(bigint[]) FROM PUBLIC, " + users);
    // The accounts taken from officers: each user reads his own rows, the
    // administrators (and the owner's sessions) every officer's; the
    // administrators write them.
    pg.ExecNative("ALTER TABLE ornaccsrights ENABLE ROW LEVEL SECURITY");
    pg.ExecNative("DROP POLICY IF EXISTS orn_see ON ornaccsrights");
    pg.ExecNative("CREATE POLICY orn_see ON ornaccsrights FOR SELECT USING (orn_sees_taken(Officer))");
    pg.ExecNative("DROP POLICY IF EXISTS orn_admins ON ornaccsrights");
    pg.ExecNative("CREATE POLICY orn_admins ON ornaccsrights FOR ALL TO " + admins + " USING (true)");
    // The accounts and the statements are read through the owner's
    // functions alone (orn_accounts(), orn_statements(),
    // orn_statement_turns(), orn_statement_records()), which the users'
    // views of the same names give the program's own statements.
    UsersReadRowsThroughViews(pg, users, admins);
    // An input check's copy is written under its session's own key alone
    // (the column's default), so that no copy a user keeps open stands in
    // the way of another session's check.
    pg.ExecNative("DROP POLICY IF EXISTS orn_own_check ON ornqueryinputparamforcheck");
    pg.ExecNative("CREATE POLICY orn_own_check ON ornqueryinputparamforcheck AS RESTRICTIVE FOR INSERT "
                  "WITH CHECK (CheckID = - pg_catalog.pg_backend_pid())");
    pg.ExecNative("DROP POLICY IF EXISTS orn_own_check_kept ON ornqueryinputparamforcheck");
    pg.ExecNative("CREATE POLICY orn_own_check_kept ON ornqueryinputparamforcheck AS RESTRICTIVE FOR UPDATE "
                  "USING (true) WITH CHECK (CheckID = - pg_catalog.pg_backend_pid())");
}

void KeepUsersToTheirDatabase(PgConnection& m, const ServerRoles& roles, const std::string& name) {
    const std::string db = m.QuoteName(name), users = m.QuoteName(roles.users);
    // A temporary table is the program's never; enough of them in one
    // transaction fill the server's lock table for every session.
    m.ExecNative("REVOKE TEMPORARY ON DATABASE " + db + " FROM PUBLIC, " + users);
    m.ExecNative("GRANT CONNECT ON DATABASE " + db + " TO " + users);
    if (!IsSuperuser(m)) return;
    // Elsewhere on the server the advisory locks are everyone's and the
    // office's administrator ends no session: nobody connects to another
    // database by PUBLIC's right. The makers of offices keep the maintenance
    // database they connect to.
    std::vector<std::string> open;
    {
        PgStatement st(m, "SELECT datname FROM pg_catalog.pg_database WHERE datallowconn AND datname <> ? "
                          "AND pg_catalog.has_database_privilege('public', oid, 'CONNECT')");
        st.Bind(1, Value(name));
        while (st.Step())
            open.push_back(AsText(st.Column(0)));
    }
    std::string makers;
    {
        PgStatement st(m, "SELECT coalesce(string_agg(quote_ident(rolname), ', '), '') FROM "
                          "pg_catalog.pg_roles WHERE rolcanlogin AND rolcreatedb AND rolcreaterole AND NOT rolsuper");
        if (st.Step()) makers = AsText(st.Column(0));
    }
    for (const std::string& other : open) {
        const std::string d = m.QuoteName(other);
        try {
            PgStatement here(m, "SELECT 1 WHERE ? = current_database()");
            here.Bind(1, Value(other));
            if (here.Step() && !makers.empty()) m.ExecNative("GRANT CONNECT ON DATABASE " + d + " TO " + makers);
            m.ExecNative("REVOKE CONNECT ON DATABASE " + d + " FROM PUBLIC");
        } catch (const DbError&) {
            // A database dropped (or changed) by another session meanwhile:
            // what is gone needs no guard, and the next run sees the rest.
        }
    }
}

std::vector<std::string> OtherDatabasesOpenToUsers(const ServerSettings& maker, const std::string& name) {
    PgConnection m(maker);
    std::vector<std::string> open;
    PgStatement st(m, "SELECT datname FROM pg_catalog.pg_database WHERE datallowconn AND datname <> ? AND "
                      "pg_catalog.has_database_privilege(?, oid, 'CONNECT') ORDER BY datname");
    st.Bind(1, Value(name));
    st.Bind(2, Value(RolesOfDatabase(name).users));
    while (st.Step())
        open.push_back(AsText(st.Column(0)));
    return open;
}

} // namespace orn::db
