#pragma once

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Median wall time of one call, over enough rounds to smooth out a busy machine.
template <class F> double medianMicros(F&& call, int rounds = 41) {
    std::vector<double> samples;
    samples.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + rounds / 2, samples.end());
    return samples[rounds / 2];
}

inline void printRow(const char* what, double micros) {
    std::printf("%-44s %10.1f us\n", what, micros);
}
