// Tables of the mail module: the files received from the bank that the
// installation registers, the key name an officer signs and sends with, and
// the bank messages already stored.
#include <sys/random.h>

#include <cstdio>
#include <string>

#include "database.h"
#include "schema.h"
#include "serverrights_answers.h"

namespace orn::db {

void CreateMailTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE OrnFiles (
  ID INTEGER PRIMARY KEY,
  DateIn TEXT NOT NULL,
  Path TEXT NOT NULL);
ALTER TABLE Officers ADD COLUMN KeyName TEXT NOT NULL DEFAULT '';
-- Bank messages whose content is stored, by their Message-ID: a message that
-- an interrupted session stored but could not delete is not stored twice.
CREATE TABLE OrnMailProcessed (
  MessageID TEXT PRIMARY KEY,
  DateIn TEXT NOT NULL);
)SQL");
}

// The bank's branches with the addresses their mail goes to; an account
// belongs to the branch of its division code.
void CreateBranchMailTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE Zu_Branches (
  DivisionCode TEXT PRIMARY KEY,
  MFO INTEGER NOT NULL DEFAULT 0,
  EMail TEXT NOT NULL DEFAULT '');
)SQL");
}

// The journal's "Ответ" column is the query's answer text: the bank's result
// and its reason ("Отказано: Сумма платежа ... превышает предел банка"), kept
// by the database as the answer's lines come in, whoever stores them (the
// mail engine, the exchange's function on a server). A new result starts the
// text afresh; it holds at most the column's 255 characters.
void KeepAnswerTexts(Database& db) {
    if (db.IsServer()) {
        db.Exec(R"SQL(
CREATE OR REPLACE FUNCTION OrnQueryAnswerText() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
BEGIN
  IF NEW.OutputParam LIKE 'Result=%' THEN
    UPDATE OrnQuery SET Answer = left(substr(NEW.OutputParam, 8), 255) WHERE ID = NEW.QueryID;
  ELSIF NEW.OutputParam LIKE 'Reason=%' THEN
    UPDATE OrnQuery SET Answer = left(CASE WHEN coalesce(Answer, '') = '' THEN substr(NEW.OutputParam, 8)
      ELSE Answer || ': ' || substr(NEW.OutputParam, 8) END, 255) WHERE ID = NEW.QueryID;
  END IF;
  RETURN NULL;
END $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'ornqueryanswertext') THEN
    CREATE TRIGGER OrnQueryAnswerText AFTER INSERT ON OrnQueryAnswer
    FOR EACH ROW EXECUTE FUNCTION OrnQueryAnswerText();
  END IF;
END $$;
)SQL");
    } else {
        db.Exec(R"SQL(
CREATE TRIGGER IF NOT EXISTS OrnQueryAnswerResult AFTER INSERT ON OrnQueryAnswer
WHEN NEW.OutputParam GLOB 'Result=*' BEGIN
  UPDATE OrnQuery SET Answer = substr(NEW.OutputParam, 8, 255) WHERE ID = NEW.QueryID;
END;
CREATE TRIGGER IF NOT EXISTS OrnQueryAnswerReason AFTER INSERT ON OrnQueryAnswer
WHEN NEW.OutputParam GLOB 'Reason=*' BEGIN
  UPDATE OrnQuery SET Answer = substr(CASE WHEN coalesce(Answer, '') = '' THEN substr(NEW.OutputParam, 8)
    ELSE Answer || ': ' || substr(NEW.OutputParam, 8) END, 1, 255) WHERE ID = NEW.QueryID;
END;
)SQL");
    }
    // The queries answered before: their last result and reason.
    db.Exec(R"SQL(
UPDATE OrnQuery SET Answer = substr(coalesce(
    (SELECT substr(a.OutputParam, 8) FROM OrnQueryAnswer a WHERE a.QueryID = OrnQuery.ID
       AND a.OutputParam LIKE 'Result=%' ORDER BY a.NumLine DESC LIMIT 1), '') ||
  coalesce(': ' || (SELECT substr(a.OutputParam, 8) FROM OrnQueryAnswer a WHERE a.QueryID = OrnQuery.ID
       AND a.OutputParam LIKE 'Reason=%' ORDER BY a.NumLine DESC LIMIT 1), ''), 1, 255)
WHERE coalesce(Answer, '') = '' AND EXISTS (SELECT 1 FROM OrnQueryAnswer a WHERE a.QueryID = OrnQuery.ID
  AND (a.OutputParam LIKE 'Result=%' OR a.OutputParam LIKE 'Reason=%'));
)SQL");
}

