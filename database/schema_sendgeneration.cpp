// The sending generation: how a database that is an older copy of itself is
// known (its file put back from a copy, a cluster started from a copy of the
// server's files). The database keeps its origin (drawn once, when it is made,
// so every copy holds it) and a generation every sending session moves on;
// the program folder of each sending program keeps the last generation it saw
// of that origin (mail/sendinggeneration.cpp). A database whose generation is
// behind what a folder saw is a copy from before sendings that went: each
// order in a state from which it may have gone since is held from sending,
// waiting for the bank's answer (8) under the claim kept for an order that
// may have gone, until the answer is stored or a person frees it.
#include <string>

#include "database.h"
#include "pgsql.h"
#include "schema.h"

namespace orn::db {

namespace {

// The states from which an order may have gone since a copy was taken: new,
// prepared, short of signatures, ready, being sent and sent.
constexpr const char* kMayGoStates = "(0, 9, 14, 16, 17, 18, 28)";
// What a copy's order says in its answer, and the holder of the claims kept
// for them (the mail's kHeldAsCopy and its holder are the same).
constexpr const char* kHeldReason =
    "база данных - более старая копия: запрос мог уйти в банк после нее, ждет ответа банка";
constexpr const char* kCopyHolder = "older-copy/sent";

} // namespace

void CreateSendGenerationStep(PgConnection& pg);

void CreateSendGenerationTable(Database& db) {
    if (PgConnection* pg = db.Server()) {
        CreateSendGenerationStep(*pg);
        pg->ExecNative("CREATE TABLE IF NOT EXISTS OrnSendGeneration (Origin TEXT NOT NULL, Generation BIGINT NOT NULL)");
        pg->ExecNative("INSERT INTO OrnSendGeneration (Origin, Generation) SELECT md5(random()::text || "
                       "clock_timestamp()::text || pg_backend_pid()::text), 0 WHERE NOT EXISTS (SELECT 1 FROM "
                       "OrnSendGeneration)");
        return;
    }
    db.Exec("CREATE TABLE IF NOT EXISTS OrnSendGeneration (Origin TEXT NOT NULL, Generation INTEGER NOT NULL)");
    db.Exec("INSERT INTO OrnSendGeneration (Origin, Generation) SELECT lower(hex(randomblob(16))), 0 WHERE NOT "
            "EXISTS (SELECT 1 FROM OrnSendGeneration)");
}

std::string SendGenerationHoldStates() {
    return kMayGoStates;
}

// On an office's server: the step of the generation, with the hold of a copy's
// orders, by the owner's rights (a user's row policies hide the others'
// orders), for the exchange's users, its administrators and a connection of
// none of the users; the table is the function's alone to write.
void CreateSendGenerationStep(PgConnection& pg) {
    pg.ExecNative(std::string(R"SQL(DROP FUNCTION IF EXISTS orn_send_generation_step(bigint, text, text);
CREATE OR REPLACE FUNCTION orn_send_generation_step(p_seen bigint, OUT o_generation bigint, OUT o_held bigint) LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE v_old bigint;
BEGIN
  -- The users' rights where the database has them (an office's; a
  -- database of the program's alone has no users).
  IF pg_catalog.to_regprocedure('orn_exchange_right()') IS NOT NULL THEN
    IF orn_is_login(session_user) AND NOT orn_is_administrator() AND NOT orn_exchange_right() THEN
      RAISE EXCEPTION 'Поколение отправки ведет только обмен с банком' USING ERRCODE = '42501';
    END IF;
  END IF;
  SELECT g.Generation INTO v_old FROM OrnSendGeneration g LIMIT 1 FOR UPDATE;
  o_held := 0;
  IF p_seen > v_old THEN
    INSERT INTO OrnSendClaims (QueryID, Owner, Taken) SELECT q.ID, ')SQL" + std::string(kCopyHolder) + R"SQL(',
      to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') FROM OrnQuery q WHERE q.Status IN )SQL") +
                   kMayGoStates + R"SQL(
      ON CONFLICT (QueryID) DO UPDATE SET Owner = EXCLUDED.Owner, Taken = EXCLUDED.Taken;
    -- Each waits for the bank's answer (8); one a user's session may not put
    -- among the states the exchange sends from, for the signatures it lacks,
    -- keeps its state under the kept claim: signed, it waits all the same.
    IF pg_catalog.to_regprocedure('orn_signatures_missing(bigint,bigint)') IS NOT NULL
       AND orn_is_login(session_user) AND NOT orn_is_administrator() THEN
      UPDATE OrnQuery SET Status = CASE WHEN QueryType NOT IN (401, 601) AND orn_signatures_missing(ID, QueryType)
          THEN Status ELSE 8 END, ErrorType = 4, ErrorCode = -1, Answer = ')SQL" + kHeldReason +
                   R"SQL(' WHERE Status IN )SQL" + kMayGoStates + R"SQL(;
    ELSE
      UPDATE OrnQuery SET Status = 8, ErrorType = 4, ErrorCode = -1, Answer = ')SQL" + kHeldReason +
                   R"SQL(' WHERE Status IN )SQL" + kMayGoStates + R"SQL(;
    END IF;
    GET DIAGNOSTICS o_held = ROW_COUNT;
  END IF;
  o_generation := greatest(v_old, p_seen) + 1;
  UPDATE OrnSendGeneration SET Generation = o_generation;
END $$)SQL");
}

void CreateSendGenerationFunctions(Database& db, const std::string& users) { // users: quoted
    PgConnection* pg = db.Server();
    if (!pg) return;
    CreateSendGenerationStep(*pg);
    pg->ExecNative("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON OrnSendGeneration FROM " + users);
}

} // namespace orn::db
