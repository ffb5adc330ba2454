#ifndef CLASSES_UTILS_CSUMTEST_H
#define CLASSES_UTILS_CSUMTEST_H

// A tiny class the scripts can make, to try the bindings with.
class CSumTest {
public:
    CSumTest(int a, int b) : m_a(a), m_b(b) {}
    // Wraps around at 32 bits.
    int sum() const;

private:
    int m_a;
    int m_b;
};

#endif
