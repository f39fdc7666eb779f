// Node of an intrusive doubly linked list; any node stands for its chain. Nodes after a node are
// owned by the chain: destroying a node destroys every node after it.
#pragma once

class CTieList {
public:
    CTieList() = default;
    // The new node takes the other's place in its chain.
    CTieList(CTieList& other);
    // Leaves the chain this node was in.
    CTieList& operator=(const CTieList& other);
    virtual ~CTieList();

    CTieList* GetNext() const { return m_pNext; }
    CTieList* GetPrev() const { return m_pPrev; }
    CTieList* GetFirst();
    CTieList* GetLast();
    CTieList* GetAt(int index);
    int GetNum() const;

    // Puts node and the nodes after it between this node and its successor.
    CTieList* InsertAfter(CTieList* node);
    // Puts the single node between this node and its predecessor.
    CTieList* InsertBefore(CTieList* node);
    CTieList* PushBack(CTieList* node) { return GetLast()->InsertAfter(node); }
    // Puts node's whole chain after this node; the former successors follow its last node.
    CTieList* AttachBack(CTieList* node);
    // Unlinks this node; its neighbours are joined.
    void TakeAway();

private:
    CTieList* m_pPrev = nullptr;
    CTieList* m_pNext = nullptr;
};
