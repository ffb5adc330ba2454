#ifndef TESTS_SUPPORT_SINGLETONS_H
#define TESTS_SUPPORT_SINGLETONS_H

namespace gxtest {

// Deletes a fixture's singleton and clears its pointer, so the next test
// (and any code still asking) finds none.
template <typename T>
void dropInstance(T*& instance)
{
    delete instance;
    instance = nullptr;
}

}  // namespace gxtest

#endif
