#pragma once
// A circular doubly linked list whose nodes hold copies of the values. Its layout and the
// order of its virtual slots are fixed, like FCXList's. The list takes no lock.

#include "core/containers/FCListEquality.h"
#include "core/containers/FCListRing.h"
#include "core/LayoutCheck.h"

#include <cstdint>
#include <new>

template<class T> struct FCNListNode {
    explicit FCNListNode(const T& value) : m_prev(this), m_next(this), m_value(value) {}

    FCNListNode* m_prev;   // the ring's previous node; itself when unlinked
    FCNListNode* m_next;   // the ring's next node; itself when unlinked
    T m_value;             // the list's own copy
};
template<> struct LayoutCheck<FCNListNode<int>> {
    LAYOUT_SIZE(FCNListNode<int>, 12);
    LAYOUT_OFFSET(FCNListNode<int>, m_prev, 0);
    LAYOUT_OFFSET(FCNListNode<int>, m_next, 4);
    LAYOUT_OFFSET(FCNListNode<int>, m_value, 8);
};

template<class T> class FCNList {
public:
    using Node = FCNListNode<T>;

    FCNList() : m_count(0), m_tail(nullptr) {}

    // Slots in table order.
    virtual ~FCNList() { FCNList::removeAll(); }
    // Calls function with the address of each value, first to last; 0 as soon as a call
    // returns 0, else 1.
    virtual int forEach(int (*function)(T* value))
    {
        return FCListRing::visitAll(m_tail, m_count, [function](Node* node) { return function(&node->m_value); });
    }
    virtual void clear() { removeAll(); }
    virtual void removeAll() { FCListRing::destroyAll(m_count, m_tail); }
    // Links a prepared node as the first; the tail stays.
    virtual void linkHead(Node* node)
    {
        if (isValidNode(node))
            FCListRing::link(m_count, m_tail, node, false);
    }
    // The add slots return the new node, or null when it cannot be allocated.
    virtual Node* addHead(const T& value)
    {
        Node* node = new (std::nothrow) Node(value);
        linkHead(node);
        return node;
    }
    // Links a prepared node as the last, the new tail.
    virtual void linkTail(Node* node)
    {
        if (isValidNode(node))
            FCListRing::link(m_count, m_tail, node, true);
    }
    virtual Node* addTail(const T& value)
    {
        Node* node = new (std::nothrow) Node(value);
        linkTail(node);
        return node;
    }
    virtual Node* add(const T& value) { return addTail(value); }
    virtual void remove(const T& value) { removeNode(find(value)); }
    // The first node whose value equals value by FCListEquality<T>; notFound() when none.
    virtual Node* find(const T& value) const
    {
        Node* found = FCListRing::findFirst(m_tail, m_count,
            [&value](const Node* node) { return FCListEquality<T>::equal(node->m_value, value); });
        return found != nullptr ? found : notFound();
    }
    virtual Node* find(const T* value) const { return value == nullptr ? notFound() : find(*value); }
    virtual bool hasNode(const Node* node) const { return FCListRing::holds(m_tail, m_count, node); }
    virtual bool contains(const T& value) const { return find(value) != notFound(); }
    virtual bool contains(const T* value) const { return find(value) != notFound(); }
    virtual bool isValidNode(const Node* node) const { return node != nullptr && node != notFound(); }

    static Node* notFound() { return reinterpret_cast<Node*>(static_cast<std::intptr_t>(-1)); }

    int count() const { return m_count; }
    Node* tail() const { return m_tail; }
    Node* head() const { return FCListRing::head(m_tail); }

    // Unlinks and frees a node of this list (its value destroyed with it); a node of another
    // list is left alone when this list holds one node.
    void removeNode(Node* node)
    {
        if (isValidNode(node) && FCListRing::unlink(m_count, m_tail, node))
            delete node;
    }
    // A copy of the first value into out; false (out untouched) when empty.
    bool peekHead(T& out) const
    {
        if (m_tail == nullptr)
            return false;
        out = m_tail->m_next->m_value;
        return true;
    }
    bool popHead(T& out)
    {
        if (!peekHead(out))
            return false;
        removeNode(m_tail->m_next);
        return true;
    }

protected:
    int m_count;    // number of nodes
    Node* m_tail;   // owned ring of nodes, by its last node; null when empty

private:
    FCNList(const FCNList&) = delete;
    FCNList& operator=(const FCNList&) = delete;
    friend struct LayoutCheck<FCNList<int>>;
};
template<> struct LayoutCheck<FCNList<int>> {
    LAYOUT_SIZE(FCNList<int>, 12);
    LAYOUT_OFFSET(FCNList<int>, m_count, 4);
    LAYOUT_OFFSET(FCNList<int>, m_tail, 8);
};

// Walks a value list first to last; answers the address of each value inside its node.
template<class T> class FCNListIterator {
public:
    using Node = FCNListNode<T>;

    explicit FCNListIterator(const FCNList<T>& list) : m_list(&list), m_node(nullptr) {}
    virtual ~FCNListIterator() {}

    T* next()
    {
        Node* moved = FCListRing::step(m_node, m_list->tail(), true);
        if (moved == nullptr)
            return nullptr;   // past the end the current node stays
        m_node = moved;
        return &m_node->m_value;
    }
    Node* node() const { return m_node; }

private:
    const FCNList<T>* m_list;   // borrowed from the caller
    Node* m_node;               // current node; null before the walk starts
    friend struct LayoutCheck<FCNListIterator<int>>;
};
template<> struct LayoutCheck<FCNListIterator<int>> {
    LAYOUT_SIZE(FCNListIterator<int>, 12);
    LAYOUT_OFFSET(FCNListIterator<int>, m_list, 4);
    LAYOUT_OFFSET(FCNListIterator<int>, m_node, 8);
};
