#include "sound/device/FCWaveDevice.h"

FCWaveDevice::FCWaveDevice() = default;

FCWaveDevice::~FCWaveDevice() = default;

void FCWaveDevice::stop(int)
{
}
