/*
 * Checks text editing, wildcard filters, account and number ranges, and an intrusive linked list.
 * The filters build on each other: a single pattern, then a list of alternatives, then a list in
 * which an alternative may also be a range of accounts. Most tests run a table of inputs through a
 * freshly built object and compare the answer. The list tests count living nodes to show which
 * object destroys which. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include "filter.h"
#include "tielist.h"

TEST(CStringEx, EditsWithinBounds) {
    // Delete answers the length before the removal, so "abcd" gives 4 even when only "a" is left.
    // A negative position counts as 0, a count past the end is cut, and a count of zero or less
    // removes nothing.
    struct Delete {
        const char* text;
        int position, count;
        const char* result;
        int answer;
    } deletes[] = {
        {"abcd", -5, 2, "cd", 4},  {"abcd", 1, 10, "a", 4},    {"abcd", 4, 1, "abcd", 4},
        {"abcd", 1, 0, "abcd", 4}, {"abcd", 1, -3, "abcd", 4}, {"", 0, 1, "", 0},
    };
    for (const Delete& d : deletes) {
        CStringEx s(d.text);
        EXPECT_EQ(d.answer, s.Delete(d.position, d.count)) << d.text;
        EXPECT_EQ(CString(d.result), s) << d.text;
    }
    CStringEx s("abcabc");
    EXPECT_EQ(3, s.Find('a', 1));
    EXPECT_EQ(-1, s.Find('a', 6));
    EXPECT_EQ(-1, s.Find('z'));
    EXPECT_EQ(3, s.Find("abc", 1));
    // An empty text is found at the start position itself, even at the very end, where a character
    // is not found.
    EXPECT_EQ(6, s.Find("", 6));
    EXPECT_EQ(-1, s.Find("abc", 7));
    EXPECT_EQ(-1, s.Find(static_cast<const char*>(nullptr)));
    // Insert answers the new length and moves a position outside the text to the nearer end: -3
    // puts the x in front, and 100 appends below.
    EXPECT_EQ(7, s.Insert(-3, 'x'));
    EXPECT_EQ(CString("xabcabc"), s);
    EXPECT_EQ(9, s.Insert(100, "yz"));
    EXPECT_EQ(CString("xabcabcyz"), s);
    // Nothing is inserted for an empty or a null text, but the length still comes back.
    EXPECT_EQ(9, s.Insert(2, ""));
    EXPECT_EQ(9, s.Insert(2, static_cast<const char*>(nullptr)));
    EXPECT_EQ(10, s.Insert(1, "-"));
    EXPECT_EQ(CString("x-abcabcyz"), s);
}

TEST(CFilterString, MatchesWildcards) {
    // Literals between runs are searched from left to right. In "30%1_2" against "30991x2" the run
    // takes "99" and the single wildcard takes "x". For "%a%b%c" the order counts, so a text with
    // c first and a last fails.
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"30%", "3012", true},
        {"30%", "30", true},
        {"30%", "4012", false},
        {"3_12", "3012", true},
        {"3_12", "30120", false},
        {"3?12", "3912", true},
        {"%12", "3012", true},
        {"%12", "1299", true}, // a trailing literal may stand anywhere
        {"%12", "3456", false},
        {"3012", "3012", true},
        {"3012", "30120", false},
        {"*", "", true},
        {"%_", "", true},  // wildcards right after a run add nothing
        {"3_", "3", true}, // the one-character wildcard takes nothing from an empty text
        {"30%1_2", "30991x2", true},
        {"30%1_2", "3099", false},
        {"%a%b%c", "xxaxxbxxc", true},
        {"%a%b%c", "xxcxxbxxa", false},
        {"a*b", "a-long-b", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        CFilterString f(c.pattern);
        EXPECT_EQ(c.match, f == c.text) << c.pattern << " / " << c.text;
        // The inequality goes through CString and the equality through a plain pointer, so each
        // case covers both argument types and checks that the two operators stay opposite.
        EXPECT_EQ(!c.match, f != CString(c.text)) << c.pattern << " / " << c.text;
    }
}

TEST(CFilterString, CaseAndLengthLimit) {
    CFilterString f("плат%", 0);
    EXPECT_TRUE(f == "ПЛАТЁЖ");
    EXPECT_TRUE(f == "платёж");
    // Ё stands outside the run from А to Я in Windows-1251 and in Unicode alike, so folding only
    // that run would miss it.
    CFilterString word("ёлка", 0);
    EXPECT_TRUE(word == "ЁЛКА");
    word.SetCaseSensitive(1);
    EXPECT_EQ(1, word.IsCaseSensitive());
    EXPECT_FALSE(word == "ЁЛКА");
    CFilterString latin("Abc");
    EXPECT_FALSE(latin == "ABC");
    latin.SetCaseSensitive(0);
    EXPECT_TRUE(latin == "aBC");

    // The limit cuts filter and text on every comparison, not only on the first.
    CFilterString limited("3012", 1, 2);
    EXPECT_TRUE(limited == "3099");
    EXPECT_TRUE(limited == "3088");
    EXPECT_FALSE(limited == "3199");
    EXPECT_TRUE(limited == "3077");

    CFilterString a('x', 3), b;
    EXPECT_TRUE(a == "xxx");
    b = a;
    EXPECT_EQ(CString("xxx"), static_cast<CString>(b));
    b = "y%";
    EXPECT_TRUE(b == "yes");
    b = 'z';
    EXPECT_TRUE(b == "z");
    b = CString("q");
    EXPECT_TRUE(b == "q");
}

TEST(CFilterEnumString, MatchesAnyAlternative) {
    // Without a second argument both the semicolon and the comma separate alternatives, as the
    // next filter shows.
    CFilterEnumString f("3012; 3819");
    EXPECT_TRUE(f == "3819"); // the blank after the separator goes
    EXPECT_TRUE(f == "3012");
    EXPECT_FALSE(f == "3013");
    CFilterEnumString g(" 30%,38%");
    EXPECT_FALSE(g == "3012"); // the first alternative keeps its blank
    EXPECT_TRUE(g == " 3012");
    EXPECT_TRUE(g == "3899");
    // The second argument replaces the default separators, so the text "a|b" as a whole matches
    // neither alternative.
    CFilterEnumString h("a|b", "|");
    EXPECT_TRUE(h == "b");
    EXPECT_FALSE(h == "a|b");
    CFilterEnumString i("ПЛАТ%;выписка", ",;", 0);
    EXPECT_TRUE(i == "Выписка");
    EXPECT_TRUE(i == "платёж");
}

TEST(CFilterEnumRangeAccount, RangesAmongAlternatives) {
    // The bounds are shorter than an account, and the upper one takes in whatever begins with it:
    // 3015999999999 is inside, 3016000000001 is not. Blanks in the account do not count.
    CFilterEnumRangeAccount f("3012-3015; 3819*");
    EXPECT_TRUE(f == "3014 00000001 7");
    EXPECT_TRUE(f == "3015999999999");
    EXPECT_FALSE(f == "3016000000001");
    EXPECT_TRUE(f == "3819 00000001 7");
    EXPECT_FALSE(f == "3820 00000001 7");
    // An alternative with a hyphen that is no range is matched as a wildcard too.
    CFilterEnumRangeAccount g("ab-c%");
    EXPECT_TRUE(g == "ab-cd");
    // Off-balance ranges compare the prefix.
    CFilterEnumRangeAccount nb("00091-00093");
    // With the flag set, the leading zeros of the bounds do not matter: 92 lies between 00091 and
    // 00093.
    nb.SetNoneBal(1);
    EXPECT_TRUE(nb == "92");
    EXPECT_FALSE(nb == "94");
}

TEST(CRangeAccountString, HoldsAccountsBetweenTheBounds) {
    CRangeAccountString r("3012-3012");
    EXPECT_EQ(1, r.IsAccountInside("3012 00000001 7"));
    EXPECT_EQ(1, r.IsAccountInside("3012"));
    EXPECT_EQ(0, r.IsAccountInside("3013 00000001 7"));
    // These bounds have 12 digits and the accounts 13. The last digit does not count, so 3012
    // 00000009 9 is still inside the upper bound.
    r = "301200000005 - 301200000009";
    EXPECT_EQ(0, r.IsAccountInside("3012 00000004 9"));
    EXPECT_EQ(1, r.IsAccountInside("3012 00000005 0"));
    EXPECT_EQ(1, r.IsAccountInside("3012 00000009 9"));
    EXPECT_EQ(0, r.IsAccountInside("3012 00000010 0"));
    r = "30%-31%";
    EXPECT_EQ(1, r.IsAccountInside("3199 99999999 9"));
    EXPECT_EQ(0, r.IsAccountInside("3200"));
    r = "3012-3013, 3819-3819";
    EXPECT_EQ(1, r.IsAccountInside("3819 00000001 1"));
    EXPECT_EQ(1, r.IsAccountInside("3013"));
    // 3500 lies between the two ranges; they are tested one by one and not joined into a single
    // span.
    EXPECT_EQ(0, r.IsAccountInside("3500"));
    r = "3012-abc"; // an upper bound that is no account holds nothing
    EXPECT_EQ(0, r.IsAccountInside("3012"));
    EXPECT_EQ(CString("3012-abc"), static_cast<CString>(r));

    CRangeAccountString nb("00091-00093");
    nb.SetNoneBal(1);
    EXPECT_EQ(1, nb.IsAccountInside("91"));
    EXPECT_EQ(1, nb.IsAccountInside("93"));
    EXPECT_EQ(0, nb.IsAccountInside("94"));
    CRangeAccountString copy;
    copy = nb; // text and flag
    EXPECT_EQ(1, copy.IsAccountInside("92"));
    copy = "00091-00093"; // a new text clears the flag
    EXPECT_EQ(0, copy.IsAccountInside("92"));
    // Bounds in the wrong order are not swapped; such a range holds nothing.
    CRangeAccountString reversed("00093-00091");
    reversed.SetNoneBal(1);
    EXPECT_EQ(0, reversed.IsAccountInside("92"));
}

TEST(CRangeString, HoldsListedNumbersAndRanges) {
    CRangeString r("1,5,7-9");
    for (long n : {1L, 5L, 7L, 8L, 9L})
        EXPECT_EQ(1, r.IsNumberInside(n)) << n;
    // Numbers are compared whole, not as pieces of the text: 15 is not found in "1,5", and 1 and 2
    // are not found in the "12" below.
    for (long n : {0L, 2L, 6L, 10L, 15L})
        EXPECT_EQ(0, r.IsNumberInside(n)) << n;
    r = "3,12,15";
    EXPECT_EQ(1, r.IsNumberInside(12));
    EXPECT_EQ(0, r.IsNumberInside(1));
    EXPECT_EQ(0, r.IsNumberInside(2));
    r = "100 - 200, 5-";
    EXPECT_EQ(1, r.IsNumberInside(150));
    EXPECT_EQ(0, r.IsNumberInside(6)); // a range without an upper bound holds nothing
    r = "0-0";
    EXPECT_EQ(1, r.IsNumberInside(0)); // listed
    CRangeString copy;
    copy = r;
    EXPECT_EQ(CString("0-0"), static_cast<CString>(copy));
    // The lower bound has 20 digits, more than a signed 64-bit number can hold. If it wrapped to
    // something small, 2 would wrongly fall inside.
    r = "99999999999999999999-3";
    EXPECT_EQ(0, r.IsNumberInside(2));
}

namespace {
// Counts itself in on construction and out on destruction. The override depends on a virtual base
// destructor, through which the chain can destroy a Node it knows only as a CTieList.
struct Node : CTieList {
    explicit Node(int* alive) : alive(alive) { ++*alive; }
    ~Node() override { --*alive; }
    int* alive;
};
} // namespace

TEST(CTieList, ChainsNodes) {
    int alive = 0;
    Node* first = new Node(&alive);
    Node* second = new Node(&alive);
    Node* third = new Node(&alive);
    first->PushBack(second);
    first->PushBack(third);
    EXPECT_EQ(0, first->GetNum());
    EXPECT_EQ(2, third->GetNum());
    EXPECT_EQ(first, third->GetFirst());
    EXPECT_EQ(third, first->GetLast());
    EXPECT_EQ(second, first->GetAt(1));
    EXPECT_EQ(nullptr, first->GetAt(3));
    EXPECT_EQ(nullptr, first->GetAt(-1));

    Node* between = new Node(&alive);
    // The node called on keeps its place and the argument goes in front of it, giving first,
    // second, between, third.
    third->InsertBefore(between);
    EXPECT_EQ(between, second->GetNext());
    EXPECT_EQ(3, third->GetNum());

    // Another chain attached after the first node: the former followers come after it.
    Node* other = new Node(&alive);
    Node* otherEnd = new Node(&alive);
    other->PushBack(otherEnd);
    // The argument is the last node of its chain, yet the whole chain moves, starting from its
    // head. The order becomes first, other, otherEnd, second, between, third, which puts third at
    // position 5.
    first->AttachBack(otherEnd);
    EXPECT_EQ(other, first->GetNext());
    EXPECT_EQ(second, otherEnd->GetNext());
    EXPECT_EQ(5, third->GetNum());
    third->InsertAfter(first); // would close the chain into a ring: nothing changes
    EXPECT_EQ(third, first->GetLast());
    EXPECT_EQ(nullptr, first->GetPrev());

    // Taken out first, so the delete below destroys this node alone and the count goes from 6 to
    // 5.
    between->TakeAway();
    EXPECT_EQ(third, second->GetNext());
    delete between;
    EXPECT_EQ(5, alive);
    delete first; // destroys the whole chain
    EXPECT_EQ(0, alive);
}

TEST(CTieList, CopyTakesThePlace) {
    // Must be declared before head. When the test ends, head's destructor destroys b, and b's
    // destructor still writes to this counter.
    int alive = 0;
    CTieList head;
    Node* a = new Node(&alive);
    Node* b = new Node(&alive);
    head.PushBack(a);
    head.PushBack(b);
    // Copying changes the source: the new object takes a's place between head and b, and a is left
    // unlinked. The delete of a below therefore leaves b alive, and the copy is a plain CTieList,
    // which is not counted.
    CTieList* copy = new CTieList(*a);
    EXPECT_EQ(copy, head.GetNext());
    EXPECT_EQ(copy, b->GetPrev());
    EXPECT_EQ(nullptr, a->GetNext());
    delete a;
    EXPECT_EQ(1, alive);
    CTieList loose;
    *copy = loose; // assignment leaves the chain
    EXPECT_EQ(b, head.GetNext());
    // The assignment has already unlinked this node, so b stays in the chain and belongs to head.
    delete copy;
}
