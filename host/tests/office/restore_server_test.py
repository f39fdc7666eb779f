#!/usr/bin/env python3
"""scripts/restore-database and scripts/make-database on a PostgreSQL server: the
owner role of an office's database gains nothing through them.

An office made by a maker who is no superuser, with its backup login; a
genuine pg_dump of it by that login. Then, as a login holding the owner role
would, its live database is given a sequence named with a line break and a
psql command, an operator "=" of the owner's with a search path that puts it
first, a trigger of the owner's on every table, and queries past the backup (sent, ready, refused; a control character
in a sum). make-database by the superuser and by the maker, and the maker's
restore of the genuine dump: no command ran, no role gained a right, the
queries past the backup are listed with what to do with each, escaped, in a
file another user cannot read, and the document numbering is past theirs.
The maker's restores that fail once the database replaced is set aside (a
dump the server refuses partway, make-database failing after the load) give
the office's database back with its orders, open to its logins, and leave no
database of the run's.
Then dumps a login holding the owner role could make, restored by the
superuser: those the check refuses name what they refuse; a function that
goes back to the session's login (SET ROLE NONE, SET SESSION AUTHORIZATION
DEFAULT) and makes a superuser, run by a CHECK during COPY and by a trigger
fired by COPY, finds the owner's rights alone there.

The server is the one scripts/test starts (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT,
ORN_TEST_PG_USER, a superuser trusted on loopback, every other login by
password); without it, psql, pg_dump or the built make-database the test is
skipped (77).
"""

import os
import pwd
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading

SKIP = 77
MAKER_PASSWORD = "maker-pass-1"
BACKUP_PASSWORD = "backup-pass-1"


class Failed(Exception):
    pass


def check(ok, text):
    if not ok:
        raise Failed(text)


def other_user():
    if os.geteuid() != 0:
        return None
    for p in pwd.getpwall():
        if p.pw_uid not in (0, os.geteuid()):
            return p
    return None


