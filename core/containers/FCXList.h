#pragma once
// A circular doubly linked list of element pointers whose nodes may own their elements.
// Scenario DLLs fill some of these lists directly, so the layouts of list and node and the
// order of the virtual slots are fixed. The lists take no lock: an owner that shares one
// between threads guards it with a lock of its own.

#include "core/containers/FCListEquality.h"
#include "core/containers/FCListRing.h"
#include "core/LayoutCheck.h"

#include <cstdint>
#include <new>

// Whether a list deletes an element when its node is destroyed.
enum class FCOwnership : int { borrowed = 0, owned = 1 };

// Whether FCXList::removeNode destroys the node after unlinking it.
enum class FCRemoval : int { unlinkOnly = 0, destroyNode = 1 };

template<class T> class FCXListNode {
public:
    FCXListNode(T* element, FCOwnership ownership)
        : m_prev(this), m_next(this), m_owns(ownership == FCOwnership::owned ? 1 : 0), m_element(element)
    {
    }
    virtual ~FCXListNode()
    {
        if (m_owns) {
            delete m_element;
            m_owns = 0;
            m_element = nullptr;
        }
    }

    FCXListNode* m_prev;   // the ring's previous node; itself when unlinked
    FCXListNode* m_next;   // the ring's next node; itself when unlinked
    int m_owns;            // non-zero: the node deletes m_element
    T* m_element;          // owned when m_owns, else borrowed from the caller

private:
    FCXListNode(const FCXListNode&) = delete;
    FCXListNode& operator=(const FCXListNode&) = delete;
};
template<> struct LayoutCheck<FCXListNode<int>> {
    LAYOUT_SIZE(FCXListNode<int>, 20);
    LAYOUT_OFFSET(FCXListNode<int>, m_prev, 4);
    LAYOUT_OFFSET(FCXListNode<int>, m_next, 8);
    LAYOUT_OFFSET(FCXListNode<int>, m_owns, 12);
    LAYOUT_OFFSET(FCXListNode<int>, m_element, 16);
};

