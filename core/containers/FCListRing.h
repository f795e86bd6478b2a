#pragma once
// The ring of nodes shared by FCXList and FCNList: a count and the tail, the first node
// being the tail's next. Works on any node type with m_prev and m_next; the lists keep
// their own fields (their layouts are fixed) and call these.

namespace FCListRing {

template<class Node> Node* head(Node* tail)
{
    return tail != nullptr ? tail->m_next : nullptr;
}

// Links node between after and after's next, and counts it.
template<class Node> void insertAfter(int& count, Node* after, Node* node)
{
    node->m_prev = after;
    node->m_next = after->m_next;
    after->m_next = node;
    node->m_next->m_prev = node;
    ++count;
}

// Links node before the first; with asTail it becomes the tail instead (after the last).
template<class Node> void link(int& count, Node*& tail, Node* node, bool asTail)
{
    if (tail == nullptr) {
        node->m_prev = node;
        node->m_next = node;
        tail = node;
        count = 1;
        return;
    }
    insertAfter(count, tail, node);
    if (asTail)
        tail = node;
}

// Unlinks node from the ring; false (nothing done) when the ring is empty, or when it holds
// one node that is not this one: a foreign node must not empty the list and leave its own
// node unreachable.
template<class Node> bool unlink(int& count, Node*& tail, Node* node)
{
    if (count <= 0)
        return false;
    if (count == 1) {
        if (node != tail)
            return false;
        tail = nullptr;
        count = 0;
    } else {
        if (node == tail)
            tail = node->m_prev;
        node->m_prev->m_next = node->m_next;
        node->m_next->m_prev = node->m_prev;
        --count;
    }
    node->m_prev = node;
    node->m_next = node;
    return true;
}

template<class Node> bool holds(const Node* tail, int count, const Node* node)
{
    const Node* walked = tail;
    for (int i = 0; i < count; ++i, walked = walked->m_next) {
        if (walked == node)
            return true;
    }
    return false;
}

// Calls visit(node) from the first node on; 0 as soon as a call gives 0, else 1. The next
// node is taken before the call, so the visited node may go.
template<class Node, class Visit> int visitAll(Node* tail, int count, Visit visit)
{
    Node* node = head(tail);
    for (int i = 0; i < count; ++i) {
        Node* next = node->m_next;
        if (visit(node) == 0)
            return 0;
        node = next;
    }
    return 1;
}

// The first node from the first on for which matches(node) holds; null when none.
template<class Node, class Match> Node* findFirst(Node* tail, int count, Match matches)
{
    Node* node = head(tail);
    for (int i = 0; i < count; ++i, node = node->m_next) {
        if (matches(node))
            return node;
    }
    return nullptr;
}

// Deletes every node from the first on. The ring is emptied first, so a destructor that
// looks at the list finds nothing half destroyed.
template<class Node> void destroyAll(int& count, Node*& tail)
{
    Node* node = head(tail);
    int nodes = count;
    count = 0;
    tail = nullptr;
    for (int i = 0; i < nodes; ++i) {
        Node* next = node->m_next;
        delete node;
        node = next;
    }
}

// One step of an iterator: from nowhere to the first (or, backwards, the last); from the
// last (the first) nowhere further, the current node staying.
template<class Node> Node* step(Node* current, Node* tail, bool forwards)
{
    if (current == nullptr)
        return forwards ? head(tail) : tail;
    if (current == (forwards ? tail : head(tail)))
        return nullptr;
    return forwards ? current->m_next : current->m_prev;
}

} // namespace FCListRing
