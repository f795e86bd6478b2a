#include "sound/mixer/UxFFT.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

// The n real values are taken as n/2 complex ones (even values real, odd imaginary),
// transformed with an iterative radix-2 complex FFT and split into the spectrum of the real
// data; backward runs the same steps in reverse. The backward transform leaves every value
// n/2 times too large, which inverse() takes out.

namespace {

const double pi = 3.14159265358979323846;

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int16_t toSample(double value)
{
    if (value >= 32767.0)
        return 32767;
    if (value <= -32768.0)
        return -32768;
    return static_cast<int16_t>(value);   // toward zero
}

} // namespace

UxFFT::UxFFT() : m_length(capacity), m_channelCount(1)
{
    for (Plane& plane : m_planes) {
        plane.m_data = nullptr;
        plane.m_table = nullptr;
        plane.m_work = nullptr;
    }
}

bool UxFFT::hasArrays()
{
    // Taken at the first use, once: most channels never filter.
    for (Plane& plane : m_planes) {
        if (plane.m_data == nullptr)
            plane.m_data = new (std::nothrow) double[capacity]();
        if (plane.m_table == nullptr)
            plane.m_table = new (std::nothrow) double[capacity + 2]();
        if (plane.m_work == nullptr)
            plane.m_work = new (std::nothrow) int[capacity / 2 + 1]();
        if (plane.m_data == nullptr || plane.m_table == nullptr || plane.m_work == nullptr)
            return false;
    }
    return true;
}

UxFFT::~UxFFT()
{
    for (Plane& plane : m_planes) {
        delete[] plane.m_data;
        delete[] plane.m_table;
        delete[] plane.m_work;
    }
}

void UxFFT::setLength(int n)
{
    if (!isPowerOfTwo(n) || n < 4 || n > capacity)
        return;
    m_length = n;
    for (Plane& plane : m_planes) {
        if (plane.m_work != nullptr)
            plane.m_work[0] = 0;
    }
}

bool UxFFT::setInput(const int16_t* samples, int channels, int count)
{
    if (!hasArrays())
        return false;
    if (count < 0 || count > m_length)
        count = m_length;
    m_channelCount = channels == 2 ? 2 : 1;
    for (int c = 0; c < m_channelCount; ++c) {
        double* data = m_planes[c].m_data;
        for (int i = 0; i < count; ++i)
            data[i] = samples[i * m_channelCount + c];
        for (int i = count; i < m_length; ++i)
            data[i] = 0.0;
    }
    return true;
}

bool UxFFT::ready() const
{
    for (const Plane& plane : m_planes) {
        if (plane.m_data == nullptr || plane.m_table == nullptr || plane.m_work == nullptr)
            return false;
    }
    return true;
}

void UxFFT::forward()
{
    if (!ready())
        return;
    for (int c = 0; c < m_channelCount; ++c)
        rdftForward(m_planes[c]);
    if (m_channelCount == 2) {
        for (Plane& plane : m_planes)
            std::memset(plane.m_data + m_length / 2, 0, sizeof(double) * (m_length / 2));
    }
}

void UxFFT::inverse()
{
    if (!ready())
        return;
    const double scale = 2.0 / m_length;
    for (int c = 0; c < m_channelCount; ++c) {
        rdftBackward(m_planes[c]);
        double* data = m_planes[c].m_data;
        for (int i = 0; i < m_length; ++i)
            data[i] *= scale;
    }
}

void UxFFT::getOutput(int16_t* samples) const
{
    if (!ready())
        return;
    for (int c = 0; c < m_channelCount; ++c) {
        const double* data = m_planes[c].m_data;
        for (int i = 0; i < m_length; ++i)
            samples[i * m_channelCount + c] = toSample(data[i]);
    }
}

void UxFFT::buildTables(Plane& plane)
{
    if (plane.m_work[0] == m_length)
        return;
    const int n = m_length;
    const int m = n / 2;
    int bits = 0;
    while ((1 << bits) < m)
        ++bits;
    int* reversed = plane.m_work + 1;
    for (int i = 0; i < m; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        reversed[i] = r;
    }
    // e^(2 pi i k / m) for the complex step, then e^(2 pi i k / n) for the real-data step.
    for (int k = 0; k < m / 2; ++k) {
        plane.m_table[2 * k] = std::cos(2 * pi * k / m);
        plane.m_table[2 * k + 1] = std::sin(2 * pi * k / m);
    }
    double* split = plane.m_table + m;
    for (int k = 0; k <= m / 2; ++k) {
        split[2 * k] = std::cos(2 * pi * k / n);
        split[2 * k + 1] = std::sin(2 * pi * k / n);
    }
    plane.m_work[0] = n;
}

