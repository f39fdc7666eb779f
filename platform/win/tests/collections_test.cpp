#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/collections.h"

namespace {

template <class A> std::vector<typename std::decay_t<decltype(std::declval<A&>()[0])>> Items(const A& a) {
    std::vector<std::decay_t<decltype(std::declval<A&>()[0])>> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

TEST(Arrays, InsertRemoveAndGrowShiftTheRightElements) {
    CDWordArray a;
    for (DWORD v : {10u, 20u, 30u})
        a.Add(v);
    a.InsertAt(1, 15);
    a.InsertAt(0, 5, 2);
    EXPECT_EQ((std::vector<DWORD>{5, 5, 10, 15, 20, 30}), Items(a));
    a.RemoveAt(1, 3);
    EXPECT_EQ((std::vector<DWORD>{5, 20, 30}), Items(a));
    a.InsertAt(5, 99); // past the end: the gap is filled with zeros
    EXPECT_EQ((std::vector<DWORD>{5, 20, 30, 0, 0, 99}), Items(a));
    a.SetAtGrow(7, 7);
    EXPECT_EQ(8, a.GetSize());
    EXPECT_EQ(7, a.GetUpperBound());
    EXPECT_EQ(0u, a[6]);
    a.SetSize(2);
    EXPECT_EQ((std::vector<DWORD>{5, 20}), Items(a));
    a.ElementAt(1) = 21;
    a[0] = 4;
    EXPECT_EQ((std::vector<DWORD>{4, 21}), Items(a));

    CDWordArray b;
    b.Copy(a);
    b.Append(b); // appending an array to itself doubles it
    EXPECT_EQ((std::vector<DWORD>{4, 21, 4, 21}), Items(b));
    b.InsertAt(1, &a);
    EXPECT_EQ((std::vector<DWORD>{4, 4, 21, 21, 4, 21}), Items(b));
}

TEST(Arrays, OutOfRangeThrowsInsteadOfCorrupting) {
    CStringArray a;
    a.Add("Счёт");
    auto throws = [](auto f) {
        try {
            f();
        } catch (CException* e) {
            bool ok = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
            return ok;
        }
        return false;
    };
    EXPECT_TRUE(throws([&] { a.GetAt(1); }));
    EXPECT_TRUE(throws([&] { a[-1]; }));
    EXPECT_TRUE(throws([&] { a.SetAt(1, "x"); }));
    EXPECT_TRUE(throws([&] { a.RemoveAt(0, 2); }));
    EXPECT_TRUE(throws([&] { a.InsertAt(-1, "x"); }));
    EXPECT_EQ(1, a.GetSize());

    // An element of the array itself may be added back while the array grows.
    for (int i = 0; i < 100; ++i)
        a.Add(a[0]);
    a.SetAtGrow(200, a[0]);
    EXPECT_EQ(CString("Счёт"), a[200]);
    EXPECT_EQ(CString(""), a[150]);
}

TEST(Lists, PositionsSurviveRemovalWhileWalking) {
    CStringList list;
    for (const char* s : {"один", "два", "три", "четыре", "пять"})
        list.AddTail(s);
    // Remove every element with a "р" while walking, as callers do.
    POSITION pos = list.GetHeadPosition();
    while (pos) {
        POSITION current = pos;
        const CString& s = list.GetNext(pos);
        if (s.Find("р") >= 0) list.RemoveAt(current);
    }
    std::vector<CString> left;
    for (pos = list.GetHeadPosition(); pos;)
        left.push_back(list.GetNext(pos));
    EXPECT_EQ((std::vector<CString>{"один", "два", "пять"}), left);
    EXPECT_EQ(3, list.GetCount());

    POSITION two = list.Find("два");
    ASSERT_NE(nullptr, two);
    list.InsertBefore(two, "полтора");
    list.InsertAfter(two, "два с половиной");
    list.InsertAfter(list.GetTailPosition(), "шесть");
    list.AddHead("ноль");
    EXPECT_EQ(nullptr, list.Find("один", list.Find("два")));
    EXPECT_EQ(CString("полтора"), list.GetAt(list.FindIndex(2)));
    EXPECT_EQ(nullptr, list.FindIndex(7));

    std::vector<CString> backwards;
    for (pos = list.GetTailPosition(); pos;)
        backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ((std::vector<CString>{"шесть", "пять", "два с половиной", "два", "полтора", "один", "ноль"}),
              backwards);
    EXPECT_EQ(CString("ноль"), list.RemoveHead());
    EXPECT_EQ(CString("шесть"), list.RemoveTail());
    EXPECT_EQ(CString("один"), list.GetHead());
    EXPECT_EQ(CString("пять"), list.GetTail());

    list.AddTail(&list); // a list appended to itself doubles
    EXPECT_EQ(10, list.GetCount());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    try {
        list.RemoveHead();
        ADD_FAILURE() << "removed from an empty list";
    } catch (CException* e) {
        e->Delete();
    }
}

TEST(Lists, ObjectListsHoldPointersTheyDoNotOwn) {
    struct Item : CObject {
        explicit Item(int* deleted) : deleted(deleted) {}
        ~Item() override { ++*deleted; }
        int* deleted;
    };
    int deleted = 0;
    Item a(&deleted), b(&deleted);
    {
        CObList list;
        list.AddTail(&a);
        list.AddTail(&b);
        list.AddTail(&a);
        EXPECT_EQ(list.FindIndex(2), list.Find(&a, list.GetHeadPosition()));
    }
    EXPECT_EQ(0, deleted);
}

TEST(Maps, IntegerKeysIterateInTheClassLibrarysBucketOrder) {
    // Bucket of a key: (key >> 4) % size; newest first within a bucket.
    CMap<DWORD, DWORD, int, int> map;
    map.InitHashTable(5);
    for (DWORD key : {0x10u, 0x60u, 0x20u, 0x05u, 0xB0u, 0x40u})
        map[key] = static_cast<int>(key);
    std::vector<DWORD> order;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        DWORD key;
        int value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(static_cast<int>(key), value);
        order.push_back(key);
    }
    // buckets: 0 -> {0x05}, 1 -> {0xB0, 0x60, 0x10}, 2 -> {0x20}, 4 -> {0x40}
    EXPECT_EQ((std::vector<DWORD>{0x05, 0xB0, 0x60, 0x10, 0x20, 0x40}), order);

    // Removing the entry just visited keeps the walk going.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        DWORD key;
        int value;
        map.GetNextAssoc(pos, key, value);
        if (key & 0x10) {
            EXPECT_TRUE(map.RemoveKey(key)); // 0xB0, then 0x10 further down its bucket
        }
    }
    EXPECT_EQ(4, map.GetCount());
    EXPECT_FALSE(map.RemoveKey(0x10));
    int v = 0;
    EXPECT_TRUE(map.Lookup(0x60, v));
    EXPECT_EQ(0x60, v);
}