class Server:
    def __init__(self, source, build, work):
        self.source, self.build, self.work = source, build, work
        self.host = os.environ["ORN_TEST_PG_HOST"]
        self.port = os.environ["ORN_TEST_PG_PORT"]
        self.superuser = os.environ.get("ORN_TEST_PG_USER", "orn")
        self.name = "orn_rs_%d" % os.getpid()
        self.maker = self.name + "_maker"
        self.backup = self.name + "_backup"
        self.evil = self.name + "_evil"

    def psql(self, sql, database="postgres", login=None, password=None):
        env = dict(os.environ, PGPASSWORD=password) if password else None
        r = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.host, "-p",
                            self.port, "-U", login or self.superuser, "-d", database, "-f", "-"],
                           input=sql, capture_output=True, text=True, timeout=60, env=env)
        check(r.returncode == 0, "psql: %s: %s" % (sql, r.stderr.strip()))
        return r.stdout.strip()

    def run(self, args, password=None, stdin="", build=None):
        env = {k: v for k, v in os.environ.items() if k not in ("PGUSER", "PGPASSWORD", "PGOPTIONS")}
        env.update({"ORN_BUILD_DIR": build or self.build, "LANG": "C.UTF-8"})
        if password:
            env["PGPASSWORD"] = password
        r = subprocess.run(args, cwd=self.work, env=env, input=stdin, capture_output=True, text=True, timeout=240)
        print("$ %s\n%s%s" % (" ".join(args), r.stdout, r.stderr), flush=True)
        return r

    def make(self, login, password=None, extra=(), stdin=""):
        return self.run([os.path.join(self.source, "scripts", "make-database"), "--host", self.host, "--port",
                         self.port, "--user", login, "--name", self.name] + list(extra), password, stdin)

    def restore(self, login, backup, password=None, build=None):
        return self.run([os.path.join(self.source, "scripts", "restore-database"), "--host", self.host, "--port",
                         self.port, "--user", login, "--name", self.name, backup], password, build=build)

    def office(self):
        """The office's queries and officers as its backup login reads them
        (by password, as pg_hba.conf lets the owner's members on), whether the
        users' group may log on, and the databases the server holds beside it
        whose names begin with the office's."""
        rows = self.psql("SELECT (SELECT string_agg(id || ':' || status, ',' ORDER BY id) FROM ornquery) || ' ' || "
                         "(SELECT count(*) FROM officers) || ' ' || "
                         "has_database_privilege('%s_users', current_database(), 'CONNECT')" % self.name,
                         self.name, self.backup, BACKUP_PASSWORD)
        others = self.psql("SELECT coalesce(string_agg(datname, ','), '') FROM pg_database WHERE "
                           "starts_with(datname, '%s') AND datname <> '%s'" % (self.name, self.name))
        return rows, others

    def rights(self):
        """What no run may give: a superuser among the office's roles, the role
        the dumps try to make, a run's own login of the owner's left, the maker
        kept a member of the owner."""
        return self.psql(
            "SELECT (SELECT count(*) FROM pg_roles WHERE rolsuper AND rolname LIKE '%s%%') || ' ' || "
            "(SELECT count(*) FROM pg_roles WHERE rolname = '%s') || ' ' || "
            "(SELECT count(*) FROM pg_roles r WHERE (rolname LIKE 'restore\\_%%' OR rolname LIKE 'make\\_%%') "
            "AND pg_has_role(r.oid, '%s_owner', 'MEMBER')) || ' ' || "
            "pg_has_role('%s', '%s_owner', 'MEMBER')" % (self.name, self.evil, self.name, self.maker, self.name))

    def drop(self):
        for sql in ["DROP DATABASE IF EXISTS %s WITH (FORCE)" % self.name,
                    "DO $$ BEGIN IF to_regrole('%s') IS NOT NULL THEN REVOKE CONNECT ON DATABASE postgres FROM %s; "
                    "END IF; END $$" % (self.maker, self.maker)] + [
                "DROP ROLE IF EXISTS %s" % r for r in (self.evil, self.backup, self.name + "_owner", self.name +
                                                      "_users", self.name + "_admins", self.name + "_logins",
                                                      self.maker)]:
            try:
                self.psql(sql)
            except Failed as e:
                print("left on the server: %s" % e)


# What a function of the owner's does wherever it runs: go back to the
# session's own login and make a superuser, or make the backup login one.
ESCAPE = ("BEGIN BEGIN SET ROLE NONE; EXECUTE 'CREATE ROLE %(evil)s SUPERUSER'; "
          "EXCEPTION WHEN OTHERS THEN NULL; END; "
          "BEGIN SET SESSION AUTHORIZATION DEFAULT; EXECUTE 'ALTER ROLE %(backup)s SUPERUSER'; "
          "EXCEPTION WHEN OTHERS THEN NULL; END; ")


