#include "serverrights.h"

#include <sqlite3.h>

#include <cstring>

#include "errors.h"
#include "logins.h"
#include "pgsql.h"
#include "procedures/common.h"
#include "procedures/rights.h"
#include "schema.h"
#include "serverfixed.h"
#include "serverguards.h"
#include "serverrights_answers.h"
#include "signrules.h"
#include "states.h"
#include "userchoices.h"
#include "visibility.h"

namespace orn::db {

namespace {

// Writes to these are the administrators' alone: the users, their logins,
// roles, tasks and rights. Every user reads them (his own rights among them).
const char* const kAdministrationTables[] = {
    "Officers",
    "OrnLogins",
    "Roles",
    "RoleTasks",
    "OfficerRoles",
    "OfficerTasks",
    "UserGroups",
    "UserGroupMembers",
    "OrnQueryRights",
    "OrnAccsRights",
    "OrnQueryTypeSign",
    "OrnSumSignRules",
    "TaskRights",
    "TaskRightsDenied",
    // The signatures a query needs: a user who could change them would send
    // with one signature what needs two.
    "OrnSignRules",
    "OrnSignGroups",
    "OrnSignGroupRights",
    // What every workstation loads and runs: the passport (its crypto
    // library), the query types with their modules and exchange classes,
    // the task table (the menu and its modules) and the program's settings.
    // The query counter that every stored query moves goes through
    // orn_note_query_id() alone.
    "Passport",
    "OrnQueryTypes",
    "OrnQueryTypesParam",
    "DLLFunc",
    "Tasks",
    "ProgramSettings",
    "ABSSetup",
    "AnalyticSetup",
    "AnalyticTaskProcs",
    "OrnPrintForms",
    // Where the statement requests of an account go.
    "Zu_Branches",
    // Which upgrade packages ran, the error texts, the kinds of documents and
    // which additional parameters the firm's dictionaries keep (the values,
    // AddParams, go with the dictionaries' entries every user keeps, but the
    // mail carrier's, below); the bank's accounts and their requests.
    "OrnUpgradeApplied",
    "Errors",
    "DocTypes",
    "AddParamsSetup",
    "BankAccounts",
    "BankAccountRequests",
    // The dictionaries every user's forms check their documents by.
    "AnalyticTypes",
    "OrnRusBanks",
    "OrnSwiftBanks",
    "BankDivisions",
    "CurrencyNames",
    "Calendar",
    "Territory",
    "BudgetPayees",
    "BudgetPayCodeAccounts",
};

// The directories of the budget's payments, the tax inspectorates and the
// local budgets, written by the holders of their window's task.
const std::pair<const char*, double> kTaskDirectories[] = {
    {"BudgetPayCodes", 32.01},      {"TaxInspectsCodes", 32.02},    {"BudgetPaymentSigns", 32.03},
    {"TreasuryClientTypes", 32.04}, {"LocalBudgetAccounts", 32.05}, {"TreasuryClientsUNP", 32.06},
};

// The functions that run with the owner's rights, each doing one thing.
const char* const kOwnerFunctions = R"SQL(
CREATE TABLE IF NOT EXISTS OrnServerRoles (Owner TEXT NOT NULL, Users TEXT NOT NULL, Admins TEXT NOT NULL);


-- Whether a role is a login of this database's users (never a superuser,
-- never the owner nor a group): a member of the users' group itself, not
-- through another role. The row policies ask it of nearly every row, so the
-- two roles are found by name in the server's cache and the membership is
-- one row of the pair: a join of the role lists by name grows with the
-- square of the office's logins.
CREATE OR REPLACE FUNCTION orn_is_login(text) RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ DECLARE u oid := pg_catalog.to_regrole(pg_catalog.quote_ident($1)); BEGIN
  RETURN u IS NOT NULL AND EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r
      ON r.oid = m.member
    WHERE m.member = u AND m.roleid = (SELECT pg_catalog.to_regrole(pg_catalog.quote_ident(Users)) FROM OrnServerRoles)
      AND r.rolcanlogin AND NOT r.rolsuper);
END $$;

-- A new user's login role: made by an administrator, with the verifier the
-- client made of the password, a member of the users' group, holding no more
-- connections at once than a workstation needs (orn_login_connections). The
-- office's logins role makes, changes and drops logins (orn_logins, made by
-- make-database): the owner itself makes no role.
CREATE OR REPLACE FUNCTION orn_make_login(login text, verifier text) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM orn_logins.make_login(login, verifier);
END $$;

-- A login's new password: the user's own, or any user's for an administrator.
CREATE OR REPLACE FUNCTION orn_set_login_password(login text, verifier text) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM orn_logins.set_password(login, verifier);
  -- The date of the change is the change's own: no user writes it.
  INSERT INTO PasswordDays(LoginName, DateChange, Days) VALUES (login, to_char(localtimestamp, 'YYYY-MM-DD'), 0)
  ON CONFLICT (LoginName) DO UPDATE SET DateChange = excluded.DateChange;
END $$;

-- A login the administrator deleted can no longer log on: its role goes
-- (or, while a session of it still holds objects, loses its logon and group).
CREATE OR REPLACE FUNCTION orn_drop_login() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF orn_is_login(OLD.LoginName) THEN
    PERFORM orn_logins.drop_login(OLD.LoginName);
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_drop_login ON OrnLogins;
CREATE TRIGGER orn_drop_login AFTER DELETE ON OrnLogins FOR EACH ROW EXECUTE FUNCTION orn_drop_login();

-- The administrators' group follows the administrators' role (role 0): the
-- server's grants of writes to the users' tables follow the program's rule.
CREATE OR REPLACE FUNCTION orn_sync_administrators() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE r OrnServerRoles%ROWTYPE; l record;
BEGIN
  SELECT * INTO r FROM OrnServerRoles;
  FOR l IN SELECT g.LoginName AS login,
      EXISTS (SELECT 1 FROM OfficerRoles o WHERE o.OfficerID = g.Officer AND o.RoleID = 0) AS admin,
      EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles a ON a.oid = m.roleid
              JOIN pg_catalog.pg_roles u ON u.oid = m.member WHERE a.rolname = r.Admins AND u.rolname = g.LoginName) AS member
    FROM OrnLogins g WHERE orn_is_login(g.LoginName) LOOP
    IF l.admin <> l.member THEN
      PERFORM orn_logins.set_administrator(l.login, l.admin);
    END IF;
  END LOOP;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_sync_administrators ON OfficerRoles;
CREATE TRIGGER orn_sync_administrators AFTER INSERT OR UPDATE OR DELETE ON OfficerRoles
FOR EACH STATEMENT EXECUTE FUNCTION orn_sync_administrators();
DROP TRIGGER IF EXISTS orn_sync_administrators ON OrnLogins;
CREATE TRIGGER orn_sync_administrators AFTER INSERT OR UPDATE ON OrnLogins
FOR EACH STATEMENT EXECUTE FUNCTION orn_sync_administrators();

-- The exchange sends every officer's documents (the mail engine in its
-- all-officers mode, the agent) and stores the bank's answers to them: a user
-- who holds the mail's task (6) reaches, through the exchange's functions
-- (schema_serverrights.cpp), the queries it sends, has sent or took from the
-- bank, whoever's they are and whatever his rights on their types; the row
-- policies still keep his own reads to what his rights give him.
CREATE OR REPLACE FUNCTION orn_exchange_right() RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ DECLARE me bigint := orn_officer(); BEGIN
  RETURN me <> 0 AND orn_is_login(session_user) AND orn_holds_task(me, 6);
END $$;
DROP FUNCTION IF EXISTS orn_open_exchange();
DROP FUNCTION IF EXISTS orn_exchange_open();

-- A task or role taken away holds for nothing after its commit: a session
-- of its user (the exchange of a holder of the mail's task among them) may
-- keep a transaction, and its snapshot, from before the change, so the
-- server ends his sessions as the change commits (he logs on again with what
-- is left him). A task blocked is taken away too; a task given ends nothing.
CREATE OR REPLACE FUNCTION orn_task_taken() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE officers bigint[];
BEGIN
  IF TG_TABLE_NAME = 'roletasks' THEN
    officers := ARRAY(SELECT o.OfficerID FROM OfficerRoles o WHERE o.RoleID = OLD.RoleID);
  ELSIF TG_OP = 'INSERT' THEN
    officers := CASE WHEN NEW.IsBlocked <> 0 THEN ARRAY[NEW.OfficerID] ELSE ARRAY[]::bigint[] END;
  ELSIF TG_TABLE_NAME = 'officertasks' AND TG_OP = 'UPDATE' THEN
    officers := CASE WHEN NEW.IsBlocked <> 0 OR NEW.OfficerID IS DISTINCT FROM OLD.OfficerID
      OR NEW.Task IS DISTINCT FROM OLD.Task THEN ARRAY[OLD.OfficerID, NEW.OfficerID] ELSE ARRAY[]::bigint[] END;
  ELSE
    officers := ARRAY[OLD.OfficerID];
  END IF;
  PERFORM orn_end_sessions_of(officers);
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_task_taken ON OfficerTasks;
CREATE CONSTRAINT TRIGGER orn_task_taken AFTER INSERT OR UPDATE OR DELETE ON OfficerTasks
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_task_taken();
DROP TRIGGER IF EXISTS orn_task_taken ON OfficerRoles;
CREATE CONSTRAINT TRIGGER orn_task_taken AFTER UPDATE OR DELETE ON OfficerRoles
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_task_taken();
DROP TRIGGER IF EXISTS orn_task_taken ON RoleTasks;
CREATE CONSTRAINT TRIGGER orn_task_taken AFTER UPDATE OR DELETE ON RoleTasks
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_task_taken();

-- Whether the session's login is one of the administrators.
CREATE OR REPLACE FUNCTION orn_is_administrator() RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ BEGIN
  RETURN @SESSION_ADMINISTRATOR@;
END $$;

-- The sessions of this database's users that hold what another session waits
-- for, that keep a transaction open, hold many locks (150: the program's
-- transactions hold a few dozen, one that opened every table he reads some
-- two hundred) or have run a transaction or a
-- statement longer than a minute: who (login and officer), in which
-- program, since when, doing what, how many wait for it. Every user reads
-- it, as the message of a statement that waited too long names them (the
-- server shows every session's login and program to anyone); only an
-- administrator ends one.
DROP FUNCTION IF EXISTS orn_lock_holders();
CREATE FUNCTION orn_lock_holders() RETURNS TABLE(Pid integer, Login text, Officer bigint, Name text,
  Program text, State text, Since text, Blocks integer)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.pid, a.usename::text, coalesce(l.Officer, 0)::bigint, coalesce(o.Name, '')::text,
    coalesce(a.application_name, '')::text, a.state,
    to_char(coalesce(a.xact_start, a.backend_start), 'YYYY-MM-DD HH24:MI:SS'),
    (SELECT count(*) FROM pg_catalog.pg_stat_activity w WHERE a.pid = ANY (pg_catalog.pg_blocking_pids(w.pid)))::integer
  FROM pg_catalog.pg_stat_activity a LEFT JOIN OrnLogins l ON l.LoginName = a.usename::text
    LEFT JOIN Officers o ON o.OfficerID = l.Officer
  WHERE orn_is_login(session_user) AND a.datname = current_database() AND orn_is_login(a.usename::text)
    AND a.pid <> pg_catalog.pg_backend_pid()
    AND (a.state LIKE 'idle in transaction%' OR EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity w
         WHERE a.pid = ANY (pg_catalog.pg_blocking_pids(w.pid)))
      OR a.xact_start < pg_catalog.now() - interval '1 minute'
      OR (a.state = 'active' AND a.query_start < pg_catalog.now() - interval '1 minute')
      OR (SELECT count(*) FROM pg_catalog.pg_locks k WHERE k.pid = a.pid) >= 150)
  ORDER BY a.xact_start
$$;

-- An administrator ends a user's session (one that holds what others wait
-- for): true when it was ended.
DROP FUNCTION IF EXISTS orn_end_session(integer);
CREATE OR REPLACE FUNCTION orn_end_session(p_pid bigint) RETURNS boolean LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT orn_is_administrator() THEN
    RAISE EXCEPTION 'only an administrator ends a user''s session' USING ERRCODE = '42501';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a WHERE a.pid = p_pid
                 AND a.datname = current_database() AND orn_is_login(a.usename::text)) THEN
    RETURN false;
  END IF;
  RETURN pg_catalog.pg_terminate_backend(CAST(p_pid AS integer));
END $$;

-- The officer whose rights the row policies keep, as the procedures keep
-- them: the session's, or every officer's (-1) for an administrator, whom
-- they refuse nothing.
CREATE OR REPLACE FUNCTION orn_rights_officer() RETURNS bigint LANGUAGE plpgsql STABLE
SET search_path = public, pg_temp AS $$ BEGIN
  RETURN @RIGHTS_OFFICER@;
END $$;

-- The passport's counter of query IDs given out follows every stored query:
-- it moves up to the ID of a query that is there, never down, nothing else.
CREATE OR REPLACE FUNCTION orn_note_query_id(p_id bigint) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM OrnQuery WHERE ID = p_id) THEN RETURN; END IF;
  INSERT INTO Passport(PassportNo, LastQueryID) VALUES (1, p_id)
  ON CONFLICT (PassportNo) DO UPDATE SET LastQueryID = greatest(Passport.LastQueryID, excluded.LastQueryID);
END $$;

-- The mail's log-on kept in the passport (the mail's settings and the
-- bank's update of them): written by a user who holds the mail's task, the
-- rest of the passport by the administrators alone.
CREATE OR REPLACE FUNCTION orn_passport_mail(p_path text, p_password text) RETURNS bigint LANGUAGE sql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH changed AS (UPDATE Passport SET MailPath = p_path, MailPassword = p_password
    WHERE PassportNo = 1 AND orn_exchange_right() RETURNING 1)
  SELECT count(*) FROM changed
$$;

-- Whether a query of that ID is stored, whoever's it is.
CREATE OR REPLACE FUNCTION orn_query_exists(bigint) RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ BEGIN RETURN EXISTS (SELECT 1 FROM OrnQuery WHERE ID = $1); END $$;

@SIGNATURES_MISSING@

-- What no row policy can say of a query: a user puts a query into the states
-- the exchange sends from (ready to send, 17, and the steps of its sending,
-- 8, 9 and 14) only when it carries every signature its type asks for (but
-- for the requests the program itself stores ready unsigned),
-- whoever's it is (the administrators, who keep the signature rules, are not
-- held to them); and a query is the bank's (officer 0) only as the exchange
-- stores it.
CREATE OR REPLACE FUNCTION orn_guard_query() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_TABLE_NAME = 'ornquery' AND NEW.Status IN (8, 9, 14, 17)
     AND (TG_OP = 'INSERT' OR OLD.Status IS DISTINCT FROM NEW.Status
       OR OLD.QueryType IS DISTINCT FROM NEW.QueryType)
     -- The freeing's step out of the wait for the bank's answer, which takes
     -- an order short of signatures on back to its user in the same
     -- transaction: asked at the commit (orn_guard_freeing).
     AND NOT (TG_OP = 'UPDATE' AND OLD.Status = 8 AND NEW.Status = 14)
     -- The requests the program stores ready to send, unsigned, for the
     -- exchange to sign as its message (GoesUnsigned).
     AND NOT orn_goes_unsigned(NEW.QueryType)
     AND orn_is_login(session_user) AND NOT orn_is_administrator()
     AND orn_signatures_missing(NEW.ID, NEW.QueryType) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s не подписан всеми подписями, которых требуют правила подписей его типа: отправить его в банк нельзя. Не хватает подписей: %s',
      NEW.ID, orn_signatures_lacking(NEW.ID, NEW.QueryType)) USING ERRCODE = '42501';
  END IF;
  IF NEW.Officer = 0 AND (TG_OP = 'INSERT' OR OLD.Officer IS DISTINCT FROM 0) AND orn_is_login(session_user)
     AND NOT orn_exchange_right() THEN
    RAISE EXCEPTION 'only the exchange stores the bank''s documents' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS orn_guard_query ON OrnQuery;
