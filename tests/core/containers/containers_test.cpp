// The list templates: their virtual slots (the scenario DLLs fill lists directly), order, sorted insertion, owned and borrowed elements, taking
// elements off the ends, removing nodes, iterators and the element equalities.

#include "core/text/FCIdString.h"
#include "core/containers/FCNList.h"
#include "core/containers/FCNQue.h"
#include "core/values/FCRect.h"
#include "core/text/FCString.h"
#include "core/containers/FCXList.h"
#include "core/containers/FCXQue.h"
#include "core/containers/FCXSortableList.h"

#include "support/SlotIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element that counts its destructions.
struct Counted {
    // Without a counter the destructor records nothing, which suits elements whose end a test
    // doesn't check.
    explicit Counted(int key, int* destroyed = nullptr) : m_key(key), m_destroyed(destroyed) {}
    virtual ~Counted()
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }
    int m_key;
    int* m_destroyed;
};

} // namespace

// A specialization has to stand in a namespace enclosing its template, so the unnamed namespace is
// closed for it and opened again after. It must also come before the first use that would
// instantiate the general template for Counted.
template<> struct FCListSortKey<Counted> {
    static int key(const Counted& element) { return element.m_key; }
};

namespace {

// Relies on a fresh iterator whose first next() gives the first element and whose null ends the
// walk. An empty list gives an empty vector.
std::vector<int> keysOf(const FCXList<Counted>& list)
{
    std::vector<int> keys;
    FCXListIterator<Counted> walk(list);
    while (Counted* element = walk.next())
        keys.push_back(element->m_key);
    return keys;
}

// Entry i of each table has to sit in slot i + 1; slot 0 is in neither table. Reordering,
// inserting or dropping a virtual method in a list template shifts the numbers and fails here.
TEST(ListSlots, BothListFamiliesKeepTheirVirtualSlotOrder)
{
    using X = FCXList<Counted>;
    using N = FCNList<int>;
    // find and contains are overloaded, so a cast has to pick which of the two member functions is
    // meant.
    const int xSlots[] = {
        slotIndex(&X::forEach), slotIndex(&X::clear), slotIndex(&X::removeAll), slotIndex(&X::addHead),
        slotIndex(&X::addTail), slotIndex(&X::add), slotIndex(&X::remove),
        slotIndex(static_cast<X::Node* (X::*)(const Counted&) const>(&X::find)),
        slotIndex(static_cast<X::Node* (X::*)(const Counted*) const>(&X::find)), slotIndex(&X::hasNode),
        slotIndex(static_cast<bool (X::*)(const Counted&) const>(&X::contains)),
        slotIndex(static_cast<bool (X::*)(const Counted*) const>(&X::contains)), slotIndex(&X::isValidNode),
    };
    for (int i = 0; i < int(sizeof xSlots / sizeof xSlots[0]); ++i)
        EXPECT_EQ(xSlots[i], i + 1) << "FCXList slot " << i + 1;
    // The sorted list overrides addTail in the slot of its base class, so a caller that knows only
    // the base layout still reaches the sorted insertion.
    EXPECT_EQ(slotIndex(&FCXSortableList<Counted>::addTail), 5);

    // This family has linkHead and linkTail as further slots before the adding methods. addTail is
    // therefore slot 7 here but slot 5 in FCXList, and the two layouts can't be exchanged.
    const int nSlots[] = {
        slotIndex(&N::forEach), slotIndex(&N::clear), slotIndex(&N::removeAll), slotIndex(&N::linkHead),
        slotIndex(&N::addHead), slotIndex(&N::linkTail), slotIndex(&N::addTail), slotIndex(&N::add),
        slotIndex(&N::remove), slotIndex(static_cast<N::Node* (N::*)(const int&) const>(&N::find)),
        slotIndex(static_cast<N::Node* (N::*)(const int*) const>(&N::find)), slotIndex(&N::hasNode),
        slotIndex(static_cast<bool (N::*)(const int&) const>(&N::contains)),
        slotIndex(static_cast<bool (N::*)(const int*) const>(&N::contains)), slotIndex(&N::isValidNode),
    };
    for (int i = 0; i < int(sizeof nSlots / sizeof nSlots[0]); ++i)
        EXPECT_EQ(nSlots[i], i + 1) << "FCNList slot " << i + 1;
}

TEST(FCXList, AddsAtBothEndsAndWalksFirstToLast)
{
    // Declared before the list, so that the borrowed elements outlive it. Adding 1 and 2 at the
    // tail and 3 at the head gives 3, 1, 2, which also shows that add appends.
    Counted p(1), q(2), r(3);
    FCXList<Counted> list;
    list.addTail(&p, FCOwnership::borrowed);
    list.add(&q, FCOwnership::borrowed);
    list.addHead(&r, FCOwnership::borrowed);
    EXPECT_EQ(keysOf(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(list.tail()->m_element, &q);
    EXPECT_EQ(list.count(), 3);

    // The tail of three: the middle one becomes the tail.
    list.removeNode(list.tail(), FCRemoval::destroyNode);
    EXPECT_EQ(list.tail()->m_element, &p);
    EXPECT_EQ(keysOf(list), (std::vector<int>{3, 1}));
}

TEST(FCXList, IteratorsAtBothEnds)
{
    Counted a(1), b(2), c(3);
    FCXList<Counted> list;
    for (Counted* element : {&a, &b, &c})
        list.addTail(element, FCOwnership::borrowed);

    FCXListIterator<Counted> backwards(list);
    EXPECT_EQ(backwards.prev(), &c);   // a fresh iterator starts at the last
    EXPECT_EQ(backwards.prev(), &b);
    EXPECT_EQ(backwards.prev(), &a);
    EXPECT_EQ(backwards.prev(), nullptr);

    // After the third next() the iterator stands on the tail, and node() gives the node of the
    // element just returned.
    FCXListIterator<Counted> forwards(list);
    forwards.next();
    forwards.next();
    EXPECT_EQ(forwards.next(), &c);
    EXPECT_EQ(forwards.node(), list.tail());
    EXPECT_EQ(forwards.next(), nullptr);
    EXPECT_EQ(forwards.next(), nullptr);   // no wrapping

    FCXList<Counted> empty;
    FCXListIterator<Counted> none(empty);
    EXPECT_EQ(none.next(), nullptr);
    EXPECT_EQ(none.prev(), nullptr);
}

TEST(FCXSortableList, InsertsInKeyOrderAfterEqualKeys)
{
    // Two elements share key 5. Comparing keys can't tell them apart, so the walk further down
    // compares addresses.
    Counted five(5), three(3), secondFive(5), one(1), nine(9);
    FCXSortableList<Counted> list;
    for (Counted* element : {&five, &three, &secondFive, &one, &nine})
        list.add(element, FCOwnership::borrowed);
    // The list grows as 5, then 3 5, then 3 5 5, then 1 3 5 5, and 9 goes last. A new element goes
    // behind those with an equal key, which keeps their order of arrival.
    EXPECT_EQ(keysOf(list), (std::vector<int>{1, 3, 5, 5, 9}));
    FCXListIterator<Counted> walk(list);
    walk.next();
    walk.next();
    EXPECT_EQ(walk.next(), &five);
    EXPECT_EQ(walk.next(), &secondFive);
    EXPECT_EQ(list.tail()->m_element, &nine);

    // Through the base class too: slot 5 is the sorted insertion.
    Counted four(4);
    // The call is dispatched virtually, so key 4 lands between 3 and the first 5 although the
    // caller asks for the tail.
    FCXList<Counted>& asList = list;
    asList.addTail(&four, FCOwnership::borrowed);
    EXPECT_EQ(keysOf(list), (std::vector<int>{1, 3, 4, 5, 5, 9}));
}

TEST(FCXList, OwnedElementsDieWithTheirNodesAndBorrowedOnesLive)
{
    // Declared before the borrowed element, whose destructor still writes to this counter at the
    // end of the test.
    int destroyed = 0;
    Counted borrowed(0, &destroyed);
    {
        FCXList<Counted> list;
        list.addTail(new Counted(1, &destroyed), FCOwnership::owned);
        list.addTail(&borrowed, FCOwnership::borrowed);
        Counted* removed = new Counted(2, &destroyed);
        list.addTail(removed, FCOwnership::owned);
        list.remove(removed, FCRemoval::destroyNode);
        EXPECT_EQ(destroyed, 1);
        list.addHead(new Counted(3, &destroyed), FCOwnership::owned);
        list.remove(nullptr, FCRemoval::destroyNode);   // not found: nothing
        // Key 1 and the borrowed element were left, and key 3 came in at the head; removing a null
        // pointer took nothing away.
        EXPECT_EQ(list.count(), 3);
        Counted* kept = new Counted(5, &destroyed);
        list.addTail(kept, FCOwnership::owned);
        list.remove(kept, FCRemoval::unlinkOnly);   // off the list, alive, the caller's
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(destroyed, 1);
        // Unlinking gave up the list's ownership even though the element was added as owned, so
        // nothing else would free it.
        delete kept;
    }
    EXPECT_EQ(destroyed, 4);   // the two owned ones and the one taken back, not the borrowed one

    FCXList<Counted> cleared;
    cleared.addTail(new Counted(4, &destroyed), FCOwnership::owned);
    // Clearing destroys owned elements at once, without waiting for the list's own end, and leaves
    // no tail behind.
    cleared.clear();
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(cleared.tail(), nullptr);
}

// popHead reports success and hands the element over through its argument, whereas popTail returns
// the pointer itself, null when the queue is empty. Either way an owned element leaves the list
// undestroyed, and the caller has to delete it.
TEST(FCXList, TakingAnOwnedElementOffAnEndHandsItToTheCaller)
{
    int destroyed = 0;
    FCXQue<Counted> queue;
    queue.addTail(new Counted(1, &destroyed), FCOwnership::owned);
    queue.addTail(new Counted(2, &destroyed), FCOwnership::owned);
    queue.addTail(new Counted(3, &destroyed), FCOwnership::owned);

    Counted* first = nullptr;
    ASSERT_TRUE(queue.popHead(first));
    Counted* last = queue.popTail();
    EXPECT_EQ(destroyed, 0);   // alive: the caller owns them now
    EXPECT_EQ(first->m_key, 1);
    EXPECT_EQ(last->m_key, 3);
    delete first;
    delete last;
    EXPECT_EQ(queue.count(), 1);

    // Peeking leaves the element in the queue, so it must not be deleted yet; the popHead that
    // follows delivers the same element, and only then does it belong to the caller.
    Counted* peeked = nullptr;
    ASSERT_TRUE(queue.peekHead(peeked));
    EXPECT_EQ(peeked->m_key, 2);
    ASSERT_TRUE(queue.popHead(peeked));
    delete peeked;
    EXPECT_EQ(destroyed, 3);

    // A made-up address that is compared but never dereferenced. It shows that peekHead and
    // popHead leave their argument unwritten on an empty queue.
    Counted* untouched = reinterpret_cast<Counted*>(0x1234);
    EXPECT_FALSE(queue.peekHead(untouched));
    EXPECT_FALSE(queue.popHead(untouched));
    EXPECT_EQ(untouched, reinterpret_cast<Counted*>(0x1234));
    EXPECT_EQ(queue.popTail(), nullptr);
}

TEST(FCXList, RemovingAForeignNodeFromAOneElementListDoesNothing)
{
    int destroyed = 0;
    FCXList<Counted> one;
    one.addTail(new Counted(1, &destroyed), FCOwnership::owned);
    FCXList<Counted> other;
    FCXListNode<Counted>* foreign = other.addTail(new Counted(2, &destroyed), FCOwnership::owned);

    // With a single element there is no neighbour to search through, so the list still has to
    // check that the node is its own. Otherwise it would empty itself or destroy an element of the
    // other list.
    one.removeNode(foreign, FCRemoval::destroyNode);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(one.tail()->m_element->m_key, 1);

    // The marker that find returns for a miss and a null pointer are both ignored here, so an
    // unsuccessful search can be passed on to removeNode.
    one.removeNode(FCXList<Counted>::notFound(), FCRemoval::destroyNode);
    one.removeNode(nullptr, FCRemoval::destroyNode);
    EXPECT_EQ(one.count(), 1);

    FCXListNode<Counted>* own = one.tail();
    one.removeNode(own, FCRemoval::unlinkOnly);   // the caller takes the node
    EXPECT_EQ(one.count(), 0);
    // An unlinked node points to itself and keeps no link into the list it left.
    EXPECT_EQ(own->m_next, own);
    EXPECT_EQ(destroyed, 0);
    // The same node goes back in; linkHead takes a ready node where addHead takes an element.
    one.linkHead(own);
    EXPECT_EQ(one.count(), 1);
}

TEST(FCXList, FindAnswersMinusOneWhenNothingMatches)
{
    FCXList<Counted> empty;
    Counted probe(1);
    EXPECT_EQ(empty.find(probe), FCXList<Counted>::notFound());
    EXPECT_FALSE(empty.contains(probe));
    // A miss is a special node value and not null, so isValidNode is the way to test what find
    // returned.
    EXPECT_FALSE(empty.isValidNode(empty.find(&probe)));

    // Identity by default: an equal but different object is not found.
    Counted stored(1);
    FCXList<Counted> list;
    list.addTail(&stored, FCOwnership::borrowed);
    EXPECT_FALSE(list.contains(probe));
    EXPECT_TRUE(list.contains(&stored));
    EXPECT_EQ(list.find(static_cast<const Counted*>(nullptr)), FCXList<Counted>::notFound());
    EXPECT_TRUE(list.hasNode(list.tail()));
    // Both lists borrow the same element but have a node each. hasNode goes by the node, so the
    // other list's node is foreign here.
    FCXList<Counted> other;
    other.addTail(&stored, FCOwnership::borrowed);
    EXPECT_FALSE(list.hasNode(other.tail()));
}

TEST(FCXList, ElementTypesFindByTheirOwnEquality)
{
    FCXList<FCString> strings;
    strings.addTail(new FCString("alpha"), FCOwnership::owned);
    strings.addTail(new FCString("表示"), FCOwnership::owned);
    // A separate object with the same text as the stored one: finding it shows that strings are
    // compared by content, not by address.
    FCString probe("表示");
    EXPECT_EQ(strings.find(probe), strings.tail());
    EXPECT_FALSE(strings.contains(FCString("beta")));

    FCXList<FCIdString> tokens;
    tokens.addTail(new FCIdString("a", 0), FCOwnership::owned);
    tokens.addTail(new FCIdString("b", 1), FCOwnership::owned);
    // The text differs from both stored tokens and only the number 1 agrees, so the match with the
    // second token comes from the number.
    FCIdString byId("other text", 1);
    EXPECT_EQ(tokens.find(byId), tokens.tail());

    FCXList<FCRect> rects;
    rects.addTail(new FCRect(0, 0, 10, 10), FCOwnership::owned);
    EXPECT_TRUE(rects.contains(FCRect(0, 0, 10, 10)));
    EXPECT_FALSE(rects.contains(FCRect(0, 0, 10, 11)));
}

// A visitor answers nonzero to go on and zero to stop the walk; keys 1 and 2 continue, 3 stops.
int keepGoingBelow(Counted* element)
{
    return element->m_key < 3 ? 1 : 0;
}

// The visitor receives nothing but the element, so its count has to live outside the function and
// be reset before a walk.
int visitedCount = 0;
int countVisit(int* value)
{
    ++visitedCount;
    return *value != 0 ? 1 : 0;
}

TEST(FCXList, ForEachStopsAtTheFirstZero)
{
    Counted a(1), b(3), c(2);
    FCXList<Counted> list;
    // forEach answers 1 unless a visitor returned 0, so an empty list counts as a completed walk.
    EXPECT_EQ(list.forEach(keepGoingBelow), 1);   // empty
    list.addTail(&a, FCOwnership::borrowed);
    list.addTail(&c, FCOwnership::borrowed);
    EXPECT_EQ(list.forEach(keepGoingBelow), 1);
    list.addTail(&b, FCOwnership::borrowed);
    EXPECT_EQ(list.forEach(keepGoingBelow), 0);

    // The values 4 and 0 are visited and the 0 ends the walk; 5 is not reached, hence two visits.
    FCNList<int> values;
    for (int v : {4, 0, 5})
        values.addTail(v);
    visitedCount = 0;
    EXPECT_EQ(values.forEach(countVisit), 0);
    EXPECT_EQ(visitedCount, 2);
}

TEST(FCNList, HoldsCopiesAndFindsIntegersByValue)
{
    FCNList<int> list;
    list.addTail(2);
    list.addTail(3);
    list.addHead(1);
    std::vector<int> walked;
    FCNListIterator<int> walk(list);
    while (int* value = walk.next())
        walked.push_back(*value);
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(walk.next(), nullptr);

    EXPECT_TRUE(list.contains(2));
    // The argument is not the object stored in the node, so this works only because integers are
    // compared by value.
    list.remove(2);
    EXPECT_FALSE(list.contains(2));
    EXPECT_EQ(list.count(), 2);
    list.remove(42);   // not there: nothing
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.find(static_cast<const int*>(nullptr)), FCNList<int>::notFound());
}

// A plain record without an equality of its own, which makes the list fall back on comparing
// addresses.
struct Input {
    int x;
    int y;
    int kind;
};

TEST(FCNQue, FirstInFirstOutByCopy)
{
    FCNQue<Input> queue;
    queue.addTail(Input{1, 2, 1});
    queue.addTail(Input{3, 4, 3});
    Input taken = {};
    ASSERT_TRUE(queue.popHead(taken));
    EXPECT_EQ(taken.x, 1);
    EXPECT_EQ(taken.kind, 1);
    ASSERT_TRUE(queue.peekHead(taken));
    EXPECT_EQ(taken.x, 3);
    ASSERT_TRUE(queue.popHead(taken));
    // A failed pop must leave the caller's record as it was, so the nines have to survive.
    Input untouched = {9, 9, 9};
    EXPECT_FALSE(queue.popHead(untouched));
    EXPECT_EQ(untouched.x, 9);

    // Records are found by identity: the address of the value in its node.
    FCNListNode<Input>* node = queue.addTail(Input{5, 6, 2});
    EXPECT_EQ(queue.find(node->m_value), node);
    // All three fields agree with the stored record, but the copy has another address and so is
    // not found.
    Input copy = node->m_value;
    EXPECT_EQ(queue.find(copy), FCNList<Input>::notFound());
}

TEST(FCNList, RemovingAForeignNodeFromAOneElementListDoesNothing)
{
    FCNList<FCString> one;
    one.addTail(FCString("kept"));
    FCNList<FCString> other;
    FCNListNode<FCString>* foreign = other.addTail(FCString("theirs"));
    // The one-element case again, for the list that holds values: neither list may lose its
    // string.
    one.removeNode(foreign);
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(other.count(), 1);
    EXPECT_TRUE(other.head()->m_value == "theirs");
    // Removing the only node through its own list has to reset the head to null as well as the
    // count.
    one.removeNode(one.head());
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(one.head(), nullptr);
}

} // namespace
