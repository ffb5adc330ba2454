#ifndef GX_SUPPORT_SINGLETON_H
#define GX_SUPPORT_SINGLETON_H

// The base of the game's managers: one instance per type, created, stored
// and replaced by the scenes that own it.
template <typename T>
class Singleton {
public:
    static T* s_instance;

    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
};

template <typename T>
T* Singleton<T>::s_instance = nullptr;

#endif
