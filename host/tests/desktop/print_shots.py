#!/usr/bin/env python3
"""The prints of the main documents in OrnClient's text viewer on a real X
server, as screenshots.

The road's desktop (Xvfb, openbox) and demo installation (road_test.py): the
user logs on, the payment order (9), the order to reserve wages (65), the
guarantee amendment (168), the letter to the bank (201), the salary list of
35 employees (208), the card transfers (245), the card index's documents
(189), the accounts in other banks (207) and the claims (210), their tables
of 30 rows, and a day's statement (3) with the bank's answer at 10^12, are
stored with values as long
as their parameters allow, and F4 on each row of the journal "Все запросы"
shows its print in the viewer; the screen is kept as "print-<type>.png" in the
folder given (docs/screens). Then the administrator's tree prints the public
key card of the demo officer's key ("print-keycard.png"):

    host/tests/desktop/print_shots.py --shots docs/screens

Without Xvfb, xdotool or the program nothing is done (exit code 77).
"""

import argparse
import os
import shutil
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road_test as road  # noqa: E402

PAYEE = ('ОТКРЫТОЕ АКЦИОНЕРНОЕ ОБЩЕСТВО "МИНСКИЙ ЗАВОД ИЗМЕРИТЕЛЬНЫХ ПРИБОРОВ И АВТОМАТИКИ ИМЕНИ '
         'ГЕРОЕВ ТРУДА" (ОАО "МЗИПА")')
LETTER = ("Просим сообщить, поступили ли на наш счет денежные средства по договору поставки N 17/2026 от "
          "12 января 2026 г. в сумме 1 234 567,89 белорусских рублей, и в случае их поступления зачислить их "
          "на текущий счет без задержки, о чем уведомить нас письмом.")
EMPLOYEES = "".join(
    "Npp1=%d~Name1=СОТРУДНИКОВА-ПЕРЕВОЗЧИКОВА АНАСТАСИЯ ВЛАДИМИРОВНА %d~Nch1=BY71DEMO3012001234567890%d~"
    "Sum1=%d.50~TypeAccount=карточный~" % (i, i, 1000 + i, 1000 + i) for i in range(1, 36))

# The tables of 30 rows a company fills: the card transfers (245), the
# documents of the card index (189), the accounts in other banks (207) and
# the claims (210), with the longest amounts, accounts and numbers.
CARD_TRANSFERS = "".join(
    "tPP=%d~tFIO1=КОНСТАНТИНОПОЛЬСКИЙ АЛЕКСАНДР ВЛАДИМИРОВИЧ~tRBS1=4255190112345678901234567890%03d~"
    "tFIO2=ПЕТРОВА-ВОДКИНА ЕКАТЕРИНА СЕРГЕЕВНА~tRBS2=4255190198765432109876543210%03d~tSUM=%s~tISO=933~"
    "tSUMSP=сумма прописью~" % (i, i, i, "999999999999.99" if i % 10 == 0 else "%d.50" % (1200 + i))
    for i in range(1, 31))
CARD_INDEX_DOCUMENTS = "".join(
    "Npp=%d~NameDoc=Платежное требование~NumDoc=ПТ-2026/%06d~DateDoc=%02d.09.2026~ValDoc=BYN~"
    "SumDoc=%s~SumDocRes=%s~" % (i, i, i % 28 + 1, "12345.67" if i % 2 else "1200000.50",
                                 "12345.67" if i % 2 else "402266.58") for i in range(1, 31))
OTHER_BANKS = "".join(
    "tPP=%d~tBANK=ОАО \"Белорусский народный банк\", филиал N %d в г. Минске~tBIK=PJCBBY2X~"
    "tIBAN=BY13PJCB301200123456789009%02d~tISO=BYN~tCURR=933~" % (i, i, i) for i in range(1, 31))
CLAIMS = "".join(
    "tPP=%d~tNAME=ООО \"СтройИнвестГрупп-%d\"~tUNP=19012340%d~tCNUM=15/2026-П-%03d~tCDATE=11.01.2026~"
    "tINUM=ИД-%05d~tIDATE=12.01.2026~tISUM=%s~" % (i, i, i % 10, i, i, "402266.58" if i % 3 else "999999999999.99")
    for i in range(1, 31))

