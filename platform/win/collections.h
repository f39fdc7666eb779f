// The class library's collections: arrays, lists with POSITION and hash maps.
//
// Maps hash as the class library does (integers and pointers: the value
// shifted right by 4; texts: h = h * 33 + c over the signed characters), keep
// each bucket's newest entry first and iterate bucket by bucket, so code that
// walks a map sees the order it always saw.
//
// An index or POSITION out of range throws CInvalidArgException*, as the class
// library's checked builds do, instead of touching memory that is not there.
// CObArray, CObList and the pointer collections hold pointers they do not own.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/exceptions.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

// Holds growable arrays, doubly linked lists and chained hash maps with the interface of the MFC
// collections. An array wraps a std::vector, and its indexed accessors share one range check. A
// list hands out node addresses as POSITION values, and its two insert methods do the linking for
// the add methods. A map stores the full hash in its entries, so growing the table and walking it
// need no second hashing, and it can leave its bucket table uncreated until the first insertion.
// The small classes after each template fix the element types.
struct POSITION__;
typedef POSITION__* POSITION;
#define BEFORE_START_POSITION ((POSITION)(intptr_t)-1)

// Equality of a stored element and a searched one; specialise for types
// without operator==.
template <class TYPE, class ARG_TYPE> BOOL CompareElements(const TYPE* element1, const ARG_TYPE* element2) {
    return *element1 == *element2 ? TRUE : FALSE;
}

// The class library's hashing of map keys; specialise for other key types.
template <class ARG_KEY> UINT HashKey(ARG_KEY key) {
    using K = std::decay_t<ARG_KEY>;
    if constexpr (std::is_convertible_v<ARG_KEY, const char*>) {
        // Unsigned arithmetic, so a long text wraps around without harm. "ab" gives 97, then 97 *
        // 33 + 98 = 3299, which is bucket 3299 % 17 = 1 of a default table. The text must not be
        // null, since the loop reads it at once.
        UINT hash = 0;
        for (const char* p = static_cast<const char*>(key); *p; ++p)
            hash = (hash << 5) + hash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*p)));
        return hash;
    } else if constexpr (std::is_pointer_v<K>) {
        // The cast to UINT comes before the shift, so on a 64-bit build the upper half of the
        // address plays no part. Address 0x1230 hashes to 0x123, which is 291 and falls into
        // bucket 2 of 17.
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key)) >> 4;
    } else {
        // Keys that differ just in their lowest four bits share a hash: 32 and 47 both give 2.
        // They remain separate entries, because a bucket is searched with CompareElements.
        return static_cast<UINT>(static_cast<uintptr_t>(key)) >> 4;
    }
}

