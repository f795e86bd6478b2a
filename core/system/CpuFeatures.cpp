/*
 * Builds the feature word from CPUID leaf 1. Each call of getCpuFeatures or hasMMX runs the
 * instruction again through readLeaf1, as no result is kept here.
 */
#include "core/system/CpuFeatures.h"

#include <cpuid.h>

namespace {

struct CpuidLeaf1 {
    bool present = false;   // false when the ID flag of EFLAGS cannot be toggled
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
};

CpuidLeaf1 readLeaf1()
{
    CpuidLeaf1 leaf;
    // __get_cpuid_max tests the ID flag first on 32-bit processors.
    if (__get_cpuid_max(0, nullptr) < 1)
        return leaf;
    unsigned eax = 0;
    leaf.present = __get_cpuid(1, &eax, &leaf.ebx, &leaf.ecx, &leaf.edx) != 0;
    return leaf;
}

unsigned brandClass(unsigned brandIndex)
{
    switch (brandIndex) {
    case 1: case 2: case 3: case 4: case 6:
        return cpuFeatureEarlyBrandClass;
    case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 15:
    case 17: case 18: case 19: case 20: case 21: case 22: case 23:
        return cpuFeatureLateBrandClass;
    // Indexes 0, 5, 13, 16 and those above 23 add no class bit.
    default:
        return 0;
    }
}

} // namespace

unsigned getCpuFeatures()
{
    CpuidLeaf1 leaf = readLeaf1();
    if (!leaf.present)
        return 0;
    unsigned features = 0;
    if (leaf.edx & (1u << 23))
        features |= cpuFeatureMmx;
    if (leaf.edx & (1u << 25))
        features |= cpuFeatureSse;
    if (leaf.edx & (1u << 26))
        features |= cpuFeatureSse2;
    if (leaf.ecx & 1u)
        features |= cpuFeatureSse3;
    // The brand index is the low byte of EBX. MMX and SSE alone with index 8 give 0x1 | 0x2 |
    // 0x200 = 0x203.
    return features | brandClass(leaf.ebx & 0xFF);
}

int hasMMX()
{
    CpuidLeaf1 leaf = readLeaf1();
    return leaf.present && (leaf.edx & (1u << 23)) ? 1 : 0;
}
