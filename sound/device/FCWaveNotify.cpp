/*
 * Empty default bodies, so a derived listener overrides just the calls it needs.
 */
#include "sound/device/FCWaveNotify.h"

FCWaveNotify::FCWaveNotify() : m_reserved(nullptr)
{
}

FCWaveNotify::~FCWaveNotify() = default;

void FCWaveNotify::onSilentBlock(int)
{
}

void FCWaveNotify::onSoundBlock(int)
{
}

void FCWaveNotify::onStop(bool)
{
}

void FCWaveNotify::onFinish(int)
{
}
