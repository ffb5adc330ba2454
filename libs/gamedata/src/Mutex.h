#ifndef LIBS_GAMEDATA_SRC_MUTEX_H
#define LIBS_GAMEDATA_SRC_MUTEX_H

#include <pthread.h>

// A recursive mutex: the thread that holds it may lock it again.
class Mutex {
public:
    Mutex();
    virtual ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // 0 on success, -1 on failure.
    int Lock();
    int Unlock();

private:
    pthread_mutex_t m_mutex;
};

#endif