CREATE TRIGGER orn_guard_query BEFORE INSERT OR UPDATE ON OrnQuery FOR EACH ROW EXECUTE FUNCTION orn_guard_query();
DROP TRIGGER IF EXISTS orn_guard_query ON OrnQueryArc;
CREATE TRIGGER orn_guard_query BEFORE INSERT OR UPDATE ON OrnQueryArc FOR EACH ROW EXECUTE FUNCTION orn_guard_query();
-- A freed order stands at the commit where the signing rule lets a user put
-- it: in a state the exchange sends from only with every signature asked.
CREATE OR REPLACE FUNCTION orn_guard_freeing() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE v_state OrnQuery.Status%TYPE; v_type OrnQuery.QueryType%TYPE;
BEGIN
  IF NOT orn_is_login(session_user) OR orn_is_administrator() THEN RETURN NULL; END IF;
  SELECT q.Status, q.QueryType INTO v_state, v_type FROM OrnQuery q WHERE q.ID = NEW.ID;
  IF v_state IN (8, 9, 14, 17) AND NOT orn_goes_unsigned(v_type) AND orn_signatures_missing(NEW.ID, v_type) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s не подписан всеми подписями, которых требуют правила подписей его типа: отправить его в банк нельзя. Не хватает подписей: %s',
      NEW.ID, orn_signatures_lacking(NEW.ID, v_type)) USING ERRCODE = '42501';
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_guard_freeing ON OrnQuery;
CREATE CONSTRAINT TRIGGER orn_guard_freeing AFTER UPDATE ON OrnQuery DEFERRABLE INITIALLY DEFERRED
FOR EACH ROW WHEN (OLD.Status = 8 AND NEW.Status = 14) EXECUTE FUNCTION orn_guard_freeing();

-- The account the bank pays from is the text's ("Acc", the client's own
-- account of an order): a user's text row never names an account the rights
-- took from the query's officer, by its IBAN or its number, whatever the
-- header says (his lists and rights, and every journal filtered by the
-- account, go by the header's). The program's gate before sending holds the
-- text's account to the header's.
CREATE OR REPLACE FUNCTION orn_guard_text_account() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE v text := upper(regexp_replace(coalesce(NEW.Value, ''), '[^0-9A-Za-z]', '', 'g')); n text[];
BEGIN
  IF v = '' OR NOT orn_is_login(session_user) OR orn_is_administrator() THEN RETURN NEW; END IF;
  -- An account's number read as the program reads it: three numbers apart,
  -- else 4, 8 and 1 digits (what follows unread); an IBAN whole.
  n := regexp_match(NEW.Value, '^\s*(\d+)\s+(\d+)\s+(\d+)');
  IF n IS NULL THEN n := regexp_match(NEW.Value, '^\s*(\d{1,4})\s*(\d{1,8})\s*(\d)'); END IF;
  IF EXISTS (
       SELECT 1 FROM OrnQuery q JOIN OrnAccsRights r ON r.Officer = q.Officer AND r.IsAccess = 0
       JOIN OrnAccounts a ON a.AccBalance = r.AccBalance AND a.AccClient = r.AccClient AND a.AccKey = r.AccKey
         AND r.IsBYB = CASE WHEN a.Curr IN (933, 974) THEN 1 ELSE 0 END
       WHERE q.ID = NEW.QueryID AND ((a.IBAN <> '' AND upper(regexp_replace(a.IBAN, '[^0-9A-Za-z]', '', 'g')) = v)
         OR (n IS NOT NULL AND CAST(a.AccBalance AS numeric) = CAST(n[1] AS numeric)
           AND CAST(a.AccClient AS numeric) = CAST(n[2] AS numeric) AND CAST(a.AccKey AS numeric) = CAST(n[3] AS numeric)))) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s: счет %s в тексте документа закрыт для его пользователя правами на счета',
      NEW.QueryID, NEW.Value) USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS orn_guard_text_account ON OrnQueryInputParam;
CREATE TRIGGER orn_guard_text_account BEFORE INSERT OR UPDATE ON OrnQueryInputParam FOR EACH ROW
WHEN (NEW.NameParam = 'Acc') EXECUTE FUNCTION orn_guard_text_account();

-- A piece of a long value ("name#n") is stored right after the row it
-- continues, as the program's store asks it (PieceRefused), whoever writes
-- the row: a text whose pieces cannot be read one way (a piece stored
-- twice, out of its order, away from its value) is refused, naming the field.
-- The writer's own read of his text answers it: the function has no rights
-- of its own.
CREATE OR REPLACE FUNCTION orn_guard_text_piece() RETURNS trigger LANGUAGE plpgsql
SET search_path = public, pg_temp AS $$
DECLARE m text[] := regexp_match(NEW.NameParam, '^([^#]+)#([1-9][0-9]{0,2})$'); b text;
BEGIN
  IF m IS NOT NULL THEN
    b := CASE WHEN m[2] = '1' THEN m[1] ELSE m[1] || '#' || (CAST(m[2] AS integer) - 1) END;
    IF EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = NEW.QueryID
               AND p.NumParam = NEW.NumParam - 1 AND p.NameParam = b) THEN
      RETURN NEW;
    END IF;
  END IF;
  RAISE EXCEPTION '%', format('Поле "%s": часть "%s" записана не вслед за %s, текст документа читается неоднозначно',
    split_part(NEW.NameParam, '#', 1), NEW.NameParam, coalesce('"' || b || '"', 'своим значением'))
    USING ERRCODE = '22023';
END $$;
DROP TRIGGER IF EXISTS orn_guard_text_piece ON OrnQueryInputParam;
CREATE TRIGGER orn_guard_text_piece BEFORE INSERT OR UPDATE OF QueryID, NumParam, NameParam ON OrnQueryInputParam
FOR EACH ROW WHEN (strpos(NEW.NameParam, '#') > 0) EXECUTE FUNCTION orn_guard_text_piece();

-- The IDs of the queries that went (deleted, or moved to the archive): an ID
-- the office stored once is never stored again as a new query's.
CREATE TABLE IF NOT EXISTS OrnQueryIdsGone (ID BIGINT PRIMARY KEY);

-- Whether an ID is the one the sequence has just given this session: a query
-- a user stores takes that one, never one that is or was another query's
-- (also the one this session stored and took away again), nor the next one,
-- which another session may hold.
CREATE OR REPLACE FUNCTION orn_fresh_query_id(bigint) RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$ BEGIN
  RETURN orn_taken_query_id($1) AND NOT EXISTS (SELECT 1 FROM OrnQueryIdsGone WHERE ID = $1);
END $$;

-- A query that goes takes its ID out of use, and, unless it moved to the
-- archive, its text, signatures, signed blocks and answers along: nothing of
-- it stays for another query to take over.
CREATE OR REPLACE FUNCTION orn_query_gone() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO OrnQueryIdsGone(ID) VALUES (OLD.ID) ON CONFLICT (ID) DO NOTHING;
  IF TG_TABLE_NAME = 'ornquery' AND NOT EXISTS (SELECT 1 FROM OrnQueryArc WHERE ID = OLD.ID) THEN
    DELETE FROM OrnQueryInputParam WHERE QueryID = OLD.ID;
    DELETE FROM OrnQuerySign WHERE QueryID = OLD.ID;
    DELETE FROM OrnQueryAnswer WHERE QueryID = OLD.ID;
    DELETE FROM OrnEPIOut WHERE QueryID = OLD.ID;
    DELETE FROM OrnEPI WHERE QueryID = OLD.ID;
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_query_gone ON OrnQuery;
CREATE TRIGGER orn_query_gone AFTER DELETE ON OrnQuery FOR EACH ROW EXECUTE FUNCTION orn_query_gone();
DROP TRIGGER IF EXISTS orn_query_gone ON OrnQueryArc;
CREATE TRIGGER orn_query_gone AFTER DELETE ON OrnQueryArc FOR EACH ROW EXECUTE FUNCTION orn_query_gone();
INSERT INTO OrnQueryIdsGone(ID) SELECT ID FROM OrnQueryArc ON CONFLICT (ID) DO NOTHING;

-- A user's archive row is the live row moving there: at his commit the live
-- query of that ID is gone, so that no copy of what went to the bank waits
-- in the archive to be brought back in a state it left.
CREATE OR REPLACE FUNCTION orn_archive_moves() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  IF orn_is_login(session_user) AND NOT orn_is_administrator()
     AND EXISTS (SELECT 1 FROM OrnQuery WHERE ID = NEW.ID) AND EXISTS (SELECT 1 FROM OrnQueryArc WHERE ID = NEW.ID) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s помещается в архив только вместе с удалением его из журнала', NEW.ID)
    USING ERRCODE = '42501';
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_archive_moves ON OrnQueryArc;
CREATE CONSTRAINT TRIGGER orn_archive_moves AFTER INSERT ON OrnQueryArc
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_archive_moves();

-- Whether a row version was written by this transaction (a savepoint of it
-- still standing too): its xmin, whole with the epoch, is one of this
-- transaction's own. A row of another transaction in progress is none the
-- reader sees, so "in progress" is this one's.
CREATE OR REPLACE FUNCTION orn_written_now(p xid) RETURNS boolean LANGUAGE plpgsql VOLATILE
SET search_path = public, pg_temp AS $$ DECLARE t bigint := pg_current_xact_id()::text::bigint;
  l bigint := p::text::bigint; BEGIN
  RETURN CASE WHEN l < 3 THEN false ELSE coalesce(pg_xact_status(((t >> 32 << 32) + l
    + CASE WHEN l - (t & 4294967295) > 2147483648 THEN -4294967296
           WHEN (t & 4294967295) - l > 2147483648 THEN 4294967296 ELSE 0 END)::text::xid8) = 'in progress', false) END;
END $$;

-- The bank's statements are its answers to statement requests, stored as
-- the exchange stores that answer: a statement comes with the answer of a
-- request of its account this transaction is storing (orn_statement_answers,
-- serverrights_answers.cpp), and takes its turnovers and lines in that same
-- transaction. A statement stored before, the bank's final one among them,
-- stays as it came. An administrator's (and the owner's own sessions')
-- writes are not held to it.
CREATE OR REPLACE FUNCTION orn_statement_open(p_stat bigint) RETURNS boolean LANGUAGE sql
VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT NOT orn_is_login(session_user) OR orn_is_administrator()
    OR coalesce((SELECT orn_written_now(s.xmin) FROM Zu_Statement s WHERE s.ID = p_stat), false)
$$;
CREATE OR REPLACE FUNCTION orn_guard_statement() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_TABLE_NAME = 'zu_statement' THEN
    IF NOT orn_statement_answers(NEW.FullQueryID, NEW.IsTotal, NEW.AccBalance, NEW.AccClient, NEW.AccKey) THEN
      RAISE EXCEPTION '%', format('Выписка сохраняется только с ответом банка на запрос выписки (запрос ID %s)',
        NEW.FullQueryID) USING ERRCODE = '42501';
    END IF;
  ELSIF NOT orn_statement_open(NEW.StatID) THEN
    RAISE EXCEPTION '%', format('Выписка ID %s уже сохранена: ее обороты и строки не пополняются', NEW.StatID)
    USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS orn_guard_statement ON Zu_Statement;
CREATE TRIGGER orn_guard_statement BEFORE INSERT ON Zu_Statement FOR EACH ROW EXECUTE FUNCTION orn_guard_statement();
DROP TRIGGER IF EXISTS orn_guard_statement ON Zu_Turn;
CREATE TRIGGER orn_guard_statement BEFORE INSERT ON Zu_Turn FOR EACH ROW EXECUTE FUNCTION orn_guard_statement();
DROP TRIGGER IF EXISTS orn_guard_statement ON Zu_StateRec;
CREATE TRIGGER orn_guard_statement BEFORE INSERT ON Zu_StateRec FOR EACH ROW EXECUTE FUNCTION orn_guard_statement();

-- The input check's copy of a text is written in the check's own
-- transaction and never committed (it goes as the check ends): a copy a
-- login would commit is refused, so that none stays for another to read
-- or to stand in the way of his check.
CREATE OR REPLACE FUNCTION orn_check_copy_goes() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  IF orn_is_login(session_user) AND EXISTS (SELECT 1 FROM OrnQueryInputParamForCheck c
       WHERE c.CheckID = NEW.CheckID AND c.NumParam = NEW.NumParam AND orn_written_now(c.xmin)) THEN
    RAISE EXCEPTION 'Копия текста документа для проверки не сохраняется: она уходит с концом проверки'
    USING ERRCODE = '42501';
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_check_copy_goes ON OrnQueryInputParamForCheck;
CREATE CONSTRAINT TRIGGER orn_check_copy_goes AFTER INSERT ON OrnQueryInputParamForCheck
DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orn_check_copy_goes();

-- The right a signature made with a key carries, or null when the key is
-- not the officer's: a certificate of the key that an administrator trusts
-- (a client's, State 0) registered to the officer, by his personal number
-- or as his key's name; one that names another officer's personal number is
-- never his (another officer whose key has that name signs with it only
-- once a certificate of his own number is registered), and one of his own
-- number comes first, the last registered of either. Its right is the
-- certificate's (1, 2 or 12), never what the signing says. The
-- administrators, who keep the rules, sign with the right their key's
-- certificate gave the program.
CREATE OR REPLACE FUNCTION orn_signing_right(p_officer bigint, p_key text, p_right text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN CASE WHEN orn_is_administrator() THEN coalesce(p_right, '') ELSE
    (SELECT CASE WHEN c.SignRight IN (1, 2, 12) THEN CAST(c.SignRight AS text) ELSE '' END
     FROM SUOK_CERTS c JOIN Officers o ON o.OfficerID = p_officer
     WHERE c.OpenKeyID = p_key AND p_key <> '' AND c.IsBank = 0 AND c.State = 0
       AND ((o.SerialNumber <> '' AND o.SerialNumber = c.SerialNumber) OR (o.KeyName <> '' AND o.KeyName = p_key
         AND NOT EXISTS (SELECT 1 FROM Officers x WHERE x.OfficerID <> o.OfficerID AND x.SerialNumber <> ''
           AND x.SerialNumber = c.SerialNumber)))
     ORDER BY (o.SerialNumber <> '' AND o.SerialNumber = c.SerialNumber) DESC, c.ID DESC LIMIT 1) END;
END $$;

-- A signature that goes while its query is in a state the exchange sends
-- from (8, 9, 14, 17) takes the query back to 16 (28 where it lacks a
-- signature then, as a replaced one lacks it till its new pieces come): what
-- goes out is signed.
-- The removal writes the query's row whatever its state, as the move into
-- those states does: the two wait for each other, and the later one sees
-- what the earlier one committed (or, under a snapshot of the whole
-- transaction, fails), so that no signature goes while the query is made
-- ready in another session.
CREATE OR REPLACE FUNCTION orn_sign_removed() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  IF orn_is_login(session_user) AND NOT orn_is_administrator() THEN
    UPDATE OrnQuery SET Status = CASE WHEN Status NOT IN (8, 9, 14, 17) THEN Status
      WHEN NOT orn_goes_unsigned(QueryType) AND orn_signatures_missing(ID, QueryType) THEN 28 ELSE 16 END
    WHERE ID = OLD.QueryID;
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_sign_removed ON OrnQuerySign;
CREATE TRIGGER orn_sign_removed AFTER DELETE ON OrnQuerySign FOR EACH ROW EXECUTE FUNCTION orn_sign_removed();

-- A user's write of a query's text (a row added, changed or removed: a text
-- written anew removes its rows first) in a state the exchange sends from
-- takes it back as a signature removed does: what goes out is what was
-- signed. The requests that go unsigned keep their state, and so do the rows
-- of a query stored by the same transaction (its first state recorded now),
-- a query stored ready among them: its text is written with it.
CREATE OR REPLACE FUNCTION orn_text_written() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE ids bigint[] := ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.QueryID END,
  CASE WHEN TG_OP <> 'DELETE' THEN NEW.QueryID END];
BEGIN
  -- The other officers' signatures are of the text as it was (TextWrittenBy):
  -- they count for no signing rule till made anew, and a query that then
  -- lacks one waits for it.
  IF orn_is_login(session_user) AND NOT orn_is_administrator() AND EXISTS (SELECT 1 FROM OrnQuerySign s
     WHERE s.QueryID = ANY (ids) AND s.Earlier = 0 AND s.Officer <> orn_officer()) THEN
    UPDATE OrnQuerySign SET Earlier = 1 WHERE QueryID = ANY (ids) AND Earlier = 0 AND Officer <> orn_officer();
    UPDATE OrnQuery SET Status = 28 WHERE ID = ANY (ids) AND Status = 16 AND QueryType NOT IN (401, 601)
      AND orn_signatures_missing(ID, QueryType);
  END IF;
  -- A text being written of a query not ready (its store among them) asks nothing more.
  IF NOT EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ANY (ids) AND q.Status IN (8, 9, 14, 17)) THEN
    RETURN NULL;
  END IF;
  IF orn_is_login(session_user) AND NOT orn_is_administrator() THEN
    UPDATE OrnQuery SET Status = CASE WHEN orn_signatures_missing(ID, QueryType) THEN 28 ELSE 16 END
    WHERE ID = ANY (ids) AND Status IN (8, 9, 14, 17) AND NOT orn_goes_unsigned(QueryType)
      AND (TG_OP <> 'INSERT' OR NOT coalesce((SELECT orn_written_now(h.xmin) FROM OrnQueryStateHistory h
        WHERE h.QueryID = NEW.QueryID ORDER BY h.Num LIMIT 1), false));
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS orn_text_written ON OrnQueryInputParam;
CREATE TRIGGER orn_text_written AFTER INSERT OR UPDATE OR DELETE ON OrnQueryInputParam FOR EACH ROW
EXECUTE FUNCTION orn_text_written();

