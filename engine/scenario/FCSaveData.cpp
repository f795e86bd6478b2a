/*
 * Default slots for objects that keep nothing in a file.
 */
#include "engine/scenario/FCSaveData.h"

FCSaveData::~FCSaveData() = default;

void FCSaveData::save(FCFile*)
{
}

int FCSaveData::load(FCFile*)
{
    return 0;
}
