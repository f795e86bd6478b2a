/*
 * Gives FCMidi default construction and destruction and a stop that does nothing.
 */
#include "sound/FCMidi.h"

FCMidi::FCMidi() = default;

FCMidi::~FCMidi() = default;

void FCMidi::stop(int, int)
{
}