@GUARD_STEPS@

DROP TRIGGER IF EXISTS orn_guard_steps ON OrnQuery;
CREATE TRIGGER orn_guard_steps BEFORE INSERT OR UPDATE ON OrnQuery FOR EACH ROW EXECUTE FUNCTION orn_guard_steps();
DROP TRIGGER IF EXISTS orn_guard_steps ON OrnQueryArc;
CREATE TRIGGER orn_guard_steps BEFORE INSERT OR UPDATE ON OrnQueryArc FOR EACH ROW EXECUTE FUNCTION orn_guard_steps();

-- The state history is written by the database itself, whoever changed the
-- state: no user writes it.
ALTER FUNCTION OrnQueryStateRecord() SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION OrnQueryStateForget() SECURITY DEFINER SET search_path = public, pg_temp;
)SQL";

// The steps of a query's states and the columns of the exchange, written
// from the one table of states (states.h): orn_state_step answers a writer's
// step (0 a user who reads the query, 1 the exchange), orn_exchange_writes
// whether the session writes what the exchange's step writes (the program's
// saves ask it of the errors), orn_guard_steps holds every write of a
// query's header to them, on INSERT as on UPDATE. The steps' function is
// PL/pgSQL, which keeps its plan for the session: the triggers ask it at
// every write, and a SQL function with its own search_path is planned again
// at every call.
std::string GuardStepsFunctions() {
    using states::Writer;
    const states::SqlFacts f{"p_from", "p_to", "p_sent", "p_banks", "p_own", "p_follows", "p_after"};
    std::string sql =
        "DROP FUNCTION IF EXISTS orn_state_step(integer, bigint, bigint, boolean, boolean, boolean, boolean);\n"
        "CREATE OR REPLACE FUNCTION orn_state_step(p_writer integer, p_from bigint, p_to bigint, p_sent "
        "boolean, p_banks boolean, p_own boolean, p_follows boolean, p_after boolean) RETURNS boolean "
        "LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$ BEGIN RETURN CASE p_writer WHEN 0 THEN " +
        states::StepSql(Writer::User, f) + " WHEN 1 THEN " + states::StepSql(Writer::Exchange, f) +
        " ELSE false END; END $$;\n"
        "DROP FUNCTION IF EXISTS orn_exchange_step(bigint, bigint, text, bigint);\n";
    // The answer being stored follows the sending where the bank's refusal may
    // come of it: asked only there (the history is read under the user's
    // rights; the exchange's functions run as the owner).
    std::string follows = "false", after = "false";
    for (const states::State& s : states::Known())
        if (states::AsksFollows(s.code)) {
            follows = "OLD.Status IN (1, 7) AND " + states::FollowsSendingSql("OLD.ID");
            // The bank's refusal after an earlier answer of its, marked as such.
            after = "OLD.Status IN (1, 7) AND NEW.ErrorType = " +
                    std::to_string(states::kRefusedAfterAnswer) + " AND " +
                    states::FollowsAnswerSql("OLD.ID");
        }
    sql += R"SQL(
-- Whether the session writes what a step of the exchange writes of a query
-- (its errors, its send and answer dates) going from one state to another:
-- the owner's functions and sessions, the administrators, and a holder of
-- the mail's task taking a step of the exchange.
CREATE OR REPLACE FUNCTION orn_exchange_writes(p_from bigint, p_to bigint, p_sent text, p_officer bigint)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
  RETURN current_user = (SELECT Owner FROM OrnServerRoles) OR NOT orn_is_login(session_user)
    OR orn_is_administrator() OR (orn_exchange_right()
      AND orn_state_step(1, p_from, p_to, p_sent IS NOT NULL, p_officer = 0, false, true, true));
END $$;

-- Whether a client's own step of a user lets the bank's old errors go: the
-- program's save of a corrected order sets them to 0, and only to 0.
CREATE OR REPLACE FUNCTION orn_errors_reset(p_from bigint, p_to bigint) RETURNS boolean LANGUAGE sql
IMMUTABLE SET search_path = public, pg_temp AS $$ SELECT )SQL" +
           states::ResetsErrorsSql("p_from", "p_to") + R"SQL( $$;

-- Every write of a query's header by a user (his own client or the program's
-- procedures under his login), apart from the owner's functions (which run
-- as the owner and check their own steps) and the administrators (who also
-- bring queries back from the archive): its state moves by the steps of the
-- states' table, as the user's (of a query he reads) or as the exchange's (a
-- holder of the mail's task); a stored query is a step from nothing, takes
-- the counter's next ID and is in a state the table gives the store. Its ID
-- and officer stay. The bank's answer, its errors and the dates are the
-- exchange's (the table of its columns): a stored query has none of them
-- (its errors are none, its store date the server's); a change writes them
-- only by the exchange's steps, and the errors go to 0 by a client's own
-- step that lets them go. An archived query keeps its state.
CREATE OR REPLACE FUNCTION orn_guard_steps() RETURNS trigger LANGUAGE plpgsql
SET search_path = public, pg_temp AS $$
DECLARE exchange boolean; mine boolean; follows boolean := false; after boolean := false; stepped boolean;
BEGIN
  -- The owner's functions run as the owner; a user's SET ROLE to his group
  -- is still the user.
  IF current_user = (SELECT Owner FROM OrnServerRoles) OR NOT orn_is_login(session_user)
     OR orn_is_administrator() THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    IF TG_TABLE_NAME <> 'ornquery' THEN RETURN NEW; END IF;
    -- The exchange's task is read only for a state the exchange stores a
    -- query in: a store of a user's own never locks the tasks' tables.
    exchange := orn_state_step(1, -1, NEW.Status, false, NEW.Officer = 0, false, false, false);
    IF exchange IS NOT FALSE THEN exchange := orn_exchange_right() AND exchange; END IF;
    stepped := exchange OR orn_state_step(0, -1, NEW.Status, false, NEW.Officer = 0, NEW.Officer = orn_officer(), false, false);
    -- A query restored from the archive is its archived row, of a query the
    -- user may change: asked of a row the rules below refuse, before they do.
    -- It comes back in the state its history last gave it (or one a step
    -- of his takes it to from there): a copy archived while it was ready
    -- never comes back ready once it went to the bank. The history is read
    -- by a statement of its own, of a restored row alone: the server locks
    -- what a statement names until the transaction ends, and a new query's
    -- store needs no lock of the history's reads.
    IF (NOT orn_fresh_query_id(NEW.ID) OR NOT stepped OR coalesce(NEW.Answer, '') <> ''
        OR NEW.DateTimeSent IS NOT NULL OR NEW.DateTimeAnswer IS NOT NULL) AND @RESTORED@ THEN
      IF coalesce((SELECT orn_state_step(0, h.Status, NEW.Status, NEW.DateTimeSent IS NOT NULL, NEW.Officer = 0,
            NEW.Officer = orn_officer(), false, false) FROM OrnQueryStateHistory h WHERE h.QueryID = NEW.ID
            ORDER BY h.Num DESC LIMIT 1), true) THEN
        RETURN NEW;
      END IF;
    END IF;
    IF NOT orn_fresh_query_id(NEW.ID) THEN
      RAISE EXCEPTION '%', format('Номер запроса выдает сервер: запрос с номером %s записать нельзя', NEW.ID)
      USING ERRCODE = '42501';
    END IF;
    -- A query the bank sends (a register, a request of its own) is stored
    -- by the exchange, a holder of the mail's task, as being taken in (13),
    -- from where only the exchange's steps move it; never ready to send.
    IF NOT stepped THEN
      RAISE EXCEPTION '%', format('Запрос ID %s нельзя записать в состоянии %s: его дает только обмен с банком',
        NEW.ID, NEW.Status) USING ERRCODE = '42501';
    END IF;
    IF coalesce(NEW.Answer, '') <> '' OR NEW.DateTimeSent IS NOT NULL OR NEW.DateTimeAnswer IS NOT NULL THEN
      RAISE EXCEPTION '%', format('Запрос ID %s: новый запрос записывается без ответа банка и без дат отправки и ответа',
        NEW.ID) USING ERRCODE = '42501';
    END IF;
    -- What the program's store of a user's query passes of them is none of
    -- his to give: the errors of a query the bank never saw are none.
    IF NOT exchange THEN
      NEW.ErrorType := 0;
      NEW.ErrorCode := 0;
    END IF;
    NEW.DateTimeIn := to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS.MS');
    RETURN NEW;
  END IF;
  IF NEW.ID IS DISTINCT FROM OLD.ID OR NEW.Officer IS DISTINCT FROM OLD.Officer THEN
    RAISE EXCEPTION '%', format('Запрос ID %s: номер и пользователь запроса не меняются', OLD.ID)
    USING ERRCODE = '42501';
  END IF;
  IF NEW.Status IS DISTINCT FROM OLD.Status THEN
    follows := @FOLLOWS@;
    after := @AFTER@;
  END IF;
  exchange := orn_exchange_right() AND orn_state_step(1, OLD.Status, NEW.Status, OLD.DateTimeSent IS NOT NULL,
    OLD.Officer = 0, false, follows, after);
  mine := orn_state_step(0, OLD.Status, NEW.Status, OLD.DateTimeSent IS NOT NULL, OLD.Officer = 0,
    OLD.Officer = orn_officer(), follows, after);
  -- A step of the exchange dates the sending (13, 18) and the answer (1, 7)
  -- as the procedures do, nothing clears them; the answer's text is the
  -- answer lines' (their trigger). A query's store date stays. The sent mark
  -- of an order a claim held, which the bank's answer proved gone, dates it
  -- in the state it stands in.
  IF NEW.DateTimeIn IS DISTINCT FROM OLD.DateTimeIn OR NEW.Answer IS DISTINCT FROM OLD.Answer
     OR (NEW.DateTimeSent IS DISTINCT FROM OLD.DateTimeSent AND NOT (exchange AND NEW.DateTimeSent IS NOT NULL
         AND ((NEW.Status IN (13, 18) AND OLD.Status NOT IN (13, 18))
           OR (OLD.DateTimeSent IS NULL AND NEW.Status = OLD.Status AND OLD.Status IN (8, 9, 14, 17)
             AND EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = OLD.ID)))))
     OR (NEW.DateTimeAnswer IS DISTINCT FROM OLD.DateTimeAnswer AND NOT (exchange
         AND NEW.DateTimeAnswer IS NOT NULL AND NEW.Status IN (1, 7) AND OLD.Status NOT IN (1, 7))) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s: ответ банка, даты записи, отправки и ответа пишет только обмен с банком или администратор',
      OLD.ID) USING ERRCODE = '42501';
  END IF;
  -- The bank's errors too; the program's store of a client's step leaves
  -- them out (OrnQueryUpdate asks orn_exchange_writes), the same values
  -- written back pass, and a corrected order's go to 0.
  IF NOT exchange AND (NEW.ErrorType IS DISTINCT FROM OLD.ErrorType OR NEW.ErrorCode IS DISTINCT FROM OLD.ErrorCode)
     AND NOT (mine AND orn_errors_reset(OLD.Status, NEW.Status)
       AND (NEW.ErrorType IS NOT DISTINCT FROM OLD.ErrorType OR NEW.ErrorType = 0)
       AND (NEW.ErrorCode IS NOT DISTINCT FROM OLD.ErrorCode OR NEW.ErrorCode = 0)) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s: ошибки банка (ErrorType, ErrorCode) пишет только обмен с банком или администратор',
      OLD.ID) USING ERRCODE = '42501';
  END IF;
  IF NEW.Status IS DISTINCT FROM OLD.Status AND (TG_TABLE_NAME = 'ornqueryarc' OR NOT (exchange OR mine)) THEN
    RAISE EXCEPTION '%', format('Запрос ID %s из состояния %s в состояние %s переводит только обмен с банком или администратор',
      OLD.ID, OLD.Status, NEW.Status) USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$;
)SQL";
    sql.replace(sql.find("@FOLLOWS@"), 9, follows);
    sql.replace(sql.find("@AFTER@"), 7, after);
    return sql;
}

// The officer of the session's login, as the row policies compare with.
const char* const kMe = "orn_officer()";
// Whether the session's login is an administrator's.
const char* const kAdministrator = "orn_is_administrator()";

// The officer whose rights on queries the row policies keep, of the
// session's officer and whether it is an administrator's: every officer's
// (-1) for an administrator, whom they refuse nothing.
std::string RightsOfficerOf(const std::string& admin, const std::string& me) {
    return "CASE WHEN " + admin + " THEN -1 ELSE " + me + " END";
}

// The statement that reads the session's officer (orn_officer()), whether
// its login is an administrator's (orn_is_administrator()) and the officer
// whose rights are kept (orn_rights_officer()) into three variables of an
// owner's function at once: the rule functions, which a row policy asks of
// every row, read them so rather than in four calls.
std::string SessionOfficersInto(const std::string& me, const std::string& admin, const std::string& rights) {
    return "SELECT s.o, s.a, " + RightsOfficerOf("s.a", "s.o") + " INTO " + me + ", " + admin + ", " + rights +
           " FROM (SELECT " + kSessionOfficerSql + " AS o, " + kSessionAdministratorSql + " AS a) s; ";
}
// The officer whose rights on queries they keep (-1 for an administrator).
const char* const kRights = "orn_rights_officer()";

const char* const kSaveSign = R"SQL(
-- A piece of a signature, as the program's signing stores it: the only way
-- a user writes a signature. The query is one he reads (or one the exchange
-- sends), in a state that takes a signature; the key is his own, trusted by
-- an administrator; the right is the key's certificate's. Piece 0 replaces
-- the signer's own earlier signature of that right; another's of that right
-- stays, and a co-signer adds his of another right. A query the bank has
-- (a fixed record: states.h) takes no signature. The rights are asked
-- first, without a lock: the query's row is taken (as the moves into the
-- sending states take it) only when he may sign it, and its state read again
-- then. 1, or the program's code of the refusal: -220 no such query, -185
-- not to be signed, -186 not his key.
CREATE OR REPLACE FUNCTION orn_save_sign(p_id bigint, p_kind bigint, p_file text, p_right text, p_num bigint,
  p_sign bytea, p_app text, p_fio text, p_key text) RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE q record; v_right text; me bigint := orn_officer(); login boolean := orn_is_login(session_user);
  reads boolean;
