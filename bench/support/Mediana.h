#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle of the times of several rounds: one slow round (a page-cache
// miss, another process) does not move it.
inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