// z[k] <- sum z[j] e^(+-2 pi i j k / m) over the m = n/2 complex values, unscaled; the
// forward sign is +.
void UxFFT::complexTransform(Plane& plane, bool backward)
{
    const int m = m_length / 2;
    double* z = plane.m_data;
    const int* reversed = plane.m_work + 1;
    for (int i = 0; i < m; ++i) {
        const int r = reversed[i];
        if (r > i) {
            std::swap(z[2 * i], z[2 * r]);
            std::swap(z[2 * i + 1], z[2 * r + 1]);
        }
    }
    const double sign = backward ? -1.0 : 1.0;
    for (int half = 1; half < m; half *= 2) {
        const int stride = m / (2 * half);   // into the table of e^(2 pi i k / m)
        for (int start = 0; start < m; start += 2 * half) {
            for (int j = 0; j < half; ++j) {
                const double wr = plane.m_table[2 * j * stride];
                const double wi = sign * plane.m_table[2 * j * stride + 1];
                double* a = z + 2 * (start + j);
                double* b = z + 2 * (start + j + half);
                const double tr = wr * b[0] - wi * b[1];
                const double ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
        }
    }
}

// With Z the transform of the complex values, the even and odd halves of the real data
// have the spectra E = (Z[k] + conj Z[m-k]) / 2 and O = (Z[k] - conj Z[m-k]) / 2i, and
// X[k] = E + W^k O with W = e^(2 pi i / n); X[m-k] = conj(E - W^k O).
void UxFFT::rdftForward(Plane& plane)
{
    buildTables(plane);
    complexTransform(plane, false);
    const int m = m_length / 2;
    double* a = plane.m_data;
    const double* split = plane.m_table + m;
    const double z0r = a[0], z0i = a[1];
    a[0] = z0r + z0i;
    a[1] = z0r - z0i;
    for (int k = 1; k <= m / 2; ++k) {
        const int q = m - k;
        const double zkr = a[2 * k], zki = a[2 * k + 1];
        const double zqr = a[2 * q], zqi = a[2 * q + 1];
        const double er = 0.5 * (zkr + zqr), ei = 0.5 * (zki - zqi);
        const double or_ = 0.5 * (zki + zqi), oi = -0.5 * (zkr - zqr);
        const double wr = split[2 * k], wi = split[2 * k + 1];
        const double tr = wr * or_ - wi * oi, ti = wr * oi + wi * or_;
        a[2 * k] = er + tr;
        a[2 * k + 1] = ei + ti;
        if (q != k) {
            a[2 * q] = er - tr;
            a[2 * q + 1] = -(ei - ti);
        }
    }
}

// The steps of rdftForward undone: E = (X[k] + conj X[m-k]) / 2, O = (X[k] - conj X[m-k]) /
// 2W^k, Z[k] = E + iO, then the backward complex transform, which leaves n/2 times the values.
void UxFFT::rdftBackward(Plane& plane)
{
    buildTables(plane);
    const int m = m_length / 2;
    double* a = plane.m_data;
    const double* split = plane.m_table + m;
    const double x0 = a[0], xm = a[1];
    a[0] = 0.5 * (x0 + xm);
    a[1] = 0.5 * (x0 - xm);
    for (int k = 1; k <= m / 2; ++k) {
        const int q = m - k;
        const double xkr = a[2 * k], xki = a[2 * k + 1];
        const double xqr = a[2 * q], xqi = a[2 * q + 1];
        const double er = 0.5 * (xkr + xqr), ei = 0.5 * (xki - xqi);
        const double dr = 0.5 * (xkr - xqr), di = 0.5 * (xki + xqi);
        // O = d / W^k = d conj(W^k).
        const double wr = split[2 * k], wi = split[2 * k + 1];
        const double or_ = dr * wr + di * wi, oi = di * wr - dr * wi;
        // Z[k] = E + iO; Z[m-k] = conj E + i conj O.
        a[2 * k] = er - oi;
        a[2 * k + 1] = ei + or_;
        if (q != k) {
            a[2 * q] = er + oi;
            a[2 * q + 1] = -ei + or_;
        }
    }
    complexTransform(plane, true);
}