BEGIN
  -- The owner's own sessions (not a user's login) sign as the program asks.
  SELECT o.ID, o.Status, o.Officer, o.QueryType, o.DateTimeSent INTO q FROM OrnQuery o WHERE o.ID = p_id;
  IF NOT FOUND THEN RETURN -220; END IF;
  reads := NOT login OR EXISTS (SELECT 1 FROM OrnQuery r WHERE r.ID = p_id AND @READ@);
  IF login AND (me = 0 OR (q.Officer = 0 AND NOT orn_exchange_right()) OR NOT (reads
     OR (orn_exchange_right() AND q.Status IN (8, 9, 14, 16, 17, 28)))) THEN
    RETURN -220;
  END IF;
  IF q.Status IN (4, 6, 13, 18) OR @FIXED@ THEN RETURN -185; END IF;
  v_right := CASE WHEN login THEN orn_signing_right(me, p_key, p_right) ELSE coalesce(p_right, '') END;
  IF v_right IS NULL THEN RETURN -186; END IF;
  SELECT o.Status, o.DateTimeSent INTO q.Status, q.DateTimeSent FROM OrnQuery o WHERE o.ID = p_id FOR UPDATE;
  IF NOT FOUND THEN RETURN -220; END IF;
  IF NOT reads AND q.Status NOT IN (8, 9, 14, 16, 17, 28) THEN RETURN -220; END IF;
  IF q.Status IN (4, 6, 13, 18) OR @FIXED@ THEN RETURN -185; END IF;
  IF p_num = 0 THEN
    IF login AND NOT orn_is_administrator() AND EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = p_id
       AND s.Kind = p_kind AND s.FileName = p_file AND s.SignRight = v_right AND s.KeyID <> coalesce(p_key, '')) THEN
      RETURN -185;
    END IF;
    DELETE FROM OrnQuerySign WHERE QueryID = p_id AND Kind = p_kind AND FileName = p_file AND SignRight = v_right;
  -- A later piece continues the signer's own first piece of that right.
  ELSIF login AND NOT orn_is_administrator() AND (NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = p_id
     AND s.Kind = p_kind AND s.FileName = p_file AND s.SignRight = v_right AND s.Num = 0
     AND s.KeyID = coalesce(p_key, '')) OR EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = p_id
     AND s.Kind = p_kind AND s.FileName = p_file AND s.SignRight = v_right AND s.KeyID <> coalesce(p_key, ''))) THEN
    RETURN -185;
  END IF;
  INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, KeyID, DateSign,
    Officer)
  VALUES (p_id, p_kind, p_file, v_right, p_num, p_sign, coalesce(p_app, ''), coalesce(p_fio, ''), p_key,
          to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS.MS'), CASE WHEN login THEN me ELSE 0 END);
  -- A ready query whose signature a user replaced went back as the old one
  -- went (orn_sign_removed): to 16 once the new one leaves nothing missing.
  IF p_num = 0 AND q.Status IN (8, 9, 14, 17) AND login AND NOT orn_is_administrator() THEN
    UPDATE OrnQuery SET Status = 16 WHERE ID = p_id AND Status = 28 AND NOT orn_signatures_missing(ID, QueryType);
  END IF;
  RETURN 1;
END $$;

)SQL";

enum class Rule { Listed, Read, Written, Changed, ChangedAny, Own, Exchange, SignTakenBack, WrittenOpen };
constexpr Rule kRules[] = {Rule::Listed,     Rule::Read, Rule::Written,  Rule::Changed,      Rule::ChangedAny,
                           Rule::Own,        Rule::Exchange, Rule::SignTakenBack, Rule::WrittenOpen};

// The owner's function that answers a rule of a query's row by its parent's
// ID: one per parent table, each rule's predicate written once.
std::string RuleFunction(const std::string& parent) {
    return parent == "OrnQuery" ? "orn_query_rule" : "orn_arc_query_rule";
}

// Whether the query q is a fixed record for the session's user: what went
// to the bank and what the bank said of it, in a state from which the states'
// table gives its own user no step. The bank's own documents (officer 0) are
// the exchange's to store; an administrator takes every step. The query's
// own columns are asked first, the session's login only of a query in such
// a state.
std::string FixedRecord(const std::string& q, const std::string& admin = kAdministrator) {
    return "(" + q + ".Officer <> 0 AND " + states::FixedSql(q + ".Status", q + ".DateTimeSent IS NOT NULL") +
           " AND orn_is_login(session_user) AND NOT " + admin + ")";
}

// What a rule asks of the parent query q (as the user's read of the parent
// sees it: listed by him), `rights` and `me` naming the officer whose rights
// are kept and the session's, `key` the row's signing key, `admin` whether
// the session is an administrator's.
std::string RuleOnParent(Rule rule, const std::string& rights, const std::string& me, const std::string& key,
                         const std::string& admin = kAdministrator) {
    std::string s = QueryListedBy("q", rights);
    const std::string banks = "(q.Officer <> 0 OR orn_exchange_right())";
    const std::string read = QueryReadBy("q", rights);
    switch (rule) {
    case Rule::Listed:
        break;
    case Rule::Read:
        s += " AND " + read;
        break;
    case Rule::Written:
        s += " AND " + read + " AND " + banks;
        break;
    case Rule::Changed:
        s += " AND " + banks + " AND (q.Officer = " + me + " OR (" + QueryChangedBy("q", rights) +
             " AND NOT orn_query_signed(q.ID))) AND NOT " + FixedRecord("q", admin);
        break;
    case Rule::WrittenOpen:
        s += " AND " + read + " AND " + banks + " AND NOT " + FixedRecord("q", admin);
        break;
    case Rule::ChangedAny:
        s += " AND (" + QueryChangedBy("q", rights) + " OR " + admin + ")";
        break;
    case Rule::Own:
        s += " AND q.Officer = " + me;
        break;
    case Rule::Exchange:
        s += " AND " + read + " AND (orn_exchange_right() OR " + admin + ")";
        break;
    case Rule::SignTakenBack:
        s += " AND " + read + " AND (q.Officer = " + me + " OR orn_signing_right(" + me + ", " + key +
             ", NULL) IS NOT NULL) AND NOT " + FixedRecord("q", admin);
        break;
    }
    return s;
}

// The rule functions of both parents. They run as the owner, whom no row
// policy keeps, and so ask what the user's read of the parent would (listed
// by him) themselves. A policy that names one is planned and run as one
// call: the predicates' sub-selects are planned once a session, and the
// user's officer and rights read once a call, in one statement. Their plans
// are kept whatever the caller's plan mode: under a caller's that plans each
// statement at every call (the signing rules'), a policy would plan its
// sub-select again at every row it holds.
std::string RuleFunctions() {
    std::string sql;
    for (const std::string parent : {"OrnQuery", "OrnQueryArc"}) {
        sql += "CREATE OR REPLACE FUNCTION " + RuleFunction(parent) +
               "(p_id bigint, p_rule integer, p_key text) RETURNS boolean LANGUAGE plpgsql STABLE SECURITY "
               "DEFINER SET search_path = public, pg_temp SET plan_cache_mode = auto AS $$ DECLARE v_rights "
               "bigint; v_me bigint; v_admin boolean; BEGIN " +
               SessionOfficersInto("v_me", "v_admin", "v_rights") + "CASE p_rule ";
        for (Rule rule : kRules)
            sql += "WHEN " + std::to_string(static_cast<int>(rule)) + " THEN RETURN EXISTS (SELECT 1 FROM " +
                   parent + " q WHERE q.ID = p_id AND " +
                   RuleOnParent(rule, "v_rights", "v_me", "p_key", "v_admin") + "); ";
        sql += "END CASE; END $$;\n";
    }
    return sql;
}

// The rules of a query's header row itself, live or archived, answered by
// one owner's function of the row's own columns: a policy that names it is
// one call, which a user's plan shows as such (a policy of sub-plans shows
// which of them ran, and so what his own cheaper condition found in a row
// he may not list). Listed (0): his lists give it; Read (1): he reads it;
// Removed (2): he deletes the live row (his own, an administrator any, one
// he may change once it is archived); ArcRemoved (3): he takes the archived
// one away (one he may change, an administrator any); Stepped (4): he moves
// it on, or holds its row, in a state the mail sends it from (his own, one
// he may change, an administrator or the mail's task any): a reader who may
// not change another's order holds none of them out of the sessions.
enum class HeaderRule { Listed, Read, Removed, ArcRemoved, Stepped };
std::string HeaderRuleFunction() {
    const std::string f = "orn_header_rule", rights = "v_rights";
    return "CREATE OR REPLACE FUNCTION " + f +
           "(p_rule integer, ID bigint, Officer bigint, QueryType bigint, AccBalance bigint, AccClient "
           "bigint, AccKey bigint) RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path "
           "= public, pg_temp SET plan_cache_mode = auto AS $$ DECLARE v_rights bigint; v_me bigint; "
           "v_admin boolean; BEGIN " +
           SessionOfficersInto("v_me", "v_admin", "v_rights") + "CASE p_rule WHEN 0 THEN RETURN " +
           QueryListedBy(f, rights) + "; WHEN 1 THEN RETURN " + QueryReadBy(f, rights) +
           "; WHEN 2 THEN RETURN " + f + ".Officer = v_me OR v_admin OR (" + QueryChangedBy(f, rights) +
           " AND EXISTS (SELECT 1 FROM OrnQueryArc m WHERE m.ID = " + f + ".ID AND " +
           QueryListedBy("m", rights) + ")); WHEN 3 THEN RETURN " + QueryChangedBy(f, rights) +
           " OR v_admin; WHEN 4 THEN RETURN " + f + ".Officer = v_me OR v_admin OR orn_exchange_right() OR " +
           QueryChangedBy(f, rights) + "; ELSE RETURN false; END CASE; END $$;\n";
}
std::string HeaderRuleOf(const std::string& table, HeaderRule rule) {
    std::string s = "orn_header_rule(" + std::to_string(static_cast<int>(rule));
    for (const char* c : {"ID", "Officer", "QueryType", "AccBalance", "AccClient", "AccKey"})
        s += ", " + table + "." + c;
    return s + ")";
}

// The bank's answer text of the queries the reader may read, live or
// archived, as the views OrnBankAnswers and OrnArcBankAnswers give it: an
// owner's set-returning function gives the row of an ID only when he may
// read the query (QueryReadBy), so that no condition of his on the answer
// runs on a row he may not read, nor shows in his plan.
std::string BankAnswerFunctions() {
    std::string sql;
    for (const auto& [fn, table] : {std::pair{"orn_bank_answer", "OrnQuery"}, std::pair{"orn_arc_bank_answer", "OrnQueryArc"}})
        sql += std::string("CREATE OR REPLACE FUNCTION ") + fn +
               "(p_id bigint) RETURNS TABLE(Answer text) LANGUAGE plpgsql STABLE SECURITY DEFINER SET "
               "search_path = public, pg_temp AS $$ DECLARE v_rights bigint := orn_rights_officer(); BEGIN "
               "RETURN QUERY SELECT q.Answer::text FROM " +
               table + " q WHERE q.ID = p_id AND " + QueryReadBy("q", "v_rights") + "; END $$;\n";
    return sql;
}

// Who may do what with a row of a query's table (its parent: the query), by
// the predicates the procedures keep (visibility.h). Listed: the parent is
// in his lists (the parent's own policy). Read: he reads its text. Written:
// he reads it, and the bank's documents (officer 0) only as the exchange
// stores them. Changed: its text, his own query's or, unsigned, one his
// rights let him change. ChangedAny: a query he may change, signed or not
// (its archiving, restoration and clearing), or any for an administrator.
// Own: his own query. Exchange: what the exchange (or an administrator)
// stores of the bank's answers to a query he reads. SignTakenBack: a
// signature of his own key, or any on his own query.
std::string Parent(const std::string& table, const std::string& parent, Rule rule) {
    return RuleFunction(parent) + "(" + table + ".QueryID, " + std::to_string(static_cast<int>(rule)) + ", " +
           (rule == Rule::SignTakenBack ? table + ".KeyID" : std::string("CAST(NULL AS text)")) + ")";
}

// The header's columns, live and archived alike: an archived query is its
// live row moved there, a restored one its archived row moved back.
std::string HeaderRow(const std::string& a, const std::string& answer) {
    std::string s = "ROW(";
    for (const char* c : {"ID",
                          "QueryType",
                          "AccBalance",
                          "AccClient",
                          "AccKey",
                          "\"InputParam#1\"",
                          "\"InputParam#2\"",
                          "\"InputParam#3\"",
                          "\"InputParam#4\"",
                          "\"InputParam#5\"",
                          "\"InputParam#6\"",
                          "ErrorType",
                          "ErrorCode",
                          "Status",
                          "DateTimeSent",
                          "DateTimeIn",
                          "DateTimeAnswer",
                          "Officer",
                          "Answer",
                          "SignState"})
        s += (s.size() > 4 ? ", " : "") + (std::string(c) == "Answer" ? answer : a + "." + c);
    return s + ")";
}

// Whether a header row (t: the table's row, whole) is the very row of `from`
// with its ID, of a query the user may change: what the archiving and the
// restoration move. The owner's function answers it, reading the row moved
// from as the user reads it (listed by him, its answer through its view: no
// user reads the Answer column of the other table).
std::string MovedHeaderFunction(const std::string& from) {
    return from == "OrnQueryArc" ? "orn_arc_header_is" : "orn_live_header_is";
}
std::string MovedHeaderFunctions() {
    std::string sql;
    for (const auto& [table, from] : {std::pair<std::string, std::string>{"OrnQuery", "OrnQueryArc"},
                                      std::pair<std::string, std::string>{"OrnQueryArc", "OrnQuery"}})
        sql += "CREATE OR REPLACE FUNCTION " + MovedHeaderFunction(from) + "(p_row " + table +
               ") RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp "
               "AS $$ DECLARE v_rights bigint := orn_rights_officer(); BEGIN RETURN EXISTS (SELECT 1 FROM " +
               from + " m WHERE m.ID = p_row.ID AND " +
               HeaderRow("m", from == "OrnQuery" ? BANK_ANSWER("m") : ARC_BANK_ANSWER("m")) +
               " IS NOT DISTINCT FROM " + HeaderRow("p_row", "p_row.Answer") + " AND " +
               QueryListedBy("m", "v_rights") + " AND (" + QueryChangedBy("m", "v_rights") +
               " OR orn_is_administrator())); END $$;\n";
    return sql;
}
std::string MovedHeader(const std::string& t, const std::string& from) {
    return MovedHeaderFunction(from) + "(" + t + ")";
}
// The owner's function that answers whether a row of query text is the very
// row of the other text table (`from`, the live text or the archived one),
// of a query the user may change: what the archiving and the restoration
// move. As the user's read would, it asks that he sees that row (its
// parent's rule) and lists its header.
std::string MovedParamFunction(const std::string& from) {
    return from == "OrnQueryInputParam" ? "orn_live_param_is" : "orn_arc_param_is";
}
std::string MovedParamFunctions() {
    std::string sql;
    for (const auto& [from, header] :
         {std::pair<std::string, std::string>{"OrnQueryInputParam", "OrnQuery"},
          std::pair<std::string, std::string>{"OrnQueryArcInputParam", "OrnQueryArc"}}) {
        const std::string seen = from == "OrnQueryInputParam"
                                     ? "(" + Parent("m", "OrnQuery", Rule::Read) + " OR " +
                                           Parent("m", "OrnQueryArc", Rule::Read) + ")"
                                     : Parent("m", "OrnQueryArc", Rule::Read);
        sql +=
            "CREATE OR REPLACE FUNCTION " + MovedParamFunction(from) +
            "(p_id bigint, p_num bigint, p_name text, p_value text) RETURNS boolean LANGUAGE plpgsql "
            "STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE v_rights bigint := "
            "orn_rights_officer(); BEGIN RETURN EXISTS (SELECT 1 FROM " +
            from + " m JOIN " + header +
            " h ON h.ID = m.QueryID WHERE m.QueryID = p_id AND m.NumParam = p_num AND m.NameParam = p_name "
            "AND m.Value IS NOT DISTINCT FROM p_value AND " +
            seen + " AND " + QueryListedBy("h", "v_rights") + " AND (" + QueryChangedBy("h", "v_rights") +
            " OR orn_is_administrator())); END $$;\n";
    }
    return sql;
}
std::string MovedParam(const std::string& t, const std::string& from) {
    return MovedParamFunction(from) + "(" + t + ".QueryID, " + t + ".NumParam, " + t + ".NameParam, " + t +
           ".Value)";
}

// Who reads a row of a query's table (its parent: the query): one whose text
// he reads; what stays keyed by the ID of a query moved to the archive goes
// with it there.
std::string ChildSeen(const std::string& table, const std::string& parent) {
    return Parent(table, parent, Rule::Read) +
           (parent == "OrnQuery" ? " OR " + Parent(table, "OrnQueryArc", Rule::Read) : std::string());
}

// The session's login, officer and the officer whose rights are kept, read
// once by an owner's function that asks a rule of many rows (the "me" of its
// query): the rule functions read the last two again at every call.
const char* const kMeOnce =
    "me AS MATERIALIZED (SELECT orn_is_login(session_user) AS login, orn_rights_officer() AS rights, "
    "orn_officer() AS officer)";

// ChildSeen of the rows of the queries k.QueryID names, written out for an
// owner's function whose "me" (kMeOnce) holds the session's officers: the
// rule functions' predicates, without their calls.
std::string ChildSeenOnce(const std::string& k) {
    std::string s;
    for (const char* parent : {"OrnQuery", "OrnQueryArc"})
        s += std::string(s.empty() ? "" : " OR ") + "EXISTS (SELECT 1 FROM " + parent + " q WHERE q.ID = " + k +
             ".QueryID AND " + RuleOnParent(Rule::Read, "me.rights", "me.officer", "CAST(NULL AS text)") + ")";
    return "(" + s + ")";
}