DOCUMENTS = [
    (9, [("N_plt", "4711"), ("DatePlt", "28.09.2026"), ("004", "1234567890123.45"), ("KorName", PAYEE),
         ("KorAcc", "BY20DEMO30120000000000000933"), ("UNNRec", "100123457"),
         ("NaznText", "Оплата по договору поставки измерительных приборов N 17/2026 от 12.01.2026 за второй "
                      "квартал 2026 года, в том числе НДС 20%")]),
    (65, [("003", "28.09.2026"), ("Amount", "1234567890123.45"),
          ("BankAppFace1", "Заместитель Председателя Правления"),
          ("BankFace1", "Константинопольский Александр Владимирович"),
          ("Period", "на период с 1 октября 2026 г. по 31 декабря 2026 г. включительно, для выплаты "
                     "заработной платы работникам предприятия за сентябрь, октябрь и ноябрь 2026 года"),
          ("_Table", "nPP=1~Month=Октябрь~MonthN=10~Year=2026~Amount=150000.00~nPP=2~Month=Ноябрь~MonthN=11~"
                     "Year=2026~Amount=175000.50~nPP=3~Month=Декабрь~MonthN=12~Year=2026~Amount=200000.00~")]),
    (168, [("NumGuaranty", "ДП-2026/0457/BY-MINSK-01"), ("DateGuaranty", "28.09.2026"), ("PrincipalName", PAYEE),
           ("BenefName", 'ASSOCIATION OF INTERNATIONAL ROAD CARRIERS "BAMAP", REPUBLIC OF BELARUS'),
           ("AmountCifr", "1234567890123.45"),
           ("Doc", "Дополнительное соглашение N 3 от 15.09.2026 к договору о выдаче банковской гарантии N 457 "
                   "от 02.02.2026")]),
    (201, [("Date", "28.09.2026"), ("Subject", "О поступлении денежных средств по договору поставки N 17/2026"),
           ("Text", LETTER)]),
    (208, [("Date", "28.09.2026"), ("_Table", EMPLOYEES)]),
    (245, [("003", "28.09.2026"), ("CardAcc", "BY71DEMO30120012345678900933"), ("ContractNum1", "900"),
           ("ContractNum2", "-C-"), ("ContractNum3", "123456789"), ("ContractNumFull", "900-C-123456789"),
           ("_Table", CARD_TRANSFERS)]),
    (189, [("Date", "28.09.2026"), ("_Table", CARD_INDEX_DOCUMENTS)]),
    (207, [("Date", "28.09.2026"), ("_Table", OTHER_BANKS)]),
    (210, [("Date", "28.09.2026"), ("_Table", CLAIMS)]),
]

# A day's statement (3) the bank answered, its balances and turnovers at
# 10^12: the answer's lines as the journal keeps them, one item a line.
STATEMENT_ANSWER = (
    ["DebIn=0.00", "CrIn=1000000000000.00"] +
    [item for i, (debit, credit) in enumerate([("999999999999.99", "0.00"), ("0.00", "1234567.89"),
                                               ("0.01", "0.00")], 1)
     for item in ("DocDate=28.09.2026", "Num=%d" % (4710 + i), "Acc=BY20DEMO30120000000000000933",
                  "Db=" + debit, "Credit=" + credit, "KorName=" + PAYEE,
                  "Nazn=Оплата по договору N 17/2026", "DocSubType=16", "DocID=%d" % i, "IsRTF=0")] +
    ["DB=1000000000000.00", "CR=1234567.89", "DebOut=0.00", "CrOut=1234567.88"])
STATEMENTS = [(3, [("Date", "28.09.2026"), ("Acc", "BY71DEMO30120012345678900933")], STATEMENT_ANSWER)]

PIECE = 200  # characters of a value a parameter's row holds, well within its limit


