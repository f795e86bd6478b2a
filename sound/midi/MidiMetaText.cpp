/*
 * Turns one meta event into a line of text: its code, its name, its byte count and its data. The
 * type decides how the data is shown: text as it stands, a tempo as quarter notes per minute, the
 * rest as hex bytes.
 */
#include "sound/midi/MidiMetaText.h"

#include "sound/midi/BigEndian.h"
#include "sound/midi/MidiClock.h"

#include <cstdio>

namespace {

struct MetaName {
    uint8_t type;
    const char* name;
};

// clang-format off
const MetaName metaNames[] = {
    {0x01, "任意テキスト: "},
    {0x02, "著作権表示テキスト: "},
    {0x03, "トラック名テキスト: "},
    {0x04, "楽器名テキスト: "},
    {0x05, "歌詞テキスト: "},
    {0x06, "マーカーテキスト: "},
    {0x07, "キューポイント: "},
    {0x20, "チャンネルプリフィクス: "},
    {0x2F, "トラック終端"},
    {0x51, "テンポ設定: "},
    {0x54, "SMTPE offset: "},
    {0x58, "拍子イベント: "},
    {0x59, "調イベント: "},
    {0x7F, "シーケンサ固有イベント: "},
};
// clang-format on
const char unknownName[] = "謎: ";

const char* nameOf(uint8_t type)
{
    for (const MetaName& entry : metaNames) {
        if (entry.type == type)
            return entry.name;
    }
    return unknownName;
}

bool isText(uint8_t type)
{
    return type >= 0x01 && type <= 0x07;
}

} // namespace

std::string midimeta::describe(uint8_t type, const uint8_t* data, size_t count)
{
    char number[32];
    // At most 25 characters and the terminator, so the 32 bytes suffice.
    std::snprintf(number, sizeof number, "meta event: code = 0x%02X: ", type);
    std::string line = number;
    line += nameOf(type);
    std::snprintf(number, sizeof number, "%2u ", static_cast<unsigned>(count));
    line += number;
    if (isText(type)) {
        // The length comes from count, since the data carries no terminator.
        line.append(reinterpret_cast<const char*>(data), count);
    } else if (type == 0x51 && count >= 3) {
        // The bytes 07 A1 20 are 500000 microseconds, shown as 120. A tempo event shorter than
        // three bytes is dumped as hex below, so nothing past its data is read.
        line += std::to_string(midiclock::quarterNotesPerMinute(bigendian::at(data, 3)));
    } else {
        for (size_t i = 0; i < count; ++i) {
            std::snprintf(number, sizeof number, "0x%02X ", data[i]);
            line += number;
        }
    }
    line += "\n";
    return line;
}
