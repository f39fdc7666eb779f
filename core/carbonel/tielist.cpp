/*
 * Joins and parts nodes by changing the links on both sides of a gap. There is no list object: the
 * ends are found by walking from whichever node is at hand, so the cost grows with the chain.
 * Chained nodes are released with delete, so a node put after another has to come from new.
 */
#include "tielist.h"

// The source is not const because it is emptied: it ends as a chain of one.
CTieList::CTieList(CTieList& other) : m_pPrev(other.m_pPrev), m_pNext(other.m_pNext) {
    if (m_pPrev) m_pPrev->m_pNext = this;
    if (m_pNext) m_pNext->m_pPrev = this;
    other.m_pPrev = other.m_pNext = nullptr;
}

// Links describe a place in a chain, not a value, so nothing is copied from other.
CTieList& CTieList::operator=(const CTieList& other) {
    if (this != &other) TakeAway();
    return *this;
}

CTieList::~CTieList() {
    CTieList* node = m_pNext;
    TakeAway();
    // Iteratively, so that a long chain does not exhaust the stack.
    while (node) {
        CTieList* next = node->m_pNext;
        node->m_pPrev = node->m_pNext = nullptr;
        delete node;
        node = next;
    }
}

CTieList* CTieList::GetFirst() {
    CTieList* node = this;
    while (node->m_pPrev)
        node = node->m_pPrev;
    return node;
}

CTieList* CTieList::GetLast() {
    CTieList* node = this;
    while (node->m_pNext)
        node = node->m_pNext;
    return node;
}

// The index counts from the start of the chain, not from this node. In a chain of three, 2 gives
// the last node and 3 gives null.
CTieList* CTieList::GetAt(int index) {
    if (index < 0) return nullptr;
    CTieList* node = GetFirst();
    while (node && index-- > 0)
        node = node->m_pNext;
    return node;
}

// Counts the nodes before this one, which is the index GetAt takes for it.
int CTieList::GetNum() const {
    int n = 0;
    for (const CTieList* node = m_pPrev; node; node = node->m_pPrev)
        ++n;
    return n;
}

CTieList* CTieList::InsertAfter(CTieList* node) {
    if (!node || node == this) return node;
    for (CTieList* n = node; n; n = n->m_pNext)
        if (n == this) return node; // would close the chain into a ring
    // Cutting node off comes before m_pNext is read below: when node is already the direct
    // successor, this sets m_pNext to null and keeps the tail from being linked to itself.
    if (node->m_pPrev) {
        node->m_pPrev->m_pNext = nullptr;
        node->m_pPrev = nullptr;
    }
    CTieList* last = node->GetLast();
    last->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = last;
    m_pNext = node;
    node->m_pPrev = this;
    return node;
}

CTieList* CTieList::InsertBefore(CTieList* node) {
    if (!node || node == this) return node;
    node->TakeAway();
    node->m_pPrev = m_pPrev;
    node->m_pNext = this;
    if (m_pPrev) m_pPrev->m_pNext = node;
    m_pPrev = node;
    return node;
}

CTieList* CTieList::AttachBack(CTieList* node) {
    if (!node) return node;
    CTieList* first = node->GetFirst();
    if (first == GetFirst()) return node; // already in this chain
    return InsertAfter(first);
}

void CTieList::TakeAway() {
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    m_pPrev = m_pNext = nullptr;
}
