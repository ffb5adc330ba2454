/*
 * Wraps a pthread mutex made recursive through its attributes, so a thread must call Unlock as
 * often as it called Lock before another can enter.
 */
#include "libs/gamedata/src/Mutex.h"

Mutex::Mutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    // The attributes are read only by pthread_mutex_init, so they can go once the mutex exists.
    pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_mutex);
}

int Mutex::Lock()
{
    return pthread_mutex_lock(&m_mutex) == 0 ? 0 : -1;
}

int Mutex::Unlock()
{
    return pthread_mutex_unlock(&m_mutex) == 0 ? 0 : -1;
}
