#!/usr/bin/env python3
"""An office set up as its documents say, on a PostgreSQL server.

The commands of docs/office-database.md's section on a workstation's program
folder are run as written there, with only the server's address, the maker,
the folder and the authority's file put in for the document's examples:
scripts/make-database by a maker login that has CREATEROLE and CREATEDB and is
no superuser, with "--admin admin" (the seed's own administrator's name);
scripts/make-workstation with verify-full TLS against the server's authority.
Then, as the administrator would: Kaldrin started in that folder logs on as
admin with the password given to make-database (the server checks it); a
second make-database run with the same name keeps his login; the demo bank's
set-up with a list of servers that names its authority relatively reaches the
server (and, pointed at a port where nothing listens, says why it cannot);
Kaldrin on the demo installation runs a session against the demo bank, logged
on as admin, and brings the day's payment demand; at the workstation made by
make-workstation signing first says that the crypto settings are missing (in
one box), then, once the document's step brought the demo user's signing
there, an order the administrator stores and signs there (orn_office_order, a
process of its own, as a workstation stores and signs) is sent by his own mail
session at that workstation (orn_mailsession, its mail password kept for that
workstation's profile), accepted by the demo bank and its answer taken by the
agent's session as docs/agent.md's unit starts it. Then the backup and the
restore of the document's backup section: the backup login made, the dump
made by it, the mail going on past the backup (a session, a send claim and a
replay mark of IDs the backup has not), the restore; the restored database has
every row of the dump, belongs to its owner role, takes make-database again,
and its next query ID is past every ID the mail had used; the orders made
after the backup are listed with what to do with each (the accepted one not
sent again, the one never sent entered again), and the next payment order
proposes a number past theirs, after the maker's restore and after the
superuser's.

The server is the one scripts/test starts (ORN_TEST_PG_HOST, ORN_TEST_PG_PORT,
ORN_TEST_PG_USER, a superuser trusted on loopback, ORN_TEST_PG_SSLROOTCERT);
without it, without psql or without the programs the test is skipped (77).
Everything it made on the server is dropped after the run; its folder is
removed after a run that passed.
"""

import argparse
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import threading
import sys
import tempfile

SKIP = 77
ADMIN = "admin"
ADMIN_PASSWORD = "first-pass-1"
MAKER_PASSWORD = "maker-pass-1"
BACKUP_PASSWORD = "backup-pass-1"


class Failed(Exception):
    pass


def check(ok, text):
    if not ok:
        raise Failed(text)


def documented_unit(source):
    """The agent's unit of docs/agent.md: its Environment= settings and its ExecStart."""
    with open(os.path.join(source, "docs", "agent.md"), encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"```\n(\[Unit\].*?)```", text, re.S)
    check(block, "docs/agent.md has no unit")
    env, start = {}, None
    for line in block.group(1).splitlines():
        if line.startswith("Environment="):
            key, _, value = line[len("Environment="):].partition("=")
            env[key] = value
        elif line.startswith("ExecStart="):
            start = line[len("ExecStart="):]
    check(start, "the unit of docs/agent.md has no ExecStart")
    return env, start


def documented_commands(source, section="A workstation's program folder"):
    """The shell lines of the section's first code block."""
    with open(os.path.join(source, "docs", "office-database.md"), encoding="utf-8") as f:
        text = f.read()
    at = text.find("## " + section)
    check(at >= 0, "docs/office-database.md has no section \"%s\"" % section)
    block = re.search(r"```sh\n(.*?)```", text[at:], re.S)
    check(block, "the workstation section has no shell block")
    return [line for line in block.group(1).splitlines() if line.strip()]


