#ifndef CLASSES_UTILS_SINGLETON_H
#define CLASSES_UTILS_SINGLETON_H

// The static instance through which a game manager is reached. The boot scene
// creates each manager once and stores it in s_instance.
template <typename T>
class Singleton {
public:
    static T* s_instance;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
};

template <typename T>
T* Singleton<T>::s_instance = nullptr;

#endif
