// Shared pieces of the fuzz targets: inputs cut or padded to a record size,
// and a stop that the fuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ct::fuzz {

inline std::vector<uint8_t> padded(const uint8_t* data, size_t size, size_t n) {
    std::vector<uint8_t> bytes(data, data + std::min(size, n));
    bytes.resize(n, 0);
    return bytes;
}

[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

inline void expect(bool holds, const char* what) {
    if (!holds) finding(what);
}

}  // namespace ct::fuzz
