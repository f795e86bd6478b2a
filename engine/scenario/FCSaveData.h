#pragma once
// An object that saves itself to and loads itself from an open file, at the file's current
// position. Scenario DLLs call these slots by position.

#include "core/LayoutCheck.h"

class FCFile;

class FCSaveData {
public:
    // Virtual slots in this order.
    virtual ~FCSaveData();                 // 0
    virtual void save(FCFile* file);       // 1: nothing by default
    // 1 when the object was read, 0 when the file is not open or holds another object there.
    virtual int load(FCFile* file);        // 2: 0 by default
};
LAYOUT_SIZE(FCSaveData, 4);