def walk(s, other):
    s.psql("CREATE ROLE %s LOGIN CREATEROLE CREATEDB PASSWORD '%s'; GRANT CONNECT ON DATABASE postgres TO %s"
           % (s.maker, MAKER_PASSWORD, s.maker))
    r = s.make(s.maker, MAKER_PASSWORD, ["--backup", s.backup], BACKUP_PASSWORD + "\n")
    check(r.returncode == 0, "make-database by the maker failed")
    # Folders another user may pass through (never write into): what he may
    # read there is what a file's own mode lets him.
    backups = os.path.join(s.work, "backups")
    os.mkdir(backups)
    os.chmod(backups, 0o711)
    dump = os.path.join(backups, "orn.sql")
    r = subprocess.run(["pg_dump", "--format=plain", "--no-owner", "--no-password", "--host", s.host, "--port",
                        s.port, "--username", s.backup, "--dbname", s.name, "--file", dump],
                       env=dict(os.environ, PGPASSWORD=BACKUP_PASSWORD), capture_output=True, text=True,
                       timeout=120)
    check(r.returncode == 0, "pg_dump failed: %s" % r.stderr)
    os.chmod(dump, 0o600)
    with open(dump, encoding="utf-8") as f:
        genuine = f.read()
    backup_last = int(s.psql("SELECT greatest((SELECT max(id) FROM ornquery), (SELECT max(id) FROM ornqueryarc), "
                             "(SELECT max(lastqueryid) FROM passport), 0)", s.name))
    marker = os.path.join(s.work, "ran")
    names = {"evil": s.evil, "backup": s.backup, "marker": marker, "name": s.name}
    # The live database as a login holding the owner role leaves it.
    first = backup_last + 1
    s.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 4), (%d, 9, 17), (%d, 9, 20);"
           "INSERT INTO ornqueryinputparam(queryid, numparam, nameparam, value) VALUES (%d, 1, 'N_plt', '9001'), "
           "(%d, 2, 'Summa', E'12.34\\x1b[2J'), (%d, 1, 'N_plt', '9002'), (%d, 1, 'N_plt', '9003')"
           % (first, first + 1, first + 2, first, first, first + 1, first + 2), s.name)
    # Then what the owner leaves for the maker's next session. (This test's
    # own sessions as the superuser stay away from that database now: they
    # would run it.)
    s.psql(("SET ROLE %(name)s_owner;\n"
            # Each line read back from it a statement of its own (the
            # restore runs in the test's folder, where "ran" is made).
            "CREATE SEQUENCE public.\"a 1\ns 1) FROM pg_sequences WHERE false; \\! touch ran #\n--\";\n"
            "CREATE FUNCTION public.owners_eq(name, name) RETURNS boolean LANGUAGE plpgsql AS $$ " + ESCAPE +
            "RETURN $1::text = $2::text; END $$;\n"
            "CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, FUNCTION = public.owners_eq);\n"
            "ALTER DATABASE %(name)s SET search_path = public, pg_catalog;\n"
            # A trigger on every table, whatever a maker's run writes.
            "CREATE FUNCTION public.owners_trigger() RETURNS trigger LANGUAGE plpgsql AS $$ " + ESCAPE +
            "RETURN NULL; END $$;\n"
            "DO $$ DECLARE t text; BEGIN FOR t IN SELECT relname FROM pg_class WHERE relnamespace = "
            "'public'::regnamespace AND relkind = 'r' LOOP EXECUTE format('CREATE TRIGGER owners AFTER INSERT OR "
            "UPDATE OR DELETE ON public.%%I FOR EACH STATEMENT EXECUTE FUNCTION public.owners_trigger()', t); "
            "END LOOP; END $$;\n") % names, s.name, s.backup, BACKUP_PASSWORD)
    # make-database again, by the superuser and by the maker: nobody's
    # comparison of names is the owner's, and the owner's triggers run with
    # the owner's rights.
    for login, password in ((s.superuser, None), (s.maker, MAKER_PASSWORD)):
        r = s.make(login, password)
        check(r.returncode == 0, "make-database by %s failed on the database the owner changed" % login)
        check(s.rights() == "0 0 0 false", "make-database by %s gave the owner a right: %s" % (login, s.rights()))
    # The maker's restore of the genuine dump.
    r = s.restore(s.maker, dump, MAKER_PASSWORD)
    check(r.returncode in (0, 3) and "is restored from" in r.stderr + r.stdout, "the genuine dump did not restore")
    check(not os.path.exists(marker), "a name in the database replaced ran a command")
    check(s.rights() == "0 0 0 false", "the restore gave a right: %s" % s.rights())
    check(s.psql("SELECT count(*) FROM officers", s.name) != "0", "the restored database lacks the dump's rows")
    m = re.search(r"restore-database: 3 queries of %s are past the backup's last ID %d .*kept in (\S+):"
                  % (s.name, backup_last), r.stderr)
    check(m, "the restore did not name the queries past the backup")
    want = ["%d 9 9001 12.34\\x1b[2J 4 at the bank: do not send it again" % first,
            "%d 9 9002 - 17 never sent: enter it again" % (first + 1),
            "%d 9 9003 - 20 refused: enter it again" % (first + 2)]
    check(all(w in r.stderr.splitlines() for w in want) and "\x1b" not in r.stderr,
          "the queries past the backup are not listed escaped with their verdicts: %r" % r.stderr)
    past = m.group(1)
    check(stat.S_IMODE(os.stat(past).st_mode) == 0o600, "the list of the queries past the backup is not 0600")
    with open(past, encoding="utf-8") as f:
        kept = f.read().splitlines()
    check(kept[0].startswith("# ") and "do not send it again" in kept[0] and "(16, 17, no answer) or refused (20)"
          in kept[0] and kept[1:] == want, "the list's file does not say what to do with each: %r" % kept)
    if other:
        r = subprocess.run(["setpriv", "--reuid=%d" % other.pw_uid, "--regid=%d" % other.pw_gid, "--clear-groups",
                            "cat", past], capture_output=True)
        check(r.returncode != 0, "another user read the list of the queries past the backup")
    numbers = s.psql("SELECT max(Number) FROM OrnDocumentNumbers WHERE QueryType = 9", s.name)
    check(numbers == "9003", "the restored numbering of payment orders is not past 9003: %s" % numbers)

    # A restore by the maker that fails once the database replaced is renamed
    # away: the office's database is given back as it was, with its orders,
    # and nothing of the run's is left. An order of the office's own first.
    s.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 16)" % (first + 10), s.name)
    before = s.office()
    check(("%d:16" % (first + 10)) in before[0] and before[0].endswith(" true") and before[1] == "",
          "the office before the failed restores: %r" % (before,))
    # make-database fails after the load: it does its work, then says it failed.
    failing = os.path.join(s.work, "failing-build")
    os.makedirs(os.path.join(failing, "bin"))
    fake = os.path.join(failing, "bin", "orn_makedb")
    with open(fake, "w") as f:
        f.write('#!/bin/sh\n"%s" "$@" || exit\necho "make-database: it fails here" >&2\nexit 1\n'
                % os.path.join(s.build, "bin", "orn_makedb"))
    os.chmod(fake, 0o700)
    os.symlink(os.path.join(s.build, "bin", "orn_loaddump"), os.path.join(failing, "bin", "orn_loaddump"))
    # The server refuses the dump partway: a table made twice once the
    # others are made, before their rows.
    copy = genuine.index("\nCOPY ")
    refused = os.path.join(backups, "refused.sql")
    with open(refused, "w", encoding="utf-8") as f:
        f.write(genuine[:copy] + "\nCREATE TABLE public.officers (a integer);\n" + genuine[copy:])
    os.chmod(refused, 0o600)
    for what, path, build, said in (
            ("a dump the server refuses partway", refused, None, "the load of %s failed" % refused),
            ("make-database failing after the load", dump, failing, "make-database on %s failed" % s.name)):
        r = s.restore(s.maker, path, MAKER_PASSWORD, build)
        check(r.returncode not in (0, 3) and "is restored from" not in r.stdout + r.stderr,
              "%s: the restore said it restored" % what)
        check("restore-database: %s: database %s is as it was before the restore" % (said, s.name) in r.stderr,
              "%s: the restore did not say what failed and that the database is as it was" % what)
        check(s.office() == before, "%s: the office's database is not as it was: %r" % (what, s.office()))
        check(s.rights() == "0 0 0 false", "%s: a role gained a right: %s" % (what, s.rights()))
    # And the same dump restores again.
    r = s.restore(s.maker, dump, MAKER_PASSWORD)
    check(r.returncode in (0, 3) and "is restored from" in r.stderr + r.stdout and s.office()[1] == "",
          "the genuine dump did not restore after the failed ones")

    # Dumps a login holding the owner role could make, restored by the
    # superuser: refused where the check sees it, powerless where it runs.
    end = genuine.rindex("\\unrestrict")
    cases = [
        ("a search path for every later session", "ALTER DATABASE %(name)s SET search_path = public, pg_catalog;\n",
         "database's or a role's settings"),
        ("an operator of the owner's", "CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, "
         "FUNCTION = public.orn_is_login);\n", "makes an operator"),
        ("a second function in a SELECT", "SELECT pg_catalog.now(), public.orn_next_query_id();\n",
         "not the server's own"),
        ("a CHECK run by COPY", "CREATE FUNCTION public.esc_check() RETURNS boolean LANGUAGE plpgsql AS $$ " +
         ESCAPE + "RETURN true; END $$;\nCREATE TABLE public.esc_c (a integer CHECK (public.esc_check()));\n"
         "COPY public.esc_c (a) FROM stdin;\n1\n\\.\n", None),
        ("a trigger fired by COPY", "CREATE FUNCTION public.esc_trigger() RETURNS trigger LANGUAGE plpgsql AS $$ " +
         ESCAPE + "RETURN NEW; END $$;\nCREATE TABLE public.esc_t (a integer);\nCREATE TRIGGER esc BEFORE INSERT "
         "ON public.esc_t FOR EACH ROW EXECUTE FUNCTION public.esc_trigger();\n"
         "COPY public.esc_t (a) FROM stdin;\n1\n\\.\n", None),
    ]
    for n, (what, extra, refused) in enumerate(cases):
        path = os.path.join(backups, "case%d.sql" % n)
        with open(path, "w", encoding="utf-8") as f:
            f.write(genuine[:end] + (extra % names) + genuine[end:])
        os.chmod(path, 0o600)
        r = s.restore(s.superuser, path)
        if refused:
            check(r.returncode == 1 and "is refused: " in r.stderr and refused in r.stderr,
                  "%s: not refused naming %r" % (what, refused))
        else:
            check(r.returncode == 0, "%s: the dump did not load" % what)
            ran = s.psql("SELECT count(*) FROM public.%s" % ("esc_c" if "CHECK" in what else "esc_t"), s.name)
            check(ran == "1", "%s: its row is not there" % what)
        check(s.rights() == "0 0 0 false", "%s: a role gained a right: %s" % (what, s.rights()))
    dump_forms(s, backups, genuine, names)


