#pragma once
// A list kept in ascending order of a 32-bit key of its elements (layers and overlays by
// priority). An element added with a key equal to others goes after all of them, so equal
// keys keep the order in which they were added.

#include "core/containers/FCXList.h"

// The sort key of an element type; specialised next to the element's definition.
template<class T> struct FCListSortKey;   // static int key(const T& element);

template<class T> class FCXSortableList : public FCXList<T> {
public:
    using Node = FCXListNode<T>;

    // Slot 5: inserts in key order instead of at the end.
    Node* addTail(T* element, FCOwnership ownership) override
    {
        Node* node = new (std::nothrow) Node(element, ownership);
        if (node == nullptr)
            return nullptr;
        if (this->m_tail == nullptr || element == nullptr) {
            this->linkTail(node);
            return node;
        }
        int key = FCListSortKey<T>::key(*element);
        if (key >= keyOf(this->m_tail)) {
            this->linkTail(node);
            return node;
        }
        // The tail's key is greater, so the walk stops at a node before the tail at the latest.
        Node* greater = this->m_tail->m_next;
        while (keyOf(greater) <= key)
            greater = greater->m_next;
        FCListRing::insertAfter(this->m_count, greater->m_prev, node);
        return node;
    }

private:
    static int keyOf(const Node* node)
    {
        return node->m_element != nullptr ? FCListSortKey<T>::key(*node->m_element) : 0;
    }
};