template<class T> class FCXList {
public:
    using Node = FCXListNode<T>;

    FCXList() : m_count(0), m_tail(nullptr) {}

    // Slots in table order.
    virtual ~FCXList() { FCXList::removeAll(); }
    // Calls function for each element, first to last; 0 as soon as a call returns 0, else 1.
    virtual int forEach(int (*function)(T* element))
    {
        return FCListRing::visitAll(m_tail, m_count, [function](Node* node) { return function(node->m_element); });
    }
    virtual void clear() { removeAll(); }
    // Destroys every node from the first on, and the owned elements with them.
    virtual void removeAll() { FCListRing::destroyAll(m_count, m_tail); }
    // The add slots return the new node, or null when it cannot be allocated (the element
    // is then not added and stays the caller's).
    virtual Node* addHead(T* element, FCOwnership ownership)
    {
        Node* node = new (std::nothrow) Node(element, ownership);
        linkHead(node);
        return node;
    }
    virtual Node* addTail(T* element, FCOwnership ownership)
    {
        Node* node = new (std::nothrow) Node(element, ownership);
        linkTail(node);
        return node;
    }
    virtual Node* add(T* element, FCOwnership ownership) { return addTail(element, ownership); }
    // Without FCRemoval::destroyNode the element stays alive (the caller's now) and the node,
    // which no one else can reach, is freed.
    virtual void remove(const T* element, FCRemoval removal)
    {
        Node* node = find(element);
        if (!isValidNode(node))
            return;
        if (removal == FCRemoval::unlinkOnly)
            node->m_owns = 0;
        removeNode(node, FCRemoval::destroyNode);
    }
    // The first node whose element equals value by FCListEquality<T>; notFound() when none.
    virtual Node* find(const T& value) const
    {
        Node* found = FCListRing::findFirst(m_tail, m_count, [&value](const Node* node) {
            return node->m_element != nullptr && FCListEquality<T>::equal(*node->m_element, value);
        });
        return found != nullptr ? found : notFound();
    }
    virtual Node* find(const T* value) const { return value == nullptr ? notFound() : find(*value); }
    virtual bool hasNode(const Node* node) const { return FCListRing::holds(m_tail, m_count, node); }
    virtual bool contains(const T& value) const { return find(value) != notFound(); }
    virtual bool contains(const T* value) const { return find(value) != notFound(); }
    virtual bool isValidNode(const Node* node) const { return node != nullptr && node != notFound(); }

    // What the find slots return when nothing matches.
    static Node* notFound() { return reinterpret_cast<Node*>(static_cast<std::intptr_t>(-1)); }

    int count() const { return m_count; }
    Node* tail() const { return m_tail; }
    Node* head() const { return FCListRing::head(m_tail); }

    // Links a prepared node as the first; the tail stays.
    void linkHead(Node* node)
    {
        if (isValidNode(node))
            FCListRing::link(m_count, m_tail, node, false);
    }
    // Links a prepared node as the last, the new tail.
    void linkTail(Node* node)
    {
        if (isValidNode(node))
            FCListRing::link(m_count, m_tail, node, true);
    }
    // Unlinks a node of this list and, with FCRemoval::destroyNode, destroys it (and an owned
    // element). Without it the caller takes the node: it may link it again or delete it.
    // A node of another list is left alone when this list holds one node.
    void removeNode(Node* node, FCRemoval removal)
    {
        if (isValidNode(node) && FCListRing::unlink(m_count, m_tail, node) && removal == FCRemoval::destroyNode)
            delete node;
    }
    // The first element into out; false (out untouched) when empty.
    bool peekHead(T*& out) const
    {
        if (m_tail == nullptr)
            return false;
        out = m_tail->m_next->m_element;
        return true;
    }
    // Takes the first element off the list. The caller takes ownership of an element the
    // list owned: it is not deleted with its node.
    bool popHead(T*& out)
    {
        if (!peekHead(out))
            return false;
        Node* first = m_tail->m_next;
        first->m_owns = 0;
        removeNode(first, FCRemoval::destroyNode);
        return true;
    }
    // Takes the last element off the list (null when empty); the caller takes ownership.
    T* popTail()
    {
        if (m_tail == nullptr)
            return nullptr;
        Node* last = m_tail;
        T* element = last->m_element;
        last->m_owns = 0;
        removeNode(last, FCRemoval::destroyNode);
        return element;
    }

protected:
    int m_count;    // number of nodes
    Node* m_tail;   // owned ring of nodes, by its last node; null when empty

private:
    FCXList(const FCXList&) = delete;
    FCXList& operator=(const FCXList&) = delete;
    friend struct LayoutCheck<FCXList<int>>;
};
template<> struct LayoutCheck<FCXList<int>> {
    LAYOUT_SIZE(FCXList<int>, 12);
    LAYOUT_OFFSET(FCXList<int>, m_count, 4);
    LAYOUT_OFFSET(FCXList<int>, m_tail, 8);
};

// Walks a list first to last (next) or last to first (prev). The walk does not wrap: once
// it has passed the end it keeps answering null.
template<class T> class FCXListIterator {
public:
    using Node = FCXListNode<T>;

    explicit FCXListIterator(const FCXList<T>& list) : m_list(&list), m_node(nullptr) {}
    virtual ~FCXListIterator() {}

    T* next() { return walk(true); }
    T* prev() { return walk(false); }
    Node* node() const { return m_node; }   // the node of the last element returned

private:
    T* walk(bool forwards)
    {
        Node* moved = FCListRing::step(m_node, m_list->tail(), forwards);
        if (moved == nullptr)
            return nullptr;   // past the end the current node stays
        m_node = moved;
        return m_node->m_element;
    }

    const FCXList<T>* m_list;   // borrowed from the caller
    Node* m_node;               // current node; null before the walk starts
    friend struct LayoutCheck<FCXListIterator<int>>;
};
template<> struct LayoutCheck<FCXListIterator<int>> {
    LAYOUT_SIZE(FCXListIterator<int>, 12);
    LAYOUT_OFFSET(FCXListIterator<int>, m_list, 4);
    LAYOUT_OFFSET(FCXListIterator<int>, m_node, 8);
};