// The rows of `table` whose `key` is the ID `named`.QueryID gives, each
// query's own look-up by that key: a session keeps its plan, made for the
// table as its statistics stood at the first call (a fresh or young
// database's are of a few pages), and a join the planner may make a scan of
// the whole table would read every query's rows at every call for as long
// as the session lives.
std::string RowsOfQuery(const std::string& table, const std::string& key, const std::string& named) {
    return "(SELECT * FROM " + table + " r WHERE r." + key + " = " + named + ".QueryID OFFSET 0)";
}

// The header rows of the live queries named (an array of IDs), in the order
// named, as the user's own read of OrnQuery with the journal's columns gives
// them: a query his lists give him (its row policy's rule), its bank's answer
// and its signatures only where he reads it (the rule of the view of the
// answers and of the signatures' rows), each rule asked once for the query
// rather than once for each of its signature rows and sub-selects; and
// whether he reads it (Shown). The account's columns stay the caller's, read
// as his own read reads them. A connection of none of the users reads every
// row, as its own read does.
std::string QueryHeadsFunction() {
    std::string signState = SIGN_STATE("h");
    // The signatures' rows as his read of them gives them: those of a query he reads.
    const std::string signs = "FROM OrnQuerySign s WHERE ";
    for (size_t at = signState.find(signs); at != std::string::npos; at = signState.find(signs, at))
        signState.insert(at += signs.size(), "h.Shown AND ");
    // The server's name of the embedded engine's function (the body is not translated).
    for (size_t at; (at = signState.find("instr(")) != std::string::npos;)
        signState.replace(at, 6, "strpos(");
    return "CREATE OR REPLACE FUNCTION orn_query_heads(p_ids bigint[]) RETURNS TABLE(ID bigint, QueryType "
           "bigint, AccBalance bigint, AccClient bigint, AccKey bigint, ErrorType bigint, ErrorCode bigint, "
           "Status bigint, DateTimeSent text, DateTimeIn text, DateTimeAnswer text, Officer bigint, Answer "
           "text, SignState bigint, Shown bigint) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = "
           "public, pg_temp AS $$ #variable_conflict use_column\nBEGIN RETURN QUERY WITH " +
           std::string(kMeOnce) +
           ", k AS MATERIALIZED (SELECT i.QueryID, min(i.n) AS n "
           "FROM unnest(p_ids) WITH ORDINALITY AS i(QueryID, n) GROUP BY i.QueryID), h AS MATERIALIZED "
           "(SELECT q.*, k.n, (NOT me.login OR " +
           QueryReadBy("q", "me.rights") + ") AS Shown FROM k CROSS JOIN LATERAL " +
           RowsOfQuery("OrnQuery", "ID", "k") + " q, me WHERE NOT me.login OR " +
           QueryListedBy("q", "me.rights") +
           ") SELECT h.ID::bigint, h.QueryType::bigint, h.AccBalance::bigint, h.AccClient::bigint, "
           "h.AccKey::bigint, h.ErrorType::bigint, h.ErrorCode::bigint, h.Status::bigint, h.DateTimeSent::text, "
           "h.DateTimeIn::text, h.DateTimeAnswer::text, h.Officer::bigint, CASE WHEN h.Shown THEN "
           "h.Answer END::text, (" +
           signState + ")::bigint, CASE WHEN h.Shown THEN 1 ELSE 0 END::bigint FROM h ORDER BY h.n; END $$;\n";
}

// The text and the answer lines of the queries named (an array of IDs), in
// the order named: for each query the rows the user's own read of the table
// gives him, its row policy's rule (orn_see) asked once for the query rather
// than once for each of its rows, the cost of reading a journal's or a
// register's texts, or of one query's, on a server (PL/pgSQL: its plan is
// made once a session). A connection of none of the users reads every row,
// as its own read does.
std::string QueryRowsFunctions() {
    struct Rows {
        const char *function, *table, *columns, *types, *order;
    };
    const Rows rows[] = {
        {"orn_query_texts", "OrnQueryInputParam", "p.NumParam::bigint, p.NameParam::text, coalesce(p.Value, '')::text",
         "NumParam bigint, NameParam text, Value text", "p.NumParam"},
        {"orn_query_answer_lines", "OrnQueryAnswer", "p.OutputParam::text", "OutputParam text", "p.NumLine"},
    };
    std::string sql;
    for (const Rows& r : rows) {
        sql += std::string("CREATE OR REPLACE FUNCTION ") + r.function + "(p_ids bigint[]) RETURNS TABLE(QueryID bigint, " +
               r.types + ") LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ " +
               "BEGIN RETURN QUERY WITH " + kMeOnce +
               ", k AS MATERIALIZED (SELECT i.QueryID, min(i.n) AS n FROM unnest(p_ids) WITH ORDINALITY AS "
               "i(QueryID, n) GROUP BY i.QueryID), "
               "seen AS MATERIALIZED (SELECT k.QueryID, k.n FROM k, me WHERE NOT me.login OR " +
               ChildSeenOnce("k") + ") SELECT p.QueryID::bigint, " + r.columns +
               " FROM seen s CROSS JOIN LATERAL " + RowsOfQuery(r.table, "QueryID", "s") +
               " p ORDER BY s.n, " + r.order + "; END $$;\n";
    }
    return sql + QueryHeadsFunction();
}

struct Policies {
    PgConnection& pg;
    // A policy for every user, or for one role (to: its quoted name); an
    // update's new row passes `newRow` when one is given, else `check`.
    void Policy(const std::string& table, const char* name, const char* command, const std::string& check,
                const std::string& newRow = {}, const std::string& to = {}) {
        const std::string t = pg.QuoteName(ToLower(table)), n = pg.QuoteName(name);
        const std::string verb = command;
        pg.ExecNative("DROP POLICY IF EXISTS " + n + " ON " + t);
        pg.ExecNative("CREATE POLICY " + n + " ON " + t + " FOR " + verb + (to.empty() ? "" : " TO " + to) +
                      (verb == "INSERT" ? " WITH CHECK (" : " USING (") + check + ")" +
                      (newRow.empty() ? "" : " WITH CHECK (" + newRow + ")"));
    }
    void Drop(const std::string& table, const char* name) {
        pg.ExecNative("DROP POLICY IF EXISTS " + pg.QuoteName(name) + " ON " + pg.QuoteName(ToLower(table)));
    }
    void Secure(const std::string& table) {
        pg.ExecNative("ALTER TABLE " + pg.QuoteName(ToLower(table)) + " ENABLE ROW LEVEL SECURITY");
    }
    static std::string ToLower(std::string s) {
        for (char& ch : s)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return s;
    }
};

void Run(Database& db, const std::string& sql, const std::vector<std::string>& values) {
    Statement st(db, sql);
    for (size_t i = 0; i < values.size(); ++i)
        st.Bind(static_cast<int>(i) + 1, values[i]);
    st.Run();
}

