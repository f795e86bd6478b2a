#pragma once
// The rest of an open file, from its position to its end, mapped read-only as one block, so
// that a pure reader can parse a stored form over (pointer, size) however far the file goes
// on. Taking bytes moves the file's position past them; what is not taken leaves the
// position where it was.

#include "core/files/FCFile.h"

#include <cstddef>
#include <cstdint>

class UxFileView {
public:
    // A rest that cannot be mapped (a file opened without read access, no address space for
    // it) throws CannotReadException with `where` and the file's name.
    UxFileView(FCFile& file, const char* where);
    ~UxFileView();

    const uint8_t* data() const { return m_data; }   // null when the rest is empty
    size_t size() const { return m_size; }
    void take(size_t bytes);                         // at most size()

private:
    UxFileView(const UxFileView&) = delete;
    UxFileView& operator=(const UxFileView&) = delete;

    FCFile& m_file;            // borrowed
    long long m_start;         // the file's position when the view was made
    HANDLE m_mapping;          // owned; null when the rest is empty
    void* m_view;              // owned; starts at the allocation boundary below m_start
    const uint8_t* m_data;     // into m_view: the byte at m_start
    size_t m_size;             // bytes from m_start to the end of the file
};