class Office:
    def __init__(self, source, build, work, order_program, session_program):
        self.source, self.build, self.work = source, build, work
        self.order_program, self.session_program = order_program, session_program
        self.host = os.environ["ORN_TEST_PG_HOST"]
        self.port = os.environ["ORN_TEST_PG_PORT"]
        self.superuser = os.environ.get("ORN_TEST_PG_USER", "orn")
        self.rootcert = os.environ.get("ORN_TEST_PG_SSLROOTCERT", "")
        self.name = "orn_walk_%d" % os.getpid()
        self.maker = self.name + "_maker"
        self.home = os.path.join(work, "home")
        os.makedirs(os.path.join(self.home, ".config"), exist_ok=True)
        self.folder = os.path.join(self.home, "ornclient")
        self.procs = []

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "ORN_PROGRAM_DIR", "ORN_PROFILE", "PGUSER",
                            "PGPASSWORD", "PGSERVICEFILE", "PGSERVICE")}
        env.update({"HOME": self.home, "ORN_BUILD_DIR": self.build, "LANG": "C.UTF-8",
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config")})
        env.update(extra)
        return env

    def psql(self, sql, database="postgres", login=None, password=None):
        env = dict(os.environ, PGPASSWORD=password) if password else None
        r = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.host, "-p",
                            self.port, "-U", login or self.superuser, "-d", database, "-c", sql],
                           capture_output=True, text=True, timeout=60, env=env)
        check(r.returncode == 0, "psql: %s: %s" % (sql, r.stderr.strip()))
        return r.stdout.strip()

    def start(self):
        check(self.psql("SELECT count(*) FROM pg_roles WHERE rolname = '%s'" % ADMIN) == "0",
              "the server has a role \"admin\" already: this test makes it")
        self.psql("CREATE ROLE %s LOGIN CREATEROLE CREATEDB PASSWORD '%s'" % (self.maker, MAKER_PASSWORD))
        # As the document says: once a superuser made an office, the server's
        # other databases are nobody's by PUBLIC's right; a maker gets the
        # maintenance database.
        self.psql("GRANT CONNECT ON DATABASE postgres TO %s" % self.maker)
        self.hba_file, self.hba_kept = None, None
        self.put_documented_hba()

    def put_documented_hba(self):
        """The document's pg_hba.conf lines before the server's own, for this
        office's database, groups, maker and the loopback network."""
        with open(os.path.join(self.source, "docs", "office-database.md"), encoding="utf-8") as f:
            text = f.read()
        block = re.search(r"```\n(\s*hostssl\s+orn\s.*?)```", text, re.S)
        check(block, "docs/office-database.md gives no pg_hba.conf lines")
        lines = []
        for line in block.group(1).splitlines():
            words = line.split()
            if not words:
                continue
            words[1] = self.name if words[1] == "orn" else words[1]
            words[2] = ",".join(w.replace("orn_", self.name + "_") if w.startswith("+orn_") else
                                (self.maker if w == "maker" else w) for w in words[2].split(","))
            words[3] = "127.0.0.1/32" if "/" in words[3] else words[3]
            lines.append("  ".join(words))
        check(any(l.endswith("reject") for l in lines), "the document's lines have no reject line")
        self.hba_file = self.psql("SHOW hba_file")
        with open(self.hba_file) as f:
            self.hba_kept = f.read()
        with open(self.hba_file, "w") as f:
            f.write("\n".join(lines) + "\n" + self.hba_kept)
        self.psql("SELECT pg_reload_conf()")
        print("pg_hba.conf begins:\n" + "\n".join(lines), flush=True)

    def drop(self):
        if getattr(self, "hba_kept", None) is not None:
            with open(self.hba_file, "w") as f:
                f.write(self.hba_kept)
            self.psql("SELECT pg_reload_conf()")
        for p in self.procs:
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        for sql in ["DROP DATABASE IF EXISTS %s WITH (FORCE)" % self.name,
                    "DROP ROLE IF EXISTS %s" % ADMIN] + \
                   ["DROP ROLE IF EXISTS %s%s" % (self.name, s)
                    for s in ("_backup", "_users", "_admins", "_owner", "_logins", "_maker")]:
            try:
                self.psql(sql)
            except Failed as e:
                print("clean-up: %s" % e, file=sys.stderr)

    def documented(self, line):
        """A line of the document with the examples put in for this server."""
        subs = [("orn_backup", self.name + "_backup"), ("orn.dump", os.path.join(self.work, "orn.dump")),
                ("--dbname orn ", "--dbname %s " % self.name), ("'backup password'", "'%s'" % BACKUP_PASSWORD),
                ("db.office.lan", self.host), ("--port 5432", "--port " + self.port),
                ("--user postgres", "--user " + self.maker), ("--name orn", "--name " + self.name),
                ("'first password'", "'%s'" % ADMIN_PASSWORD),
                ("office-ca.pem", self.rootcert), ("~/ornclient", self.folder)]
        for a, b in subs:
            line = line.replace(a, b)
        return line

    def run(self, line, **env):
        print("$ " + line, flush=True)
        r = subprocess.run(["bash", "-c", line], cwd=self.source, env=self.env(**env), capture_output=True,
                           text=True, timeout=240)
        print(r.stdout + r.stderr, flush=True)
        return r

    def kaldrin(self, folder, seconds, extra_env=None, program=None):
        """Kaldrin of the folder without a display, a session a second after
        its start, ended by itself after that many seconds; its exit code and
        standard error."""
        ini = os.path.join(folder, "Kaldrin.ini")
        with open(ini, "w") as f:
            f.write("[Connect]\nFromKey=0\nLogin=%s\nPassword=%s\n[Common]\nInterval=1\n"
                    "[Timer]\nEnable=1\nType=1\nValue=%d\n[Log]\nErrorsOnly=0\n"
                    % (ADMIN, ADMIN_PASSWORD, seconds))
        env = self.env(**(extra_env or {"ORN_PROGRAM_DIR": folder}))
        r = subprocess.run([program or os.path.join(folder, "Kaldrin")], env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=120)
        err = r.stderr.decode("utf-8", "replace")
        print("Kaldrin (%s) ended with %d:\n%s" % (folder, r.returncode, err), flush=True)
        with open(ini) as f:
            check(ADMIN_PASSWORD not in f.read(), "Kaldrin left the password in the clear in Kaldrin.ini")
        return r.returncode, err

    def never_logging_on(self):
        """Connections that never answer the password's question, on a server
        kept as docs/office-database.md keeps it (a cluster of scripts/pg-cluster,
        its office made by make-database): C's machine holds every slot with
        them, the administrator too is refused meanwhile, and once the server
        lets them go (authentication_timeout) he logs on and ends C's session."""
        r = subprocess.run([os.path.join(self.source, "scripts", "pg-cluster"), "start"], capture_output=True,
                           text=True, timeout=120)
        check(r.returncode == 0, "scripts/pg-cluster start: " + r.stderr)
        lines = r.stdout.strip().splitlines()
        folder = lines[0]
        cluster = dict(kv.split("=", 1) for kv in lines[-1][len("export "):].split())
        port, superuser, flood_admin = cluster["ORN_TEST_PG_PORT"], cluster["ORN_TEST_PG_USER"], "flood_admin"

        def q(sql, login=superuser, password=None):
            env = dict(self.env(), PGPASSWORD=password) if password else self.env()
            r = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1",
                                "-p", port, "-U", login, "-d", "orn", "-c", sql], capture_output=True, text=True,
                               timeout=60, env=env)
            return r.returncode, r.stdout.strip(), r.stderr.strip()

        c = None
        try:
            r = self.run("echo '%s' | scripts/make-database --host 127.0.0.1 --port %s --user %s --name orn "
                         "--admin %s" % (ADMIN_PASSWORD, port, superuser, flood_admin))
            check(r.returncode == 0, "make-database on the private cluster failed")
            check("authentication_timeout" not in r.stdout, "make-database finds the cluster's server unguarded")
            # C's login as the administrators' AddUser makes one (its sessions the owner's to end).
            code, out, err = q("CREATE ROLE c LOGIN PASSWORD 'c-chosen-1' CONNECTION LIMIT 8 IN ROLE orn_users; "
                               "GRANT c TO orn_owner")
            check(code == 0, "C's login: " + err)
            slots = int(q("SHOW max_connections")[1])
            body = struct.pack("!I", 196608) + b"user\0c\0database\0orn\0\0"
            held = []
            for _ in range(slots + 20):
                s = socket.create_connection(("127.0.0.1", int(port)), timeout=30)
                s.sendall(struct.pack("!I", len(body) + 4) + body)
                kind = s.recv(1)
                if kind == b"R":  # the password's question, left unanswered
                    length = struct.unpack("!I", s.recv(4))[0]
                    s.recv(length - 4)
                    held.append(s)
                else:
                    s.close()
            code, out, err = q("SELECT 1", flood_admin, ADMIN_PASSWORD)
            check(code != 0 and "too many clients" in err,
                  "the never-answered connections (%d) held no slot the administrator needs: %s" % (len(held), err))
            for s in held:
                s.settimeout(60)
                try:
                    while s.recv(256):
                        pass
                except socket.timeout:
                    raise Failed("the server kept a connection that never logged on past a minute")
                s.close()
            # The administrator logs on, finds C's session and ends it.
            c = subprocess.Popen(["psql", "-X", "-q", "-h", "127.0.0.1", "-p", port, "-U", "c", "-d", "orn"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 env=dict(self.env(), PGPASSWORD="c-chosen-1"), text=True)
            c.stdin.write("BEGIN;\nSELECT 1;\n")
            c.stdin.flush()
            listed = ""
            while listed in ("", "0") and c.poll() is None:
                code, listed, err = q("SELECT count(*) FROM pg_stat_activity WHERE usename = 'c'", flood_admin,
                                      ADMIN_PASSWORD)
                check(code == 0, "the administrator does not log on after the connections went: " + err)
            check(listed == "1", "C's session is not listed to the administrator")
            code, out, err = q("SELECT bool_and(orn_end_session(pid)) FROM pg_stat_activity WHERE usename = 'c'",
                               flood_admin, ADMIN_PASSWORD)
            check(code == 0 and out == "t", "the administrator did not end C's session: " + out + err)
            check(q("SELECT count(*) FROM pg_stat_activity WHERE usename = 'c'")[1] == "0", "C's session outlived its end")
        finally:
            if c:
                c.kill()
                c.wait()
            subprocess.run([os.path.join(self.source, "scripts", "pg-cluster"), "stop", folder], timeout=120)
        print("connections that never log on hold the server's slots until it lets them go; then the "
              "administrator logs on and ends C's session")

    def walk(self):
        lines = documented_commands(self.source)
        make = [l for l in lines if "scripts/make-database" in l]
        workstation = [l for l in lines if "scripts/make-workstation" in l]
        check(len(make) == 1 and "--admin admin" in make[0], "the document's make-database line with --admin admin")
        check(len(workstation) == 1, "the document's make-workstation line")

        # The database, made by a maker who is no superuser.
        r = self.run(self.documented(make[0]), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0, "make-database as the document gives it failed")
        check("the administrator's login admin is made" in r.stdout, "make-database did not say it made admin's login")
        check(self.psql("SELECT count(*) FROM pg_roles WHERE rolname = 'admin' AND rolcanlogin") == "1",
              "no server login admin after make-database")
        check(self.psql("SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u "
                        "ON u.oid = m.member WHERE r.rolname = '%s_owner' AND u.rolname = '%s'"
                        % (self.name, self.maker)) == "0",
              "the maker stayed a member of the owner role")
        # Again, as after an upgrade: the login is kept, its password with it.
        r = self.run(self.documented(make[0]).replace(ADMIN_PASSWORD, "another-pass-2"), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "exists already" in r.stdout, "a second make-database run did not keep admin's login")
        # A password too short for a new login is no matter for one that is kept.
        r = self.run(self.documented(make[0]).replace(ADMIN_PASSWORD, "short"), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "exists already" in r.stdout,
              "make-database refused a short password for a login it keeps")
        # An office bigger than the server's connections allow is warned of, one that fits is not.
        r = self.run(self.documented(make[0]) + " --workstations 1000 --agents 2", PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "an office of 1000 workstations and 2 agents needs 2007" in r.stderr,
              "make-database did not warn that the server allows too few connections for 1000 workstations")
        r = self.run(self.documented(make[0]) + " --workstations 2 --agents 1", PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "warning" not in r.stderr, "make-database warned of an office that fits")
        r = self.run("scripts/make-database --help")
        check(r.returncode == 0 and r.stdout.startswith("usage: scripts/make-database ") and "--admin LOGIN" in r.stdout
              and "orn_makedb" not in r.stdout and r.stdout.endswith("\n"),
              "make-database --help did not print its own name and options")

        # The workstation's folder; TLS verify-full against the server's authority.
        r = self.run(self.documented(workstation[0]))
        check(r.returncode == 0, "make-workstation as the document gives it failed")
        for f in ("Setup.ini", "pg_service.conf", os.path.basename(self.rootcert), "OrnClient", "Kaldrin"):
            check(os.path.exists(os.path.join(self.folder, f)), "the workstation's folder has no " + f)
        for f in ("office_load", "database_bench", "demobank", "orn_makedb"):
            check(not os.path.lexists(os.path.join(self.folder, f)), "the workstation's folder has " + f)
        with open(os.path.join(self.folder, "pg_service.conf")) as f:
            service = f.read()
        check("sslmode=verify-full" in service and "sslrootcert=%s\n" % os.path.basename(self.rootcert) in service
              and "user=" not in service, "pg_service.conf is not as the document says:\n" + service)

        # The administrator logs on from there (the agent's logon: the server checks his password).
        code, err = self.kaldrin(self.folder, 3)
        check(code == 0, "Kaldrin in the workstation's folder ended with %d" % code)
        check("пользователь базы данных admin" in err, "Kaldrin did not log on as admin")
        check("Невозможно установить соединение" not in err, "Kaldrin could not log on as admin")

        # The demo bank's set-up out of reach: it says why.
        unreachable = os.path.join(self.work, "away.conf")
        with open(unreachable, "w") as f:
            f.write("[office]\nhost=127.0.0.1\nport=1\ndbname=%s\nuser=%s\nsslmode=disable\n"
                    % (self.name, self.superuser))
        demobank = os.path.join(self.build, "bin", "demobank")
        r = self.run("%s --setup %s --service office --service-file %s"
                     % (demobank, os.path.join(self.work, "away"), unreachable))
        check(r.returncode != 0 and re.search(r"the demo database cannot be made: .*\S", r.stderr),
              "the demo set-up did not say why it could not reach the server")

        # The demo bank on this server: the set-up writes the demo's content as
        # the server's maker (the list names it), then each user logs on as himself.
        lists = os.path.join(self.work, "lists")
        os.makedirs(lists)
        shutil.copy(os.path.join(self.folder, os.path.basename(self.rootcert)), lists)
        with open(os.path.join(lists, "pg_service.conf"), "w") as f:
            f.write(service.strip() + "\nuser=%s\n" % self.superuser)
        # Where docs/agent.md's unit finds it.
        demo = os.path.join(self.home, "orndemo")
        r = self.run("%s --setup %s --service office --service-file %s"
                     % (demobank, demo, os.path.join(lists, "pg_service.conf")))
        check(r.returncode == 0, "the demo set-up on the office's server failed")
        client = os.path.join(demo, "client")
        check(os.path.exists(os.path.join(client, os.path.basename(self.rootcert))),
              "the demo set-up did not take the list's authority along")
        shutil.copy(os.path.join(self.folder, "pg_service.conf"), os.path.join(client, "pg_service.conf"))
        bank_log = os.path.join(self.work, "demobank.log")
        bank = subprocess.Popen([demobank, os.path.join(demo, "bank")], env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.procs.append(bank)
        # The bank's lines go to its log as they come; a line is waited for
        # as it comes (or the bank's end).
        said, ended = [], [False]
        came = threading.Condition()

        def copy_lines():
            with open(bank_log, "wb") as out:
                for line in bank.stdout:
                    out.write(line)
                    out.flush()
                    with came:
                        said.append(line)
                        came.notify_all()
            with came:
                ended[0] = True
                came.notify_all()

        def bank_said(pattern, seconds):
            with came:
                return came.wait_for(lambda: ended[0] or any(re.search(pattern, l) for l in said), seconds) \
                    and any(re.search(pattern, l) for l in said)

        threading.Thread(target=copy_lines, daemon=True).start()
        check(bank_said(rb"listening", 60), "the demo bank did not start listening")
        check(bank.poll() is None, "the demo bank ended")
        # The agent as docs/agent.md's unit starts it: its environment and its program, %h the home.
        unit_env, start = documented_unit(self.source)
        unit_env = {k: v.replace("%h", self.home) for k, v in unit_env.items()}
        check(unit_env.get("ORN_PROGRAM_DIR") == client and
              unit_env.get("ORN_PROFILE") == os.path.join(client, "profile.ini"),
              "the unit of docs/agent.md does not name the demo set-up's folder and profile: %s" % unit_env)
        # The second workstation, the one make-workstation made: before the
        # demo user's signing is brought there it has no crypto settings, and
        # signing says what is missing.
        workstation_env = {"ORN_PROGRAM_DIR": self.folder}
        r = subprocess.run([self.order_program, ADMIN, ADMIN_PASSWORD], env=self.env(**workstation_env),
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
        print("$ orn_office_order (no crypto settings)\n" + r.stdout + r.stderr, flush=True)
        check(r.returncode != 0 and "не заданы параметры криптозащиты" in r.stdout + r.stderr,
              "signing at a workstation without crypto settings did not say what is missing")
        boxes = [l for l in r.stderr.splitlines() if l.startswith("[message box]")]
        check(len(boxes) == 1, "signing without crypto settings showed %d boxes, not the one that says what "
                               "is missing: %s" % (len(boxes), boxes))
        # The document's one step brings them, and the administrator stores and
        # signs an order there, as a user at that workstation does.
        for line in documented_commands(self.source, "A user's signing on a workstation"):
            line = self.documented(line).replace("~/orndemo", demo).replace("build/bin/", self.build + "/bin/")
            r = self.run(line)
            check(r.returncode == 0, "the document's step for a workstation's signing failed: " + line)
        r = subprocess.run([self.order_program, ADMIN, ADMIN_PASSWORD], env=self.env(**workstation_env),
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
        print("$ orn_office_order (the workstation)\n" + r.stdout + r.stderr, flush=True)
        signed = re.match(r"signed (\d+) (\d+)", r.stdout)
        check(r.returncode == 0 and signed, "the order was not stored and signed at the workstation")
        order = int(signed.group(1))
        check(signed.group(2) == "17", "the signed order is not ready to send (state %s)" % signed.group(2))
        # The user's own mail session at that workstation sends it (its mail
        # password brought with the rest, kept for that workstation's profile),
        # and the bank accepts it.
        r = subprocess.run([self.session_program, "--send-only"],
                           env=self.env(ORN_TEST_LOGIN=ADMIN, ORN_TEST_PASSWORD=ADMIN_PASSWORD, **workstation_env),
                           cwd=self.folder, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
        mail_log = os.path.join(self.folder, "mail.log")
        log = open(mail_log, encoding="cp1251", errors="replace").read() if os.path.exists(mail_log) else ""
        print("$ orn_mailsession (the workstation)\n" + r.stdout + r.stderr + log, flush=True)
        check(r.returncode == 0, "the mail session at the workstation ended with %d" % r.returncode)
        check("AUTH refused" not in log and "пароля почты" not in r.stderr + log,
              "the workstation's session had no mail password")
        sent = self.psql("SELECT status || ' ' || (datetimesent IS NOT NULL)::int FROM ornquery WHERE id = %d"
                         % order, self.name)
        check(sent.split()[0] != "17" and sent.split()[1] == "1",
              "the workstation's session did not send the order (state %s)" % sent)
        check(bank_said((r" %d: accepted" % order).encode(), 60), "the demo bank did not accept the order")
        before = int(self.psql("SELECT count(*) FROM ornquery", self.name))
        # Sent by the agent's session, then answered by the bank in a later one:
        # the agent is started again, as its unit restarts it, until the answer
        # is taken, within what a loaded machine needs rather than one run's seconds.
        err = ""
        for _ in range(10):
            code, told = self.kaldrin(client, 6, unit_env, start.replace("%h", self.home))
            err += told
            check(code == 0, "Kaldrin on the demo installation ended with %d" % code)
            state = self.psql("SELECT status || ' ' || (datetimesent IS NOT NULL)::int FROM ornquery WHERE id = %d"
                              % order, self.name)
            answers = int(self.psql("SELECT count(*) FROM ornqueryanswer WHERE queryid = %d" % order, self.name))
            answered = state.split()[0] not in ("16", "17", "28") and state.split()[1] == "1" and answers > 0
            if answered:
                break
        check(answered,
              "the agent did not send the order, or the bank's answer was not taken (state %s, %d answer lines)"
              % (state, answers))
        check("профиль " + os.path.join(client, "profile.ini") in err, "Kaldrin did not name the profile it reads")
        check(re.search(r"сеанс почты окончен, ответов получено: \d+", err), "Kaldrin ran no session")
        check("ERROR" not in err and "нет соединения" not in err and "не проведен" not in err,
              "Kaldrin's session failed")
        after = int(self.psql("SELECT count(*) FROM ornquery", self.name))
        check(after > before, "the session brought nothing from the demo bank")
        def bank_count(pattern):
            with came:
                return sum(1 for l in said if re.search(pattern, l))

        self.backup_and_restore(make[0], client, unit_env, start.replace("%h", self.home), bank_said, bank_count)

    def counts(self):
        """Rows of the tables the dump must carry whole (the row policies hide most from a user)."""
        return self.psql("SELECT (SELECT count(*) FROM ornquery) || ' ' || (SELECT count(*) FROM ornqueryanswer) "
                         "|| ' ' || (SELECT count(*) FROM ornmailprocessed) || ' ' || "
                         "(SELECT count(*) FROM officers)", self.name)

    def backup_and_restore(self, make, client, unit_env, agent, bank_said, bank_count):
        lines = documented_commands(self.source, "The backup")
        login = [l for l in lines if "--backup orn_backup" in l]
        dump = [l for l in lines if "pg_dump" in l]
        restore = [l for l in lines if "scripts/restore-database" in l]
        check(len(login) == 1 and len(dump) == 1 and len(restore) == 1,
              "the backup section gives the backup login, the dump and the restore")
        r = self.run(self.documented(login[0]), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "the backup login %s_backup is made" % self.name in r.stdout,
              "make-database did not make the backup login")
        # The backup login holds the owner role and nothing more of the server:
        # it runs no program as the server's user, makes no role and takes
        # none of the logins role's.
        backup = self.name + "_backup"
        for sql in ["GRANT pg_execute_server_program TO %s" % backup,
                    "GRANT pg_execute_server_program TO %s_owner" % self.name,
                    "CREATE ROLE %s_intruder" % self.name,
                    "GRANT %s_logins TO %s" % (self.name, backup),
                    "SELECT orn_logins.set_administrator('%s', true)" % backup,
                    "COPY (SELECT 1) TO PROGRAM 'true'"]:
            # With the owner's attributes, not only its rights.
            r = subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", self.host, "-p", self.port,
                                "-U", backup, "-d", self.name, "-c", "SET ROLE %s_owner" % self.name, "-c", sql],
                               capture_output=True, text=True,
                               timeout=60, env=dict(os.environ, PGPASSWORD=BACKUP_PASSWORD))
            check(r.returncode != 0 and "ERROR" in r.stderr and "set role" not in r.stderr,
                  "the backup login ran %r: %s" % (sql, r.stderr))
        check(self.psql("SELECT count(*) FROM pg_roles r WHERE r.rolname IN ('%s', '%s_owner') AND (r.rolcreaterole "
                        "OR pg_has_role(r.oid, 'pg_execute_server_program', 'MEMBER'))" % (backup, self.name)) == "0",
              "the backup login or the owner holds a right over the server's roles")
        # Run again, as after each upgrade: the backup login is kept.
        r = self.run(self.documented(login[0]), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0 and "the backup login %s_backup exists already" % self.name in r.stdout,
              "make-database run again refused its own backup login")
        # A user's login is no backup login, and a run that fails says only why.
        r = self.run(self.documented(login[0]).replace(self.name + "_backup", ADMIN), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode != 0 and "is ready" not in r.stdout and "make-database: the backup login" in r.stderr,
              "make-database took a user's login for the backups, or said ready after failing")
        # The administrator's own login is held to the row policies: not a backup.
        r = self.run(self.documented(dump[0]).replace("PGUSER=%s_backup" % self.name, "PGUSER=" + ADMIN),
                     PGPASSWORD=ADMIN_PASSWORD)
        check(r.returncode != 0 and "row-level security" in r.stderr, "the administrator's login made a dump")
        # Orders of the backup in every state from which one may go since:
        # three stored and signed at the workstation (17), the others in the
        # states a sending passes through.
        backup_ready = []
        for _ in range(3):
            r = subprocess.run([self.order_program, ADMIN, ADMIN_PASSWORD],
                               env=self.env(ORN_PROGRAM_DIR=self.folder), stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=120)
            signed = re.match(r"signed (\d+) 17", r.stdout)
            check(r.returncode == 0 and signed, "an order of the backup was not stored and signed: %s" % r.stderr)
            backup_ready.append(int(signed.group(1)))
        staged = {}
        for state in (0, 16, 28, 9, 14, 18):
            qid = int(self.psql("SELECT orn_take_query_id()", self.name))
            self.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, %d)" % (qid, state), self.name)
            staged[state] = qid
        at_backup = self.counts()
        backup_last = int(self.psql("SELECT greatest((SELECT max(id) FROM ornquery), (SELECT max(id) FROM "
                                    "ornqueryarc), (SELECT max(lastqueryid) FROM passport), 0)", self.name))
        r = self.run(self.documented(dump[0]), PGPASSWORD=BACKUP_PASSWORD)
        check(r.returncode == 0, "the documented dump failed")
        # The mail goes on past the backup: a session, which sends two of the
        # ready orders (the third is taken back to be corrected first), and
        # the bank's answer to the one sent before the backup.
        self.psql("UPDATE ornquery SET status = 16 WHERE id IN (%d, %d)" % (backup_ready[2], staged[9]), self.name)
        # One being sent goes as far as its content (the claim kept for an
        # order that went), and its session ends there.
        self.psql("INSERT INTO ornsendclaims(queryid, owner, taken) VALUES (%d, 'gone/sent', "
                  "'2026-12-31 00:00:00')" % staged[14], self.name)
        self.psql("UPDATE ornquery SET status = 4 WHERE id = %d; INSERT INTO ornqueryanswer(queryid, numline, "
                  "outputparam) VALUES (%d, 1, 'accepted')" % (staged[18], staged[18]), self.name)
        code, err = self.kaldrin(client, 6, unit_env, agent)
        check(code == 0, "Kaldrin's session after the backup ended with %d" % code)
        for qid in backup_ready[:2]:
            check(bank_said((r" %d: accepted" % qid).encode(), 60), "the bank did not take order %d" % qid)
        # Then an order the bank has seen (its claim kept) and an answer's replay mark.
        seen = int(self.psql("SELECT orn_take_query_id()", self.name))
        # Orders made after the backup, one accepted by the bank, one ready
        # and never sent: the restore names each, with what to do with it,
        # before it goes.
        ready = int(self.psql("SELECT orn_take_query_id()", self.name))
        self.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 4), (%d, 9, 17)" % (seen, ready),
                  self.name)
        self.psql("INSERT INTO ornqueryinputparam(queryid, numparam, nameparam, value) VALUES "
                  "(%d, 1, 'N_plt', '777'), (%d, 2, 'Summa', '12.34'), (%d, 1, 'N_plt', '778')"
                  % (seen, seen, ready), self.name)
        self.psql("INSERT INTO ornsendclaims(queryid, owner, taken) VALUES (%d, 'gone', '2026-12-31 00:00:00')"
                  % (seen + 3), self.name)
        self.psql("INSERT INTO ornmailprocessed(messageid, datein) VALUES ('answer:%d:after-backup', "
                  "'2026-12-31 00:00:00')" % (seen + 7), self.name)
        # The advisory-lock guard a superuser gave the office: the maker's
        # restore cannot give it the database made anew, and stops saying so
        # with the command that gives it back, which does.
        r = self.run("scripts/make-database --host %s --port %s --user %s --name %s"
                     % (self.host, self.port, self.superuser, self.name))
        check(r.returncode == 0 and "the users hold no advisory lock" in r.stdout,
              "a superuser's make-database did not give the advisory-lock guard")
        generation = int(self.psql("SELECT generation FROM ornsendgeneration", self.name))
        r = self.run(self.documented(restore[0]), PGPASSWORD=MAKER_PASSWORD)
        # The sending generation goes on past the database replaced's: the
        # folders that sent from it take the restored one for no older copy.
        check(int(self.psql("SELECT generation FROM ornsendgeneration", self.name)) >= generation > 0,
              "the restored database's sending generation is behind the one it replaced")
        given = re.search(r"Give the guard back now: (scripts/make-database [^(]*)", r.stderr)
        check(r.returncode == 3 and "WITHOUT the advisory-lock guard" in r.stderr and given,
              "the maker's restore did not stop naming the guard it could not give")
        check("no privileges could be revoked" not in r.stderr, "the restore told the dump's expected warnings")
        past = re.search(r"2 queries of %s are past the backup's last ID %d .*kept in (\S+):"
                         % (self.name, backup_last), r.stderr)
        lines = ["%d 9 777 12.34 4 at the bank: do not send it again" % seen,
                 "%d 9 778 - 17 never sent: enter it again" % ready]
        check(past and all(l in r.stderr.splitlines() for l in lines)
              and "those at the bank are not to be sent again" in r.stderr,
              "the restore did not name the orders made after the backup with what to do with each")
        with open(past.group(1)) as f:
            kept = f.read().splitlines()
        check(kept[1:3] == lines and "has reached the bank: do not send it again" in kept[0],
              "the file of the orders past the backup does not hold them with what to do: %r" % kept)
        # Every order the backup holds in a state from which it may have gone
        # since is held, each listed with a verdict true for it: the two the
        # bank took, the one taken back, the one answered, those never sent.
        verdicts = {backup_ready[0]: r"(went to the bank \(state 18 then\)|answered by the bank since the backup "
                               r"\(state \d+ then\)): do not free it",
                    backup_ready[1]: r"(went to the bank \(state 18 then\)|answered by the bank since the backup "
                               r"\(state \d+ then\)): do not free it",
                    backup_ready[2]: r"not sent since the backup \(state 16 then\): free it to send it",
                    staged[18]: r"answered by the bank since the backup \(state 4 then\): do not free it"}
        for state in (0, 16, 28):
            verdicts[staged[state]] = r"not sent since the backup \(state %d then\): free it to send it" % state
        verdicts[staged[9]] = r"not sent since the backup \(state 16 then\): free it to send it"
        verdicts[staged[14]] = r"went to the bank \(state (14|8) then\): do not free it"
        held = re.search(r"restore-database: (\d+) orders of the backup are held from sending as orders that may "
                         r"have gone since the backup \(ID type number sum state verdict\), kept in (\S+):", r.stderr)
        check(held and held.group(2) == past.group(1), "the restore did not list the orders it held")
        for qid, verdict in verdicts.items():
            shown = [l for l in r.stderr.splitlines() + kept if l.startswith("%d " % qid)]
            check(len(shown) == 2 and all(re.search(r" (17|0|16|28|9|14|18) held \(8\): " + verdict, l)
                                          for l in shown),
                  "order %d is not listed held with its true verdict: %r" % (qid, shown))
        rows = self.psql("SELECT string_agg(q.id || ':' || q.status || ':' || (q.answer LIKE 'база восстановлена%%')::int "
                         "|| ':' || (SELECT count(*) FROM ornsendclaims k WHERE k.queryid = q.id AND k.owner LIKE "
                         "'%%/sent'), ' ' ORDER BY q.id) FROM ornquery q WHERE q.id IN (%s)"
                         % ",".join(map(str, verdicts)), self.name)
        check(rows == " ".join("%d:8:1:1" % qid for qid in sorted(verdicts)),
              "the orders of the backup are not held waiting for the bank's answer: %s" % rows)
        check("--sslmode" not in self.documented(restore[0]) or "--sslmode" in given.group(1),
              "the guard's command lost the restore's --sslmode")
        r = self.run(given.group(1).replace("SUPERUSER", self.superuser))
        check(r.returncode == 0 and "the users hold no advisory lock" in r.stdout,
              "the restore's command did not give the guard back")
        check(self.psql("SELECT has_function_privilege('%s_users', 'pg_advisory_lock(bigint)', 'EXECUTE')"
                        % self.name, self.name) == "f", "the office's users take advisory locks after the restore")
        after = self.counts().split()
        expected = at_backup.split()
        expected[2] = str(int(expected[2]) + 1)  # the replay mark kept
        check(after[:2] + after[3:] == expected[:2] + expected[3:] and int(after[2]) >= int(expected[2]),
              "the restored database has not the backup's rows: %s against %s" % (after, at_backup))
        owner = self.name + "_owner"
        strangers = self.psql(
            "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
            "'public' AND c.relkind IN ('r', 'v', 'S') AND pg_get_userbyid(c.relowner) <> '%s'" % owner, self.name)
        check(strangers == "0", "%s tables of the restored database are not the owner's" % strangers)
        strangers = self.psql(
            "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = "
            "'public' AND pg_get_userbyid(p.proowner) <> '%s'" % owner, self.name)
        check(strangers == "0", "%s functions of the restored database are not the owner's" % strangers)
        # A store as the administrator takes an ID past every one the mail used.
        taken = int(self.psql("SELECT orn_take_query_id()", self.name, ADMIN, ADMIN_PASSWORD))
        check(taken > seen + 7, "the restored database gave ID %d, which the mail had used (up to %d)"
              % (taken, seen + 7))
        # The next payment order proposes a number past those made after the backup.
        self.check_next_number(778)
        # The restore's own mark: the answers to the IDs past the backup's, up
        # to the last the mail had used, are kept at the bank as answers to
        # orders made after the backup.
        mark = self.psql("SELECT string_agg(messageid, ' ') FROM ornmailprocessed WHERE messageid LIKE "
                         "'restored:%'", self.name)
        check(re.fullmatch(r"restored:%d:(\d+)" % backup_last, mark) and int(mark.split(":")[2]) >= seen + 7,
              "the restored database is not marked as restored from IDs up to %d, past %d: %r"
              % (backup_last, seen + 7, mark))
        r = self.run(self.documented(make), PGPASSWORD=MAKER_PASSWORD)
        check(r.returncode == 0, "make-database failed on the restored database")
        code, err = self.kaldrin(client, 6, unit_env, agent)
        check(code == 0 and "ERROR" not in err, "Kaldrin's session on the restored database failed")
        # None of them went again: the bank took each of the two once, and
        # the one it never had stays held until a person frees it.
        for qid in backup_ready:
            check(bank_count((r" %d: " % qid).encode()) == (1 if qid in backup_ready[:2] else 0),
                  "after the restore the bank's server received order %d %d times"
                  % (qid, bank_count((r" %d: " % qid).encode())))
        check(self.psql("SELECT status FROM ornquery WHERE id = %d" % backup_ready[2], self.name) == "8",
              "the order the bank never had went without a person's word")
        # Another order accepted after it, then the superuser's restore of the
        # same backup: its number is passed by too.
        again = int(self.psql("SELECT orn_take_query_id()", self.name))
        self.psql("INSERT INTO ornquery(id, querytype, status) VALUES (%d, 9, 4); INSERT INTO ornqueryinputparam"
                  "(queryid, numparam, nameparam, value) VALUES (%d, 1, 'N_plt', '779')" % (again, again), self.name)
        r = self.run(self.documented(restore[0]).replace("--user " + self.maker, "--user " + self.superuser))
        check(r.returncode == 0 and "%d 9 779 - 4 at the bank: do not send it again" % again in r.stderr.splitlines(),
              "the superuser's restore did not restore naming the order made after the backup")
        self.check_next_number(779)

    def check_next_number(self, past):
        """The number the next payment order of the administrator proposes is past that one."""
        last = int(self.psql("SELECT orn_last_document_number(9)", self.name, ADMIN, ADMIN_PASSWORD))
        check(last >= past, "after the restore the next payment order proposes number %d, which an order carries"
              % (last + 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--order-program", required=True)
    ap.add_argument("--session-program", required=True)
    a = ap.parse_args()
    if not os.environ.get("ORN_TEST_PG_HOST"):
        print("skipped: no database server (ORN_TEST_PG_HOST)")
        return SKIP
    if not os.environ.get("ORN_TEST_PG_SSLROOTCERT"):
        print("skipped: the server offers no TLS (no openssl where it was started)")
        return SKIP
    if not shutil.which("psql"):
        print("skipped: no psql")
        return SKIP
    if not os.access(os.path.join(a.build, "bin", "Kaldrin"), os.X_OK) or not all(
            os.access(p, os.X_OK) for p in (a.order_program, a.session_program)):
        print("skipped: the programs are not built")
        return SKIP
    work = tempfile.mkdtemp(prefix="orn-office-")
    office = Office(os.path.abspath(a.source), os.path.abspath(a.build), work, os.path.abspath(a.order_program),
                    os.path.abspath(a.session_program))
    passed = False
    try:
        office.start()
        office.never_logging_on()
        office.walk()
        print("the office's set-up walked as documented")
        passed = True
        return 0
    except Failed as e:
        print("FAILED: %s (its files are kept in %s)" % (e, work), file=sys.stderr)
        return 1
    finally:
        office.drop()
        if passed:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