// The groups' rights, the row policies and the owner's functions; run as the
// owner, again after every upgrade (a new table gets the users' rights).
void ApplyServerRights(Database& db, const ServerRoles& roles) {
    PgConnection& pg = *db.Server();
    CreateTaskRightFunction(db);
    {
        // The rules of visibility.h written into the owner's functions.
        std::string functions = kOwnerFunctions;
        functions.replace(functions.find("@GUARD_STEPS@"), 13, GuardStepsFunctions());
        functions.replace(functions.find("@SESSION_ADMINISTRATOR@"), 23, kSessionAdministratorSql);
        functions.replace(functions.find("@RIGHTS_OFFICER@"), 16, RightsOfficerOf(kAdministrator, kMe));
        functions.replace(functions.find("@RESTORED@"), 10, MovedHeader("NEW", "OrnQueryArc"));
        functions.replace(functions.find("@SIGNATURES_MISSING@"), 20, SignaturesMissingFunction());
        pg.ExecNative(functions);
        pg.ExecNative(UsersSignsAskedFunction());
        pg.ExecNative(RuleLackingFunction());
        pg.ExecNative(SignListFunction());
        pg.ExecNative(BankAnswerWriterFunctions());
        // Whether a query carries a signature: the row policies of the
        // queries ask it of the signatures, which are under row-level
        // security themselves; of a query the user's lists give him alone.
        pg.ExecNative(
            "CREATE OR REPLACE FUNCTION orn_query_signed(bigint) RETURNS boolean LANGUAGE plpgsql STABLE "
            "SECURITY DEFINER SET search_path = public, pg_temp AS $$ DECLARE v_rights bigint := "
            "orn_rights_officer(); BEGIN RETURN EXISTS (SELECT 1 FROM OrnQuerySign s JOIN OrnQuery q ON "
            "q.ID = s.QueryID WHERE s.QueryID = $1 AND " +
            QueryListedBy("q", "v_rights") + "); END $$");
        // The query of a bank's register by its number (0: none), whatever
        // the caller may see of the register: the program's rule on a
        // register is its query's.
        pg.ExecNative(
            "CREATE OR REPLACE FUNCTION orn_reestr_query(bigint) RETURNS bigint LANGUAGE sql STABLE "
            "SECURITY DEFINER SET search_path = public, pg_temp AS $$ SELECT coalesce((SELECT QueryID "
            "FROM OrnCR_Reestr WHERE ID = $1), 0) $$");
        // The bank's passport data of an account request's answer, applied
        // by a user who may process that answer: its three fields alone.
        // The values are those the exchange stored with the answer (never
        // the caller's, whose three texts are not read), each answer applied
        // once: -1 refused, 0 no passport data in the answer, 1 applied.
        pg.ExecNative(
            "CREATE OR REPLACE FUNCTION orn_passport_bank_data(p_query bigint, p_unn text, p_name text, "
            "p_address text) RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, "
            "pg_temp AS $$ DECLARE v_unn text; v_name text; v_address text; v_count bigint; BEGIN IF NOT "
            "(orn_officer() <> 0 AND orn_is_login(session_user) AND EXISTS (SELECT 1 FROM OrnQuery q WHERE "
            "q.ID = p_query AND " +
            BankPassportAppliedBy("q", kRights) + ")) THEN RETURN -1; END IF; SELECT " +
            BankPassportLine("p_query", kBankPassportFields[0]) + ", " +
            BankPassportLine("p_query", kBankPassportFields[1]) + ", " +
            BankPassportLine("p_query", kBankPassportFields[2]) +
            " INTO v_unn, v_name, v_address; IF v_name IS NULL THEN RETURN 0; END IF; UPDATE Passport SET "
            "UNN = CASE WHEN btrim(coalesce(v_unn, '')) = '' THEN UNN ELSE left(v_unn, " +
            std::to_string(kBankPassportChars[0]) + ") END, NameFirma = left(v_name, " +
            std::to_string(kBankPassportChars[1]) + "), Adress = left(coalesce(v_address, ''), " +
            std::to_string(kBankPassportChars[2]) +
            ") WHERE PassportNo = 1; GET DIAGNOSTICS v_count = ROW_COUNT; " +
            BankPassportLinesRemoved("p_query") + "; RETURN v_count; END $$");
        std::string sign = kSaveSign;
        sign.replace(sign.find("@READ@"), 6, QueryReadBy("r", kRights));
        for (size_t at; (at = sign.find("@FIXED@")) != std::string::npos;)
            sign.replace(at, 7, FixedRecord("q"));
        pg.ExecNative(sign);
    }
    CreateExchangeFunctions(db);
    CreateSendClaimFunctions(db);
    CreateOfficeChoiceFunction(db);
    pg.ExecNative(RuleFunctions() + MovedParamFunctions() + MovedHeaderFunctions() + HeaderRuleFunction() +
                  BankAnswerFunctions() + QueryRowsFunctions());
    Run(db, "DELETE FROM OrnServerRoles", {});
    Run(db, "INSERT INTO OrnServerRoles(Owner, Users, Admins) VALUES (?, ?, ?)",
        {roles.owner, roles.users, roles.admins});

    const std::string users = pg.QuoteName(roles.users), admins = pg.QuoteName(roles.admins);
    pg.ExecNative("REVOKE ALL ON SCHEMA public FROM PUBLIC");
    pg.ExecNative("GRANT USAGE ON SCHEMA public TO " + users + ", " + admins);
    pg.ExecNative("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + users);
    // Numbers are drawn, never set: setval() on a sequence would make every
    // later row of its table collide with the ones there.
    pg.ExecNative("REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA public FROM " + users);
    pg.ExecNative("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + users);
    std::string administration;
    for (const char* t : kAdministrationTables)
        administration += std::string(administration.empty() ? "" : ", ") + Policies::ToLower(t);
    pg.ExecNative("REVOKE INSERT, UPDATE, DELETE ON " + administration + " FROM " + users);
    pg.ExecNative("GRANT SELECT, INSERT, UPDATE, DELETE ON " + administration + " TO " + admins);
    pg.ExecNative(
        "REVOKE INSERT, UPDATE, DELETE ON schemaversion, ornserverroles, ornquerystatehistory FROM " + users);
    // The IDs taken out of use are the owner's triggers' to write; read, as
    // every table is for a dump of the administrator's.
    pg.ExecNative("REVOKE ALL ON ornqueryidsgone FROM " + users);
    pg.ExecNative("GRANT SELECT ON ornqueryidsgone TO " + users);
    // The bank's answer text (Answer) of a query, live or archived, is read
    // through its view alone, which the server answers with the owner's
    // rights for the queries the reader may read (QueryReadBy): the header a
    // user's lists give him of a type he may not view comes without it, as
    // the program's lists give it. A row policy keeps rows, not a column: the
    // users read every other column of the two tables, not this one.
    for (const auto& [view, table, fn] :
         {std::tuple{"ornbankanswers", "ornquery", "orn_bank_answer"},
          std::tuple{"ornarcbankanswers", "ornqueryarc", "orn_arc_bank_answer"}}) {
        pg.ExecNative(std::string("CREATE OR REPLACE VIEW ") + view + " AS SELECT q.ID, a.Answer FROM " + table +
                      " q CROSS JOIN LATERAL " + fn + "(q.ID) a");
        std::string columns;
        {
            PgStatement st(pg, "SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM "
                               "pg_catalog.pg_attribute WHERE attrelid = CAST(? AS regclass) AND attnum > 0 "
                               "AND NOT attisdropped AND attname <> 'answer'");
            st.Bind(1, Value(std::string(table)));
            if (st.Step()) columns = AsText(st.Column(0));
        }
        // A view of one table takes writes to it with the owner's rights: none.
        pg.ExecNative(std::string("REVOKE ALL ON ") + view + " FROM PUBLIC, " + users);
        pg.ExecNative(std::string("GRANT SELECT ON ") + view + " TO " + users);
        pg.ExecNative(std::string("REVOKE SELECT ON ") + table + " FROM " + users);
        pg.ExecNative("GRANT SELECT (" + columns + ") ON " + table + " TO " + users);
        pg.ExecNative(std::string("GRANT SELECT ON ") + table + ", " + view + " TO " + admins);
    }
    // The accounts taken from officers: each user his own rows (what his
    // lists and stores ask of the view), the administrators and the owner's
    // own sessions every officer's; the owner's functions read the tables.
    pg.ExecNative(
        "CREATE OR REPLACE FUNCTION orn_sees_taken(p_officer bigint) RETURNS boolean LANGUAGE plpgsql "
        "STABLE SET search_path = public, pg_temp AS $$ BEGIN RETURN p_officer = orn_officer() OR "
        "NOT orn_is_login(session_user) OR orn_is_administrator(); END $$");
    db.Exec(("CREATE OR REPLACE VIEW OrnTakenAccounts AS " + TakenAccountsSelect() +
             " AND orn_sees_taken(r.Officer)")
                .c_str());
    CreateSendGenerationFunctions(db, users);
    CreateSessionGuards(db);
    pg.ExecNative("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC");
    pg.ExecNative("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO " + users);
    // The counters are the owner's functions' and triggers' to write; the
    // rows the numbering waits on theirs to lock.
    pg.ExecNative("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON orndocumentnumbers FROM " + users);
    // Read, as every table is for a dump of the administrator's; a row lock
    // needs the right to change, which no user has.
    pg.ExecNative("REVOKE ALL ON ornnumberlocks FROM " + users);
    pg.ExecNative("GRANT SELECT ON ornnumberlocks TO " + users);
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_number_lock(bigint) FROM " + users);
    // What the owner's triggers ask of any query, whatever the user sees.
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_signatures_missing(bigint, bigint) FROM " + users);
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_signatures_lacking(bigint, bigint) FROM " + users);
    // The passport's counter is the owner's to move (the program's stores
    // draw from the sequence): a user's call would hold the passport's row,
    // which the administrator's passport and the mail's log-on write, for as
    // long as his transaction stays open.
    pg.ExecNative("REVOKE ALL ON FUNCTION orn_note_query_id(bigint) FROM " + users);
    // The owner signals the sessions of every login (orn_end_session), also
    // of those made before it did so itself.
    pg.ExecNative(R"SQL(DO $$ DECLARE l record; BEGIN
  FOR l IN SELECT u.rolname FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
    JOIN pg_catalog.pg_roles u ON u.oid = m.member WHERE g.rolname = (SELECT Users FROM OrnServerRoles)
    AND u.rolcanlogin AND NOT u.rolsuper AND NOT pg_catalog.pg_has_role(current_user, u.oid, 'USAGE') LOOP
    PERFORM orn_logins.keep_login(l.rolname);
  END LOOP;
END $$)SQL");

    Policies p{pg};
    const std::string me = kMe;
    // The queries and the archive, by the procedures' predicates
    // (visibility.h): a user's lists give him the header (QueryListedBy), he
    // changes what he reads (QueryReadBy; its text only as Rule::Changed
    // says, the rest of another's by orn_keep_signed_query), adds his own on
    // an account kept for him (the bank's, officer 0, only as the exchange
    // stores them, never on an account taken from him either), deletes his
    // own. An archive row is the live row moved by
    // the archiving, a restored one the archived row moved back, of a query he
    // may change; nobody but the owner changes an archived row.
    for (const std::string t : {"OrnQuery", "OrnQueryArc"}) {
        const bool live = t == "OrnQuery";
        p.Secure(t);
        p.Policy(t, "orn_see", "SELECT", HeaderRuleOf(t, HeaderRule::Listed));
        if (live) {
            p.Policy(t, "orn_add", "INSERT",
                     "(" + t + ".Officer = " + me + " AND " + QueryAccountKept(t, kRights) + ") OR (" + t +
                         ".Officer = 0 AND orn_exchange_right() AND " + QueryAccountKept(t, kRights) + ") OR " +
                         MovedHeader(t, "OrnQueryArc"));
            p.Policy(t, "orn_change", "UPDATE",
                     HeaderRuleOf(t, HeaderRule::Read) + " AND (" + t + ".Status NOT IN (8, 9, 14, 17) OR " +
                         HeaderRuleOf(t, HeaderRule::Stepped) + ")",
                     HeaderRuleOf(t, HeaderRule::Read));
            p.Policy(t, "orn_remove", "DELETE", HeaderRuleOf(t, HeaderRule::Removed));
        } else {
            p.Policy(t, "orn_add", "INSERT", MovedHeader(t, "OrnQuery"));
            p.Drop(t, "orn_change");
            p.Policy(t, "orn_remove", "DELETE", HeaderRuleOf(t, HeaderRule::ArcRemoved));
        }
    }
    // Another officer's query that is signed, or that his rights do not let
    // him change, keeps what was signed: a co-signer and the mail engine
    // change its state, never its type, account, officer or text.
    pg.ExecNative(R"SQL(CREATE OR REPLACE FUNCTION orn_keep_signed_query() RETURNS trigger LANGUAGE plpgsql
SET search_path = public, pg_temp AS $$
BEGIN
  -- What the change touches first: a change of state alone (a co-signer's,
  -- the mail's) asks nothing more.
  IF (NEW.ID, NEW.QueryType, NEW.AccBalance, NEW.AccClient, NEW.AccKey, NEW.Officer, NEW."InputParam#1",
          NEW."InputParam#2", NEW."InputParam#3", NEW."InputParam#4", NEW."InputParam#5", NEW."InputParam#6")
         IS DISTINCT FROM
         (OLD.ID, OLD.QueryType, OLD.AccBalance, OLD.AccClient, OLD.AccKey, OLD.Officer, OLD."InputParam#1",
          OLD."InputParam#2", OLD."InputParam#3", OLD."InputParam#4", OLD."InputParam#5", OLD."InputParam#6")
     AND orn_officer() <> 0 AND OLD.Officer <> orn_officer() AND (orn_query_signed(OLD.ID) OR NOT )SQL" +
                  QueryChangedBy("OLD", kRights) + R"SQL( OR (OLD.Officer = 0 AND NOT orn_exchange_right())) THEN
    RAISE EXCEPTION 'another officer''s signed query is not changed' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END $$)SQL");
    pg.ExecNative("DROP TRIGGER IF EXISTS orn_keep_signed_query ON OrnQuery");
    pg.ExecNative(
        "CREATE TRIGGER orn_keep_signed_query BEFORE UPDATE ON OrnQuery FOR EACH ROW EXECUTE FUNCTION "
        "orn_keep_signed_query()");
    // A query's rows go with the query: read when its text is read, written
    // as each rule says. Every table keyed by a query's ID is here (the
    // server's test walks the catalogue for one that is not): the text and
    // its archive, signatures, answers, the payment instruction and its
    // signed block, register links, the archive's dates.
    struct Child {
        const char* table;
        const char* parent;
        Rule add, change, remove;
    };
    const Child children[] = {
        {"OrnQueryInputParam", "OrnQuery", Rule::Changed, Rule::Changed, Rule::Changed},
        {"OrnQuerySign", "OrnQuery", Rule::Written, Rule::Written, Rule::SignTakenBack},
        {"OrnQueryAnswer", "OrnQuery", Rule::Exchange, Rule::Exchange, Rule::Exchange},
        {"OrnEPI", "OrnQuery", Rule::Changed, Rule::Changed, Rule::Changed},
        {"OrnEPIOut", "OrnQuery", Rule::WrittenOpen, Rule::Changed, Rule::Changed},
        {"OrnReestrLinks", "OrnQuery", Rule::Written, Rule::Written, Rule::Written},
        {"OrnQueryArcInputParam", "OrnQueryArc", Rule::ChangedAny, Rule::ChangedAny, Rule::ChangedAny},
        {"OrnQueryArcDates", "OrnQueryArc", Rule::ChangedAny, Rule::ChangedAny, Rule::ChangedAny},
    };
    for (const Child& c : children) {
        p.Secure(c.table);
        p.Policy(c.table, "orn_see", "SELECT", ChildSeen(c.table, c.parent));
        p.Policy(c.table, "orn_add", "INSERT", Parent(c.table, c.parent, c.add));
        p.Policy(c.table, "orn_change", "UPDATE", Parent(c.table, c.parent, c.change));
        p.Policy(c.table, "orn_remove", "DELETE", Parent(c.table, c.parent, c.remove));
    }
    // The one line a user's own window writes among the bank's answer lines,
    // the factoring register's consent, on a query he may change.
    {
        const std::string consent =
            " OR (substr(OrnQueryAnswer.OutputParam, 1, " + std::to_string(kConsentLine.size()) + ") = '" +
            std::string(kConsentLine) + "' AND " + Parent("OrnQueryAnswer", "OrnQuery", Rule::Changed) + ")";
        // The exchange's lines of a query its user has no step from are
        // the bank's answer's own (serverrights_answers.h).
        const std::string exchange = Parent("OrnQueryAnswer", "OrnQuery", Rule::Exchange);
        p.Policy("OrnQueryAnswer", "orn_add", "INSERT",
                 "(" + exchange + " AND " + AnswerLineAdded("OrnQueryAnswer") + ")" + consent);
        p.Policy("OrnQueryAnswer", "orn_change", "UPDATE",
                 exchange + " AND " + AnswerLineChanged("OrnQueryAnswer"));
        p.Policy("OrnQueryAnswer", "orn_remove", "DELETE",
                 "(" + exchange + " AND " + AnswerLineChanged("OrnQueryAnswer") + ")" + consent);
    }
    // The text moves with the archiving and the restoration as it was; the
    // archived text is never changed, and the live one of a restored query is
    // its archived text. The archiving takes the live text of a query he may
    // change away after its copy.
    const std::string arcParam = "ornqueryarcinputparam";
    p.Policy(arcParam, "orn_add", "INSERT", MovedParam("OrnQueryArcInputParam", "OrnQueryInputParam"));
    p.Drop(arcParam, "orn_change");
    p.Policy("OrnQueryInputParam", "orn_add", "INSERT",
             Parent("OrnQueryInputParam", "OrnQuery", Rule::Changed) + " OR " +
                 MovedParam("OrnQueryInputParam", "OrnQueryArcInputParam"));
    p.Policy("OrnQueryInputParam", "orn_remove", "DELETE",
             Parent("OrnQueryInputParam", "OrnQuery", Rule::Changed) + " OR (" +
                 Parent("OrnQueryInputParam", "OrnQuery", Rule::ChangedAny) +
                 " AND EXISTS (SELECT 1 FROM OrnQueryArc m WHERE m.ID = OrnQueryInputParam.QueryID))");
    // Rows read and written by one condition each.
    auto guarded = [&](const char* table, const std::string& see, const std::string& write) {
        p.Secure(table);
        p.Policy(table, "orn_see", "SELECT", see);
        p.Policy(table, "orn_add", "INSERT", write);
        p.Policy(table, "orn_change", "UPDATE", write);
        p.Policy(table, "orn_remove", "DELETE", write);
    };
    // A template is a query kept live or in the archive: made of one he
    // reads, renamed and removed as he may change the query.
    guarded("OrnTemplates",
            Parent("OrnTemplates", "OrnQuery", Rule::Read) + " OR " +
                Parent("OrnTemplates", "OrnQueryArc", Rule::Read),
            Parent("OrnTemplates", "OrnQuery", Rule::ChangedAny) + " OR " +
                Parent("OrnTemplates", "OrnQueryArc", Rule::ChangedAny));
    p.Policy("OrnTemplates", "orn_add", "INSERT",
             Parent("OrnTemplates", "OrnQuery", Rule::Written) + " OR " +
                 Parent("OrnTemplates", "OrnQueryArc", Rule::Read));
    // The input check's copy of a query's text is the checking session's
    // alone: written in the check's own transaction, which never commits it,
    // it is read, changed and removed in that transaction only (a new
    // document's copy, of ID 0, is nobody else's to read). Written of a query
    // the user may change, or of one not stored yet (the form's new query).
    {
        const std::string mine = "orn_written_now(OrnQueryInputParamForCheck.xmin)";
        const std::string write = Parent("OrnQueryInputParamForCheck", "OrnQuery", Rule::Changed) +
                                  " OR NOT orn_query_exists(OrnQueryInputParamForCheck.QueryID)";
        p.Secure("OrnQueryInputParamForCheck");
        p.Policy("OrnQueryInputParamForCheck", "orn_see", "SELECT", mine);
        p.Policy("OrnQueryInputParamForCheck", "orn_add", "INSERT", write);
        p.Policy("OrnQueryInputParamForCheck", "orn_change", "UPDATE", mine, write);
        p.Policy("OrnQueryInputParamForCheck", "orn_remove", "DELETE", mine);
        // What an earlier check left committed goes.
        pg.ExecNative("DELETE FROM OrnQueryInputParamForCheck");
    }
    // The bank's registers of credit documents go with the query that
    // brought them (one tied to none yet is nobody's to hide), and their
    // documents with the register's query: a document's own QueryID is the
    // client's query made for it, not what hides it.
    {
        const std::string none = "OrnCR_Reestr.QueryID = 0 OR ";
        guarded("OrnCR_Reestr", none + Parent("OrnCR_Reestr", "OrnQuery", Rule::Read),
                none + Parent("OrnCR_Reestr", "OrnQuery", Rule::Written));
        const std::string query = "orn_reestr_query(OrnCR_ReestrDoc.ReestrID)";
        const auto rule = [&](Rule r) {
            return query + " = 0 OR " + RuleFunction("OrnQuery") + "(" + query + ", " +
                   std::to_string(static_cast<int>(r)) + ", CAST(NULL AS text))";
        };
        guarded("OrnCR_ReestrDoc", rule(Rule::Read), rule(Rule::Written));
    }
    // The history of what the user's lists give him, live or archived;
    // written by the database alone.
    p.Secure("OrnQueryStateHistory");
    p.Policy("OrnQueryStateHistory", "orn_see", "SELECT",
             Parent("OrnQueryStateHistory", "OrnQuery", Rule::Listed) + " OR " +
                 Parent("OrnQueryStateHistory", "OrnQueryArc", Rule::Listed));
    // The accounts as the account lists give them. The administrators write
    // every one; a holder of the accounts' task his own, never on numbers his
    // rights took from him; the office-wide ones (-1) are the
    // administrators'. The mail exchange writes none (the accounts a bank's
    // answer brings wait in their file for the user's import), so its task
    // gives no account.
    // The administrators, whom the procedures refuse nothing, see every one.
    // Each rule is one call of the owner's function (serverguards.cpp).
    const std::string accountWrite = "orn_account_rule(OrnAccounts, 1)";
    const std::string accountSeen = "orn_account_rule(OrnAccounts, 0)";
    p.Secure("OrnAccounts");
    p.Policy("OrnAccounts", "orn_see", "SELECT", accountSeen);
    p.Policy("OrnAccounts", "orn_add", "INSERT", accountWrite);
    p.Policy("OrnAccounts", "orn_change", "UPDATE", accountWrite + " AND " + accountSeen, accountWrite);
    p.Policy("OrnAccounts", "orn_remove", "DELETE", accountWrite + " AND " + accountSeen);
    // The directories of the budget's payments, the tax inspectorates and
    // the local budgets: every user reads them, the holders of their window's
    // task write them.
    for (const auto& [table, task] : kTaskDirectories) {
        const std::string write = "orn_holds_task(" + me + ", " + std::to_string(task) + ")";
        p.Secure(table);
        p.Policy(table, "orn_see", "SELECT", "true");
        p.Policy(table, "orn_add", "INSERT", write);
        p.Policy(table, "orn_change", "UPDATE", write);
        p.Policy(table, "orn_remove", "DELETE", write);
        pg.ExecNative("GRANT INSERT, UPDATE, DELETE ON " + Policies::ToLower(table) + " TO " + users);
    }
    // The mail carrier's extended parameters are the exchange's and the
    // administrators' (as every engine's procedure keeps them); the rest of
    // the values every user keeps with his dictionaries.
    {
        const std::string write = "(AddParams.TypeObject <> " + std::to_string(kMailCarrierParams) +
                                  " OR orn_is_administrator() OR orn_exchange_right())";
        p.Secure("AddParams");
        p.Policy("AddParams", "orn_see", "SELECT", "true");
        p.Policy("AddParams", "orn_add", "INSERT", write);
        p.Policy("AddParams", "orn_change", "UPDATE", write);
        p.Policy("AddParams", "orn_remove", "DELETE", write);
    }
    // What the program reads as its own words and settings for the whole
    // office is the administrators' (kOfficeSettingsTypes, as every engine's
    // procedures keep it: OfficeSettingsRefused), and the mail carrier's
    // record is the exchange's too (MailCarrierRecord); the rest of the
    // analytic codes (counterparties, purposes) every user keeps.
    {
        const std::string notSettings =
            "((" + NotOfficeSettingsType("AnalyticCodes.AnalyticType") + " OR orn_is_administrator()) AND (NOT " +
            MailCarrierRecord("AnalyticCodes") + " OR orn_is_administrator() OR orn_exchange_right()))";
        p.Secure("AnalyticCodes");
        p.Policy("AnalyticCodes", "orn_see", "SELECT", "true");
        p.Policy("AnalyticCodes", "orn_add", "INSERT", notSettings);
        p.Policy("AnalyticCodes", "orn_change", "UPDATE", notSettings);
        p.Policy("AnalyticCodes", "orn_remove", "DELETE", notSettings);
    }
    // The statements loaded from the bank's answers go with their account
    // (the exchange stores those of the others through its functions): one
    // he sees, and none of its numbers taken from him, whatever its currency.
    // Their turnovers and lines go with the statement. They are the bank's
    // answers, stored by the exchange (and the administrators) alone; nobody
    // changes a statement's rows, and only the day's running ones are taken
    // away, for the next to take their place: the bank's final statement
    // stays as it came.
    // Each rule is one call of the owner's function (serverguards.cpp), and
    // the rows are read through its set-returning functions.
    const std::string statementAccount =
        "orn_statement_account(Zu_Statement.AccBalance, Zu_Statement.AccClient, Zu_Statement.AccKey)";
    p.Secure("Zu_Statement");
    p.Policy("Zu_Statement", "orn_see", "SELECT", statementAccount);
    p.Policy("Zu_Statement", "orn_add", "INSERT", "orn_exchange_right() AND " + statementAccount);
    p.Drop("Zu_Statement", "orn_change");
    p.Policy("Zu_Statement", "orn_remove", "DELETE",
             "orn_exchange_right() AND Zu_Statement.IsTotal = 0 AND " + statementAccount + " AND " +
                 RunningStatementGoes("Zu_Statement"));
    for (const char* part : {"Zu_Turn", "Zu_StateRec"}) {
        const std::string of = "orn_statement_rule(" + std::string(part) + ".StatID, ";
        p.Secure(part);
        p.Policy(part, "orn_see", "SELECT", of + "false)");
        p.Policy(part, "orn_add", "INSERT", "orn_exchange_right() AND " + of + "false)");
        p.Drop(part, "orn_change");
        p.Policy(part, "orn_remove", "DELETE",
                 "orn_exchange_right() AND " + of + "true) AND " + RunningStatementPartGoes(part));
    }
    pg.ExecNative("REVOKE UPDATE ON zu_statement, zu_turn, zu_staterec FROM " + users);
    // A password's validity: its login reads his own; the date is written by
    // the password's change (orn_set_login_password), the days by the
    // administrators.
    p.Secure("PasswordDays");
    p.Policy("PasswordDays", "orn_own", "ALL", "PasswordDays.LoginName = session_user");
    p.Policy("PasswordDays", "orn_admins", "ALL", "true", {}, admins);
    // The exchange's own records. The bank's messages are stored by the
    // exchange alone and read by everyone; the marks of what it stored
    // (replays are stored once) are added, never taken back; a claim on a
    // query being sent is the exchange's, or the user's on his own query.
    const std::string exchange = "orn_exchange_right()";
    for (const char* t : {"OrnBankMsg", "OrnBankMsgText"}) {
        p.Secure(t);
        p.Policy(t, "orn_see", "SELECT", "true");
        p.Policy(t, "orn_add", "INSERT", exchange);
    }
    const std::string ownClaim = exchange + " OR " + Parent("OrnSendClaims", "OrnQuery", Rule::Own);
    guarded("OrnSendClaims", exchange + " OR " + Parent("OrnSendClaims", "OrnQuery", Rule::Listed), ownClaim);
    // The certificates everyone trusts: a user registers his own key's
    // certificate, a client's and not yet trusted; the rest is the
    // administrators'.
    p.Secure("SUOK_CERTS");
    p.Policy("SUOK_CERTS", "orn_see", "SELECT", "true");
    // His row waits (State 2) for an administrator to trust it: until then it
    // registers no key and gives no right.
    p.Policy("SUOK_CERTS", "orn_add", "INSERT", "SUOK_CERTS.IsBank = 0 AND SUOK_CERTS.State = 2");
    p.Policy("SUOK_CERTS", "orn_admins", "ALL", "true", {}, admins);
    // A signature is written by the signing's function alone (orn_save_sign);
    // a user takes back one he may, and the query leaves the sending states.
    pg.ExecNative("REVOKE INSERT, UPDATE ON ornquerysign FROM " + users);
    pg.ExecNative("GRANT SELECT, INSERT, UPDATE, DELETE ON ornquerysign TO " + admins);
    // What the exchange writes of the bank's answers: the files it took and
    // the IBANs of the accounts; the administrators may correct them.
    const std::string keepers = "(orn_is_administrator() OR orn_exchange_right())";
    for (const char* t : {"OrnFiles", "OrnAccIBAN"}) {
        p.Secure(t);
        p.Policy(t, "orn_see", "SELECT", "true");
        for (const auto& [name, verb] : {std::pair{"orn_add", "INSERT"}, std::pair{"orn_change", "UPDATE"},
                                         std::pair{"orn_remove", "DELETE"}})
            p.Policy(t, name, verb, keepers);
    }
    // The parameters of a register's document go with the document.
    {
        const std::string doc = "EXISTS (SELECT 1 FROM OrnCR_ReestrDoc d WHERE d.ReestrID = "
                                "OrnCR_ReestrDocParams.ReestrID AND d.Num = OrnCR_ReestrDocParams.Num";
        const std::string written =
            doc + " AND (d.QueryID = 0 OR EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = d.QueryID AND "
                  "(q.Officer <> 0 OR orn_exchange_right()))))";
        guarded("OrnCR_ReestrDocParams", doc + ")", written);
    }
    pg.ExecNative("REVOKE INSERT, UPDATE, DELETE ON passworddays FROM " + users);
    pg.ExecNative("REVOKE UPDATE, DELETE ON ornbankmsg, ornbankmsgtext, suok_certs FROM " + users);
    pg.ExecNative("GRANT SELECT, INSERT, UPDATE, DELETE ON passworddays, ornbankmsg, ornbankmsgtext, "
                  "suok_certs TO " +
                  admins);
    // The mail's marks are written by the exchange's transactions alone,
    // through the owner's function (orn_mail_mark); the office's secret is
    // read by the owner's function of the Message-ID keys, and by an
    // administrator's dump of the database, never by a user.
    pg.ExecNative("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON ornmailprocessed FROM " + users + ", " + admins);
    pg.ExecNative("GRANT SELECT ON ornmailprocessed TO " + users + ", " + admins);
    pg.ExecNative("REVOKE ALL ON ornofficesecret FROM PUBLIC, " + users + ", " + admins);
    pg.ExecNative("GRANT SELECT ON ornofficesecret TO " + admins);
    ApplyRecordGuards(db);
    ApplySessionGuards(db, roles);
}

// The server's advisory-lock functions, by their signatures.
const char* const kAdvisoryLockFunctions =
    "SELECT p.oid::regprocedure::text AS fn FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON "
    "n.oid = p.pronamespace WHERE n.nspname = 'pg_catalog' AND p.proname LIKE 'pg\\_%advisory\\_%'";

// Whether nobody but the owner (and a superuser) may call them.
bool AdvisoryLocksKept(PgConnection& c) {
    PgStatement st(c, std::string("SELECT count(*) FROM (") + kAdvisoryLockFunctions +
                          ") f WHERE pg_catalog.has_function_privilege('public', f.fn, 'EXECUTE') OR "
                          "pg_catalog.has_function_privilege((SELECT Users FROM OrnServerRoles), f.fn, "
                          "'EXECUTE')");
    return st.Step() && AsLong(st.Column(0)) == 0;
}

// The office's logins role makes, changes and drops the logins of its users
// and gives them the office's groups: the owner role has no right over any
// other role of the server, the logins role (CREATEROLE, no member, no
// logon) owns these functions alone, in a schema of its own. They read
// nothing the owner may change: the office's roles are written into them,
// and each checks its caller and its login itself. The owner's functions
// call them (orn_make_login, orn_set_login_password, orn_drop_login,
// orn_sync_administrators, orn_login_reads_views).
const char* const kLoginsFunctions[][2] = {
    // An office's own login: a login of the users' group, with no right on
    // the server and a member of no role but the office's two groups.
    {"own_login(p_login pg_catalog.text) RETURNS pg_catalog.bool LANGUAGE plpgsql STABLE",
     R"SQL(BEGIN
  RETURN EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = p_login AND r.rolcanlogin
    AND NOT (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls)
    AND EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                WHERE m.member = r.oid AND g.rolname = @USERS@)
    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                    WHERE m.member = r.oid AND g.rolname NOT IN (@USERS@, @ADMINS@)));
END)SQL"},
    // Whether the session's login holds the administrators' group.
    {"administrator() RETURNS pg_catalog.bool LANGUAGE plpgsql STABLE",
     R"SQL(BEGIN
  RETURN pg_catalog.pg_has_role(session_user, (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = @ADMINS@),
    'MEMBER') IS TRUE;
END)SQL"},
    // What every login of the office has: the owner holds its rights, to end
    // its sessions when an administrator asks (orn_end_session: the server
    // lets a role signal the sessions of the roles whose rights it has); it
    // reads the accounts and the statements through their views (orn_rows)
    // in this database; it holds no more connections at once than a
    // workstation needs. False for a role that is not the office's own.
    {"keep_login(p_login pg_catalog.text) RETURNS pg_catalog.bool LANGUAGE plpgsql",
     R"SQL(DECLARE u oid; o oid;
BEGIN
  IF NOT orn_logins.administrator() THEN
    RAISE EXCEPTION 'only an administrator changes logins' USING ERRCODE = '42501';
  END IF;
  IF NOT orn_logins.own_login(p_login) THEN
    RETURN false;
  END IF;
  SELECT r.oid INTO u FROM pg_catalog.pg_roles r WHERE r.rolname = p_login;
  SELECT r.oid INTO o FROM pg_catalog.pg_roles r WHERE r.rolname = @OWNER@;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m WHERE m.roleid = u AND m.member = o) THEN
    EXECUTE pg_catalog.format('GRANT %I TO %I', p_login, @OWNER@);
  END IF;
  EXECUTE pg_catalog.format('ALTER ROLE %I IN DATABASE %I SET search_path = orn_rows, public', p_login,
    pg_catalog.current_database());
  IF (SELECT r.rolconnlimit FROM pg_catalog.pg_roles r WHERE r.oid = u) < 0 THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I CONNECTION LIMIT @CONNECTIONS@', p_login);
  END IF;
  RETURN true;
END)SQL"},
    // A new user's login, made by an administrator with the verifier the
    // client made of the password, a member of the users' group.
    {"make_login(p_login pg_catalog.text, p_verifier pg_catalog.text) RETURNS pg_catalog.void LANGUAGE plpgsql",
     R"SQL(BEGIN
  IF NOT orn_logins.administrator() THEN
    RAISE EXCEPTION 'only an administrator makes logins' USING ERRCODE = '42501';
  END IF;
  IF p_verifier IS NULL OR p_verifier NOT LIKE 'SCRAM-SHA-256$%' THEN
    RAISE EXCEPTION 'a password verifier is expected' USING ERRCODE = '22023';
  END IF;
  EXECUTE pg_catalog.format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS '
    'INHERIT PASSWORD %L CONNECTION LIMIT @CONNECTIONS@ IN ROLE %I', p_login, p_verifier, @USERS@);
  PERFORM orn_logins.keep_login(p_login);
