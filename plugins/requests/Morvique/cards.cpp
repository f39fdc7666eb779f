/*
 * Turns the bank's answer lines into card records and writes them over the firm dictionary's
 * objects of kind 7. ReadCards cuts the lines into keys and values and fills the records through
 * SetField; MirrorCards takes such records and gets each parameter's text from CardValue. The two
 * sides name some fields differently: the answer's OwnerCard, CardNum and Curr are the parameters
 * FIO, NumCard and Cur. An empty list of cards is valid input for MirrorCards and deletes every
 * object of the kind.
 */
#include "cards.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dictionaries/pardoval/firm.h"

namespace morvique {

namespace {

// N is the array's own size, so a longer value is cut to N - 1 bytes and still ends with a zero:
// CBU keeps 7 and Status keeps 1.
template <size_t N> void Put(char (&field)[N], const CString& value) {
    std::snprintf(field, N, "%s", value.GetString());
}

// A text that Money refuses by throwing becomes a default Money, so one bad amount does not stop
// the reading of the answer.
Money ReadMoney(const CString& value) {
    try {
        return Money(value.GetString());
    } catch (...) {
        return Money();
    }
}

void SetField(sCardInfo& card, const CString& key, const CString& value) {
    // strtol reads the leading digits and ignores the rest: "12x" gives 12, and a text without
    // digits gives 0.
    const auto number = [&]() { return std::strtol(value.GetString(), nullptr, 10); };
    if (key == "RBSNum")
        Put(card.RBSNum, value);
    else if (key == "CardNum")
        Put(card.CardNum, value);
    else if (key == "Curr")
        card.Curr = static_cast<int>(number());
    else if (key == "CBU")
        Put(card.CBU, value);
    else if (key == "Status")
        Put(card.Status, value);
    else if (key == "StatusDesc")
        Put(card.StatusDesc, value);
    else if (key == "PersonalNum")
        Put(card.PersonalNum, value);
    else if (key == "ContractNum")
        Put(card.ContractNum, value);
    else if (key == "RBSContractNum")
        Put(card.RBSContractNum, value);
    else if (key == "CheckAvail")
        Put(card.CheckAvail, value);
    else if (key == "NR_1D")
        card.NR_1D = number();
    else if (key == "NR_7D")
        card.NR_7D = number();
    else if (key == "NC_1D")
        card.NC_1D = number();
    else if (key == "NC_7D")
        card.NC_7D = number();
    else if (key == "AR_1D")
        card.AR_1D = ReadMoney(value);
    else if (key == "AR_7D")
        card.AR_7D = ReadMoney(value);
    else if (key == "AC_1D")
        card.AC_1D = ReadMoney(value);
    else if (key == "AC_7D")
        card.AC_7D = ReadMoney(value);
    else if (key == "EMVType")
        card.EMVType = number();
    else if (key == "CardType")
        card.CardType = number();
    else if (key == "CardValidity")
        card.CardValidity = number();
    else if (key == "CardExpireDate")
        Put(card.CardExpireDate, value);
}

CString Number(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

CString Amount(const Money& value) {
    CString text;
    // %f writes six decimals: 12.5 becomes "12.500000".
    text.Format("%f", value.ToDouble());
    return text;
}

} // namespace

const char* ChipText(long emvType) {
    return emvType == 1 ? "без чипа" : emvType == 2 ? "с чипом" : "";
}

std::vector<sCardInfo> ReadCards(const std::vector<CString>& lines) {
    std::vector<sCardInfo> cards;
    // Guards cards.back(), which must not be called while there is no card.
    bool open = false;
    for (const CString& line : lines) {
        // Only the first "=" divides the line, so a value may contain more of them. Blanks before
        // the value are dropped but the key is compared as it stands: "CBU =1" sets nothing.
        const int eq = line.Find('=');
        if (eq < 0) continue;
        const CString key = line.Left(eq);
        CString value = line.Mid(eq + 1);
        value.TrimLeft();
        if (key == "OwnerCard") {
            cards.emplace_back();
            Put(cards.back().OwnerCard, value);
            open = true;
        } else if (open) {
            SetField(cards.back(), key, value);
        }
    }
    return cards;
}

// Built once and kept, so the reference stays valid. A name added here also needs its branch in
// CardValue, or its value is empty.
const std::vector<const char*>& CardParamNames() {
    static const std::vector<const char*> names = {
        "FIO",          "NumCard",       "RBSNum",         "Cur",        "CBU",   "Status",  "StatusDesc",
        "PersonalNum",  "ContractNum",   "RBSContractNum", "CheckAvail", "NR_1D", "NR_7D",   "NC_1D",
        "NC_7D",        "AR_1D",         "AR_7D",          "AC_1D",      "AC_7D", "EMVType", "CardType",
        "CardValidity", "CardExpireDate"};
    return names;
}

CString CardValue(const sCardInfo& c, const char* name) {
    const CString n = name;
    if (n == "FIO") return c.OwnerCard;
    if (n == "NumCard") return c.CardNum;
    if (n == "RBSNum") return c.RBSNum;
    if (n == "Cur") return Number(c.Curr);
    if (n == "CBU") return c.CBU;
    if (n == "Status") return c.Status;
    if (n == "StatusDesc") return c.StatusDesc;
    if (n == "PersonalNum") return c.PersonalNum;
    if (n == "ContractNum") return c.ContractNum;
    if (n == "RBSContractNum") return c.RBSContractNum;
    if (n == "CheckAvail") return c.CheckAvail;
    if (n == "NR_1D") return Number(c.NR_1D);
    if (n == "NR_7D") return Number(c.NR_7D);
    if (n == "NC_1D") return Number(c.NC_1D);
    if (n == "NC_7D") return Number(c.NC_7D);
    if (n == "AR_1D") return Amount(c.AR_1D);
    if (n == "AR_7D") return Amount(c.AR_7D);
    if (n == "AC_1D") return Amount(c.AC_1D);
    if (n == "AC_7D") return Amount(c.AC_7D);
    // The one code given as text; CardType and CardValidity stay numbers.
    if (n == "EMVType") return ChipText(c.EMVType);
    if (n == "CardType") return Number(c.CardType);
    if (n == "CardValidity") return Number(c.CardValidity);
    if (n == "CardExpireDate") return c.CardExpireDate;
    return CString();
}

// Works in two passes: the first lines up objects with cards in memory, the second writes to the
// dictionary. With 3 cards and 5 objects it updates 3 and deletes 2; with 5 cards and 3 objects it
// updates 3 and inserts 2.
long MirrorCards(CIDtFirm& firms, const std::vector<sCardInfo>& cards) {
    std::vector<sFirm> objects;
    long rc = firms.GetList(objects, kCardKind, 1);
    if (rc != 1) return rc;
    for (size_t i = 0; i < cards.size(); ++i) {
        CString name;
        name.Format("Карта №: %s", cards[i].RBSNum);
        if (i < objects.size()) {
            // The loaded object is kept and changed in place, so its ID and its other parameters
            // survive. Only parameters it already has get a value.
            sFirm& object = objects[i];
            object.Name = name;
            for (sExtParam& p : object.ExtParams)
                for (const char* known : CardParamNames())
                    if (p.ParamID == known) p.Value = CardValue(cards[i], known);
            continue;
        }
        sFirm object;
        object.DictType = kCardKind;
        object.Name = name;
        for (const char* known : CardParamNames()) {
            sExtParam p;
            p.TypeObject = kCardKind;
            p.ParamID = known;
            p.Value = CardValue(cards[i], known);
            object.ExtParams.push_back(p);
        }
        // Added exactly when i equals the size, so object i always belongs to card i.
        objects.push_back(object);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        sFirm& object = objects[i];
        if (i < cards.size())
            rc = object.ID == 0 ? firms.Insert(&object) : firms.Update(&object);
        else
            rc = firms.Delete(&object);
        // The first failure ends the pass, and the objects after it are left untouched.
        if (rc != 1) return rc;
    }
    return 1;
}

} // namespace morvique