// ---- arrays ----------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    // The CObject base is built anew instead of copied. An array of pointers ends up sharing its
    // targets with the source.
    CArray(const CArray& other) : CObject(), m_data(other.m_data) {}
    CArray& operator=(const CArray& other) {
        m_data = other.m_data;
        return *this;
    }

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // growBy is accepted for the class library's callers; growth is the vector's.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (newSize < 0) AfxThrowInvalidArgException();
        // Shrinking destroys the elements past the new end; growing adds value-initialised ones,
        // so numbers start at 0 and pointers at null. Growing may move the storage, which
        // invalidates pointers from GetData.
        m_data.resize(static_cast<size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[Checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_data[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets the element, growing the array with default elements to reach it.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) {
        if (index < 0) AfxThrowInvalidArgException();
        TYPE copy(element); // element may refer into the array itself
        // SetAtGrow(5, x) on an array of 2 makes the size 6, with default values in elements 2 to
        // 4.
        if (index >= GetSize()) m_data.resize(static_cast<size_t>(index) + 1);
        m_data[static_cast<size_t>(index)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE element) {
        m_data.push_back(TYPE(element));
        return GetSize() - 1;
    }
    // Appends a copy of the other array; answers the index of its first element.
    INT_PTR Append(const CArray& other) {
        // Appending 2 elements to an array of 3 answers 3 and leaves a size of 5.
        INT_PTR first = GetSize();
        std::vector<TYPE> copy(other.m_data); // the other may be this array
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) m_data = other.m_data;
    }
    // Inserts count copies at index; an index past the end grows the array first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count < 0) AfxThrowInvalidArgException();
        // Taken before the storage moves, since element may refer into this array.
        TYPE copy(element);
        // With 2 elements, InsertAt(5, x) first grows the array to 5 and then inserts at 5, giving
        // size 6.
        if (index > GetSize()) m_data.resize(static_cast<size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
    }
    void InsertAt(INT_PTR startIndex, const CArray* newArray) {
        if (!newArray || startIndex < 0) AfxThrowInvalidArgException();
        // newArray may be this array, whose elements the resize and the insert would move while
        // they are read.
        std::vector<TYPE> copy(newArray->m_data);
        if (startIndex > GetSize()) m_data.resize(static_cast<size_t>(startIndex));
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        // The whole range is checked before the erase, so a range reaching past the end throws and
        // leaves the array unchanged.
        if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    // Standard iteration for code of our own.
    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

private:
    // Negative indexes are caught before the cast, which would turn them into huge positive ones.
    size_t Checked(INT_PTR index) const {
        if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
        return static_cast<size_t>(index);
    }
    std::vector<TYPE> m_data;
};

class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CStringArray : public CArray<CString, const CString&> {};

// ---- lists -----------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
    // Nodes are allocated one by one and do not move, so a node's address can serve as its
    // POSITION while the element is in the list.
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        TYPE data;
        explicit Node(ARG_TYPE value) : data(value) {}
    };

public:
    explicit CList(INT_PTR blockSize = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }
    TYPE RemoveHead() {
        // An empty list throws in NonEmpty. The value is moved out before Unlink deletes the node
        // that holds it.
        Node* n = NonEmpty(m_head);
        TYPE value = std::move(n->data);
        Unlink(n);
        return value;
    }
    TYPE RemoveTail() {
        Node* n = NonEmpty(m_tail);
        TYPE value = std::move(n->data);
        Unlink(n);
        return value;
    }

    POSITION AddHead(ARG_TYPE value) { return InsertBefore(nullptr, value); }
    POSITION AddTail(ARG_TYPE value) { return InsertAfter(nullptr, value); }
    void AddHead(const CList* other) {
        if (!other) AfxThrowInvalidArgException();
        std::vector<TYPE> copy; // the other may be this list
        for (Node* n = other->m_head; n; n = n->next)
            copy.push_back(n->data);
        // Added from last to first to keep the order: putting 1, 2 before a list of 3 adds 2, then
        // 1, and gives 1, 2, 3.
        for (auto it = copy.rbegin(); it != copy.rend(); ++it)
            AddHead(*it);
    }
    void AddTail(const CList* other) {
        if (!other) AfxThrowInvalidArgException();
        // The copy ends the walk at the old tail; appending a list to itself directly would add a
        // new node for each step and not come to an end.
        std::vector<TYPE> copy;
        for (Node* n = other->m_head; n; n = n->next)
            copy.push_back(n->data);
        for (const auto& v : copy)
            AddTail(v);
    }
    void RemoveAll() {
        while (m_head) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }
    // The element at pos; pos moves to the next one (null after the last).
    TYPE& GetNext(POSITION& pos) {
        // The incoming position is checked, so calling again after the last element, with pos
        // null, throws.
        Node* n = FromPos(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = FromPos(pos);
        pos = ToPos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = FromPos(pos);
        pos = ToPos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        Node* n = FromPos(pos);
        pos = ToPos(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return FromPos(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return FromPos(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE value) { FromPos(pos)->data = value; }
    void RemoveAt(POSITION pos) { Unlink(FromPos(pos)); }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, ARG_TYPE value) {
        // at is null when the list is empty; the new node then becomes head and tail. Inserting X
        // before B in A, B sets X.next = B and X.prev = A, then A.next and B.prev to X.
        Node* at = pos ? FromPos(pos) : m_head;
        // Built before a link is touched: if the allocation or the copy of the value throws, the
        // list is unchanged.
        auto node = std::make_unique<Node>(value);
        Node* n = node.release();
        n->next = at;
        n->prev = at ? at->prev : m_tail;
        (n->prev ? n->prev->next : m_head) = n;
        (at ? at->prev : m_tail) = n;
        ++m_count;
        return ToPos(n);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE value) {
        Node* at = pos ? FromPos(pos) : m_tail;
        auto node = std::make_unique<Node>(value);
        Node* n = node.release();
        n->prev = at;
        n->next = at ? at->next : m_head;
        (n->next ? n->next->prev : m_tail) = n;
        (at ? at->next : m_head) = n;
        ++m_count;
        return ToPos(n);
    }

    // The first element equal to the value after startAfter (null: from the head).
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        // The element at startAfter is not compared itself, so passing the last result back steps
        // through the matches.
        for (Node* n = startAfter ? FromPos(startAfter)->next : m_head; n; n = n->next)
            if (CompareElements<TYPE, std::remove_cv_t<std::remove_reference_t<ARG_TYPE>>>(&n->data, &value))
                return ToPos(n);
        return nullptr;
    }
    POSITION FindIndex(INT_PTR index) const {
        // Unlike the accessors, an index out of range answers null here and does not throw.
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return ToPos(n);
    }

private:
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    // Catches null and the maps' start marker. Another value is taken as a node address, so the
    // POSITION must come from this list and its element must still be in it.
    static Node* FromPos(POSITION pos) {
        if (!pos || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* n) {
        if (!n) AfxThrowInvalidArgException();
        return n;
    }
    // Both neighbours are relinked before the delete. Where a neighbour is missing, the list's own
    // end pointer is set instead, so removing the sole element leaves m_head and m_tail null.
    void Unlink(Node* n) {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// ---- maps ------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
    // hash keeps the full value, not the bucket number, so it stays right when the number of
    // buckets changes.
    struct Assoc {
        Assoc* next = nullptr;
        UINT hash = 0;
        KEY key;
        VALUE value{};
    };

public:
    explicit CMap(INT_PTR blockSize = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }
    UINT GetHashTableSize() const { return m_tableSize; }

    // Sets the number of buckets (17 by default). Entries already there move
    // to their new buckets.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
        if (hashSize == 0) AfxThrowInvalidArgException();
        // Gathered first, because assign drops the bucket heads and the second loop overwrites the
        // next links this walk follows. The entries stay where they are in memory, so references
        // from operator[] remain valid.
        std::vector<Assoc*> entries;
        for (Assoc* head : m_table)
            for (Assoc* a = head; a; a = a->next)
                entries.push_back(a);
        m_tableSize = hashSize;
        // With allocNow FALSE and no entries the table stays empty, and operator[] creates it with
        // the stored size on the first insertion.
        m_table.assign(allocNow || !entries.empty() ? hashSize : 0, nullptr);
        for (Assoc* a : entries) {
            UINT bucket = a->hash % m_tableSize;
            a->next = m_table[bucket];
            m_table[bucket] = a;
        }
    }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        UINT hash;
        Assoc* a = Find(key, hash);
        if (!a) return FALSE;
        value = a->value;
        return TRUE;
    }
    // The value of the key, added with a default value when missing.
    VALUE& operator[](ARG_KEY key) {
        UINT hash;
        // Reading a missing key adds an entry too; Lookup asks without changing the map and leaves
        // its output alone when it answers FALSE.
        if (Assoc* a = Find(key, hash)) return a->value;
        if (m_table.empty()) m_table.assign(m_tableSize, nullptr);
        // The smart pointer owns the entry until its key is assigned, so an exception in that
        // assignment frees it and leaves the chains as they were.
        auto fresh = std::make_unique<Assoc>();
        fresh->hash = hash;
        fresh->key = key;
        Assoc* a = fresh.release();
        UINT bucket = hash % m_tableSize;
        a->next = m_table[bucket]; // newest first in its bucket
        m_table[bucket] = a;
        ++m_count;
        return a->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty()) return FALSE;
        UINT hash = HashKey<ARG_KEY>(key);
        // link points at the pointer that leads to the entry, either a bucket head or a previous
        // entry's next, so one assignment unhooks it in both cases.
        for (Assoc** link = &m_table[hash % m_tableSize]; *link; link = &(*link)->next) {
            if (CompareElements(&(*link)->key, &key)) {
                Assoc* gone = *link;
                *link = gone->next;
                delete gone;
                --m_count;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        for (Assoc*& head : m_table) {
            while (head) {
                Assoc* next = head->next;
                delete head;
                head = next;
            }
        }
        // m_tableSize survives, so the next insertion builds a table with the same number of
        // buckets.
        m_table.clear();
        m_count = 0;
    }

    POSITION GetStartPosition() const { return m_count == 0 ? nullptr : BEFORE_START_POSITION; }
    // The entry after pos into key and value; pos becomes null after the last.
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        if (!pos) AfxThrowInvalidArgException();
        Assoc* a = pos == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<Assoc*>(pos);
        if (!a) AfxThrowInvalidArgException();
        // The rest of the chain comes first, then the next non-empty bucket: an entry with hash
        // 3299 in a table of 17 sits in bucket 1, so the search goes on at bucket 2. pos names the
        // next entry on return, so the entry just delivered can be removed during a walk.
        Assoc* next = a->next ? a->next : FirstFrom(a->hash % m_tableSize + 1);
        pos = reinterpret_cast<POSITION>(next);
        key = a->key;
        value = a->value;
    }

private:
    Assoc* Find(ARG_KEY key, UINT& hash) const {
        // Set before the empty-table test, because operator[] uses the hash for the new entry when
        // nothing is found.
        hash = HashKey<ARG_KEY>(key);
        if (m_table.empty()) return nullptr;
        for (Assoc* a = m_table[hash % m_tableSize]; a; a = a->next)
            if (CompareElements(&a->key, &key)) return a;
        return nullptr;
    }
    Assoc* FirstFrom(UINT bucket) const {
        for (; bucket < m_table.size(); ++bucket)
            if (m_table[bucket]) return m_table[bucket];
        return nullptr;
    }
    std::vector<Assoc*> m_table; // owns the chains
    UINT m_tableSize = 17;
    INT_PTR m_count = 0;
};

// Removing an entry deletes the map's own record and its CString key; what the pointer leads to
// stays with the caller.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};
// WORD keys 0 to 15 share bucket 0, 16 to 31 share bucket 1, and so on around the table.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};
