#pragma once
// How the find slots of FCXList and FCNList compare an element with the one they are given.
// The default is identity (the same object); an element type with a value equality
// specialises the trait next to its own definition.

template<class T> struct FCListEquality {
    static bool equal(const T& element, const T& given) { return &element == &given; }
};

template<> struct FCListEquality<int> {
    static bool equal(const int& element, const int& given) { return element == given; }
};