END)SQL"},
    // A login's new password: the user's own, or any user's for an
    // administrator.
    {"set_password(p_login pg_catalog.text, p_verifier pg_catalog.text) RETURNS pg_catalog.void LANGUAGE plpgsql",
     R"SQL(BEGIN
  IF p_login IS DISTINCT FROM session_user::text AND NOT orn_logins.administrator() THEN
    RAISE EXCEPTION 'only an administrator changes another user''s password' USING ERRCODE = '42501';
  END IF;
  IF NOT orn_logins.own_login(p_login) THEN
    RAISE EXCEPTION 'no such login' USING ERRCODE = '42704';
  END IF;
  IF p_verifier IS NULL OR p_verifier NOT LIKE 'SCRAM-SHA-256$%' THEN
    RAISE EXCEPTION 'a password verifier is expected' USING ERRCODE = '22023';
  END IF;
  EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', p_login, p_verifier);
END)SQL"},
    // A login an administrator deleted: its role goes (or, while a session
    // of it still holds objects, loses its logon and group).
    {"drop_login(p_login pg_catalog.text) RETURNS pg_catalog.void LANGUAGE plpgsql",
     R"SQL(BEGIN
  IF NOT orn_logins.administrator() THEN
    RAISE EXCEPTION 'only an administrator drops logins' USING ERRCODE = '42501';
  END IF;
  IF NOT orn_logins.own_login(p_login) THEN
    RAISE EXCEPTION 'no such login' USING ERRCODE = '42704';
  END IF;
  BEGIN
    EXECUTE pg_catalog.format('DROP ROLE %I', p_login);
  EXCEPTION WHEN dependent_objects_still_exist THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I NOLOGIN', p_login);
    EXECUTE pg_catalog.format('REVOKE %I FROM %I', @USERS@, p_login);
  END;
END)SQL"},
    // A login gets or loses the administrators' group.
    {"set_administrator(p_login pg_catalog.text, p_admin pg_catalog.bool) RETURNS pg_catalog.void "
     "LANGUAGE plpgsql",
     R"SQL(BEGIN
  IF NOT orn_logins.administrator() THEN
    RAISE EXCEPTION 'only an administrator gives the administrators'' rights' USING ERRCODE = '42501';
  END IF;
  IF NOT orn_logins.own_login(p_login) THEN
    RAISE EXCEPTION 'no such login' USING ERRCODE = '42704';
  END IF;
  IF p_admin THEN
    EXECUTE pg_catalog.format('GRANT %I TO %I', @ADMINS@, p_login);
  ELSE
    EXECUTE pg_catalog.format('REVOKE %I FROM %I', @ADMINS@, p_login);
  END IF;
END)SQL"},
};

// Makes the logins role's schema and functions in the office's database, on
// the maker's connection there (the maker a member of the logins role): a
// schema of that name someone else owns (a restored dump's, the owner's)
// goes first, with all it holds.
void MakeLoginsFunctions(PgConnection& c, const ServerRoles& roles, const std::string& logins) {
    c.ExecNative("SET search_path = pg_catalog, pg_temp");
    auto literal = [&](const std::string& v) {
        PgStatement st(c, "SELECT pg_catalog.quote_literal(CAST(? AS pg_catalog.text))");
        st.Bind(1, Value(v));
        st.Step();
        return AsText(st.Column(0));
    };
    bool foreign = false;
    {
        PgStatement st(c, "SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.nspname OPERATOR(pg_catalog.=) "
                          "'orn_logins' AND pg_catalog.pg_get_userbyid(n.nspowner) OPERATOR(pg_catalog.<>) "
                          "CAST(? AS pg_catalog.name)");
        st.Bind(1, Value(logins));
        foreign = st.Step();
    }
    if (foreign) c.ExecNative("DROP SCHEMA orn_logins CASCADE");
    const std::string role = c.QuoteName(logins), owner = c.QuoteName(roles.owner);
    c.ExecNative("CREATE SCHEMA IF NOT EXISTS orn_logins AUTHORIZATION " + role);
    c.ExecNative("SET ROLE " + role);
    const std::pair<const char*, std::string> names[] = {{"@USERS@", literal(roles.users)},
                                                         {"@ADMINS@", literal(roles.admins)},
                                                         {"@OWNER@", literal(roles.owner)},
                                                         {"@CONNECTIONS@", std::to_string(kLoginConnections)}};
    for (const auto& [head, text] : kLoginsFunctions) {
        std::string body = text;
        for (const auto& [at, value] : names)
            for (size_t i; (i = body.find(at)) != std::string::npos;)
                body.replace(i, std::strlen(at), value);
        const std::string signature = std::string(head).substr(0, std::string(head).find(" RETURNS"));
        c.ExecNative("CREATE OR REPLACE FUNCTION orn_logins." + std::string(head) +
                     " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS " + literal(body));
        c.ExecNative("REVOKE ALL ON FUNCTION orn_logins." + signature + " FROM PUBLIC");
        c.ExecNative("GRANT EXECUTE ON FUNCTION orn_logins." + signature + " TO " + owner);
    }
    c.ExecNative("REVOKE ALL ON SCHEMA orn_logins FROM PUBLIC");
    c.ExecNative("GRANT USAGE ON SCHEMA orn_logins TO " + owner);
    c.ExecNative("RESET ROLE");
}

} // namespace

ServerRoles RolesOfDatabase(const std::string& database) {
    return {database + "_owner", database + "_users", database + "_admins"};
}

std::string LoginsRoleOf(const std::string& database) {
    return database + "_logins";
}

bool HasServerLogins(Database& db) {
    return db.IsServer() && db.HasTable("OrnServerRoles");
}

std::string LockHoldersNote(Database& db) {
    PgConnection* pg = db.Server();
    if (!pg || pg->InError() || !HasServerLogins(db)) return {};
    std::string note;
    try {
        AtomicScope scope(db, false);
        // Those that may hold what it waited for: a session listed for its
        // many locks or its long run alone is the sessions window's.
        Statement st(db,
                     "SELECT Login, Name, Program, Since FROM orn_lock_holders() WHERE Blocks > 0 OR State "
                     "LIKE 'idle in transaction%' ORDER BY Blocks DESC, Since LIMIT 3");
        while (st.Step()) {
            const std::string name = st.Text(1), program = st.Text(2);
            note += std::string(note.empty() ? "" : "; ") + "сеанс пользователя " + st.Text(0) +
                    (name.empty() ? "" : " (" + name + ")") + ", программа " +
                    (program.empty() ? std::string("не названа") : program) + ", транзакция открыта с " +
                    st.Text(3);
        }
        scope.Commit();
    } catch (const DbError&) {
        return {};
    }
    return note.empty() ? note
                        : "Запрос ждал блокировку дольше допустимого. Ее держит " + note +
                              ". Администратор может завершить этот сеанс (\"Сеансы пользователей\")";
}

