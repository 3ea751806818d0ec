#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle of the times of several rounds: one slow round (a page-cache
// miss, another process) does not move it. With an even count it is the
// mean of the two middle values, so two rounds do not give their maximum.
inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mitad = v.size() / 2;
    return v.size() % 2 != 0 ? v[mitad] : (v[mitad - 1] + v[mitad]) / 2;
}

} // namespace bench
