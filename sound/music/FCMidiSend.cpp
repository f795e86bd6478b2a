// FCMidi: what goes to the device, the channel states it records, and the traces of
// refused sends.

#include "sound/music/FCMidi.h"

#include "sound/music/MidiOutCalls.h"

#include "core/threads/SharedWord.h"

#include <cstdio>
#include <string>

namespace {

const size_t tracedLongBytes = 20;

void trace(const std::string& line)
{
    OutputDebugStringA(line.c_str());
}

std::string hex(const char* format, unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Records a message before it is sent, so the slots keep it even when the device refuses it. The
// caller must hold the device lock and send the message as it stands afterwards, since a volume
// message is rewritten here.
bool FCMidi::rememberChannelMessage(uint32_t& message)
{
    const uint32_t status = message & 0xFF;
    if (status < 0x80)
        return false;
    // System messages carry no channel: the low four bits of 0xF8, say, would otherwise pick
    // channel 8.
    if (status >= 0xF0)
        return true;
    FCMidiChannel& channel = m_channels[status & 0x0F];
    const uint32_t first = (message >> 8) & 0xFF;
    const uint32_t second = (message >> 16) & 0xFF;
    const unsigned note = first & 0x7F;
    switch (status & 0xF0) {
    case 0x80:
        channel.m_notes.reset(note);
        break;
    case 0x90:
        // Velocity 0 ends a note, which is how allNotesOff clears these bits: 0x00403C90 sets note
        // 60 on channel 0, 0x00003C90 clears it.
        if (second > 0)
            channel.m_notes.set(note);
        else
            channel.m_notes.reset(note);
        break;
    case 0xB0:
        switch (first) {
        case 1:
            channel.m_modulation = static_cast<int>(message);
            break;
        case 10:
            channel.m_pan = static_cast<int>(message);
            break;
        case 11:
            channel.m_expression = static_cast<int>(message);
            break;
        case 64:
            channel.m_sustain = static_cast<int>(message);
            break;
        case 7:
            channel.setVolume(message);
            // The channel keeps the unscaled value, so that setMasterVolume can send it again and
            // have it scaled afresh; a scaled one would be scaled twice.
            message = (message & 0xFF00FFFF) | scaleVolume(second) << 16;
            break;
        case 120:
            channel.m_notes.clearAll();
            break;
        default:
            break;
        }
        break;
    case 0xC0:
        channel.m_program = static_cast<int>(message);
        break;
    case 0xD0:
        channel.m_pressure = static_cast<int>(message);
        break;
    case 0xE0:
        channel.m_pitchBend = static_cast<int>(message);
        break;
    default:
        // Polyphonic pressure: nothing kept.
        break;
    }
    return true;
}

MMRESULT FCMidi::sendShort(uint32_t message)
{
    // Held from the null check to the device's answer: closeDevice clears the handle under this
    // lock before closing it, so it cannot close in between.
    FCCriticalSectionLock lock(m_deviceLock);
    HMIDIOUT out = shared::load(m_midiOut);
    if (out == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (!rememberChannelMessage(message)) {
        trace(hex("scan error!: code = 0x%04X\n", message));
        return MMSYSERR_INVALPARAM;
    }
    const MMRESULT result = midiout::calls().shortMsg(out, message);
    if (result != MMSYSERR_NOERROR)
        trace(hex("short message error: error = 0x%04X", result) + hex(" code: 0x%04X\n", message));
    return result;
}

// The header must be prepared already. The device may still be reading it after the return, so
// sendSysEx unprepares it before refilling the buffer.
MMRESULT FCMidi::sendLong(MIDIHDR* header)
{
    FCCriticalSectionLock lock(m_deviceLock);
    HMIDIOUT out = shared::load(m_midiOut);
    if (out == nullptr)
        return MMSYSERR_INVALHANDLE;
    std::string line = "len: " + std::to_string(header->dwBufferLength) + " code: ";
    const BYTE* bytes = reinterpret_cast<const BYTE*>(header->lpData);
    for (size_t i = 0; i < header->dwBufferLength && i < tracedLongBytes; ++i)
        line += hex("%02X, ", bytes[i]);
    trace(line + "\n");
    const MMRESULT result = midiout::calls().longMsg(out, header, sizeof *header);
    if (result != MMSYSERR_NOERROR)
        trace(hex("long message error: error = 0x%04X\n", result));
    return result;
}

// Ends the waits in openDevice and closeDevice. Other notices are ignored: a track learns that its
// header is back by trying to unprepare it.
void CALLBACK FCMidi::midiOutProc(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR)
{
    if (message == MOM_OPEN || message == MOM_CLOSE)
        reinterpret_cast<FCMidi*>(instance)->m_deviceEvent.set();
}