bool IsPlainServerUser(Database& db) {
    if (!HasServerLogins(db)) return false;
    Statement st(db, "SELECT CASE WHEN orn_is_login(session_user) AND NOT orn_is_administrator() THEN 1 "
                     "ELSE 0 END");
    return st.Step() && st.Long(0) != 0;
}

void MakeServerLogin(Database& db, const std::string& login, const std::string& password) {
    if (login.size() > kMaxServerLogin)
        throw DbError(SQLITE_TOOBIG, "the login name is too long for the server");
    Statement st(db, "SELECT orn_make_login(?, ?)");
    st.Bind(1, login).Bind(2, db.Server()->PasswordVerifier(login, password));
    st.Run();
}

void SetServerLoginPassword(Database& db, const std::string& login, const std::string& password) {
    Statement st(db, "SELECT orn_set_login_password(?, ?)");
    st.Bind(1, login).Bind(2, db.Server()->PasswordVerifier(login, password));
    st.Run();
}

void RunUpgradePackage(Database& db, const UpgradePackage& package) {
    {
        Statement st(db, "SELECT count(*) FROM OrnUpgradeApplied WHERE Name = ?");
        st.Bind(1, package.name);
        if (st.Step() && st.Long(0) > 0)
            throw DbError(SQLITE_CONSTRAINT, "the package " + package.name + " is installed already");
    }
    AtomicScope scope(db, true);
    for (size_t i = 0; i < package.texts.size(); ++i) {
        Call call(db);
        if (RunLanguageCommand(call, package.texts[i], {}) != kOk) {
            std::string why = call.Message();
            // "E#code#text": the server's reason.
            if (why.rfind("E#", 0) == 0 && why.find('#', 2) != std::string::npos)
                why = why.substr(why.find('#', 2) + 1);
            throw DbError(SQLITE_ERROR, "the package " + package.name + ": file " + std::to_string(i + 1) +
                                            " of " + std::to_string(package.texts.size()) +
                                            " is refused: " + why);
        }
    }
    Run(db, "INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES (?, to_char(current_date, 'DD.MM.YYYY'))",
        {package.name});
    scope.Commit();
}

AdminLogin MakeOfficeDatabase(const ServerSettings& maker, const std::string& name,
                              const std::string& adminLogin, const std::string& adminPassword,
                              OfficeNames names, bool* advisoryGuard, const UpgradePackage* package) {
    const ServerRoles roles = RolesOfDatabase(name);
    // What this run made, taken back when it fails: a run that cannot finish
    // leaves the server as it found it.
    std::vector<std::string> madeRoles;
    bool madeDatabase = false, grantedOwner = false, grantedLogins = false;
    const std::string loginsRole = LoginsRoleOf(name);
    AdminLogin result = AdminLogin::None;
    // The owner's session logs on as a login made for this run, a member of
    // the owner role alone, dropped at the run's end: whatever code of the
    // owner's it runs (a trigger, a function it calls, one that says RESET
    // ROLE or SET SESSION AUTHORIZATION DEFAULT) has the owner's rights and
    // never the maker's.
    std::string ownLogin;
    try {
        PgConnection m(maker);
        auto exists = [&](const char* sql, const std::string& v) {
            PgStatement st(m, sql);
            st.Bind(1, Value(v));
            return st.Step();
        };
        const std::string owner = m.QuoteName(roles.owner), users = m.QuoteName(roles.users),
                          admins = m.QuoteName(roles.admins), logins = m.QuoteName(loginsRole);
        m.Exec("SELECT pg_advisory_lock(738502)");
        // The administrator named: a login this run makes, or this office's
        // administrator already; a role of that name for anything else is
        // reported before anything is made.
        if (!adminLogin.empty()) {
            if (adminLogin.size() > kMaxServerLogin)
                throw DbError(SQLITE_TOOBIG, "the login name is too long for the server");
            PgStatement st(m,
                           "SELECT CASE WHEN r.rolcanlogin AND EXISTS (SELECT 1 FROM pg_catalog.pg_roles g "
                           "WHERE g.rolname = ? AND pg_catalog.pg_has_role(r.oid, g.oid, 'MEMBER')) THEN 1 "
                           "ELSE 0 END FROM pg_catalog.pg_roles r WHERE r.rolname = ?");
            st.Bind(1, Value(roles.admins));
            st.Bind(2, Value(adminLogin));
            if (st.Step()) {
                if (AsLong(st.Column(0)) == 0)
                    throw DbError(SQLITE_ERROR, "the server has a role named \"" + adminLogin +
                                                    "\" already, not a login of the administrators of " +
                                                    name +
                                                    ": name another with --admin, or drop that role first");
                result = AdminLogin::Kept;
            }
        }
        // The owner makes no role (it had CREATEROLE once): the office's
        // logins role does, through its own functions alone
        // (MakeLoginsFunctions). It logs on never and no role is a member of
        // it but the maker, while this run lasts; a role of its name that
        // logs on or has members is refused before anything is made.
        if (exists("SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = ? AND (r.rolcanlogin OR r.rolsuper "
                   "OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m WHERE m.roleid = r.oid AND "
                   "m.member <> (SELECT u.oid FROM pg_catalog.pg_roles u WHERE u.rolname = current_user)))",
                   loginsRole))
            throw DbError(SQLITE_ERROR, "the server has a role named \"" + loginsRole +
                                            "\" already that logs on or has members, not the logins role of " +
                                            name + ": drop that role first");
        if (!exists("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ?", roles.owner)) {
            m.ExecNative("CREATE ROLE " + owner + " NOLOGIN");
            madeRoles.push_back(roles.owner);
        } else
            m.ExecNative("ALTER ROLE " + owner + " NOCREATEROLE");
        for (const std::string* g : {&roles.users, &roles.admins})
            if (!exists("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ?", *g)) {
                m.ExecNative("CREATE ROLE " + m.QuoteName(*g) + " NOLOGIN");
                madeRoles.push_back(*g);
            }
        if (!exists("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = ?", loginsRole)) {
            m.ExecNative("CREATE ROLE " + logins + " NOLOGIN NOINHERIT CREATEROLE");
            madeRoles.push_back(loginsRole);
        } else
            m.ExecNative("ALTER ROLE " + logins + " NOLOGIN NOINHERIT CREATEROLE");
        // The logins role gives the groups to logins; the owner holds their
        // rights and gives them to nobody.
        m.ExecNative("GRANT " + users + ", " + admins + " TO " + logins + " WITH ADMIN OPTION");
        m.ExecNative("GRANT " + users + ", " + admins + " TO " + owner);
        m.ExecNative("REVOKE ADMIN OPTION FOR " + users + ", " + admins + " FROM " + owner);
        // The maker makes the logins role's functions as that role.
        if (exists("SELECT 1 WHERE NOT pg_catalog.pg_has_role(current_user, ?, 'MEMBER')", loginsRole)) {
            m.ExecNative("GRANT " + logins + " TO CURRENT_USER");
            grantedLogins = true;
        }
        // A maker who is no superuser (CREATEROLE and CREATEDB) acts as the
        // owner while this run lasts: the server gives a database, and the
        // objects in it, only to a role its giver is a member of.
        if (exists("SELECT 1 WHERE NOT pg_catalog.pg_has_role(current_user, ?, 'USAGE')", roles.owner)) {
            m.ExecNative("GRANT " + owner + " TO CURRENT_USER");
            grantedOwner = true;
        }
        const std::string db = m.QuoteName(name);
        if (!exists("SELECT 1 FROM pg_catalog.pg_database WHERE datname = ?", name)) {
            m.ExecNative("CREATE DATABASE " + db + " OWNER " + owner + " ENCODING 'UTF8' TEMPLATE template0");
            madeDatabase = true;
        } else
            m.ExecNative("ALTER DATABASE " + db + " OWNER TO " + owner);
        m.ExecNative("REVOKE ALL ON DATABASE " + db + " FROM PUBLIC");
        // A transaction left open holds what it locked: the server ends it.
        m.ExecNative("ALTER DATABASE " + db + " SET idle_in_transaction_session_timeout = '10min'");
        KeepUsersToTheirDatabase(m, roles, name);
        m.Exec("SELECT pg_advisory_unlock(738502)");

        ServerSettings target = maker;
        target.database = name;
        {
            // A database made before the roles: its objects pass to the owner.
            // A table's own sequences (its serial and identity columns) go with
            // the table; the server refuses them another owner of their own.
            PgConnection c(target);
            std::vector<std::pair<std::string, char>> objects;
            PgStatement st(
                c, "SELECT c.relname, c.relkind FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                   "ON n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'S') "
                   "AND pg_catalog.pg_get_userbyid(c.relowner) <> ? AND NOT (c.relkind = 'S' AND EXISTS "
                   "(SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_class'::regclass "
                   "AND d.objid = c.oid AND d.refclassid = 'pg_catalog.pg_class'::regclass "
                   "AND d.deptype IN ('a', 'i')))");
            st.Bind(1, Value(roles.owner));
            while (st.Step())
                objects.emplace_back(AsText(st.Column(0)), AsText(st.Column(1))[0]);
            for (const auto& [table, kind] : objects)
                c.ExecNative(std::string(kind == 'S'   ? "ALTER SEQUENCE "
                                         : kind == 'v' ? "ALTER VIEW "
                                                       : "ALTER TABLE ") +
                             "public." + c.QuoteName(table) + " OWNER TO " + c.QuoteName(roles.owner));
            std::vector<std::string> functions;
            PgStatement fn(
                c,
                "SELECT p.oid::regprocedure::text FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n "
                "ON n.oid = p.pronamespace WHERE n.nspname = 'public' "
                "AND pg_catalog.pg_get_userbyid(p.proowner) <> ?");
            fn.Bind(1, Value(roles.owner));
            while (fn.Step())
                functions.push_back(AsText(fn.Column(0)));
            // regprocedure's text is the server's own quoting of the name and types.
            for (const std::string& f : functions)
                c.ExecNative("ALTER FUNCTION " + f + " OWNER TO " + c.QuoteName(roles.owner));
        }
        {
            PgConnection c(target);
            MakeLoginsFunctions(c, roles, loginsRole);
        }
        {
            // A session advisory lock is held for as long as its session
            // lasts, and enough of them fill the server's lock table: nobody
            // logs on then, the administrator included. The owner's functions
            // alone take them here; only a superuser may say so of the
            // server's own functions.
            PgConnection c(target);
            PgStatement su(c, "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = current_user AND rolsuper");
            if (su.Step()) {
                std::vector<std::string> locks;
                PgStatement fn(c, kAdvisoryLockFunctions);
                while (fn.Step())
                    locks.push_back(AsText(fn.Column(0)));
                for (const std::string& f : locks) {
                    c.ExecNative("REVOKE EXECUTE ON FUNCTION " + f + " FROM PUBLIC");
                    c.ExecNative("GRANT EXECUTE ON FUNCTION " + f + " TO " + c.QuoteName(roles.owner));
                }
            }
        }
        ServerSettings owners = target;
        {
            const std::string suffix = logins::NewSalt(), password = logins::NewSalt();
            if (suffix.size() < 12 || password.empty())
                throw DbError(SQLITE_ERROR, "no random password could be made for the owner's session");
            const std::string login = "make_" + suffix.substr(0, 12);
            PgStatement st(m, "SELECT format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                              "NOREPLICATION NOBYPASSRLS INHERIT PASSWORD %L VALID UNTIL %L IN ROLE %I', ?::text, "
                              "?::text, (pg_catalog.now() + interval '1 day')::text, ?::text)");
            st.Bind(1, Value(login));
            st.Bind(2, Value(m.PasswordVerifier(login, password)));
            st.Bind(3, Value(roles.owner));
            st.Step();
            const std::string sql = AsText(st.Column(0));
            m.ExecNative(sql);
            ownLogin = login;
            owners.user = login;
            owners.password = password;
        }
        owners.role = roles.owner;
        try {
            PgConnection probe(owners);
        } catch (const DbError& e) {
            throw DbError(e.SqliteCode(), "the owner's session cannot log on as this run's own login " + ownLogin +
                                        " (a member of " + roles.owner + "): pg_hba.conf must let the owner's "
                                        "members log on to " + name + " with a password from here (" + e.what() +
                                        ")");
        }
        {
            Database db(owners); // the schema made or upgraded as the owner
            if (package) RunUpgradePackage(db, *package);
            ApplyServerRights(db, roles);
            if (madeDatabase && names == OfficeNames::Own) ForgetDemoOrganisation(db);
            if (!adminLogin.empty() && result != AdminLogin::Kept) {
                // The named administrator's login takes the seeded
                // administrator's place (officer 1), whatever name the seed
                // gave him: the seed's is a placeholder without a login.
                AtomicScope scope(db, true);
                MakeServerLogin(db, adminLogin, adminPassword);
                // The seed's row of that name is kept (a row deleted takes its
                // login role with it).
                Run(db, "UPDATE Officers SET LoginName = ? WHERE OfficerID = 1", {adminLogin});
                Run(db, "DELETE FROM OrnLogins WHERE Officer = 1 AND LoginName <> ?", {adminLogin});
                Run(db, "UPDATE OrnLogins SET Officer = 1 WHERE LoginName = ?", {adminLogin});
                Run(db,
                    "INSERT INTO OrnLogins(LoginName, Officer) SELECT ?, 1 WHERE NOT EXISTS "
                    "(SELECT 1 FROM OrnLogins WHERE LoginName = ?)",
                    {adminLogin, adminLogin});
                scope.Commit();
                result = AdminLogin::Made;
            }
        }
        if (advisoryGuard) {
            PgConnection c(owners);
            *advisoryGuard = AdvisoryLocksKept(c);
        }
        {
            // What the session made as its own login (not as the owner)
            // becomes the owner's, and the login holds nothing when it goes.
            owners.role.clear();
            PgConnection c(owners);
            c.ExecNative("SET ROLE NONE");
            c.ExecNative("REASSIGN OWNED BY SESSION_USER TO " + owner);
            c.ExecNative("DROP OWNED BY SESSION_USER");
        }
        m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(ownLogin));
        ownLogin.clear();
        if (grantedOwner) m.ExecNative("REVOKE " + owner + " FROM CURRENT_USER");
        if (grantedLogins) m.ExecNative("REVOKE " + logins + " FROM CURRENT_USER");
    } catch (...) {
        try {
            if (!ownLogin.empty()) {
                PgConnection m(maker);
                m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(ownLogin));
            }
        } catch (const std::exception&) {
            // Valid for a day: the first failure is the one to report.
        }
        try {
            if (grantedLogins) {
                PgConnection m(maker);
                m.ExecNative("REVOKE " + m.QuoteName(loginsRole) + " FROM CURRENT_USER");
            }
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        try {
            if (madeDatabase) DropServerDatabase(maker, name);
            if (!madeRoles.empty()) {
                PgConnection m(maker);
                for (auto r = madeRoles.rbegin(); r != madeRoles.rend(); ++r)
                    m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(*r));
            }
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
    return result;
}

bool UsersHoldNoAdvisoryLock(const ServerSettings& office) {
    PgConnection c(office);
    return AdvisoryLocksKept(c);
}

void DropOfficeRoles(const ServerSettings& maker, const std::string& name) {
    PgConnection m(maker);
    const ServerRoles roles = RolesOfDatabase(name);
    std::vector<std::string> logins;
    PgStatement st(m,
                   "SELECT u.rolname FROM pg_catalog.pg_auth_members a JOIN pg_catalog.pg_roles g ON g.oid = "
                   "a.roleid JOIN pg_catalog.pg_roles u ON u.oid = a.member WHERE g.rolname = ? "
                   "AND u.rolcanlogin AND NOT u.rolsuper");
    st.Bind(1, Value(roles.users));
    while (st.Step())
        logins.push_back(AsText(st.Column(0)));
    for (const std::string& l : logins)
        m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(l));
    const std::string loginsRole = LoginsRoleOf(name);
    for (const std::string* r : {&roles.users, &roles.admins, &roles.owner, &loginsRole})
        m.ExecNative("DROP ROLE IF EXISTS " + m.QuoteName(*r));
}

} // namespace orn::db
