// The parameter definitions of the currency, conversion and standing payment
// orders and the payment details, as the plug-ins load them: every name their
// forms and checks write, each with a format, names shared with the rouble
// payment order in its format.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Call;

// What the test needs of one parameter definition; its name is the key of the map that LoadDefs
// fills.
struct Def {
    std::string format;
    long order = 0;
};

// Reads a type's definitions into a map by name. The checks in here do not stop the test: after a
// failed call the map is simply empty, and the caller then reports each expected name as missing.
// If a name came in two rows, the later one would stay.
std::map<std::string, Def> LoadDefs(MarvoSql& sql, long type) {
    auto a = Call(sql, "OrnQueryTypesParamSelect", {{"@QueryType", type}, {"@Direction", 0L}});
    EXPECT_EQ(1, a.rc);
    std::map<std::string, Def> defs;
    for (const auto& row : a.rows) {
        // Column 5 is the highest one read below, so a row needs at least six.
        if (row.size() < 6) continue;
        EXPECT_EQ(std::to_string(type), row[0]);
        // std::stol throws on a text that does not start with a number, so a definition with a
        // blank order fails the test.
        defs[row[4]] = Def{row[3], std::stol(row[5])};
    }
    return defs;
}

// Compares each type's loaded definitions with the names listed for it, and then with the
// definitions of type 9. Definitions beyond the listed names are not reported, so a new name has
// to be added to its list to be checked.
TEST(CurrencyOrderSeed, EachTypeLoadsTheNamesItsDocumentWrites) {
    test::Installation inst;
    MarvoSql& sql = test::database();
    struct Case {
        long type;
        std::vector<const char*> names;
        // Names the type must not define. Only 130 has some: the three correspondent bank names,
        // which 131 does require.
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {18,
         {"Number", "Date", "005", "026", "Sender", "Acc", "BankCode", "BankName", "MFO1", "Bank1", "AccRec",
          "Receiver", "OrderOfPayment", "OPORO", "OUROUR", "X", "Y", "Z", "E", "CorrBankCode", "CorrAcc",
          "CorrBenBank", "CBU2", "IsQuick", "UNNSend", "UNNRec", "Conv", "AmConv", "CurrConv", "Course", "ConvRev",
          "I32", "M05", "OchPlat", "NCode", "UNN2", "SrokPlt", "AccComm", "AccCommCurr", "CO", "PN1", "PN2",
          "PSPNum3", "PSPNoReg", "PSPDate", "PS_Sum", "PSPCurr", "PCurr", "PDC", "PTC", "PCC", "PSPField2",
          "PltDetail1", "PltDetail2", "AmountSpis", "ValSpis", "AmountSpisField", "Version", "TypeBankCorr",
          "TypeBank", "IsFiz", "PassT", "PassN", "PassDate", "PassDep", "PassIdent", "NameAdr", "GarantPlt",
          "RefSalaryID", "DopParam", "NPI", "CPI", "DOC", "Address", "CBU", "Info32", "005S", "026I", "026N",
          "AmConvS", "CurrConvI", "CurrConvN", "N_O", "EX_RULE", "PSPField", "PltDetail", "OrderOfPayment2",
          "OPOROSz", "OUROURSz", "AccCommCurrSz"},
         {}},
        {62,
         {"N_plt", "DatePlt", "IsQuick", "Name", "UNN", "Acc", "MFO1", "Bank1", "004", "026", "AmConv", "CurrConv",
          "Course", "ABW", "IsNBRate", "IsStockRate", "KursDate", "Bank2", "MFO2", "IsMFO2", "KorName", "KorAcc",
          "UNNRec", "INNRec", "UNN2", "CorrBankCode", "CorrBenBank", "CorrAcc", "IsCorrBank", "CBU2", "OPlt",
          "OchPlat", "Plat1", "VO", "NaznCode", "SrokPlt", "NaznText", "NaznText1", "NaznText2", "NaznTextLat",
          "IsOwnAcc", "E", "OPORO", "OUROUR", "CodeR", "FSZN", "CO", "PSPDate", "PN1", "PN2", "PSPNum3",
          "PSPNoReg", "PS_Sum", "PCurr", "PDC", "PTC", "PCC", "AccComm", "AccCommCurr", "PSPField2", "PltDetail2",
          "_Table", "KodTNVED", "IsFiz", "PassT", "PassN", "PassDate", "PassDep", "PassIdent", "NameAdr",
          "CreditPlatID", "Version", "ISO", "AddAcc", "CBU", "K_O", "NPI", "CPI", "040", "ISON", "026N", "AmConvS",
          "CurrConvN", "N_O", "EX_RULE", "X", "Y", "Z", "RAS_PER", "C1", "C2", "PSPField", "PltDetail", "OUROURSz",
          "OPOROSz", "DOC", "AccCommCurrSz"},
         {}},
        {130,
         {"Version", "Name", "UNN", "N_plt", "DatePlt", "IsQuick", "Acc", "KorName", "KorAcc", "004", "M04", "ABW",
          "026", "ISO", "AmountMode", "MFO1", "MFO2", "Bank1", "Bank2", "NaznText", "NaznText1", "NaznText2",
          "TermPlat", "UNNRec", "Plat1", "UNN2", "E", "CBU2", "OPlt", "AccComm", "CreditPlatID", "ISON", "X", "Y",
          "Z", "C1", "C2"},
         {"CorrBankCode", "CorrAcc", "CorrBenBank"}},
        {131,
         {"Version", "N_plt", "DatePlt", "Acc", "KorAcc", "004", "026", "TermPlat", "E", "OPlt", "AccComm",
          "CorrBankCode", "CorrAcc", "CorrBenBank"},
         {}},
        {192,
         {"CurrAcc", "PPCheck", "PPNum", "PPDate", "PPAmount", "PPCurrency", "PLCheck", "PLNum", "PLDate",
          "PLAmount", "PLCurrency", "Msg", "Info"},
         {}},
    };
    // Loaded once, before the loop, as the reference for the formats of shared names.
    const auto order9 = LoadDefs(sql, 9);
    for (const Case& c : cases) {
        // Set before LoadDefs is called, so that failures inside it name the type too.
        SCOPED_TRACE("type " + std::to_string(c.type));
        const auto defs = LoadDefs(sql, c.type);
        // Starts empty for each type: an order number may occur again in another type, but not
        // twice among the listed names of one.
        std::set<long> orders;
        for (const char* name : c.names) {
            auto it = defs.find(name);
            if (it == defs.end()) {
                ADD_FAILURE() << "missing " << name;
                // There is no definition to look at, so the two checks below must be skipped;
                // going on with the next name lets one run report every missing one.
                continue;
            }
            EXPECT_FALSE(it->second.format.empty()) << name;
            // insert() gives false in second when the number is already in the set. If two names
            // both had order 7, the later one in the list would be reported. A name listed twice
            // by mistake would fail here as well.
            EXPECT_TRUE(orders.insert(it->second.order).second) << "order taken twice at " << name;
        }
        for (const char* name : c.absent)
            EXPECT_EQ(0u, defs.count(name)) << name;
        // A value fits both documents where the name is the payment order's too.
        for (const char* shared : {"Acc", "MFO1", "AccComm", "PSPNum3", "PassDep", "NameAdr", "Version"}) {
            auto it = defs.find(shared);
            // A type need not define every shared name; those it lacks are passed over.
            if (it != defs.end()) {
                // Only the format has to agree, the order may differ. at() throws if type 9 lacks
                // the name, so a name added to the shared list must be defined there too.
                EXPECT_EQ(order9.at(shared).format, it->second.format) << shared;
            }
        }
    }
    // The Russian beneficiary's INN of 12 digits fits the currency order.
    EXPECT_EQ("C(12)", LoadDefs(sql, 18).at("UNNRec").format);
}

} // namespace
