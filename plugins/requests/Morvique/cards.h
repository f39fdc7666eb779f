// The cards of the bank's answer to a request for card and RBS numbers, and
// their mirror in the firm dictionary's objects of kind 7: after an answer the
// client's list of cards is the bank's last list.
#pragma once
#include <vector>

#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

class CIDtFirm;

namespace morvique {

constexpr long kCardKind = 7;

struct sCardInfo {
    char OwnerCard[64] = {};
    char RBSNum[35] = {};
    char CardNum[33] = {};
    int Curr = 0;
    char CBU[8] = {};
    char Status[2] = {};
    char StatusDesc[64] = {};
    char PersonalNum[256] = {};
    char ContractNum[256] = {};
    char RBSContractNum[256] = {};
    char CheckAvail[256] = {};
    long NR_1D = 0, NR_7D = 0, NC_1D = 0, NC_7D = 0;
    Money AR_1D, AR_7D, AC_1D, AC_7D;
    long EMVType = 0;
    long CardType = 0;
    long CardValidity = 0;
    char CardExpireDate[10] = {};
};

// The chip kind's text: "без чипа" for 1, "с чипом" for 2, else empty.
const char* ChipText(long emvType);

// The cards of the answer lines ("key=value"), in order: OwnerCard opens a
// card; lines before the first, without "=" or of other keys set nothing.
std::vector<sCardInfo> ReadCards(const std::vector<CString>& lines);

// The names of a card object's extra parameters, in the order a new object gets them.
const std::vector<const char*>& CardParamNames();
// A card's value of one of those parameters.
CString CardValue(const sCardInfo& card, const char* name);

// Writes the cards over the dictionary's objects of kind 7 in order, adds
// the ones beyond and deletes the objects left over. Answers 1, or the first
// result other than 1 of the dictionary.
long MirrorCards(CIDtFirm& firms, const std::vector<sCardInfo>& cards);

} // namespace morvique