// An order the bank refused, corrected and handed to the bank again (the mail
// marks it sent, or it goes online) shows no answer until the bank's new one
// comes: the refusal belonged to the text that went before. Its lines and its
// states stay where they are kept. Only an order leaving the states it is
// sent from clears it: an answered order never stands there, so the bank's
// word on what went stays as the answer's lines left it. On a server the
// trigger runs after the guards of the header (triggers fire by name), which
// keep the state's step to whoever may take it.
void ClearAnswersOfResentOrders(Database& db) {
    if (db.IsServer()) {
        db.Exec(R"SQL(
CREATE OR REPLACE FUNCTION orn_resent_answer() RETURNS trigger LANGUAGE plpgsql
SET search_path = public, pg_temp AS $$
BEGIN
  NEW.Answer := NULL;
  RETURN NEW;
END $$;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'orn_resent_answer') THEN
    CREATE TRIGGER orn_resent_answer BEFORE UPDATE ON OrnQuery FOR EACH ROW
    WHEN (OLD.Status IN (8, 9, 14, 17) AND NEW.Status IN (13, 18, 50) AND NEW.Answer IS NOT NULL)
    EXECUTE FUNCTION orn_resent_answer();
  END IF;
END $$;
)SQL");
        return;
    }
    db.Exec(R"SQL(
CREATE TRIGGER IF NOT EXISTS OrnQueryResentAnswer AFTER UPDATE OF Status ON OrnQuery
WHEN OLD.Status IN (8, 9, 14, 17) AND NEW.Status IN (13, 18, 50) AND NEW.Answer IS NOT NULL BEGIN
  UPDATE OrnQuery SET Answer = NULL WHERE ID = NEW.ID;
END;
)SQL");
}

// A program before this one marked a stored message by its Message-ID alone
// (the mark's whole text, "<...>" as the header gave it); the mark of a
// message's Message-ID is "message-id:" now, apart from the office's own
// marks, whose kind and ':' come first. The older marks become such marks,
// so that a message stored then and lying on the bank's server again is
// known for what it is.
void NameOlderMessageIdMarks(Database& db) {
    db.Exec(R"SQL(
INSERT INTO OrnMailProcessed(MessageID, DateIn)
  SELECT 'message-id:' || o.MessageID, o.DateIn FROM OrnMailProcessed o
  WHERE (o.MessageID LIKE '<%' OR o.MessageID NOT LIKE '%:%')
    AND NOT EXISTS (SELECT 1 FROM OrnMailProcessed n WHERE n.MessageID = 'message-id:' || o.MessageID);
DELETE FROM OrnMailProcessed WHERE MessageID LIKE '<%' OR MessageID NOT LIKE '%:%';
)SQL");
}

// The mail's marks are the exchange's (procedure OrnMailMark): each keeps
// the query whose answer wrote it, which the server's check at the commit
// asks. The office's secret, from which every order's Message-ID key is
// drawn, is made once, with the database (a database made before gets it
// now): every backup holds it. It keeps the last state change of before it
// was made: an order that went before then went with no key or with one of
// the marks ("sending:"), which its repeats keep.
void KeepMailMarksToTheExchange(Database& db) {
    if (db.IsServer()) {
        db.Exec("ALTER TABLE OrnMailProcessed ADD COLUMN IF NOT EXISTS AnswerQuery BIGINT");
    } else {
        Statement has(db, "SELECT 1 FROM pragma_table_info('OrnMailProcessed') WHERE name = 'AnswerQuery'");
        if (!has.Step()) db.Exec("ALTER TABLE OrnMailProcessed ADD COLUMN AnswerQuery INTEGER");
    }
    db.Exec((std::string("CREATE TABLE IF NOT EXISTS ") + kOfficeSecretTable +
             " (ID INTEGER PRIMARY KEY, Secret TEXT NOT NULL, HistoryNum BIGINT NOT NULL DEFAULT 0)")
                .c_str());
    Statement has(db, std::string("SELECT 1 FROM ") + kOfficeSecretTable + " WHERE ID = 1");
    if (has.Step()) return;
    unsigned char bytes[32];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        throw DbError(1, "no random bytes for the office's secret");
    std::string hex;
    for (unsigned char b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    Statement put(db, std::string("INSERT INTO ") + kOfficeSecretTable +
                          "(ID, Secret, HistoryNum) VALUES (1, ?, (SELECT coalesce(max(Num), 0) FROM "
                          "OrnQueryStateHistory))");
    put.Bind(1, hex).Run();
}

} // namespace orn::db
