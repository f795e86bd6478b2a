#include "sound/music/FCMidi.h"

FCMidi::FCMidi() = default;

FCMidi::~FCMidi() = default;

void FCMidi::stop(int, int)
{
}
