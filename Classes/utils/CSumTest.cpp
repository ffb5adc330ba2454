/*
 * Adds the two integers as unsigned, since signed overflow is undefined.
 */
#include "Classes/utils/CSumTest.h"

#include <cstdint>

int CSumTest::sum() const
{
    return static_cast<int>(static_cast<uint32_t>(m_a) + static_cast<uint32_t>(m_b));
}