class PrintShots(road.Road):
    def __init__(self, args, target):
        super().__init__(args)
        self.target = target

    def store_documents(self):
        """The documents stored as the journal stores them: a header and the
        parameters' rows, a long value in pieces named "<name>", "<name>#1"..."""
        con = sqlite3.connect(self.inst.database(), timeout=30)
        ids = []
        try:
            officer = con.execute("SELECT coalesce(min(Officer), 0) FROM OrnLogins").fetchone()[0]
            for kind, params in DOCUMENTS:
                cur = con.execute(
                    "INSERT INTO OrnQuery(QueryType, Officer, Status, DateTimeIn) VALUES (?, ?, 16, "
                    "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))", (kind, officer))
                ids.append((kind, cur.lastrowid))
                num = 0
                for name, value in params:
                    for piece, at in enumerate(range(0, max(len(value), 1), PIECE)):
                        con.execute("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                                    "VALUES (?, ?, ?, ?)", (cur.lastrowid, num, name if piece == 0 else
                                                            "%s#%d" % (name, piece), value[at:at + PIECE]))
                        num += 1
            for kind, params, answer in STATEMENTS:
                cur = con.execute(
                    "INSERT INTO OrnQuery(QueryType, Officer, Status, DateTimeIn) VALUES (?, ?, 12, "
                    "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))", (kind, officer))
                ids.append((kind, cur.lastrowid))
                for num, (name, value) in enumerate(params):
                    con.execute("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                                "VALUES (?, ?, ?, ?)", (cur.lastrowid, num, name, value))
                for num, line in enumerate(answer):
                    con.execute("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (?, ?, ?)",
                                (cur.lastrowid, num, line))
            con.commit()
        finally:
            con.close()
        return ids

    def walk(self):
        self.step("an X server and a window manager")
        log_display = self.desk.start()
        road.log("  display %s" % log_display)
        self.step("a fresh demo installation as scripts/run makes it")
        self.inst.setup()
        self.db = road.Db(self.inst.database())
        self.step("OrnClient started as scripts/run starts it")
        self.start_client()
        self.log_on()
        self.step("the documents with their longest values")
        stored = self.store_documents()
        self.open_journal()
        for kind, qid in stored:
            self.step("the print of %d by F4 in the viewer" % kind)
            document = road.Order(str(kind), "", "", True)
            document.id = qid
            self.to_row(document)
            self.desk.key("F4")
            viewer = "^Документ( - .*)?$"
            w = self.wait_window(viewer)
            self.desk.activate(w)
            self.desk.idle()
            shot = self.desk.shot("print-%d" % kind)
            shutil.copy(shot, os.path.join(self.target, "print-%d.png" % kind))
            self.escape_closes(viewer, "the viewer")
        self.key_card()

    def key_card(self):
        """The public key card of the demo officer's key: the administrator's
        tree "Сервис", "Печать карточки открытого ключа", the key name as the
        dialog offers it, and the card in the viewer."""
        self.step("the public key card from the administrator's tree")
        self.task("VANTREEL.DLL", "Vantreel")
        self.desk.idle()
        # The tree: "Настройки" open, its third item "Сервис" opened, then
        # the card's item after the key generation's.
        self.desk.key("Home", "Down", "Down", "Down", "Right", "Down", "Down", "Return")
        dialog = "^Карточка открытого ключа$"
        self.focus(dialog)
        self.desk.key("Return")
        self.desk.gone(dialog, watch=self.watch_client)
        viewer = "^Документ( - .*)?$"
        road.until(lambda: self.desk.search(viewer) or self.key_password() or False, "the card in the viewer",
              self.watch_client)
        w = self.wait_window(viewer)
        self.desk.activate(w)
        self.desk.idle()
        shot = self.desk.shot("print-keycard")
        shutil.copy(shot, os.path.join(self.target, "print-keycard.png"))
        self.escape_closes(viewer, "the viewer")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--source", default=os.path.normpath(os.path.join(here, "..", "..", "..")))
    p.add_argument("--build", default=None)
    p.add_argument("--shots", required=True, help="the folder the print-<type>.png go to")
    args = p.parse_args()
    args.build = os.path.abspath(args.build or os.path.join(args.source, "build"))
    args.keep = False
    args.engine = "sqlite"
    args.screen = os.environ.get("ORN_DESKTOP_SCREEN") or "1280x1024"
    target = os.path.abspath(args.shots)
    args.shots = tempfile.mkdtemp(prefix="orn-print-shots-")
    missing = road.missing_tools(args.build)
    if missing:
        road.log("SKIPPED: the screenshots need %s" % ", ".join(missing))
        return road.SKIP
    os.makedirs(target, exist_ok=True)
    return PrintShots(args, target).main()


if __name__ == "__main__":
    sys.exit(main())
