// A payment order of type 9 with the parameters its form writes, and the
// instruction texts the bank receives for it in each version, written out by
// hand from the layout rules and the templates of the demo "Kestlewin.ini".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "jorrinth.h"
#include "squery.h"

namespace jtest {

using Params = std::vector<std::pair<const char*, const char*>>;

// The second constructor argument numbers the entries from 0 in list order. The order must be
// kept: tests reach entries by index, and the flat text and the tail follow it.
inline std::vector<sInputParam> Make(const Params& list) {
    std::vector<sInputParam> out;
    long n = 0;
    for (auto& [name, value] : list)
        out.emplace_back(0, n++, name, value);
    return out;
}

// 51 characters, so SplitPurpose needs a single break. Input and expected text both use this
// constant.
inline const char* kPurpose = "ОПЛАТА ПО СЧЕТУ 15 ОТ 01.03.2017 ЗА ТОВАРЫ, БЕЗ НДС";
inline const char* kWords = "ОДНА ТЫСЯЧА ДВЕСТИ ТРИДЦАТЬ ЧЕТЫРЕ РУБЛЯ 50 КОПЕЕК";

// Version must be 1 to 4: it indexes the table unchecked, and 0 would give an empty Version. Each
// call returns a fresh list, which matters because building a text rewrites the amount and marks
// entries in the list it is given. OrderText repeats these values by hand, so a change here needs
// the same change there.
inline std::vector<sInputParam> OrderParams(int version) {
    static const char* const versions[] = {"", "1", "2", "3", "4"};
    return Make({{"Version", versions[version]},
                 {"N_plt", "15"},
                 {"DatePlt", "15.03.2017"},
                 {"SrokPlt", "15.03.2017"},
                 {"Name", "ООО \"РОМАШКА\""},
                 {"Acc", "BY13MARV30120000000000000000"},
                 {"MFO1", "MARVBY2X"},
                 {"UNN", "190000020"},
                 {"IsFiz", "0"},
                 {"CPI", "0401600031"},
                 {"NPI", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ"},
                 {"ISO", "933"},
                 {"ISON", "БЕЛОРУССКИЙ РУБЛЬ"},
                 {"CBU", ""},
                 {"MFO2", "MARVBY2X"},
                 {"KorName", "ОАО \"ЛЮТИК\""},
                 {"KorAcc", "BY20MARV30120000000000000001"},
                 {"UNNRec", "190000033"},
                 {"004", "1234.50"},
                 {"ABW", kWords},
                 {"NaznText", kPurpose},
                 {"NaznText1", ""},
                 {"Plat1", ""},
                 {"CodeR", "12345"},
                 {"OchPlat", "22"},
                 {"IsQuick", "0"},
                 {"E", "SHA"}});
}

// The purpose in lines of 35 characters.
inline std::string SplitPurpose() {
    const std::string p(kPurpose);
    // substr counts bytes, which equal characters only while the literals hold one byte per
    // letter, as in code page 1251. The first line ends after "ЗА", and the second begins with the
    // space that follows it.
    return p.substr(0, 35) + "\r\n" + p.substr(35);
}

inline std::string OrderText(int version) {
    const std::string purpose = SplitPurpose();
    // The flat layout keeps list order and drops empty values such as CBU and Plat1. DatePlt
    // 15.03.2017 becomes 170315 and 1234.50 becomes 123450, while SrokPlt stays as entered.
    if (version == 1)
        return std::string(
                   "^Version=1^N_plt=15^DatePlt=170315^SrokPlt=15.03.2017^Name=ООО \"РОМАШКА\"^"
                   "Acc=BY13MARV30120000000000000000^MFO1=MARVBY2X^UNN=190000020^IsFiz=0^CPI=0401600031^"
                   "NPI=ПЛАТЕЖНОЕ ПОРУЧЕНИЕ^ISO=933^ISON=БЕЛОРУССКИЙ РУБЛЬ^MFO2=MARVBY2X^"
                   "KorName=ОАО \"ЛЮТИК\"^KorAcc=BY20MARV30120000000000000001^UNNRec=190000033^004=123450^"
                   "ABW=") +
               kWords + "^NaznText=" + purpose + "^CodeR=12345^OchPlat=22^IsQuick=0^E=SHA^";
    // Versions 2 and 3 write the amount with a comma; version 4 keeps the point.
    const std::string amount = version == 4 ? "1234.50" : "1234,50";
    // A field placed in a block is left out of the tail: IsFiz stands under [Payer] in version 4
    // and in the tail in 2 and 3. Version 2 alone writes Plat1 although it is empty. The
    // changed-templates test replaces the first six characters, so the text must begin with the
    // PLT103 mark.
    std::string text =
        "PLT103\r\n"
        "[Doc]\r\n"
        "^N_plt=15^DatePlt=170315^CPI=0401600031^NPI=ПЛАТЕЖНОЕ ПОРУЧЕНИЕ^IsQuick=0^\r\n"
        "[Sum]\r\n"
        "^004=" +
        amount +
        "^ISO=933^\r\n"
        "[Payer]\r\n"
        "^Name=ООО \"РОМАШКА\"^Acc=BY13MARV30120000000000000000^MFO1=MARVBY2X^UNN=190000020" +
        std::string(version == 4 ? "^IsFiz=0" : "") +
        "^\r\n"
        "[Payee]\r\n"
        "^KorName=ОАО \"ЛЮТИК\"^KorAcc=BY20MARV30120000000000000001^MFO2=MARVBY2X^UNNRec=190000033^\r\n"
        "[Nazn]\r\n"
        "^NaznText=" +
        purpose +
        "^\r\n"
        "[Budget]\r\n" +
        std::string(version == 2 ? "^Plat1=" : "") +
        "^OchPlat=22^\r\n"
        "[Add]\r\n"
        "^E=SHA^\r\n";
    // The tail: what no template entry wrote, in list order.
    text += "^Version=" + std::to_string(version) + "^SrokPlt=15.03.2017" +
            std::string(version == 4 ? "" : "^IsFiz=0") + "^ISON=БЕЛОРУССКИЙ РУБЛЬ^ABW=" + kWords + "^\r\n";
    return text;
}

} // namespace jtest