TEST(Maps, TextKeysMatchExactlyAndOverwriteInPlace) {
    CMapStringToString map;
    map.InitHashTable(10);
    map.SetAt("Счёт", "40702810");
    map.SetAt("СЧЁТ", "другой"); // keys differ in case: two entries
    map.SetAt("Банк", "Марвобанк");
    map["Счёт"] = "40702811"; // overwrites the first
    EXPECT_EQ(3, map.GetCount());
    CString value;
    ASSERT_TRUE(map.Lookup("Счёт", value));
    EXPECT_EQ(CString("40702811"), value);
    EXPECT_FALSE(map.Lookup("счёт", value));
    EXPECT_TRUE(map.RemoveKey("СЧЁТ"));
    EXPECT_FALSE(map.Lookup("СЧЁТ", value));

    // The text hash works on signed characters as the class library's does:
    // h = h * 33 + c, so a Cyrillic letter adds a negative value.
    EXPECT_EQ(static_cast<UINT>('1') * 33 + static_cast<UINT>('0'), HashKey<LPCTSTR>("10"));
    EXPECT_EQ(static_cast<UINT>(-32), HashKey<LPCTSTR>("\xE0")); // "а"

    CMapStringToPtr rows;
    rows.InitHashTable(10);
    int a = 1, b = 2;
    rows["5"] = &a;
    rows["15"] = &b;
    void* p = nullptr;
    ASSERT_TRUE(rows.Lookup("15", p));
    EXPECT_EQ(&b, p);
    std::vector<CString> keys;
    for (POSITION pos = rows.GetStartPosition(); pos;) {
        CString key;
        rows.GetNextAssoc(pos, key, p);
        keys.push_back(key);
    }
    // "5" hashes to 53 (bucket 3), "15" to 49 * 33 + 53 = 1670 (bucket 0).
    EXPECT_EQ((std::vector<CString>{"15", "5"}), keys);
}

TEST(Maps, ChangingTheTableSizeKeepsTheEntries) {
    CMapWordToPtr map;
    int x = 0;
    for (WORD k = 0; k < 100; ++k)
        map[k] = &x;
    map.InitHashTable(200);
    EXPECT_EQ(200u, map.GetHashTableSize());
    EXPECT_EQ(100, map.GetCount());
    void* p = nullptr;
    for (WORD k = 0; k < 100; ++k)
        EXPECT_TRUE(map.Lookup(k, p)) << k;
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

} // namespace
