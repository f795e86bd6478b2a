#pragma once
// The processor feature word: every surface keeps a copy and its kernels choose their MMX or
// plain path from it per call. 0 without CPUID, which selects the plain paths everywhere.
// No Windows header: the pure kernels read these bits too.

enum CpuFeature : unsigned {
    cpuFeatureMmx = 0x1,                 // CPUID.1:EDX bit 23
    cpuFeatureSse = 0x2,                 // CPUID.1:EDX bit 25
    cpuFeatureSse2 = 0x4,                // CPUID.1:EDX bit 26
    cpuFeatureSse3 = 0x8,                // CPUID.1:ECX bit 0
    cpuFeatureEarlyBrandClass = 0x100,   // brand index 1, 2, 3, 4 or 6
    cpuFeatureLateBrandClass = 0x200,    // brand index 7-12, 14, 15 or 17-23
};

unsigned getCpuFeatures();
int hasMMX();   // 1 when CPUID exists and reports MMX, else 0
