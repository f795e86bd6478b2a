#pragma once
// Words that one thread writes and another reads: flags, modes, codes, handles and
// pointers. Members of fixed-layout classes stay plain ints, handles and pointers, since
// scenario DLLs reach them at their offsets; the engine's own code reads and writes them
// only through these, so the compiler neither caches, tears nor reorders them. Every
// access is sequentially consistent, as the Interlocked functions are that keep the
// reference and use counts. Shared words outside fixed layouts are std::atomic.
// No Windows header: pure code.

#include <type_traits>

namespace shared {

// The second argument takes the word's type, so that a literal (0, nullptr) fits any word.
template<class T> struct WordOf {
    static_assert((std::is_integral<T>::value || std::is_pointer<T>::value) && sizeof(T) <= sizeof(void*),
        "a shared word is an integer or a pointer no wider than a pointer");
    using type = T;
};

template<class T> typename WordOf<T>::type load(const T& word)
{
    return __atomic_load_n(&word, __ATOMIC_SEQ_CST);
}

template<class T> void store(T& word, typename WordOf<T>::type value)
{
    __atomic_store_n(&word, value, __ATOMIC_SEQ_CST);
}

// Sets bits in one step: bits that another thread sets meanwhile are kept.
template<class T> void setBits(T& word, typename WordOf<T>::type bits)
{
    static_assert(std::is_integral<T>::value, "bits are set in integers");
    __atomic_fetch_or(&word, bits, __ATOMIC_SEQ_CST);
}

// Clears bits in one step: bits that another thread sets meanwhile are kept.
template<class T> void clearBits(T& word, typename WordOf<T>::type bits)
{
    static_assert(std::is_integral<T>::value, "bits are cleared in integers");
    __atomic_fetch_and(&word, ~bits, __ATOMIC_SEQ_CST);
}

// Stores value and answers what the word held, in one step.
template<class T> typename WordOf<T>::type exchange(T& word, typename WordOf<T>::type value)
{
    return __atomic_exchange_n(&word, value, __ATOMIC_SEQ_CST);
}

} // namespace shared
