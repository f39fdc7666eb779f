// Imports a file of 10,000 rouble payment orders as the import run does it
// (each parameter checked, the client parameters added, the plug-in's and
// the parameter check, the insert, the server and duplicate checks), then
// stores the same queries with sQuery::Insert alone, each in a fresh
// database, and prints both times and their ratio. With "currency" the
// orders are currency payment orders (type 18) from a dollar account.
//
//   import_bench [orders] [currency]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "exchange/Tandrival/importrun.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"

namespace {

// The payer accounts of the generated orders. The dollar one has to match the IBAN that
// World::Open inserts into OrnAccounts, and its last digits, 840, are the currency given in the
// orders.
const char* const kPayer = "BY71DEMO30120012345678900933";
const char* const kUsdPayer = "BY60DEMO30120012345678900840";

// Used for currency orders only; the rouble orders carry fixed dates.
std::string Today() {
    char text[Date::StrSize];
    Date().ToStr(text, DATE_DDMMYYYY);
    return text;
}

// A currency payment order to a beneficiary abroad, as the form writes it.
std::vector<std::pair<std::string, std::string>> CurrencyParams(int n) {
    // n counts from 0 and the order numbers from 1, so n = 0 gives order 1 for 100.50. Number,
    // amount, receiver and purpose all change with n, so no two generated orders are alike.
    const std::string number = std::to_string(n + 1);
    return {{"Number", number},
            {"Date", Today()},
            {"005", std::to_string(100 + n) + ".50"},
            {"026", "840"},
            {"Sender", "ООО \"ДЕМО\""},
            {"Acc", kUsdPayer},
            {"BankCode", "DEUTDEFFXXX"},
            {"BankName", "DEUTSCHE BANK AG, FRANKFURT AM MAIN"},
            {"AccRec", "DE89370400440532013000"},
            {"Receiver", "MUSTER GMBH " + number},
            {"OrderOfPayment", "PAYMENT FOR CONTRACT " + number},
            {"OPORO", "0"},
            {"OUROUR", "1"},
            {"X", "X"},
            {"E", "OUR"},
            {"IsQuick", "0"},
            {"UNNSend", "190000020"},
            {"Conv", "0"},
            {"CurrConv", "0"},
            {"ConvRev", "0"},
            {"TypeBank", "3"},
            {"IsFiz", "0"}};
}

// The rouble counterpart of CurrencyParams, with other parameter names and a comma in the amount:
// n = 4 gives order 5 for 104,50. The payer and the receiver's account stay the same in every
// order.
std::vector<std::pair<std::string, std::string>> Params(int n) {
    const std::string number = std::to_string(n + 1);
    return {{"N_plt", number},
            {"DatePlt", "01.03.2017"},
            {"Acc", kPayer},
            {"MFO1", "DEMOBY2X"},
            {"UNN", "190000020"},
            {"Name", "ООО ДЕМО"},
            {"ISO", "933"},
            {"MFO2", "DEMOBY2X"},
            {"KorName", "ООО ПОЛУЧАТЕЛЬ " + number},
            {"KorAcc", "BY10DEMO30129876543210000933"},
            {"UNNRec", "190000033"},
            {"004", std::to_string(100 + n) + ",50"},
            {"NaznText", "ОПЛАТА ПО ДОГОВОРУ " + number},
            {"OchPlat", "22"},
            {"IsQuick", "0"},
            {"SrokPlt", "05.03.2017"}};
}

// What the run asks of the user: every question answered with its default.
class QuietUi : public IImportUi {
public:
    // Counts the message boxes and keeps the text of the first, which main prints when fewer
    // orders were stored than written.
    int boxes = 0;
    CString first;
    int Box(const CString& text, const char*, UINT type) override {
        if (!boxes++) first = text;
        // The mask drops the icon and default button bits, so a yes/no question is recognised
        // whatever flags come with it. Other kinds of box are answered with OK.
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    int CheckBox(const CString&, const char*, UINT, const char*, int&) override { return IDYES; }
    int AskDuplicate(int&) override { return 6; }
    int ChooseAccount(const char*, std::vector<sIbanAccChoice>&) override { return 0; }
    void Progress(int) override {}
    void Status(const CString&) override {}
    void FrameStatus(const CString&) override {}
    void Finished() override {}
    HWND Window() override { return nullptr; }
    CWnd* Parent() override { return nullptr; }
    // There is no window or message loop here, so the call is run at once on the calling thread
    // and its result handed back.
    long OnUiThread(const std::function<long()>& call) override { return call(); }
};

// Everything one pass needs. It sets the global MainConnection, so two of them must not be alive
// at once; main keeps each in a block of its own. The members are destroyed in reverse order, the
// connection before the installation.
struct World {
    test::Installation inst;
    MarvoSql sql;
    // A member, so that the formats last as long as the pass. The Belarusian pattern has seven
    // groups of four, the 28 characters of kPayer and kUsdPayer.
    SETUP_IBANS ibans{{sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                                   "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
                      sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
                      nullptr, nullptr};
    // Has to succeed before anything else in the World is used. The currency changes are made
    // first, so that whatever is loaded from the database afterwards already sees them.
    bool Open(bool currency) {
        if (!sql.CreateConnect()) return false;
        if (currency) {
            // The organisation's dollar account beside the demo account in roubles.
            sql.SetLangCmd("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                           "ClientCode, Name, DivisionCode, DivisionAddress) VALUES (3012, 12345678, 8, 840, "
                           "'BY60DEMO30120012345678900840', 1, 1, 'ООО \"Демо\"', '795', '')");
            // The connection holds one command text at a time, so this has to run before the next
            // SetLangCmd. Exactly one account must have been added.
            if (sql.ExecProc() != 1) return false;
            // A currency order is kept on a currency account: the seed lists type 18
            // with the national kind, and the header's IBAN would be looked up in roubles.
            sql.SetLangCmd("UPDATE OrnQueryTypes SET AccountKind = 2 WHERE QueryType = 18");
            if (sql.ExecProc() != 1) return false;
        }
        MainConnection = &sql;
        LoadPassport(GetPassport(), &sql);
        GlobalData* g = GetGlobalData();
        // The same code as the ISO parameter of the rouble orders and the last digits of kPayer.
        g->NatCurrency = 933;
        g->IbanMode = 1;
        g->CurrOfficer = 1;
        CBankDict::InitDictionary(&sql);
        return true;
    }
    // Runs before the members are destroyed, so the global pointer is cleared while sql still
    // exists.
    ~World() { MainConnection = nullptr; }
};

} // namespace

int main(int argc, char** argv) {
    // The count comes first, so currency orders need it spelled out, as in "import_bench 500
    // currency".
    const int orders = argc > 1 ? std::atoi(argv[1]) : 10000;
    const bool currency = argc > 2 && std::string(argv[2]) == "currency";
    const int type = currency ? 18 : 9;
    const char* const payer = currency ? kUsdPayer : kPayer;
    // Both passes take their parameters from here, so they store the same orders.
    auto params = [&](int n) { return currency ? CurrencyParams(n) : Params(n); };
    // Declared outside the two blocks because the results are printed after both Worlds are gone.
    orn::bench::Span imported, inserted;
    int stored = 0;
    {
        World w;
        if (!w.Open(currency)) {
            std::fprintf(stderr, "cannot open the database\n");
            return 1;
        }
        std::string file;
        for (int i = 0; i < orders; ++i) {
            // An order is a line with its type and account, one ^name=value^ line for each
            // parameter, then the [OUT_PARAM] mark and a closing rule. The caret that bounds the
            // values is the one handed to CountImportQueries below.
            file += "***** ^Type=" + std::to_string(type) + "^ ^Acc=" + payer + (currency ? "^ ^Curr=840" : "") + "^ - Платежное поручение\r\n";
            for (const auto& [name, value] : params(i))
                file += "^" + name + "=" + value + "^\r\n";
            file += "[OUT_PARAM]\r\n###################################################\r\n";
        }
        w.inst.writeFile("orders.txt", file);
        std::vector<sQueryType> types;
        // Read after Open, so for currency orders the list already has the changed AccountKind of
        // type 18.
        LoadQueryTypesList(types, &w.sql);
        sTypeLists lists;
        sImportContext context;
        // The context keeps pointers to types and lists, so both are declared before it and
        // outlive the run.
        context.Types = &types;
        context.Lists = &lists;
        context.Path = w.inst.path("orders.txt");
        context.Settings.m_ImpOnlyCode = 0;
        // Only the presence of the variable counts: any value, even an empty one or 0, switches
        // the duplicate check off.
        if (std::getenv("IMPORT_BENCH_NO_DOUBLES")) context.Settings.m_bCheckDoubling = 0;
        QuietUi ui;
        CImportRun run(context, ui);
        run.SetTotal(CountImportQueries(context.Path, -1, "^"));
        // Started once the file is written and its queries are counted, so only Run is measured.
        orn::bench::Stopwatch watch;
        run.Run(-1);
        imported = watch.Stop();
        stored = run.Stored();
        if (stored != orders)
            std::fprintf(stderr, "%d of %d orders were imported; first message: %s\n", stored, orders,
                         Cp1251ToUtf8(ui.first.GetString()).c_str());
    }
    {
        // The first World ended with its block and cleared MainConnection, so this one can set it
        // again.
        World w;
        if (!w.Open(currency)) return 1;
        orn::bench::Stopwatch watch;
        // The parameters are built inside the measured loop here, while the import reads them from
        // a file prepared beforehand.
        for (int i = 0; i < orders; ++i) {
            CLIENT_SQUERY::sQuery q;
            q.QueryType = type;
            q.Err.Status = 16;
            for (const auto& [name, value] : params(i))
                q.InputParams.emplace_back(0, 0, name.c_str(), CString(value.c_str()));
            q.Insert(&w.sql, 1);
        }
        inserted = watch.Stop();
    }
    std::printf("import of %d %s payment orders: %.2f s wall, %.2f s cpu (%d stored)\n", orders,
                currency ? "currency" : "rouble", imported.wall, imported.cpu, stored);
    std::printf("sQuery::Insert of the same:  %.2f s wall, %.2f s cpu\n", inserted.wall, inserted.cpu);
    std::printf("ratio import / insert:       %.1f\n", inserted.wall > 0 ? imported.wall / inserted.wall : 0.0);
    std::printf("RESULT %s %d %.3f %.3f %.2f\n", currency ? "import_currency" : "import", orders, imported.wall, inserted.wall,
                inserted.wall > 0 ? imported.wall / inserted.wall : 0.0);
    // The exit code follows the count the import reports, so a short import fails the run even
    // though its times are printed.
    return stored == orders ? 0 : 1;
}
