#!/usr/bin/env python3
"""scripts/restore-database refuses a backup another user may have put or changed,
and a dump that runs anything but SQL as the owner role.

Each case is a backup lying where the office keeps them; a refused one is
refused before the server is asked anything (nothing listens on the port
given), naming why, and what it would have run did not run. A dump as
pg_dump writes it (its \\restrict lines, COPY's data with backslashes) passes
the checks and goes on to the server. Run as root, the cases of another
user's files use the machine's first other user; without one they are left
out, saying so.
"""

import os
import pwd
import socket
import subprocess
import sys
import tempfile
import zipfile

DUMP_HEAD = "--\n-- PostgreSQL database dump\n--\n\n\\restrict k3Y\n\nSET statement_timeout = 0;\n" \
            "SELECT pg_catalog.set_config('search_path', '', false);\n"
GOOD_BODY = "COPY public.t (a, b) FROM stdin;\n\\N\tx\\\\y\n1\t\\t\n\\.\n\n" \
            "CREATE FUNCTION public.f() RETURNS text LANGUAGE sql AS $_$ SELECT 'a\\b; RESET ROLE' $_$;\n" \
            "COMMENT ON TABLE public.t IS 'it''s \\ here';\n/* nested /* \\! */ still */\n\\unrestrict k3Y\n"


def other_user():
    if os.geteuid() != 0:
        return None
    for p in pwd.getpwall():
        if p.pw_uid not in (0, os.geteuid()):
            return p
    return None


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def main():
    source = sys.argv[1]
    script = os.path.join(source, "scripts", "restore-database")
    other = other_user()
    failures = []
    with tempfile.TemporaryDirectory() as top:
        os.chmod(top, 0o700)
        marker = os.path.join(top, "ran")
        cases = [
            # (what, body, setup, refused with)
            ("a dump as pg_dump writes it", GOOD_BODY, None, None),
            ("a shell command", "\\! touch %s\n" % marker, None, "psql's command \\!"),
            ("a shell command after SQL on its line", "SET client_min_messages = warning; \\! touch %s\n" % marker, None,
             "psql's command \\!"),
            ("an output file", "\\o %s\nSET lock_timeout = 0;\n" % marker, None, "psql's command \\o"),
            ("the role given back", "RESET ROLE;\n", None, "changes the role"),
            ("another role", "set  role\n  postgres;\n", None, "changes the role"),
            ("the session's user", "SET SESSION AUTHORIZATION postgres;\n", None, "changes the role"),
            ("the role through set_config", "SELECT pg_catalog.set_config('role', 'none', false);\n", None,
             "sets role"),
            ("a block of code", "DO $$ BEGIN EXECUTE 'RESET ROLE'; END $$;\n", None, "block of code"),
            # What psql reads otherwise than a reader that takes a quote or
            # a command's arguments too lightly.
            ("an identifier ending in dollar signs", "CREATE TABLE public.a$$$ (x int);\n\\! touch %s\n-- $$\n"
             % marker, None, "psql's command \\!"),
            ("a string after a name ending in e", "CREATE TABLE public.t (n name DEFAULT name'\\');\n"
             "\\! touch %s\n-- '\n" % marker, None, "psql's command \\!"),
            ("back quotes in \\connect", "\\connect `touch %s`\n" % marker, None, "pg_dump's form"),
            ("back quotes in \\restrict", "\\restrict `touch %s`\n" % marker, None, "pg_dump's form"),
            ("back quotes in \\unrestrict", "\\unrestrict `touch %s`\n" % marker, None, "pg_dump's form"),
            ("a second command after \\connect", "\\connect orn \\\\ \\! touch %s\n" % marker, None,
             "pg_dump's form"),
            ("a NUL byte", "COMMENT ON TABLE public.t IS '\0';\n\\! touch %s\n-- '\n" % marker, None, "NUL byte"),
            ("a psql variable", "COMMENT ON TABLE public.t IS :'DBNAME';\n", None, "psql variable"),
            ("another client encoding", "SET client_encoding = 'SJIS';\n", None, "how psql reads"),
            ("the search path of every later session", "ALTER DATABASE orn SET search_path = public, pg_catalog;\n",
             None, "database's or a role's settings"),
            ("a role's settings", "ALTER ROLE orn_owner SET search_path = public;\n", None, "a role's settings"),
            ("an operator of the owner's", "CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, "
             "FUNCTION = public.eq);\n", None, "makes an operator"),
            ("a second function in a SELECT", "SELECT pg_catalog.now(), public.f();\n", None,
             "not the server's own"),
            ("a function in setval's arguments", "SELECT pg_catalog.setval('public.s', public.f(), true);\n", None,
             "not the server's own"),
            ("a query in WITH", "WITH x AS (SELECT public.f()) SELECT 1;\n", None, "never writes"),
            ("a VALUES list", "VALUES (public.f());\n", None, "never writes"),
            ("an insert that selects", "INSERT INTO public.t SELECT public.f();\n", None, "inserts what a query"),
            ("a copy from a program", "COPY public.t (a) FROM PROGRAM 'touch %s';\n" % marker, None,
             "copies otherwise"),
            ("a dump others may write", GOOD_BODY, "open-file", "another user may write"),
            ("a dump in a folder others may write into, sticky", GOOD_BODY, "sticky-folder",
             "another user may write"),
            ("a link to a dump in such a folder", GOOD_BODY, "link-to-open", "another user may write"),
        ]
        if other:
            cases += [("a dump of another user's", GOOD_BODY, "other-owner", "belongs to another user"),
                      ("an archive of another user's", GOOD_BODY, "other-zip", "belongs to another user")]
        else:
            print("left out: the cases of another user's files (%s)"
                  % ("not run as root" if os.geteuid() != 0 else "no other user here"))
        for n, (what, body, setup, refused) in enumerate(cases):
            folder = os.path.join(top, "case%d" % n)
            os.mkdir(folder, 0o700)
            dump = os.path.join(folder, "01012027.sql")
            with open(dump, "w", encoding="utf-8") as f:
                f.write(DUMP_HEAD + body)
            os.chmod(dump, 0o600)
            backup = dump
            if setup == "open-file":
                os.chmod(dump, 0o666)
            elif setup == "sticky-folder":
                os.chmod(folder, 0o1777)
            elif setup == "link-to-open":
                os.chmod(folder, 0o1777)
                backup = os.path.join(top, "link%d.sql" % n)
                os.symlink(dump, backup)
            elif setup == "other-owner":
                os.chown(dump, other.pw_uid, other.pw_gid)
            elif setup == "other-zip":
                backup = os.path.join(folder, "01012027.zip")
                with zipfile.ZipFile(backup, "w") as z:
                    z.write(dump, "orn.sql")
                os.chmod(backup, 0o644)
                os.chown(backup, other.pw_uid, other.pw_gid)
            r = subprocess.run([script, "--host", "127.0.0.1", "--port", str(free_port()), "--user", "nobody",
                                "--name", "orn_refusals", backup], capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, PGCONNECT_TIMEOUT="5", PGPASSWORD="x"))
            said = r.stderr
            if refused:
                if r.returncode != 1 or "is refused: " not in said or refused not in said:
                    failures.append("%s: not refused with %r (status %d): %s" % (what, refused, r.returncode, said))
            elif r.returncode == 0 or "is refused" in said:
                failures.append("%s: refused or restored with no server: %s" % (what, said))
            if os.path.exists(marker):
                failures.append("%s: what the dump holds ran" % what)
                os.unlink(marker)
            os.chmod(folder, 0o700)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