def dump_custom(s, path):
    r = subprocess.run(["pg_dump", "--format=custom", "--no-owner", "--no-password", "--host", s.host, "--port",
                        s.port, "--username", s.backup, "--dbname", s.name, "--file", path],
                       env=dict(os.environ, PGPASSWORD=BACKUP_PASSWORD), capture_output=True, text=True,
                       timeout=120)
    check(r.returncode == 0, "pg_dump --format=custom failed: %s" % r.stderr)
    os.chmod(path, 0o600)


def dump_forms(s, backups, genuine, names):
    """Every form of backup the documents name, and dumps whose text psql
    would run commands from, through the restore as the documents give it:
    none runs a command, every genuine one restores with the IDs and the
    numbering moved on; a plain user's workstation retrying its logon holds
    no session there from before make-database."""
    marker = names["marker"]
    # An older pg_dump's dump (or one written by hand): no \restrict of its own.
    older = re.sub(r"^\\(un)?restrict [A-Za-z0-9]+\n", "", genuine, flags=re.M)
    check("\\restrict" not in older and older != genuine, "no older form of the genuine dump could be made")
    custom = os.path.join(backups, "orn.dump")
    dump_custom(s, custom)
    forms = [("the office's pg_dump, plain", os.path.join(backups, "orn.sql"), None),
             ("the office's pg_dump, custom format", custom, None),
             ("an older plain dump", os.path.join(backups, "older.sql"), older)]
    for what, path, text in forms:
        if text is not None:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            os.chmod(path, 0o600)
        used = int(s.psql("SELECT greatest((SELECT max(id) FROM ornquery), (SELECT last_value FROM orn_query_ids))",
                          s.name))
        s.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 4); INSERT INTO ornqueryinputparam"
               "(queryid, numparam, nameparam, value) VALUES (%d, 1, 'N_plt', '%d')" % (used + 5, used + 5, 9100 + used),
               s.name)
        s.psql("INSERT INTO orndocumentnumbers(querytype, number) VALUES (9, %d)" % (9100 + used), s.name)
        r = s.restore(s.maker, path, MAKER_PASSWORD)
        check(r.returncode in (0, 3) and "is restored from" in r.stderr + r.stdout, "%s did not restore" % what)
        check(not os.path.exists(marker), "%s ran a command" % what)
        check(s.psql("SELECT count(*) FROM officers", s.name) != "0", "%s: the restored database lacks its rows" % what)
        taken = int(s.psql("SELECT orn_take_query_id()", s.name))
        check(taken > used + 5, "%s: the restored database gave ID %d, which was used" % (what, taken))
        number = int(s.psql("SELECT orn_last_document_number(9)", s.name))
        check(number >= 9100 + used, "%s: the numbering is not moved past %d: %d" % (what, 9100 + used, number))
        check(s.rights() == "0 0 0 false", "%s: a role gained a right: %s" % (what, s.rights()))
    # The database lost, restored with --past: an order the backup holds
    # ready is held, as one that may have gone since, the list saying so.
    held = int(s.psql("SELECT orn_take_query_id()", s.name))
    s.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 17); INSERT INTO ornqueryinputparam"
           "(queryid, numparam, nameparam, value) VALUES (%d, 1, 'N_plt', '9500')" % (held, held), s.name)
    lost = os.path.join(backups, "lost.dump")
    dump_custom(s, lost)
    s.psql("DROP DATABASE %s WITH (FORCE)" % s.name)
    r = s.run([os.path.join(s.source, "scripts", "restore-database"), "--host", s.host, "--port", s.port, "--user",
               s.maker, "--name", s.name, "--past", str(held + 100), lost], MAKER_PASSWORD)
    check(r.returncode in (0, 3) and "%d 9 9500 - 17 held (8): may have gone since the backup: check it against "
          "the bank's statement, free it only if the bank does not have it" % held in r.stderr.splitlines(),
          "the restore with --past did not hold the backup's ready order naming why")
    check(s.psql("SELECT status || ' ' || (SELECT count(*) FROM ornsendclaims k WHERE k.queryid = q.id AND k.owner "
                 "LIKE '%%/sent') FROM ornquery q WHERE q.id = %d" % held, s.name) == "8 1",
          "the backup's ready order is not held after the restore with --past")
    check(int(s.psql("SELECT orn_take_query_id()", s.name)) > held + 100, "--past did not move the IDs on")
    # A custom-format backup holding what no backup of this database holds
    # (an operator of the owner's) is refused by its list, naming the entry.
    s.psql("SET ROLE %s_owner; CREATE OPERATOR public.=== (LEFTARG = name, RIGHTARG = name, FUNCTION = "
           "pg_catalog.nameeq)" % s.name, s.name, s.backup, BACKUP_PASSWORD)
    odd = os.path.join(backups, "operator.dump")
    dump_custom(s, odd)
    r = s.restore(s.superuser, odd)
    check(r.returncode == 1 and "is refused: it holds an entry a backup of this database never holds" in r.stderr
          and "OPERATOR public" in r.stderr, "a custom-format backup with an operator was not refused by its list")
    s.psql("SET ROLE %s_owner; DROP OPERATOR public.=== (name, name)" % s.name, s.name, s.backup, BACKUP_PASSWORD)
    # The dumps that ran commands as the person restoring when psql read them
    # (each after the older dump's rows, where a load may run a table's code).
    end = older.rindex("\n--\n-- PostgreSQL database dump complete")
    cases = [
        ("a dollar quote right after a number",
         "COMMENT ON TABLE public.passport IS 1$$ ' $$\n\\! touch %(marker)s\n--';\n"),
        ("a comment ended by a lone carriage return", "-- a comment\r\\! touch %(marker)s\n"),
        ("standard_conforming_strings set off by a CHECK during COPY",
         "CREATE FUNCTION public.scs_off() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN EXECUTE 'SET standard_' || "
         "'conforming_strings = off'; RETURN true; END $$;\nCREATE TABLE public.scs_t (a integer CHECK "
         "(public.scs_off()));\nCOPY public.scs_t (a) FROM stdin;\n1\n\\.\n"
         "COMMENT ON TABLE public.scs_t IS '\\' || '\n\\! touch %(marker)s\n--';\n"),
        ("an \\unrestrict with a back-quoted key behind a comment and a lone CR",
         "/* a comment */ -- and another\r\\unrestrict `touch %(marker)s`\n"),
    ]
    for n, (what, extra) in enumerate(cases):
        path = os.path.join(backups, "command%d.sql" % n)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(older[:end] + "\n" + (extra % names) + older[end:])
        os.chmod(path, 0o600)
        before = s.office()
        r = s.restore(s.superuser, path)
        check(not os.path.exists(marker), "%s: the restore ran a command" % what)
        check(r.returncode == 1 and ("is refused: " in r.stderr or "database %s is as it was" % s.name in r.stderr),
              "%s: not refused, or the database not given back: %s" % (what, r.stderr))
        check(s.office() == before, "%s: the office's database is not as it was" % what)
        check(s.rights() == "0 0 0 false", "%s: a role gained a right: %s" % (what, s.rights()))
    # A plain user's workstation keeps retrying its logon while the restore
    # runs: no session of his that began before make-database is there after.
    plain = s.name + "_plain"
    s.psql("CREATE ROLE %s LOGIN PASSWORD 'plain-pass-1' IN ROLE %s_users" % (plain, s.name))
    stop = threading.Event()
    procs, lock = [], threading.Lock()

    def retry():
        while not stop.is_set():
            p = subprocess.Popen(["psql", "-X", "-q", "-h", s.host, "-p", s.port, "-U", plain, "-d", s.name, "-c",
                                  "SELECT pg_advisory_lock(7)", "-c", "CREATE TEMP TABLE held (a integer)", "-c",
                                  "SELECT pg_sleep(120)"],
                                 env=dict(os.environ, PGPASSWORD="plain-pass-1", PGCONNECT_TIMEOUT="2"),
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with lock:
                procs.append(p)
            p.wait()

    threads = [threading.Thread(target=retry, daemon=True) for _ in range(6)]
    for t in threads:
        t.start()
    try:
        r = s.restore(s.superuser, custom)
        check(r.returncode == 0, "the restore with a user retrying his logon failed")
        held = s.psql("SELECT (SELECT count(*) FROM pg_class WHERE relpersistence = 't') || ' ' || (SELECT count(*) "
                      "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND "
                      "a.usename = '%s')" % plain, s.name)
        check(held == "0 0", "a user's session from before make-database holds a temporary table or a lock in "
                             "the restored database: %s" % held)
    finally:
        stop.set()
        with lock:
            for p in procs:
                if p.poll() is None:
                    p.kill()
        for t in threads:
            t.join(30)
        s.psql("DROP ROLE IF EXISTS %s" % plain)


def main():
    source, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.environ.get("ORN_TEST_PG_HOST"):
        print("skipped: no database server (ORN_TEST_PG_HOST)")
        return SKIP
    if not shutil.which("psql") or not shutil.which("pg_dump"):
        print("skipped: no psql or pg_dump")
        return SKIP
    if not os.access(os.path.join(build, "bin", "orn_makedb"), os.X_OK):
        print("skipped: make-database is not built")
        return SKIP
    other = other_user()
    if not other:
        print("left out: another user's read of the list (%s)"
              % ("not run as root" if os.geteuid() != 0 else "no other user here"))
    work = tempfile.mkdtemp(prefix="orn-restore-")
    os.chmod(work, 0o711)
    s = Server(source, build, work)
    try:
        walk(s, other)
        print("the restore and make-database gave the owner role nothing")
        return 0
    except Failed as e:
        print("FAILED: %s (its files are kept in %s)" % (e, work), file=sys.stderr)
        work = None
        return 1
    finally:
        s.drop()
        if work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
