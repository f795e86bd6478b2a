/*
 * Steps through one track's bytes, checking each read against the caller's end with a fresh
 * ByteReader. The cursor moves after the read has succeeded, so a throw leaves the position as it
 * was. After reset, the reads leave m_tick, m_ended and m_eventStart alone; keeping them current
 * is up to the caller.
 */
#include "sound/midi/FCMidiTrackCondition.h"

#include "core/ByteReader.h"

namespace {

const char readerName[] = "FCMidiTrackCondition - read";

} // namespace

FCMidiTrackCondition::FCMidiTrackCondition()
    : m_tick(0), m_ended(1), m_cursor(nullptr), m_runningStatus(0), m_eventStart(nullptr)
{
}

FCMidiTrackCondition::~FCMidiTrackCondition() = default;

void FCMidiTrackCondition::reset(const uint8_t* data)
{
    m_tick = 0;
    m_ended = 0;
    m_cursor = data;
    m_runningStatus = 0;
    m_eventStart = data;
}

uint32_t FCMidiTrackCondition::readVarLen(const uint8_t* end)
{
    ByteReader in(m_cursor, static_cast<size_t>(end - m_cursor), readerName);
    uint32_t value = 0;
    for (size_t count = 1;; ++count) {
        const uint8_t byte = in.u8();
        // The bytes 0x81 0x48 give 1, then 1 << 7 | 0x48 = 200.
        value = value << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            break;
        if (count == maxVarLenBytes)
            in.refuse("可変長の数値が 4 バイトを超えています");
    }
    m_cursor += in.offset();
    return value;
}

uint8_t FCMidiTrackCondition::readStatus(const uint8_t* end)
{
    ByteReader in(m_cursor, static_cast<size_t>(end - m_cursor), readerName);
    const uint8_t byte = in.u8();
    // The event left its status out: this byte is its first data byte and stays for the next read.
    if (byte < 0x80)
        return m_runningStatus;
    m_cursor += 1;
    m_runningStatus = byte;
    return byte;
}

uint8_t FCMidiTrackCondition::readByte(const uint8_t* end)
{
    return *readBytes(1, end);
}

const uint8_t* FCMidiTrackCondition::readBytes(size_t count, const uint8_t* end)
{
    ByteReader in(m_cursor, static_cast<size_t>(end - m_cursor), readerName);
    const uint8_t* bytes = in.bytes(count);
    m_cursor += count;
    return bytes;
}
