#pragma once
// One track of the sequencer's file: its live read cursor, the cursor saved at the loop
// point, and a system-exclusive header over a 4096-byte buffer of its own. Played on the
// multimedia timer's thread under the sequencer's clock lock; its sends go through the
// sequencer, which takes its device lock for each.

#include "sound/midi/FCMidiTrackCondition.h"

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <cstddef>
#include <cstdint>

class FCMidi;

class FCMidiTrack {
public:
    enum : size_t { sysExBufferBytes = 4096 };

    FCMidiTrack();
    virtual ~FCMidiTrack();   // frees the system-exclusive buffer

    // Keeps the owner and the chunk (its length bounded by the file when the file was
    // loaded), puts the live cursor at the chunk's data, and prepares the system-exclusive
    // header on the sequencer's device.
    void attach(FCMidi* sequencer, const uint8_t* chunk);
    // Plays the events due by dueTick; false once the track has ended.
    bool playUntil(uint32_t dueTick);
    void saveLoopState() { m_saved = m_live; }
    void restoreLoopState() { m_live = m_saved; }
    // Whether the cursor saved at the loop point still has events to play.
    bool playsFromLoopPoint() const { return m_saved.m_ended == 0; }
    // Unprepares the header (waiting a short time while the device still plays it, then
    // resetting it) and frees the buffer, which a device that holds it even then keeps.
    void freeSysExBuffer();
    // Sends data through the header, 0xF0 first when asked; the device's answer.
    int sendSysEx(bool withSysExStatus, const uint8_t* data, size_t count);

    // clang-format off
    FCMidiTrackCondition m_live;    // where the track plays
    FCMidiTrackCondition m_saved;   // where it stood at the loop point
    FCMidi* m_sequencer;            // borrowed from the sequencer that owns the track
    const uint8_t* m_chunk;         // borrowed from the sequencer's file image
    MIDIHDR m_sysEx;                // over an owned FCHeap buffer of sysExBufferBytes
    // clang-format on

private:
    FCMidiTrack(const FCMidiTrack&) = delete;
    FCMidiTrack& operator=(const FCMidiTrack&) = delete;

    HMIDIOUT device() const;
    // Unprepares the header, retrying while the device still plays it for patienceMs, then
    // once more for a short time after a reset of the device; false when it still holds it.
    bool unprepareSysEx(DWORD patienceMs);
    bool waitUnprepared(DWORD patienceMs);

    friend struct LayoutCheck<FCMidiTrack>;
};
template<> struct LayoutCheck<FCMidiTrack> {
    LAYOUT_SIZE(FCMidiTrack, 124);
    LAYOUT_OFFSET(FCMidiTrack, m_live, 4);
    LAYOUT_OFFSET(FCMidiTrack, m_saved, 28);
    LAYOUT_OFFSET(FCMidiTrack, m_sequencer, 52);
    LAYOUT_OFFSET(FCMidiTrack, m_chunk, 56);
    LAYOUT_OFFSET(FCMidiTrack, m_sysEx, 60);
};
